/*
 * Sets data aside in a time-stamped folder under backup/ before other data take their place,
 * brings in the pictures and streets database of a restored database, and settles a move that an
 * earlier run left unfinished. muta() goes first; aduce_imagini() and aduce_strazi() may follow,
 * then incheie() closes the operation or anuleaza() takes it back. They share one FileMoves
 * object, mutari_, so a failure while bringing files in also undoes what muta() moved. A refusal
 * leaves its text in refuz_, and unde() words the outcome from the fields the steps filled. The
 * journal muta() starts in the new folder is what mutari_intrerupte() looks for and
 * mutare_neterminata_in() checks before a folder is relied on.
 */
#include "maintenance/data_aside.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>

#include "maintenance/data_lineage.h"
#include "maintenance/database_copy.h"
#include "platform/db/db_settings.h"
#include "platform/db/use_lock.h"
#include "platform/file_move.h"
#include "platform/program_folder.h"

namespace {

// The journal of a move under way, in the folder it fills; the name it keeps once the
// start has said the move was interrupted.
const QString kJurnal = QStringLiteral("mutare_neterminata.txt");
const QString kJurnalSpus = QStringLiteral("mutare_intrerupta.txt");
// The journal's line naming the location a switch writes once its data are aside.
const QString kLocatiaNoua = QString::fromUtf8("Locatia bazei de date dupã mutare: ");

// The static is built at the first call, so it is ready whatever the order of initialisation. It
// stays empty until setDataAsideClockForTests() fills it, and muta() then reads the system time.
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
  // QDir::System is needed for links whose target is missing, which QDir otherwise leaves out of
  // the list.
  return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool esteBaza(const QString& nume) { return nume.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive); }

// A database's own files: the database and the journals the engine may leave beside it.
const QStringList kInsotitoare = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                  QStringLiteral("-shm")};

// What a folder holds, read by names alone (no file asked for its details): every entry,
// and those that are not folders; -1 when it cannot be read.
struct Continut {
  // Subfolders count here but not in fisiere: a pictures folder holding one subfolder and no file
  // gives 1 and 0, so it is still moved, though no pictures are reported.
  int intrari = -1;
  int fisiere = 0;
};
Continut continut(const QString& folder) {
  Continut c;
  DIR* d = ::opendir(QFile::encodeName(folder).constData());
  if (!d) return c;
  c.intrari = 0;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    ++c.intrari;
    // kFisierNeam has already been counted as an entry, so it makes the folder worth moving, but
    // it is not a picture and stays out of the number told to the user.
    if (e->d_type == DT_DIR || QFile::decodeName(e->d_name) == kFisierNeam) continue;
    // Some file systems do not report the type with the name, and then the entry has to be asked
    // about. Links are not followed, so a link to a folder counts as a file, as it does when the
    // type is known.
    if (e->d_type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) continue;
    }
    ++c.fisiere;
  }
  ::closedir(d);
  return c;
}

// The names of a folder's entries that are not folders (the pictures a restore brings).
QStringList numeFisiere(const QString& folder) {
  // Unlike continut(), kFisierNeam is kept in this list, so aduce_imagini() copies it too and
  // leaves it out of its count afterwards.
  QStringList out;
  DIR* d = ::opendir(QFile::encodeName(folder).constData());
  if (!d) return out;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st {};
    if (e->d_type == DT_DIR) continue;
    if (e->d_type == DT_UNKNOWN && ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(st.st_mode))
      continue;
    out << QFile::decodeName(e->d_name);
  }
  ::closedir(d);
  // readdir gives names in no fixed order; sorting makes the copies and the list of failures come
  // out in the same order each time.
  out.sort();
  return out;
}

// The folder of db/ and imagini/ of a database at ".../db/curenta.mdb"; empty for a
// database of another place.
QString radacinaBazei(const QString& baza) {
  // Cuts the 15 characters of the ending, in any letter case: "/srv/date/db/curenta.mdb" gives
  // "/srv/date". An empty result makes the constructor fall back on the program folder and leave
  // imagini_ empty.
  const QString cale = QDir::fromNativeSeparators(baza);
  const QString coada = QStringLiteral("/db/curenta.mdb");
  if (!cale.endsWith(coada, Qt::CaseInsensitive)) return QString();
  return cale.left(cale.size() - coada.size());
}

}  // namespace

// Gives a clause with no full stop, because callers set it in brackets or before their own
// punctuation. `e` is an errno value; one without a wording of its own is shown by number.
QString cauza_sistem(const QString& path, int e) {
  const QString p = nativ(path);
  switch (e) {
    case EBUSY:
      return QString::fromUtf8("'%1' este folosit de sistem (de exemplu un disc sau o partajare montatã în acel loc): "
                               "demontati-l sau închideti programul care îl foloseste, apoi reluati operatia")
          .arg(p);
    case ENOENT:
      return QString::fromUtf8("'%1' nu mai existã: verificati locatia, apoi reluati operatia").arg(p);
    case EEXIST:
    case ENOTEMPTY:
      return QString::fromUtf8("în locul '%1' se aflã deja un fisier sau un dosar: mutati-l, apoi reluati operatia")
          .arg(p);
    case EIO:
      return QString::fromUtf8("eroare de citire sau scriere pe disc la '%1': verificati discul, apoi reluati operatia")
          .arg(p);
    case ENAMETOOLONG:
      return QString::fromUtf8("numele '%1' este prea lung pentru acest disc").arg(p);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      // The folder is named rather than the file, since the file may not exist when the disk or
      // the quota is full.
      return QString::fromUtf8("nu mai existã spatiu pe disc în dosarul '%1'").arg(dosarul(path));
    case EACCES:
    case EPERM:
    case EROFS:
      return QString::fromUtf8("contul cu care ruleazã programul nu are dreptul sã schimbe '%1'").arg(p);
    default:
      return QString::fromUtf8("sistemul a refuzat '%1' (eroarea de sistem numãrul %2): verificati discul si "
                               "drepturile asupra lui, apoi reluati operatia")
          .arg(p)
          .arg(e);
  }
}

namespace {

// Why a step of the move failed, as a clause of the refusal.
QString cauza(const platform::FileMoves::Failure& f) {
  using Step = platform::FileMoves::Step;
  // The step is looked at before the error, because the same errno points to different places:
  // EACCES while making a folder concerns its parent, while for a move it concerns the folder
  // holding the item. A case that ends in break falls through to the general wording of
  // cauza_sistem().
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
      // isDir() follows links, so the second test is needed: a link to a folder is moved as a
      // single entry and gets the wording for files.
      if (scriereRefuzata && QFileInfo(f.path).isDir() && !QFileInfo(f.path).isSymLink())
        return QString::fromUtf8("dosarul '%1' nu poate fi mutat: dosarul care îl cuprinde nu permite scrierea, sau "
                                 "el este protejat împotriva schimbãrilor")
            .arg(nativ(f.path));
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
  return cauza_sistem(f.path, e);
}

// The end of a refusal: where the files are.
QString undeAuRamas(const QString& tinta, const QStringList& nepuse) {
  // `nepuse` is what undo() returned: empty means everything went back, otherwise the names still
  // lying in `tinta` are listed for the user.
  return nepuse.isEmpty() ? QString::fromUtf8(" Fisierele au rãmas la locul lor.")
                          : QString::fromUtf8(" Fisierele urmãtoare nu au putut fi puse la loc si se aflã în '%1': %2.")
                                .arg(nativ(tinta), nepuse.join(QStringLiteral(", ")));
}

}  // namespace

void setDataAsideClockForTests(std::function<QDateTime()> clock) { ceas() = std::move(clock); }

MutareDeoparte::MutareDeoparte(Ce ce, const QString& baza) : ce_(ce), baza_(QDir::fromNativeSeparators(baza)) {
  // Local data are always those of the program folder, whatever `baza` says. For the other kinds
  // the root comes from the database path; a database outside a db/ folder has its data set aside
  // under the program folder and has no pictures folder, so the picture steps do nothing.
  if (ce_ == Ce::DateLocale) {
    radacina_ = platform::programFolder();
    imagini_ = platform::programPath(QStringLiteral("\\imagini"));
    return;
  }
  const QString radacina = radacinaBazei(baza_);
  radacina_ = radacina.isEmpty() ? platform::programFolder() : radacina;
  if (!radacina.isEmpty()) imagini_ = platform::resolvePathCase(radacina + QStringLiteral("/imagini"));
}

// Destroying mutari_ needs the full definition of FileMoves, which is included here.
MutareDeoparte::~MutareDeoparte() = default;

// Gathers the names first and touches the disk afterwards, so that finding nothing to keep creates
// no dated folder. From then on `mutat` carries the state: the first failure stops the later
// steps, and everything done so far is undone in one place near the end. False means refuz_ holds
// the reason; folder_ is set only when all has succeeded.
bool MutareDeoparte::muta() {
  QString folderDb;
  QStringList deMutatDb;
  QString numeDb, numeNou;  // a link's target's name, and the link's own
  QString folderStrazi;
  QStringList deMutatStrazi;
  // Swaps the target's name for the link's and keeps the ending: with a link curenta.mdb pointing
  // to date.mdb, "date.mdb-wal" becomes "curenta.mdb-wal". The database and its journals must keep
  // matching names, or the engine would not pair them. For local data numeDb is empty and names
  // stay as they are.
  const auto numele = [&](const QString& n) { return numeDb.isEmpty() ? n : numeNou + n.mid(numeDb.size()); };
  if (ce_ == Ce::DateLocale) {
    folderDb = platform::programPath(QStringLiteral("\\db"));
    QStringList tipare;
    // Each name is tried with the four endings of kInsotitoare, so an empty doar_ gives "*.mdb",
    // "*.mdb-journal", "*.mdb-wal" and "*.mdb-shm". A journal left behind could be applied to
    // another database that later takes the same name.
    for (const QString& baza : doar_.isEmpty() ? QStringList{QStringLiteral("*.mdb")} : doar_)
      for (const QString& coada : kInsotitoare) tipare << baza + coada;
    deMutatDb = fisiere(folderDb, tipare);
  } else if (!baza_.isEmpty()) {
    const QFileInfo baza(baza_);
    // A database path that is a link: the file it points to goes (under the link's name),
    // the link stays and the restored database is written where it points.
    const QFileInfo fisier(fisierul_bazei(baza_));
    folderDb = fisier.absolutePath();
    numeDb = fisier.fileName();
    numeNou = baza.fileName();
    for (const QString& coada : kInsotitoare) {
      struct stat st {};
      // lstat asks about the name itself, so an entry that is a link with a missing target is also
      // found and moved out of the way.
      if (::lstat(QFile::encodeName(fisier.filePath() + coada).constData(), &st) == 0)
        deMutatDb << fisier.fileName() + coada;
    }
    // The streets database beside it (in the folder of the path given) goes too when the
    // restored database brings its own.
    if (!strazi_.isEmpty()) {
      folderStrazi = baza.absolutePath();
      for (const QString& coada : kInsotitoare) {
        struct stat st {};
        if (::lstat(QFile::encodeName(folderStrazi + QStringLiteral("/strazi.mdb") + coada).constData(), &st) == 0)
          deMutatStrazi << QStringLiteral("strazi.mdb") + coada;
      }
    }
  }
  // Ce::Baza leaves the pictures where they are; inImagini then keeps its defaults and no pictures
  // are counted as moved.
  const bool cuImagini = ce_ != Ce::Baza && !imagini_.isEmpty();
  const QFileInfo infoImagini(imagini_);
  // A link counts even when its target is gone, because it still occupies the name where the new
  // folder must be made.
  const bool imaginiExista = cuImagini && (infoImagini.isDir() || infoImagini.isSymLink());
  const Continut inImagini = imaginiExista ? continut(imagini_) : Continut{};
  mutari_ = std::make_unique<platform::FileMoves>();

  if (deMutatDb.isEmpty() && deMutatStrazi.isEmpty() && inImagini.intrari <= 0) {
    // Nothing to keep. A restore that brings pictures needs their folder.
    if (ce_ == Ce::BazaSiImagini && cuImagini && !imaginiExista && !mutari_->makeFolder(imagini_)) {
      // The failure is copied before undo() runs, so that the message tells of the step that went
      // wrong and not of anything met while undoing.
      const platform::FileMoves::Failure f = mutari_->failure();
      mutari_->undo();
      refuz_ = QString::fromUtf8("Baza de date NU a fost restauratã: dosarul imaginilor ei '%1' nu a putut fi fãcut "
                                 "(%2)!")
                   .arg(nativ(imagini_), cauza(f));
      return false;
    }
    // folder_ is still empty here, so unde() will not speak of data set aside.
    return true;
  }

  // What a move to another disk copies, known once a copy begins.
  QStringList deCopiat;
  for (const QString& n : deMutatDb) deCopiat << folderDb + u'/' + n;
  for (const QString& n : deMutatStrazi) deCopiat << folderStrazi + u'/' + n;
  if (imaginiExista) deCopiat << imagini_;
  // The list is captured by value because mutari_ keeps this callback after muta() has returned. A
  // negative deCopiat_ means the size has not been measured yet. With 600 bytes in all, 150 copied
  // give 0.25; the limit of 1.0 matters because the settings file is copied too but is not in the
  // total.
  mutari_->setProgress([this, deCopiat](qint64 copiate) {
    if (!progres_) return;
    if (deCopiat_ < 0) {
      deCopiat_ = 0;
      for (const QString& p : deCopiat) deCopiat_ += platform::bytesUnder(p);
    }
    progres_(deCopiat_ > 0 ? std::min(1.0, double(copiate) / double(deCopiat_)) : 1.0);
  });

  // Read once, so that the folder's name and the time written in the journal agree.
  const QDateTime acum = ceas() ? ceas()() : QDateTime::currentDateTime();
  const QString stampila = acum.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  const QString backup = radacina_ + QStringLiteral("/backup");
  bool mutat = QFileInfo(backup).isDir() || mutari_->makeFolder(backup);
  QString tinta = backup + u'/' + stampila;
  // The folder is claimed by creating it, not by checking first, so two operations in the same
  // second cannot share one. A taken name leads to the next, with "_2", then "_3"; an error other
  // than EEXIST would hit the next name too and ends the attempt.
  for (int n = 1; n < 1000 && mutat; ++n) {
    tinta = backup + u'/' + stampila + (n > 1 ? QStringLiteral("_%1").arg(n) : QString());
    if (mutari_->makeFolder(tinta)) break;
    if (mutari_->failure().error != EEXIST) mutat = false;
  }
  // The journal has to exist before the first file moves, or a stop in between would leave nothing
  // for the next start to work from. The line with the new location is added only when
  // locatieNoua_ is set; locatiaScrisa() reads it back to tell whether the switch had taken
  // effect.
  mutat = mutat && mutari_->startJournal(
                       tinta + u'/' + kJurnal,
                       QString::fromUtf8("Mutarea datelor în acest dosar a început la %1. Dacã acest fisier a rãmas "
                                         "aici, programul s-a oprit înainte de sfârsitul ei: fiecare fisier de mai "
                                         "jos se aflã întreg la locul lui (în stânga), aici (în dreapta) sau în "
                                         "ambele locuri; nimic nu a fost sters.")
                               .arg(acum.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))) +
                           (locatieNoua_.isEmpty() ? QString() : u'\n' + kLocatiaNoua + nativ(locatieNoua_)),
                       QString::fromUtf8("Operatia s-a încheiat: datele de mai sus sunt la locul lor nou."));
  if (mutat && (!deMutatDb.isEmpty() || !deMutatStrazi.isEmpty())) {
    const QString spre = tinta + QStringLiteral("/db");
    mutat = mutari_->makeFolder(spre);
    for (const QString& n : deMutatDb) {
      if (!mutat) break;
      // Only the database's own files are renamed through numele(); the streets files below keep
      // their names.
      mutat = mutari_->move(folderDb + u'/' + n, spre + u'/' + numele(n));
    }
    for (const QString& n : deMutatStrazi) {
      if (!mutat) break;
      mutat = mutari_->move(folderStrazi + u'/' + n, spre + u'/' + n);
    }
  }
  // The key that opens the databases moved goes with them (a copy: this computer keeps
  // it), so that the folder can be opened again whatever key this computer takes later.
  const QString cheie = platform::db::databaseSettingsPath();
  if (mutat && (!deMutatDb.isEmpty() || !deMutatStrazi.isEmpty()) && QFileInfo(cheie).isFile()) {
    mutat = mutari_->makeFolder(tinta + QStringLiteral("/setari")) &&
            mutari_->copy(cheie, tinta + QStringLiteral("/setari/baza_date.ini"));
  }
  if (mutat && cuImagini) {
    // The pictures folder goes whole, and an empty one like it takes its place; the moved
    // folder holds imagini/ also when there were none.
    const QString spre = tinta + QStringLiteral("/imagini");
    struct stat st {};
    // Owner and permissions are read before the move, since afterwards this path names a new,
    // empty folder.
    if (imaginiExista && ::lstat(QFile::encodeName(imagini_).constData(), &st) == 0) {
      // A folder with a disk mounted on it stays, emptied.
      bool ramane = false;
      // A link is moved as a link and the pictures it points to stay where they are. `ramane` is
      // set when the folder itself could not leave its place; it then needs neither making again
      // nor its rights restored.
      mutat = S_ISLNK(st.st_mode) ? mutari_->move(imagini_, spre) : mutari_->moveFolder(imagini_, spre, &ramane);
      if (mutat && !ramane) mutat = mutari_->makeFolder(imagini_);
      if (mutat && !ramane) {
        const QByteArray nou = QFile::encodeName(imagini_);
        // The result is ignored on purpose: an ordinary account may not give a folder to another
        // owner, and that is no reason to undo the move. The owner goes before the mode because
        // changing it can clear the set-user and set-group bits.
        [[maybe_unused]] const int owner = ::lchown(nou.constData(), st.st_uid, st.st_gid);
        // A link's own mode says nothing about the folder it led to, so the new folder keeps its
        // default then. The mask drops the file type and keeps the permission and special bits.
        if (!S_ISLNK(st.st_mode)) ::chmod(nou.constData(), st.st_mode & 07777);
      }
    } else {
      mutat = mutari_->makeFolder(spre);
      // A restore is about to copy pictures here, so it needs the folder even where there was
      // none; a change of location does not.
      if (mutat && ce_ == Ce::BazaSiImagini) mutat = mutari_->makeFolder(imagini_);
    }
  }
  if (!mutat) {
    // undo() goes back over folders, moves and copies alike and returns the names it could not put
    // back, which decide how the refusal ends.
    const platform::FileMoves::Failure f = mutari_->failure();
    const QStringList nepuse = mutari_->undo();
    if (ce_ == Ce::DateLocale) {
      refuz_ = QString::fromUtf8("Datele locale ale acestui calculator nu au putut fi mutate în dosarul '%1' (%2)! "
                                 "Locatia bazei de date nu a fost schimbatã")
                   .arg(nativ(tinta), cauza(f));
      refuz_ += nepuse.isEmpty()
                    ? QString::fromUtf8(", iar fisierele au rãmas la locul lor.")
                    : QString::fromUtf8(". Fisierele urmãtoare nu au putut fi puse la loc si se aflã în '%1': %2.")
                          .arg(nativ(tinta), nepuse.join(QStringLiteral(", ")));
    } else {
      refuz_ = QString::fromUtf8("Baza de date NU a fost restauratã: datele pe care le-ar fi înlocuit nu au putut fi "
                                 "mutate în dosarul '%1' (%2)!")
                   .arg(nativ(tinta), cauza(f)) +
               undeAuRamas(tinta, nepuse);
    }
    return false;
  }
  folder_ = tinta;
  // The journals moved along with a database are left out, so the user reads the names of
  // databases alone.
  for (const QString& n : deMutatDb)
    if (esteBaza(numele(n))) baze_ << numele(n);
  for (const QString& n : deMutatStrazi)
    if (esteBaza(n)) baze_ << n;
  imaginiMutate_ = inImagini.fisiere;
  return true;
}

// Ends a failed bringing-in. Since mutari_ also holds the moves of muta(), undoing it returns the
// replaced data to their place as well. folder_ is cleared after the text has used it, so that
// unde() no longer points there. The result is always false, for callers to return directly.
bool MutareDeoparte::nu_aduce(const QString& ce) {
  const platform::FileMoves::Failure f = mutari_->failure();
  const QStringList nepuse = mutari_->undo();
  refuz_ = QString::fromUtf8("Baza de date NU a fost restauratã: %1 (%2)!").arg(ce, cauza(f)) +
           undeAuRamas(folder_, nepuse);
  folder_.clear();
  return false;
}

// `nereusite` chooses how a failure is treated: with a list, the picture's name is added and the
// copying goes on; with null, the first failure undoes the whole operation.
bool MutareDeoparte::aduce_imagini(const QString& din, QStringList* nereusite) {
  if (imagini_.isEmpty()) return true;
  // muta() may not have been called, and the copies still need something that can undo them.
  if (!mutari_) mutari_ = std::make_unique<platform::FileMoves>();
  const QStringList nume = numeFisiere(din);
  // The bar begins again for the pictures: their bytes, all copied.
  const qint64 inainte = mutari_->copiedBytes();
  qint64 total = -1;
  // `total` is a local held by reference, so the callback must be removed on every way out after
  // this point; both exits below do so.
  mutari_->setProgress([this, din, &total, inainte](qint64 copiate) {
    if (!progres_) return;
    if (total < 0) total = platform::bytesUnder(din);
    progres_(total > 0 ? std::min(1.0, double(copiate - inainte) / double(total)) : 1.0);
  });
  if (progres_) progres_(0);
  for (const QString& n : nume) {
    if (mutari_->copy(din + u'/' + n, imagini_ + u'/' + n)) continue;
    if (nereusite) {
      *nereusite << n;
      continue;
    }
    // Cleared before nu_aduce(), so that undoing cannot call back into this bar.
    mutari_->setProgress({});
    return nu_aduce(QString::fromUtf8("imaginile ei nu au putut fi aduse din dosarul '%1' în dosarul '%2'")
                        .arg(nativ(din), nativ(imagini_)));
  }
  mutari_->setProgress({});
  if (ce_ == Ce::BazaSiImagini) {
    adusDin_ = din;
    // kFisierNeam was copied with the rest but is not a picture.
    imaginiAduse_ = static_cast<int>(nume.size() - nume.count(kFisierNeam));
  }
  return true;
}

bool MutareDeoparte::aduce_strazi() {
  if (strazi_.isEmpty() || baza_.isEmpty()) return true;
  if (!mutari_) mutari_ = std::make_unique<platform::FileMoves>();
  // The folder of the path as given, not of a link's target: the same place muta() emptied of the
  // old streets database.
  const QString tinta = QFileInfo(baza_).absolutePath() + QStringLiteral("/strazi.mdb");
  if (mutari_->copy(strazi_, tinta)) {
    straziAduse_ = strazi_;
    return true;
  }
  return nu_aduce(QString::fromUtf8("baza ei de strãzi nu a putut fi adusã din '%1' în '%2'")
                      .arg(nativ(strazi_), nativ(tinta)));
}

// Takes back the moves and the copies together, then clears what unde() reads, so that no data are
// reported as moved or brought in after a cancelled operation.
void MutareDeoparte::anuleaza() {
  if (mutari_) mutari_->undo();
  folder_.clear();
  baze_.clear();
  imaginiMutate_ = 0;
  adusDin_.clear();
  imaginiAduse_ = 0;
  straziAduse_.clear();
}

void MutareDeoparte::incheie() {
  // What finish() returns are files whose old copy could not be removed; they exist in both
  // places, and unde() says so.
  if (mutari_) ramase_ = mutari_->finish();
}

// Each part appears only if its field was filled, and each begins with a line break so that the
// text can be added to the caller's own message. With nothing to tell the result is empty.
QString MutareDeoparte::unde() const {
  QString text;
  if (!folder_.isEmpty()) {
    QStringList ce;
    if (!baze_.isEmpty()) ce << QString::fromUtf8("baze de date: ") + baze_.join(QStringLiteral(", "));
    if (imaginiMutate_ > 0) ce << QString::fromUtf8("numãr de imagini: %1").arg(imaginiMutate_);
    text += (ce_ == Ce::DateLocale ? QString::fromUtf8("\r\nDatele locale ale acestui calculator")
                                   : QString::fromUtf8("\r\nDatele înlocuite")) +
            QString::fromUtf8(" nu au fost sterse: au fost mutate în dosarul '%1'").arg(nativ(folder_)) +
            (ce.isEmpty() ? QString() : QStringLiteral(" (") + ce.join(QStringLiteral("; ")) + u')') + u'.';
    if (ce_ == Ce::Baza && !imagini_.isEmpty())
      text += QString::fromUtf8("\r\nImaginile au rãmas în dosarul '%1'.").arg(nativ(imagini_));
  }
  if (!ramase_.isEmpty())
    text += QString::fromUtf8("\r\nFisierele urmãtoare nu au putut fi scoase din locul lor si se aflã în ambele "
                              "locuri: %1.")
                .arg(ramase_.join(QStringLiteral(", ")));
  if (!adusDin_.isEmpty())
    text += QString::fromUtf8("\r\nImaginile bazei de date restaurate au fost aduse din dosarul '%1' (numãr de "
                              "imagini: %2).")
                .arg(nativ(adusDin_))
                .arg(imaginiAduse_);
  if (!straziAduse_.isEmpty())
    text += QString::fromUtf8("\r\nBaza de strãzi a bazei de date restaurate a fost adusã din '%1'.").arg(nativ(straziAduse_));
  return text;
}

namespace {

// Removes the empty folders of a tree, the deepest first; files stay, and their folders.
void stergeDosareGoale(const QString& folder) {
  // Links are skipped so that the walk stays inside the tree. rmdir refuses a folder that still
  // holds something, which is what protects files; its result is therefore not looked at. The
  // starting folder goes too if it ends up empty.
  for (const QString& d : QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
    stergeDosareGoale(folder + u'/' + d);
  ::rmdir(QFile::encodeName(folder).constData());
}

// A passing name of a copy cut short, in a folder (names read alone); empty when none.
QString copieTaiata(const QString& folder) {
  DIR* d = ::opendir(QFile::encodeName(folder).constData());
  if (!d) return QString();
  QString gasit;
  while (const dirent* e = ::readdir(d)) {
    const QString n = QFile::decodeName(e->d_name);
    // One such name is enough to call the folder incomplete, so the search stops at the first.
    if (n.endsWith(QStringLiteral(".tx-copie")) || n.endsWith(QStringLiteral(".tx-mutat"))) {
      gasit = folder + u'/' + n;
      break;
    }
  }
  ::closedir(d);
  return gasit;
}

// Whether the journal names the location a switch writes, and that location is in force
// (`baza`): the switch had made its change.
bool locatiaScrisa(const QString& jurnal, const QString& baza) {
  // False is the answer for an empty location, an unreadable journal or one without the line,
  // which is the case of a move with no new location. The first line with the prefix decides.
  QFile f(jurnal);
  if (baza.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& linie : f.readAll().split('\n')) {
    const QString text = QString::fromUtf8(linie);
    if (text.startsWith(kLocatiaNoua))
      return QDir::fromNativeSeparators(text.mid(kLocatiaNoua.size())) == QDir::fromNativeSeparators(baza);
  }
  return false;
}

// What the start did with the move into `folder`, from its journal (`baza`: the location in
// force).
QString incheieMutarea(const QString& folder, const QString& baza) {
  // There are three outcomes: finished, undone, or partly done. The first two need a journal that
  // was read and no file left over; the third keeps the journal for the user to follow by hand.
  const QString jurnal = folder + u'/' + kJurnal;
  const platform::FileMovesRecovery r = platform::recoverFileMoves(jurnal, locatiaScrisa(jurnal, baza));
  if (r.read && r.left.isEmpty()) {
    // The journal goes before the empty folders are cleared, since rmdir would fail on a dated
    // folder that still held it.
    QFile::remove(jurnal);
    if (r.finished)
      return QString::fromUtf8("Programul s-a oprit la sfârsitul unei operatii care a mutat datele în dosarul '%1'. "
                               "La aceastã pornire mutarea a fost încheiatã: datele mutate se aflã întregi în acel "
                               "dosar, iar locul lor vechi a fost eliberat.")
          .arg(nativ(folder));
    stergeDosareGoale(folder);
    return QString::fromUtf8("Programul s-a oprit în timpul unei operatii care muta datele în dosarul '%1' (o schimbare "
                             "a modului de operare sau o restaurare), înainte ca ea sã se încheie. La aceastã pornire "
                             "operatia a fost anulatã: fiecare fisier mutat a fost pus înapoi, întreg, la locul lui, "
                             "iar copiile începute au fost înlãturate. Datele sunt cele de dinainte de operatie; "
                             "reluati operatia dacã doriti.")
        .arg(nativ(folder));
  }
  // Said once: the journal stays, under the name of a move that was interrupted.
  QFile::remove(folder + u'/' + kJurnalSpus);
  // QFile::rename does not replace an existing file, hence the removal just before. Under the new
  // name mutari_intrerupte() no longer takes the folder up, while mutare_neterminata_in() still
  // recognises it as incomplete.
  QFile::rename(jurnal, folder + u'/' + kJurnalSpus);
  QStringList ramase;
  for (const QString& p : r.left) ramase << nativ(p);
  return QString::fromUtf8("Programul s-a oprit în timpul unei operatii care muta datele în dosarul '%1'. La aceastã "
                           "pornire ea nu a putut fi %2 de tot: fisierele urmãtoare au rãmas unde sunt acum: %3. "
                           "Fisierul '%4' din acel dosar numeste fiecare mutare (locul vechi în stânga, cel nou în "
                           "dreapta); puneti-le la loc dupã el, apoi reporniti programul.")
      .arg(nativ(folder), r.finished ? QString::fromUtf8("încheiatã") : QString::fromUtf8("anulatã"),
           r.read ? ramase.join(QStringLiteral(", ")) : nativ(jurnal), kJurnalSpus);
}

}  // namespace

// Looks through backup/ of the program folder and, when different, of the database's root. The
// result joins one text for each interrupted move and is empty when there is none.
QString mutari_intrerupte(const QString& baza) {
  QStringList radacini{platform::programFolder()};
  const QString radacina = radacinaBazei(baza);
  // Canonical paths are compared because a link or another spelling could name the same folder,
  // which would then be handled twice.
  if (!radacina.isEmpty() && QFileInfo(radacina).canonicalFilePath() != QFileInfo(radacini[0]).canonicalFilePath())
    radacini << radacina;
  QStringList texte;
  for (const QString& r : std::as_const(radacini)) {
    const QString backup = r + QStringLiteral("/backup");
    // On a share, only while no other workstation works on its database.
    std::optional<platform::db::ExclusiveUse> folosinta;
    for (const QString& d : QDir(backup).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
      const QString folder = backup + u'/' + d;
      if (!QFileInfo::exists(folder + u'/' + kJurnal)) continue;
      // The database is claimed only once a journal is found, so an ordinary start does not touch
      // the lock. The claim then covers the remaining folders of this root and is released when
      // the loop moves on. The program folder's own moves are settled without it.
      if (r != radacini[0] && !folosinta) folosinta.emplace(baza, false);
      if (folosinta && !folosinta->taken()) {
        texte << QString::fromUtf8("Programul s-a oprit în timpul unei operatii care muta datele în dosarul '%1'. "
                                   "Ea va fi încheiatã sau anulatã la o pornire a programului când nicio altã statie "
                                   "de lucru nu este conectatã la baza de date '%2'; pânã atunci nu restaurati nimic "
                                   "din acel dosar.")
                     .arg(nativ(folder), nativ(baza));
        // The journal is left untouched, so the next start finds it and tries again.
        continue;
      }
      texte << incheieMutarea(folder, baza);
    }
  }
  return texte.join(QStringLiteral("\r\n"));
}

// Gives the reason a folder should not be relied on, or an empty text. For a database in a folder
// set aside, such as backup/<stamp>/db/curenta.mdb, the root is the dated folder, exactly where
// muta() puts its journal.
QString mutare_neterminata_in(const QString& baza) {
  const QString radacina = radacinaBazei(baza);
  if (!radacina.isEmpty()) {
    for (const QString& jurnal : {kJurnal, kJurnalSpus})
      if (QFileInfo::exists(radacina + u'/' + jurnal))
        return QString::fromUtf8("dosarul '%1' nu este întreg: o mutare a datelor în el nu s-a încheiat (o numeste "
                                 "fisierul '%2' din el)")
            .arg(nativ(radacina), jurnal);
  }
  // Without a journal, a passing name beside the database or among its pictures still betrays a
  // cut copy. A database outside a db/ folder has only its own folder checked.
  QStringList foldere{QFileInfo(baza).absolutePath()};
  if (!radacina.isEmpty()) foldere << platform::resolvePathCase(radacina + QStringLiteral("/imagini"));
  for (const QString& f : std::as_const(foldere))
    if (const QString taiata = copieTaiata(f); !taiata.isEmpty())
      return QString::fromUtf8("dosarul '%1' nu este întreg: fisierul '%2' din el este o copie sau o mutare întreruptã")
          .arg(nativ(f), QFileInfo(taiata).fileName());
  return QString();
}
