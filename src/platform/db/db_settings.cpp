#include "platform/db/db_settings.h"

#include <QFileInfo>
#include <QSettings>

#include "platform/program_folder.h"

namespace platform::db {

namespace {
// The built-in value, used when the settings file does not name another one.
QString builtInPassword() {
  static const char kBytes[] = {'q', 'u', 'i', 'l', 'b', 'y'};
  return QString::fromLatin1(kBytes, sizeof kBytes);
}
}  // namespace

QString databaseSettingsPath() { return programPath("\\setari\\baza_date.ini"); }

QString databasePassword() {
  const QString path = databaseSettingsPath();
  if (!QFileInfo(path).isFile()) return builtInPassword();
  QSettings settings(path, QSettings::IniFormat);
  const QVariant value = settings.value(QStringLiteral("baza_date/parola"));
  if (!value.isValid() || value.toString().isEmpty()) return builtInPassword();
  return value.toString();
}

}  // namespace platform::db
