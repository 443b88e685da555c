#pragma once
// The program folder: the folder of the executable, holding db/, setari/, imagini/,
// backup/ and help/. Tests point it at a temporary folder with setProgramFolder().
#include <QString>

namespace platform {

// Absolute path of the program folder, without a trailing separator.
QString programFolder();
// Overrides the program folder (tests, tools); an empty path restores the default.
void setProgramFolder(const QString& folder);

// Joins a path written with backslashes ("\db\curenta.mdb") onto the program folder,
// giving a native path. Each component that exists in its folder under another case is
// taken with the case it has on disk, since the system matches such names without
// regard to case.
QString programPath(const QString& relative);

// Converts a path written with backslashes to one with the native separator.
QString nativePath(const QString& path);

// Returns folder/name, where name is looked up in folder without regard to case: when
// an entry of that name exists under another case, its real name is used.
QString resolveInFolder(const QString& folder, const QString& name);

// Resolves every component of an absolute path without regard to case, where an entry
// exists under another case; components that exist nowhere are kept as given.
QString resolvePathCase(const QString& path);

}  // namespace platform
