/*
 * Moves the databases and images found under the program folder into a fresh time-stamped backup
 * folder, and reports the outcome in messages ready to show. muta() lists the files, creates the
 * target and moves them one by one through a FileMoves object, whose failure is turned into a
 * readable clause and whose undo() runs at the first step that fails. On success the object stays
 * alive, so the caller can still choose between anuleaza() and incheie(). unde() builds its text
 * from what those calls recorded, so it belongs after incheie(), which supplies the list of
 * originals left in place.
 */
#include "app/local_data_aside.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "maintenance/database_copy.h"
#include "platform/program_folder.h"

namespace {

// Holds the replacement clock in a function-local static, created on first use. An empty function
// means the system time is used.
std::function<QDateTime()>& ceas() {
  static std::function<QDateTime()> c;
  return c;
}

QString nativ(const QString& path) { return QDir::toNativeSeparators(path); }
QString dosarul(const QString& path) { return nativ(QFileInfo(path).absolutePath()); }

// The files to move out of a folder: those whose names match one of the patterns (without
// regard to case), hidden ones too, in name order; none when the folder is missing.
QStringList fisiere(const QString& folder, const QStringList& tipare) {
  QDir dir(folder);
  if (!dir.exists()) return {};
  dir.setNameFilters(tipare);
  // Only the folder's own files are listed; subfolders are neither returned nor searched.
  return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Tells a database from its journal: "curenta.mdb" passes, "curenta.mdb-journal" does not, as the
// suffix must end the name.
bool esteBaza(const QString& nume) { return nume.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive); }

// Why a step of the move failed, as a clause of the refusal.
QString cauza(const platform::FileMoves::Failure& f) {
  using Step = platform::FileMoves::Step;
  // The errno values are grouped by what the user can act on: missing write permission or a
  // read-only file system, and a full disk, an exhausted quota or a file too large.
  const int e = f.error;
  const bool scriereRefuzata = e == EACCES || e == EPERM || e == EROFS;
  const bool discPlin = e == ENOSPC || e == EDQUOT || e == EFBIG;
  switch (f.step) {
    case Step::MakeFolder:
      if (scriereRefuzata) return QString::fromUtf8("în dosarul '%1' nu se poate scrie").arg(dosarul(f.path));
      if (discPlin) return QString::fromUtf8("nu mai existã spatiu pe disc în dosarul '%1'").arg(dosarul(f.path));
      if (e == ENOENT) return QString::fromUtf8("dosarul '%1' nu existã").arg(dosarul(f.path));
      break;
    case Step::Move:
      // Renaming a file needs write permission on its folder, not on the file itself, hence the
      // wording about the folder.
      if (scriereRefuzata)
        return QString::fromUtf8("fisierul '%1' nu poate fi mutat: dosarul lui nu permite scrierea, sau fisierul "
                                 "este protejat împotriva schimbãrilor")
            .arg(nativ(f.path));
      break;
    case Step::Read:
      return QString::fromUtf8("fisierul '%1' nu poate fi citit").arg(nativ(f.path));
    case Step::Write:
      if (discPlin) return QString::fromUtf8("nu mai existã spatiu pe disc în dosarul '%1'").arg(dosarul(f.path));
      if (scriereRefuzata) return QString::fromUtf8("în dosarul '%1' nu se poate scrie").arg(dosarul(f.path));
      break;
    case Step::Compare:
      return QString::fromUtf8("copia '%1' nu este la fel cu fisierul copiat (eroare de citire sau scriere pe disc)")
          .arg(nativ(f.path));
    case Step::None:
      break;
  }
  // Reached by each break above: an error without wording of its own is shown as the path and the
  // system's text for errno.
  return QStringLiteral("'%1': %2").arg(nativ(f.path), QString::fromLocal8Bit(std::strerror(e)));
}

}  // namespace

void setLocalDataAsideClockForTests(std::function<QDateTime()> clock) { ceas() = std::move(clock); }

MutareDateLocale::MutareDateLocale() = default;
MutareDateLocale::~MutareDateLocale() = default;

bool MutareDateLocale::muta() {
  const QString db = platform::programPath(QStringLiteral("\\db"));
  const QString imagini = platform::programPath(QStringLiteral("\\imagini"));
  // A journal left beside a database goes with it: without it the database would lose
  // the last write's undo.
  const QStringList deMutatDb = fisiere(db, {QStringLiteral("*.mdb"), QStringLiteral("*.mdb-journal")});
  const QStringList deMutatImagini = fisiere(imagini, {QStringLiteral("*")});
  // With nothing to move, mutari_ stays null and folder_ empty, so anuleaza() and incheie() do no
  // file work and unde() returns an empty text.
  if (deMutatDb.isEmpty() && deMutatImagini.isEmpty()) return true;

  mutari_ = std::make_unique<platform::FileMoves>();
  const QDateTime acum = ceas() ? ceas()() : QDateTime::currentDateTime();
  const QString stampila = acum.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  QString tinta;
  bool mutat = false;
  // Only EEXIST leads to another attempt: if the stamped name is taken, n = 2 tries the same name
  // with "_2", up to "_999". Another error would recur under each name, so it ends the loop at
  // once.
  for (int n = 1; n < 1000 && !mutat; ++n) {
    tinta = folder_backup() + u'/' + stampila + (n > 1 ? QStringLiteral("_%1").arg(n) : QString());
    mutat = mutari_->makeFolder(tinta);
    if (!mutat && mutari_->failure().error != EEXIST) break;
  }
  // The shared flag mutat chains the steps: after one failure, later files and the second call are
  // skipped. A subfolder is made only when it has files to receive.
  const auto mutaDin = [&](const QString& din, const QString& sub, const QStringList& nume) {
    if (!mutat || nume.isEmpty()) return;
    const QString spre = tinta + u'/' + sub;
    mutat = mutari_->makeFolder(spre);
    for (const QString& n : nume) {
      if (!mutat) return;
      mutat = mutari_->move(din + u'/' + n, spre + u'/' + n);
    }
  };
  mutaDin(db, QStringLiteral("db"), deMutatDb);
  mutaDin(imagini, QStringLiteral("imagini"), deMutatImagini);
  if (!mutat) {
    const QStringList nepuse = mutari_->undo();
    refuz_ = QString::fromUtf8("Datele locale ale acestui calculator nu au putut fi mutate în dosarul '%1' (%2)! "
                               "Locatia bazei de date nu a fost schimbatã")
                 .arg(nativ(tinta), cauza(mutari_->failure()));
    refuz_ += nepuse.isEmpty()
                  ? QString::fromUtf8(", iar fisierele au rãmas la locul lor.")
                  : QString::fromUtf8(". Fisierele urmãtoare nu au putut fi puse la loc si se aflã în '%1': %2.")
                        .arg(nativ(tinta), nepuse.join(QStringLiteral(", ")));
    return false;
  }
  // Recorded only once every move has succeeded, since unde() takes a non-empty folder_ as the
  // sign that data was moved.
  folder_ = tinta;
  // Journals were moved too, but the message names only the databases.
  for (const QString& n : deMutatDb)
    if (esteBaza(n)) baze_ << n;
  imagini_ = static_cast<int>(deMutatImagini.size());
  return true;
}

// Clearing the records along with the undo makes unde() return an empty text again.
void MutareDateLocale::anuleaza() {
  if (mutari_) mutari_->undo();
  folder_.clear();
  baze_.clear();
  imagini_ = 0;
}

void MutareDateLocale::incheie() {
  // The names returned here are the originals that could not be removed; unde() lists them as
  // present in both places.
  if (mutari_) ramase_ = mutari_->finish();
}

QString MutareDateLocale::unde() const {
  if (folder_.isEmpty()) return QString();
  QStringList ce;
  if (!baze_.isEmpty()) ce << QString::fromUtf8("baze de date: ") + baze_.join(QStringLiteral(", "));
  if (imagini_ > 0) ce << QString::fromUtf8("numãr de imagini: %1").arg(imagini_);
  QString text = QString::fromUtf8("\r\nDatele locale ale acestui calculator nu au fost sterse: au fost mutate în "
                                   "dosarul '%1' (%2).")
                     .arg(nativ(folder_), ce.join(QStringLiteral("; ")));
  if (!ramase_.isEmpty())
    text += QString::fromUtf8("\r\nFisierele urmãtoare nu au putut fi scoase din locul lor si se aflã în ambele "
                              "locuri: %1.")
                .arg(ramase_.join(QStringLiteral(", ")));
  return text;
}
