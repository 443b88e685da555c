#pragma once
// What a road replaces of a database and its pictures, moved aside first and never
// deleted: the network switch ("Ruleazã  în retea"), the local switch ("Ruleazã local", from
// a network database) and the restores all go through here. The files go into a new folder
// backup/<yyyy-mm-dd_hh-mm-ss>/ of the program folder that holds them (the folder of db/
// and imagini/: this computer's, or the share's for a database on the network), which
// holds them in db/ and imagini/ as that folder did (a folder of that name that exists is
// never used: "_2", "_3" ... follow the name). A database goes with its journal. A
// database and the pictures it wrote go together: where the pictures are replaced too, the
// whole pictures folder goes (its imagini/ is there even when it held none, so that a
// restore of that db/curenta.mdb later brings back exactly its own pictures) and an empty
// one takes its place. The key that opens the databases moved (setari/baza_date.ini of
// this computer, the key in force) is copied beside them, into setari/ of the new folder,
// so that the folder opens again whatever key this computer takes later (a folder
// without it needs the built-in key, as a program folder without the file does).
//
// Within one file system every move is a rename: the pictures folder goes whole, however
// many files it holds. To another file system the files are copied, compared and kept with
// their permissions and times (platform/file_move.h), the progress heard meanwhile; the
// originals go only once every copy is on the disk. A journal in the new folder names the
// moves while they are under way: a program ended in between leaves each file whole in
// one of the two places, and the next start finishes or undoes the move (mutari_intrerupte()).
// A pictures folder that cannot be renamed (a disk mounted on it) has its contents moved.
//
// All or nothing: a move that cannot be made leaves every file where it was and says why,
// and so does anuleaza() when the step after it failed.
//
//   MutareDeoparte mutare(MutareDeoparte::Ce::DateLocale);
//   if (!mutare.muta()) { stop(mutare.refuz()); return; }     // nothing moved
//   if (!scrie_cale_db(cale)) { mutare.anuleaza(); ... }       // everything back
//   mutare.incheie();
//   MsgBox("... s-a fãcut cu succes!" + mutare.unde());
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class FileMoves;
}

class MutareDeoparte {
 public:
  enum class Ce {
    // The switches: every database of the program folder's db/ (*.mdb, each with its
    // journal) and the pictures folder imagini/.
    DateLocale,
    // A restore of a database that brings no pictures of its own (a backup copy): the
    // database and its journal; the pictures stay, those of the restored database too.
    Baza,
    // A restore of a database that has its own pictures beside it (.../db/curenta.mdb with
    // .../imagini): the database, its journal and the pictures folder beside it, whose
    // place aduce_imagini() then fills with the restored database's own.
    BazaSiImagini,
  };
  // `baza`: the database a restore replaces (cale_baza_date).
  explicit MutareDeoparte(Ce ce, const QString& baza = QString());
  ~MutareDeoparte();

  // DateLocale: only these databases of db/ (by name; each with its journal), those a
  // switch replaces; the others stay.
  void doar_bazele(const QStringList& nume) { doar_ = nume; }
  // The switches: the location the road writes once the data are aside. A program ended
  // after it wrote it (the start finds it in force) has its move finished, not undone.
  void locatia_dupa(const QString& cale) { locatieNoua_ = cale; }
  // Baza, BazaSiImagini: the restored database brings its streets database `din` (the
  // strazi.mdb beside it); muta() then moves the streets database beside `baza` aside too,
  // and aduce_strazi() puts `din` in its place.
  void cu_strazi(const QString& din) { strazi_ = din; }
  // Heard while files are copied to another disk (and while pictures are brought): the
  // share done, 0 to 1.
  void progres(std::function<void(double)> f) { progres_ = std::move(f); }

  // Moves aside what the road replaces; true also when there was none. False, nothing
  // moved, with refuz() saying why.
  bool muta();
  // After muta(): copies the pictures of `din` (the restored database's own pictures
  // folder, the share's) into the pictures folder, each compared, with its times. False,
  // everything back as it was before muta(), with refuz() saying why; with `nereusite`,
  // a picture that cannot be copied is named there instead and the others are copied.
  bool aduce_imagini(const QString& din, QStringList* nereusite = nullptr);
  // After muta(): copies the streets database given to cu_strazi() beside the database,
  // compared, with its times. False, everything back as it was before muta(), with refuz()
  // saying why.
  bool aduce_strazi();
  // Puts every file back where it was and removes what was made for them.
  void anuleaza();
  // Ends the move (the originals of files copied to another disk removed).
  void incheie();

  // The folder that holds the data now (empty when there was none to move).
  QString folder() const { return folder_; }
  // The pictures folder of the data replaced (empty when the road has none).
  QString folder_imagini() const { return imagini_; }
  // What the success message adds: where the data went, and the pictures brought or left
  // (empty when nothing moved).
  QString unde() const;
  // The refusal's whole message.
  QString refuz() const { return refuz_; }

 private:
  void refuza(const QString& tinta, const QString& cauza, const QStringList& nepuse);
  // A copy into place failed: everything back, refuz() saying what (`ce`) and why. False.
  bool nu_aduce(const QString& ce);

  Ce ce_;
  QString radacina_;  // the folder of db/ and imagini/
  QString baza_;
  QString strazi_;
  QStringList doar_;
  QString locatieNoua_;
  QString imagini_;
  std::unique_ptr<platform::FileMoves> mutari_;
  std::function<void(double)> progres_;
  qint64 deCopiat_ = -1;  // the bytes a move to another disk copies (-1: not known yet)
  QString folder_;
  QStringList baze_;  // the database files moved, by name
  int imaginiMutate_ = 0;
  QString adusDin_;
  int imaginiAduse_ = 0;
  QString straziAduse_;
  QStringList ramase_;  // originals that stay beside their copy
  QString refuz_;
};

// The start's end of moves a program ended before they were finished (their journal left in
// a folder of backup/ of the program folder, or of the folder of the database at `baza`):
// each finished, when the road had made its change (the location written, the database
// restored), or undone, every file back where it was and the copies begun removed; what it
// did said, with the folder. A move on a share waits while another workstation is
// connected to its database. What cannot be put back is named, once (its journal then
// keeps the name mutare_intrerupta.txt). Empty when there is none.
QString mutari_intrerupte(const QString& baza);

// Why the database at `baza` and the folder it lies in are no whole data to restore: a
// move into its folder that did not end (a journal there), or a copy cut short beside it or
// in its pictures folder. Empty when there is none.
QString mutare_neterminata_in(const QString& baza);

// Why the system refused a file or folder (errno `eroare`), as a clause of a message in the
// user's words, with what to do.
QString cauza_sistem(const QString& cale, int eroare);

// Tests: the time that names the folder ({} for the clock's).
void setDataAsideClockForTests(std::function<QDateTime()> clock);
