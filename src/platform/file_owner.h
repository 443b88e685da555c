#pragma once
// The account a file or folder belongs to, for a message that says who can set it right.
// A link is followed to what it names.
#include <QString>

namespace platform {

// The account's user name, or its number when the system knows no name for it; empty
// when there is no such file.
QString fileOwner(const QString& path);
// Whether it belongs to the account this program runs under.
bool ownedByThisAccount(const QString& path);

}  // namespace platform
