#pragma once
// The database faults a workstation meets: another workstation holding the write lock,
// a damaged page, a file that cannot be written. Each one lasts while its
// object lives; lock waits are short meanwhile, so a held lock fails fast.
#include <QString>

#include "platform/db/database.h"
#include "support/wait_until.h"

namespace testing_support {

class ProgramFolder;

// Another connection holding the exclusive lock (no other connection reads or writes).
class HeldWriteLock {
 public:
  explicit HeldWriteLock(const ProgramFolder& folder);
  ~HeldWriteLock();
  HeldWriteLock(const HeldWriteLock&) = delete;
  HeldWriteLock& operator=(const HeldWriteLock&) = delete;
  bool held() const { return held_; }

 private:
  platform::db::Database db_;
  bool held_ = false;
};

// Damages the first page of a table in the folder's database (its contents can no longer
// be read or written; the rest of the file stays readable). False when it could not.
bool damageTable(const ProgramFolder& folder, const QString& table);
// The same in a database file anywhere (another workstation's).
bool damageTable(const QString& database, const QString& table);

// The database file cannot be written while the object lives: read-only for everybody,
// and immutable when the tests run as root (whom permissions do not stop). Reads still
// work. active() says whether a write is really refused.
class ReadOnlyDatabase {
 public:
  explicit ReadOnlyDatabase(const ProgramFolder& folder);
  ~ReadOnlyDatabase();
  ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
  ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;
  bool active() const;

 private:
  QString path_;
  bool immutable_ = false;
};

// A file that cannot be removed while the object lives: immutable when the tests run as
// root, else in a folder that cannot be written. active() says whether a removal is
// really refused.
class UnremovableFile {
 public:
  explicit UnremovableFile(const QString& path);
  ~UnremovableFile();
  UnremovableFile(const UnremovableFile&) = delete;
  UnremovableFile& operator=(const UnremovableFile&) = delete;
  bool active() const { return active_; }

 private:
  QString path_;
  bool immutable_ = false;
  bool active_ = false;
};

// Something in the place of a database's lock file (the database's name + "-lock") that
// the use lock cannot open for writing, while the object lives: a folder, or a file this
// account may not write. Another account's: as root, made so by giving it to the account
// "nobody" (a file also immutable, which root's rights do not pass); otherwise a link to a
// file of the system's, which belongs to root. This account's own file: immutable as root,
// else read-only. active() says whether it stands in the way; owner() names its account as
// the system does. The same at a lock file's own path (the program folder's tarvexa.lock):
// LockFileInTheWay(LockFileInTheWay::At{path}, kind).
class LockFileInTheWay {
 public:
  enum Kind { OwnFolder, AnotherAccountsFolder, OwnFile, AnotherAccountsFile };
  struct At {
    QString lockFile;
  };
  LockFileInTheWay(const QString& database, Kind kind);
  LockFileInTheWay(const At& place, Kind kind);
  ~LockFileInTheWay();
  LockFileInTheWay(const LockFileInTheWay&) = delete;
  LockFileInTheWay& operator=(const LockFileInTheWay&) = delete;
  bool active() const;
  QString owner() const;
  QString path() const { return path_; }

 private:
  QString path_;
  bool immutable_ = false;
};

}  // namespace testing_support
