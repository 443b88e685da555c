#include "platform/db/db_settings.h"

#include <QFile>
#include <QFileInfo>

#include "platform/program_folder.h"

namespace platform::db {

namespace {
// The built-in value, used when there is no settings file.
QString builtInPassword() {
  static const char kBytes[] = {'q', 'u', 'i', 'l', 'b', 'y'};
  return QString::fromLatin1(kBytes, sizeof kBytes);
}

// The value of "parola" in section [baza_date], verbatim; nothing when absent or empty.
std::optional<QString> readKey(const QByteArray& contents) {
  bool inSection = false;
  for (QByteArray line : contents.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
      inSection = trimmed.compare("[baza_date]", Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.left(eq).trimmed().compare("parola", Qt::CaseInsensitive) != 0) continue;
    const QString value = QString::fromUtf8(line.mid(eq + 1));
    if (value.isEmpty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

QString databaseSettingsPath() { return programPath("\\setari\\baza_date.ini"); }

std::optional<QString> databasePasswordSetting() {
  const QString path = databaseSettingsPath();
  const QFileInfo info(path);
  if (!info.exists()) return builtInPassword();
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return readKey(file.readAll());
}

QString databasePassword() { return databasePasswordSetting().value_or(QString()); }

}  // namespace platform::db
