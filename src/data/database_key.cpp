/*
 * Names, copies, replaces and restores the file that holds this computer's database key, and
 * searches the backup folders for a key that opens a given database. The file is handled as raw
 * bytes and its content is not checked here. A caller that may want to undo preia_cheia() must
 * call cheia_de_acum() first and hand its result to pune_cheia_inapoi().
 */
#include "data/database_key.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/db/database.h"
#include "platform/db/db_settings.h"
#include "platform/program_folder.h"

namespace {

// Writes a key file whole, readable by its owner only.
bool scrie_cheia(const QByteArray& continut) {
  const QString fisier = platform::db::databaseSettingsPath();
  QDir().mkpath(QFileInfo(fisier).absolutePath());
  // QSaveFile writes to a temporary file and replaces the real one only at commit(), so each early
  // return leaves the old key file as it was.
  QSaveFile f(fisier);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // The permissions are narrowed before the content is written, so the key does not sit on disk
  // readable by others, even briefly.
  if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
  return f.write(continut) == continut.size() && f.commit();
}

}  // namespace

QString cheia_in_vigoare() {
  const QString fisier = QDir::toNativeSeparators(platform::db::databaseSettingsPath());
  return platform::db::databaseKeySource() == platform::db::KeySource::BuiltIn
             ? QString::fromUtf8("cheia implicitã (fisierul '") + fisier + QString::fromUtf8("' lipseste)")
             : QString::fromUtf8("cheia din fisierul '") + fisier + u'\'';
}

std::optional<QByteArray> cheia_de_acum() {
  QFile f(platform::db::databaseSettingsPath());
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
  // An empty file gives an empty array, not nullopt, so it is put back as an empty file instead of
  // being removed.
  return f.readAll();
}

bool preia_cheia(const QString& fisier) {
  QFile f(fisier);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return scrie_cheia(f.readAll());
}

void pune_cheia_inapoi(const std::optional<QByteArray>& cheie) {
  if (cheie)
    scrie_cheia(*cheie);
  else
    QFile::remove(platform::db::databaseSettingsPath());
}

QString cheie_pastrata_pentru(const QString& baza) {
  const QString backup = platform::programFolder() + QStringLiteral("/backup");
  // Folders are tried in descending name order and the first key that works wins. A missing backup
  // folder gives an empty list and so an empty result.
  for (const QString& d :
       QDir(backup).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
    const QString folder = backup + u'/' + d;
    const QString fisier = platform::db::databaseSettingsPathIn(folder);
    if (!QFileInfo(fisier).isFile()) continue;
    const std::optional<QString> cheie = platform::db::databasePasswordIn(folder);
    platform::db::Database db;
    // Opening the database is itself the test of the key. The path returned is that of the key
    // file, the form preia_cheia() takes.
    if (cheie && db.open(baza, *cheie)) return fisier;
  }
  return QString();
}
