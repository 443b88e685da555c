#pragma once
// The database key setting. The one database password is kept in the settings file
// setari/baza_date.ini (key "parola" in section [baza_date]); without the file, or
// without the key, the program's built-in value applies. The value is handed to
// SQLCipher as the key only: it is never logged, shown or written into SQL text.
#include <QString>

namespace platform::db {

// Path of the settings file under the program folder.
QString databaseSettingsPath();

// The database password from the settings file, or the built-in value.
QString databasePassword();

}  // namespace platform::db
