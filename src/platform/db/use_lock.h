#pragma once
// Which programs have a database file open, seen from every workstation that shares it.
// A program that works on a database holds a shared byte-range lock on the first byte of
// the lock file beside it (the database's name + "-lock": curenta.mdb-lock) for as long
// as it is connected; a command that replaces or deletes the database file first
// takes that lock exclusively, which fails while any other program holds it, and holds it
// until the file is in place. The locks are the kernel's byte-range locks of an open file
// (fcntl F_OFD_SETLK), which the NFS and SMB/CIFS clients carry to the server, so every
// workstation on the share sees them; they belong to the open file, not to the process,
// and go with it when the program ends, however it ends. The lock file itself stays.
//
//   platform::db::markDatabaseInUse(cale_baza_date);            // the login
//   {
//     platform::db::ExclusiveUse uz(cale_baza_date, true);       // a restore
//     if (!uz.taken()) return uz.error();                          // kDatabaseInUse ...
//     ... the file replaced ...
//   }
#include <QString>

#include "platform/db/db_error.h"

namespace platform::db {

// The lock file of a database.
QString useLockPath(const QString& database);

enum class UseMark {
  Held,           // this program holds the shared lock now
  HeldReadOnly,   // held, through a lock file this account may read but not write: this
                  // program could not take it exclusively (kLockFileNotWritable)
  BeingReplaced,  // another program holds it exclusively (it is replacing the file)
  Unavailable,    // the lock file cannot be opened or made: nothing is held
};
// Holds the shared lock of the database for this program until releaseDatabaseUse() or
// the end of the process; one database at a time (marking another lets go of the first).
// Marking the same database again keeps the lock held. When the lock is not held, or held
// read-only, `why` gets the reason: as ExclusiveUse::error() words it.
UseMark markDatabaseInUse(const QString& database, DbError* why = nullptr);
void releaseDatabaseUse();
// The database this program holds the shared lock of (empty when none).
QString databaseMarkedInUse();

// The database file to itself while the object lives: no other program holds its shared
// lock, and none can take it meanwhile. This program's own shared lock of the same file
// steps aside while the object lives and is held again afterwards.
class ExclusiveUse {
 public:
  // createLockFile: the lock file is made when missing (the live database: a program
  // that opens it meanwhile then waits for the replacement). Without it, a database that
  // has no lock file was never opened by the program and counts as free.
  ExclusiveUse(const QString& database, bool createLockFile);
  ~ExclusiveUse();
  ExclusiveUse(const ExclusiveUse&) = delete;
  ExclusiveUse& operator=(const ExclusiveUse&) = delete;

  bool taken() const { return taken_; }
  // Why it was not taken: kDatabaseInUse (another program has the database open),
  // kLockFileIsFolder (a folder stands in the lock file's place), kLockFileNotWritable
  // (the lock file exists and this account may not write it: another account's file, or
  // one protected against writing; platform::fileOwner() names its account), or kEngineBase +
  // 14 (SQLite's "cannot open") when the lock file is missing and cannot be made (a folder
  // that cannot be written).
  const DbError& error() const { return error_; }

 private:
  QString database_;
  int fd_ = -1;
  bool taken_ = false;
  bool ownMarkSteppedAside_ = false;
  DbError error_;
};

}  // namespace platform::db
