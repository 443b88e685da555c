#include "maintenance/data_lineage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include "platform/db/database.h"

const QString kFisierNeam = QStringLiteral(".neamul_imaginilor");

namespace {

// The journals a move leaves in a folder of backup/ while it is under way, or once the
// start has said it was interrupted: such a folder may hold part of its pictures.
const QStringList kJurnaleMutare = {QStringLiteral("mutare_neterminata.txt"), QStringLiteral("mutare_intrerupta.txt")};

}  // namespace

int neam_baza(const QString& baza) {
  if (!QFileInfo(baza).isFile()) return 0;
  platform::db::Database db;
  if (!db.open(baza)) return 0;
  return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

int neam_imagini(const QString& folder) {
  QFile f(folder + u'/' + kFisierNeam);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  bool ok = false;
  const int neam = f.read(32).trimmed().toInt(&ok);
  return ok && neam > 0 ? neam : 0;
}

bool scrie_neam_imagini(const QString& folder, int neam) {
  QSaveFile f(folder + u'/' + kFisierNeam);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray text = QByteArray::number(neam) + '\n';
  return f.write(text) == text.size() && f.commit();
}

int marcheaza_neamul(const QString& baza, const QString& imagini) {
  if (!QFileInfo(imagini).isDir()) return 0;
  const int inImagini = neam_imagini(imagini);
  int inBaza = neam_baza(baza);
  if (inBaza == 0) {
    // A folder that has a lineage of its own while the database has none is not judged:
    // the database may be an older copy.
    if (inImagini != 0 || !QFileInfo(baza).isFile()) return 0;
    const int nou = 1 + int(QRandomGenerator::system()->bounded(0x7ffffffe));
    platform::db::Database db;
    if (!db.open(baza)) return 0;
    // A number of the program's own, never input.
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(nou));
    if (db.scalar(QStringLiteral("PRAGMA user_version")).toInt() != nou) return 0;
    inBaza = nou;
  }
  if (inImagini == inBaza) return inBaza;
  if (inImagini != 0) return 0;
  return scrie_neam_imagini(imagini, inBaza) ? inBaza : 0;
}

QString imagini_din_backup(const QString& backup, int neam) {
  if (neam == 0) return QString();
  QStringList foldere = QDir(backup).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
  for (const QString& d : foldere) {
    const QString radacina = backup + u'/' + d;
    bool intrerupta = false;
    for (const QString& j : kJurnaleMutare) intrerupta = intrerupta || QFileInfo::exists(radacina + u'/' + j);
    if (intrerupta) continue;
    const QString imagini = radacina + QStringLiteral("/imagini");
    if (QFileInfo(imagini).isDir() && neam_imagini(imagini) == neam) return imagini;
  }
  return QString();
}
