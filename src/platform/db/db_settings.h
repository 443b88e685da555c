#pragma once
// The database key setting. The one database password is kept in the settings file
// setari/baza_date.ini: the line "parola=..." in section [baza_date], its value read
// verbatim (everything after "parola=" on its line: commas, semicolons and backslashes
// are part of the password). Without the file, the program's built-in value applies; a
// file that is present but holds no usable key is an error, never a fall-back to the
// built-in value. The value is handed to SQLCipher as the key only: it is never logged,
// shown or written into SQL text.
#include <QString>
#include <optional>

namespace platform::db {

// Path of the settings file under the program folder.
QString databaseSettingsPath();

// The database password from the settings file, or the built-in value when there is no
// settings file; nothing when the file is present but holds no usable key (or cannot be
// read).
std::optional<QString> databasePasswordSetting();

// The password as open() uses it: the setting, or an empty text when the setting is
// unusable (no database opens with it).
QString databasePassword();

// Where the key in force comes from, or why there is none: the built-in value (no
// settings file), the settings file, a settings file this account cannot read, a file
// without a usable key.
enum class KeySource { BuiltIn, SettingsFile, Unreadable, WithoutKey };
KeySource databaseKeySource();

// The key setting of another program folder (a folder the data were moved aside into, a
// share's program folder): its setari/baza_date.ini as found without regard to case, and
// the key that file holds, or the built-in value when the folder has no such file; nothing
// when the file holds no usable key or cannot be read.
QString databaseSettingsPathIn(const QString& folder);
std::optional<QString> databasePasswordIn(const QString& folder);

}  // namespace platform::db
