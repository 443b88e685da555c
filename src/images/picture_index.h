#pragma once
// The picture files of a pictures folder by the offer ID their names carry, held in
// memory, so that an offer's pictures are found by their names without reading the folder:
// a folder of hundreds of thousands of pictures costs an arrow key one look at the folder
// itself, not one at each of its files.
//
//   index_imagini::nume_oferta(cale_imagini, 12, index_imagini::Citire::Afisare)
//       // {"@12@1.jpg", "@12@10.gif", "@12@2.bmp"}: the names, in no order
//   index_imagini::id_maxim(cale_imagini, index_imagini::Citire::Scriere)   // 40217
//   {
//     index_imagini::SchimbareProprie s(cale_imagini);   // this program's own change
//     QFile::copy(sursa, cale); s.adaugat("@12@3.jpg");
//   }
//
// The folder is read whole (the names alone: no file is asked for its details, save a link
// or an entry the file system gives without its type) only when it has changed since: its
// identity, its modification and change times and its size, which the file system changes
// with every file added, removed or renamed in it, are compared at every look-up, for
// equality alone, whoever's clock set them. A name counts when it is "@" + the ID in digits
// (no leading zero, a number a key holds) + "@" + a text with a dot, of a file (or a link to
// one). Only a name whose ID the program hands out (up to kIdMaxim, data/id_numbering.h,
// that one included) counts for the highest ID: a file named beyond it is shown for an
// offer of its ID like any other, and moves no new offer's ID.
//
// Three kinds of look-up:
// - Afisare, for what the user sees (the strip, the count of grid 1, the viewer): the
//   folder is read again when it changed, and once more when its last reading may have
//   fallen in the same step of the folder's clock as its last change (a change made after
//   the reading in that step would leave the times as they were: 100 ms for a time kept
//   with parts of a second, two seconds for one kept in whole seconds), then only once
//   that step is over: never more than one reading a step. A change seen was made by the
//   time it was seen: on a clock with parts of a second the reading waits out what may be
//   left of the change's step (100 ms at most) and is final, so that another
//   workstation's change costs each workstation one reading; on a clock of whole seconds
//   it is read at once, and once more when the step is over. After this program's own
//   changes it is read once a step has passed since (another workstation's change made
//   while they were made would pass for one of them; until then the look-ups show the
//   index with them, as the user who saved expects). Steps are told on the folder's own
//   clock: a folder of a local disk bears this computer's, so one that last changed a
//   step before its first reading is read once (a start's first look-ups read an
//   unchanged folder once); on a share every change time seen bounds how far the server's
//   clock runs ahead of this computer's (the change was made by the time it was seen), so
//   a folder whose clock runs ahead or behind is read no more often than one whose clock
//   agrees. What it gives
//   is the folder as it is, a change in the same step as a reading shown once that step is
//   over.
// - Scriere, for the writes, before their transaction, and for the deletion of an offer's
//   files: the folder is read again only when its times changed (waiting out a short step
//   as above). The writes need no more: a new offer's ID is above every ID the folder
//   names (and no other workstation names a file for it before it is stored), and a
//   modification moves past every name it finds taken.
// - InScriere, inside a write's transaction: the index as the Scriere look-up before it
//   left it; the folder is not looked at (nothing when it was never read).
//
// This program's own changes (the copies and deletions of its saves) are written into the
// index as they are made, with the folder's new times, when nothing else had changed the
// folder before them: a write that follows another needs no reading of the folder. They are
// kept beside the names read (by ID), so that a save's few names cost it no move of the
// hundreds of thousands read. Everything runs on the program's one thread.
#include <QString>
#include <QStringList>
#include <functional>

namespace index_imagini {

enum class Citire { Afisare, Scriere, InScriere };

// The names (without the folder) of the folder's picture files of the offer, in no order;
// none when the folder cannot be read.
QStringList nume_oferta(const QString& folder, qlonglong id, Citire citire);
// The highest ID up to kIdMaxim the names of the folder's picture files carry (0 when
// none): the IDs a new offer must go above, so that it never takes a picture not its own;
// a name beyond kIdMaxim moves nothing (no offer is ever given its ID).
qlonglong id_maxim(const QString& folder, Citire citire);

// This program's own change to the folder, while the object lives: the files it adds and
// removes are noted, and written into the index when it ends.
class SchimbareProprie {
 public:
  explicit SchimbareProprie(const QString& folder);
  ~SchimbareProprie();
  SchimbareProprie(const SchimbareProprie&) = delete;
  SchimbareProprie& operator=(const SchimbareProprie&) = delete;
  void adaugat(const QString& nume);
  void sters(const QString& nume);

 private:
  struct Date;
  Date* d_;
};

// Tests and benchmarks: forgets every folder read (the next look-up reads it again), and
// counts the readings of whole folders.
void uita_tot();
int citiri_intregi();
// Tests: a folder's times and size as a file system of another clock (ahead, behind, in
// whole seconds) would give them; `ceas` gets what the file system gave (ns since the
// epoch) and changes it. An empty function gives the file system's own again.
struct TimpiFolder {
  qint64 mtimeNs;
  qint64 ctimeNs;
  qint64 size;
};
void ceasul_folderului_pentru_teste(std::function<void(TimpiFolder&)> ceas);

}  // namespace index_imagini
