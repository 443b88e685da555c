#include "platform/db/use_lock.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace platform::db {

namespace {

// The shared lock this program holds.
struct Mark {
  QString database;
  int fd = -1;
  bool readOnly = false;  // opened for reading only: this account may not write the file
};

Mark& mark() {
  static Mark m;
  return m;
}

// Locks (or unlocks) the first byte of the lock file, at once: false when another open
// file holds a lock that conflicts (errno EAGAIN) or the file system refuses.
bool lockFirstByte(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool heldByAnother(int error) { return error == EAGAIN || error == EACCES; }

// Opens the lock file for reading and writing, making it when asked, as open to the other
// workstations as the database itself. A shared lock also makes do with reading
// (`readOnly`, when given, says whether it had to). -1 with errno when it cannot be.
int openLockFile(const QString& database, bool create, bool* readOnly = nullptr) {
  const QByteArray path = QFile::encodeName(useLockPath(database));
  int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      struct stat db {};
      if (::stat(QFile::encodeName(database).constData(), &db) == 0) ::fchmod(fd, db.st_mode & 0666);
    } else if (errno == EEXIST) {
      fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);  // another program made it meanwhile
    }
  }
  if (fd < 0 && (errno == EACCES || errno == EPERM) && readOnly) {
    const int refused = errno;
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    *readOnly = fd >= 0;
    if (fd < 0) errno = refused;  // what stands in the way is writing it
  }
  return fd;
}

const DbError kNotWritable{kLockFileNotWritable, QStringLiteral("the lock file cannot be written by this account")};
const DbError kCannotLock{kEngineBase + SQLITE_CANTOPEN, QStringLiteral("the lock file beside the database cannot be locked")};

// Why the lock file of a database cannot be opened (errno `why`): what stands in its
// place, a folder or a file this account may not write; else the folder does not let it
// be made.
DbError unusableLockFile(const QString& database, int why) {
  struct stat st {};
  const bool exists = ::stat(QFile::encodeName(useLockPath(database)).constData(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode))
    return {kLockFileIsFolder, QStringLiteral("a folder stands in the place of the lock file")};
  if (exists && (why == EACCES || why == EPERM)) return kNotWritable;
  return {kEngineBase + SQLITE_CANTOPEN, QStringLiteral("the lock file beside the database cannot be made")};
}

void tell(DbError* why, const DbError& error) {
  if (why) *why = error;
}

// Whether an open file is the lock file of a database.
bool isLockFileOf(int fd, const QString& database) {
  struct stat a {}, b {};
  return fd >= 0 && ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(useLockPath(database)).constData(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

QString useLockPath(const QString& database) { return database + QStringLiteral("-lock"); }

UseMark markDatabaseInUse(const QString& database, DbError* why) {
  if (isLockFileOf(mark().fd, database)) {
    mark().database = database;
    if (!mark().readOnly) return UseMark::Held;
    tell(why, kNotWritable);
    return UseMark::HeldReadOnly;
  }
  releaseDatabaseUse();
  bool readOnly = false;
  const int fd = openLockFile(database, true, &readOnly);
  if (fd < 0) {
    tell(why, unusableLockFile(database, errno));
    return UseMark::Unavailable;
  }
  if (!lockFirstByte(fd, F_RDLCK)) {
    const int error = errno;
    ::close(fd);
    if (heldByAnother(error)) return UseMark::BeingReplaced;
    tell(why, kCannotLock);
    return UseMark::Unavailable;
  }
  mark() = {database, fd, readOnly};
  if (!readOnly) return UseMark::Held;
  tell(why, kNotWritable);
  return UseMark::HeldReadOnly;
}

void releaseDatabaseUse() {
  if (mark().fd >= 0) ::close(mark().fd);
  mark() = {};
}

QString databaseMarkedInUse() { return mark().database; }

ExclusiveUse::ExclusiveUse(const QString& database, bool createLockFile) : database_(database) {
  fd_ = openLockFile(database, createLockFile);
  if (fd_ < 0) {
    const int why = errno;
    if (why == ENOENT && !createLockFile) {
      taken_ = true;  // never opened by the program
      return;
    }
    error_ = unusableLockFile(database, why);
    return;
  }
  // This program's own shared lock would stand in the way of its exclusive one.
  if (isLockFileOf(mark().fd, database) && lockFirstByte(mark().fd, F_UNLCK)) ownMarkSteppedAside_ = true;
  if (lockFirstByte(fd_, F_WRLCK)) {
    taken_ = true;
    return;
  }
  error_ = heldByAnother(errno) ? DbError{kDatabaseInUse, QStringLiteral("another program has the database open")}
                                : kCannotLock;
}

ExclusiveUse::~ExclusiveUse() {
  if (fd_ >= 0) ::close(fd_);
  if (ownMarkSteppedAside_ && mark().fd >= 0) lockFirstByte(mark().fd, F_RDLCK);
}

}  // namespace platform::db
