/*
 * Finds the password that keys the database, reading the settings file afresh for each request.
 * keySetting() looks at the file and pairs a source with a key; the password and key source
 * functions hand out one half of that pair, for this program folder or for another one. Nothing is
 * cached, so a changed file counts from the next call.
 */
#include "platform/db/db_settings.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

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
    // Only the line end is removed: "parola= x" gives " x", with its space.
    const QString value = QString::fromUtf8(line.mid(eq + 1));
    // The first parola line of the section decides: when it is empty the search ends here and a
    // later one is not tried.
    if (value.isEmpty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

QString databaseSettingsPath() { return programPath("\\setari\\baza_date.ini"); }

namespace {

// The key of the settings file and where it came from.
std::pair<KeySource, std::optional<QString>> keySetting(const QString& path = databaseSettingsPath()) {
  const QFileInfo info(path);
  if (!info.exists()) return {KeySource::BuiltIn, builtInPassword()};
  QFile file(path);
  // A folder standing at this path counts as unreadable, so it does not bring the built-in key
  // into force.
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return {KeySource::Unreadable, std::nullopt};
  std::optional<QString> key = readKey(file.readAll());
  return {key ? KeySource::SettingsFile : KeySource::WithoutKey, key};
}

}  // namespace

std::optional<QString> databasePasswordSetting() { return keySetting().second; }

QString databasePassword() { return databasePasswordSetting().value_or(QString()); }

KeySource databaseKeySource() { return keySetting().first; }

QString databaseSettingsPathIn(const QString& folder) {
  return resolvePathCase(folder + QStringLiteral("/setari/baza_date.ini"));
}

std::optional<QString> databasePasswordIn(const QString& folder) {
  return keySetting(databaseSettingsPathIn(folder)).second;
}

}  // namespace platform::db
