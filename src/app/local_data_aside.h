#pragma once
// The local data a workstation leaves when it goes on the network ("Ruleazã  în retea"),
// kept, never deleted: the database files of db/ under the program folder (curenta.mdb,
// strazi.mdb, any other *.mdb, each with a journal left beside it) and every file of
// imagini/ are moved into a new folder backup/<yyyy-mm-dd_hh-mm-ss>/ that holds them in
// db/ and imagini/ as the program folder did (a folder of that name that exists already is
// never used: "_2", "_3" ... follow the name). The lock file beside the database stays.
// All or nothing: a move that cannot be made leaves every file where it was and says why,
// and so does anuleaza() when the step after it failed (platform/file_move.h).
//
//   MutareDateLocale mutare;
//   if (!mutare.muta()) { stop(mutare.refuz()); return; }     // nothing moved
//   if (!scrie_cale_db(cale)) { mutare.anuleaza(); ... }       // everything back
//   mutare.incheie();
//   MsgBox("... s-a fãcut cu succes!" + mutare.unde());
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/file_move.h"

class MutareDateLocale {
 public:
  MutareDateLocale();
  ~MutareDateLocale();

  // Moves the local data aside; true also when there was none. False, nothing moved, with
  // refuz() saying why.
  bool muta();
  // Puts every file back where it was and removes the folder made for them.
  void anuleaza();
  // Ends the move (the originals of files copied to another disk removed).
  void incheie();

  // The folder that holds the data now (empty when there was none to move).
  QString folder() const { return folder_; }
  // What the success message adds: where the data went (empty when there was none).
  QString unde() const;
  // The refusal's whole message.
  QString refuz() const { return refuz_; }

 private:
  std::unique_ptr<platform::FileMoves> mutari_;
  QString folder_;
  QStringList baze_;  // the database files moved, by name
  int imagini_ = 0;
  QStringList ramase_;  // originals that stay beside their copy
  QString refuz_;
};

// Tests: the time that names the folder ({} for the clock's).
void setLocalDataAsideClockForTests(std::function<QDateTime()> clock);
