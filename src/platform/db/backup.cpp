#include "platform/db/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/db/db_internal.h"
#include "platform/db/db_settings.h"
#include "platform/db/file_io_count.h"
#include "platform/file_sync.h"

namespace platform::db {

namespace {

bool report(DbError* error, const DbError& e) {
  if (error) *error = e;
  return false;
}

bool engineFailure(DbError* error, sqlite3* db, int rc) { return report(error, engineError(db, rc)); }

void removeWithJournal(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

// Copies every page of source into dest; a lock held by another connection is waited
// for by the connections' busy timeouts.
int copyPages(sqlite3* dest, sqlite3* source, const BackupOptions& options) {
  sqlite3_backup* b = sqlite3_backup_init(dest, "main", source, "main");
  if (!b) return sqlite3_errcode(dest);
  const int step = options.pagesPerStep > 0 ? options.pagesPerStep : -1;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_backup_step(b, step)) == SQLITE_OK || rc == SQLITE_DONE) {
    if (options.progress) {
      const int stop = options.progress(sqlite3_backup_remaining(b), sqlite3_backup_pagecount(b));
      if (stop != SQLITE_OK) {
        sqlite3_backup_finish(b);
        return stop;
      }
    }
    if (rc == SQLITE_DONE) break;
  }
  const int finish = sqlite3_backup_finish(b);
  if (rc == SQLITE_DONE) rc = finish;
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The source's wait for another connection's lock during a copy: a millisecond at a time,
// up to the timeout. The copy takes the source again after every step; a workstation that
// commits often leaves it short gaps, which the engine's own wait, sleeping longer and
// longer, could miss every time.
struct LockPoll {
  int timeoutMs = 0;
  QElapsedTimer waited;
};

int pollForLock(void* p, int count) {
  auto* poll = static_cast<LockPoll*>(p);
  if (count == 0) poll->waited.start();
  if (poll->waited.elapsed() >= poll->timeoutMs) return 0;
  sqlite3_sleep(1);
  return 1;
}

// A file written through the engine's file system (so that its faults and counts reach
// it too), closed on destruction.
class EngineFile {
 public:
  ~EngineFile() { close(); }
  int open(const QString& path) {
    vfs_ = sqlite3_vfs_find(nullptr);
    name_ = QFile::encodeName(path);
    buffer_.assign(static_cast<size_t>(vfs_->szOsFile), 0);
    file_ = reinterpret_cast<sqlite3_file*>(buffer_.data());
    const int rc = vfs_->xOpen(vfs_, name_.constData(), file_,
                               SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_CREATE | SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK || !file_->pMethods) file_ = nullptr;
    return rc;
  }
  sqlite3_file* get() const { return file_; }
  void close() {
    if (file_ && file_->pMethods) file_->pMethods->xClose(file_);
    file_ = nullptr;
  }

 private:
  sqlite3_vfs* vfs_ = nullptr;
  QByteArray name_;  // the engine keeps the name it was given
  std::vector<char> buffer_;
  sqlite3_file* file_ = nullptr;
};

// Copies the source's file as it lies on disk (its pages encrypted as they are) into
// target, options.pagesPerStep pages a step. A step holds the source's read lock (so the
// file is one committed state while it is read) and lets it go: between two steps another
// connection can commit. A commit since the copy began makes the next step begin it again
// from the first byte, with steps twice as long, so the copy always ends, and what it holds
// is the last committed state before it did. A lock held by another connection is waited
// for by the source's busy handler.
int copyFileInSteps(sqlite3* source, sqlite3_file* target, const BackupOptions& options) {
  sqlite3_file* from = nullptr;
  if (sqlite3_file_control(source, "main", SQLITE_FCNTL_FILE_POINTER, &from) != SQLITE_OK || !from || !from->pMethods)
    return SQLITE_CANTOPEN;
  Statement version;
  int rc = sqlite3_prepare_v2(source, "PRAGMA data_version", -1, &version.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  const bool held = sqlite3_get_autocommit(source) == 0;  // the caller's transaction holds the lock
  qint64 pageSize = 1024;
  {
    Statement ps;
    if (sqlite3_prepare_v2(source, "PRAGMA page_size", -1, &ps.stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(ps.stmt) == SQLITE_ROW)
      pageSize = std::max(512, sqlite3_column_int(ps.stmt, 0));
  }
  qint64 step = options.pagesPerStep > 0 ? qint64(options.pagesPerStep) * pageSize : -1;
  qint64 begun = -1;  // the data version the copy began at
  qint64 done = 0;
  sqlite3_int64 size = 0;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    if (!held && (rc = sqlite3_exec(source, "BEGIN", nullptr, nullptr, nullptr)) != SQLITE_OK) return rc;
    auto endStep = [&](int result) {
      sqlite3_reset(version.stmt);
      if (!held) sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
      return result;
    };
    // Taking the read lock (a hot journal is rolled back first), and the version it reads.
    rc = sqlite3_step(version.stmt);
    if (rc != SQLITE_ROW) return endStep(rc);
    const qint64 now = sqlite3_column_int64(version.stmt, 0);
    if (begun >= 0 && now != begun) {
      done = 0;
      if (step > 0) step = step >= size / 2 ? -1 : step * 2;
      if (options.progress && options.progress(-1, -1) != SQLITE_OK) return endStep(SQLITE_ABORT);
    }
    begun = now;
    if ((rc = from->pMethods->xFileSize(from, &size)) != SQLITE_OK) return endStep(rc);
    const qint64 end = step > 0 ? std::min<qint64>(size, done + step) : size;
    for (; done < end; done += static_cast<qint64>(chunk.size())) {
      const int n = static_cast<int>(std::min<qint64>(static_cast<qint64>(chunk.size()), end - done));
      if ((rc = from->pMethods->xRead(from, chunk.data(), n, done)) != SQLITE_OK) return endStep(rc);
      if ((rc = target->pMethods->xWrite(target, chunk.data(), n, done)) != SQLITE_OK) return endStep(rc);
    }
    done = end;
    endStep(SQLITE_OK);
    if (options.progress) {
      const int stop = options.progress(static_cast<int>((size - done) / pageSize), static_cast<int>(size / pageSize));
      if (stop != SQLITE_OK) return stop;
    }
    if (done >= size) break;
  }
  if ((rc = target->pMethods->xTruncate(target, size)) != SQLITE_OK) return rc;
  return target->pMethods->xSync(target, SQLITE_SYNC_NORMAL);
}

}  // namespace

QString backupTemporaryPath(const QString& target) { return target + QStringLiteral(".tmp"); }

bool quickCheck(Database& db, DbError* error) {
  if (!db.isOpen()) return report(error, {kClosed, QStringLiteral("database not open")});
  Statement st;
  int rc = sqlite3_prepare_v2(db.handle(), "PRAGMA quick_check(1)", -1, &st.stmt, nullptr);
  if (rc != SQLITE_OK) return engineFailure(error, db.handle(), rc);
  rc = sqlite3_step(st.stmt);
  if (rc != SQLITE_ROW) {
    // A page that cannot be read at all is damage too; a lock is not.
    DbError e = engineError(db.handle(), rc);
    if (!isBusy(e) && (rc & 0xFF) != SQLITE_IOERR && (rc & 0xFF) != SQLITE_NOMEM) e.number = kDamaged;
    return report(error, e);
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
  if (!text || qstrcmp(text, "ok") != 0)
    return report(error, {kDamaged, QString::fromUtf8(text ? text : "quick_check failed")});
  if (error) error->clear();
  return true;
}

bool backupToFile(Database& source, const QString& target, DbError* error, const BackupOptions& options) {
  if (!source.isOpen()) return report(error, {kClosed, QStringLiteral("database not open")});
  const QFileInfo sourceInfo(source.path()), targetInfo(target);
  if (targetInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
    return report(error, {kInvalidArgument, QStringLiteral("the source is the target")});
  if (targetInfo.exists() && (!targetInfo.isFile() || !targetInfo.isWritable()))
    return report(error, {kEngineBase + SQLITE_READONLY, QStringLiteral("the target cannot be replaced")});
  const QString password = options.password.isEmpty() ? databasePassword() : options.password;
  const QString temp = backupTemporaryPath(target);
  removeWithJournal(temp);  // left by a run that did not finish

  sqlite3_busy_timeout(source.handle(), options.busyTimeoutMs);
  if (options.progress) {
    const int stop = options.progress(-1, -1);
    if (stop != SQLITE_OK) return engineFailure(error, nullptr, stop);
  }

  DbError e;
  bool ok = false;
  {
    EngineFile copy;
    int rc = copy.open(temp);
    if (rc == SQLITE_OK) {
      LockPoll poll{options.busyTimeoutMs, {}};
      sqlite3_busy_handler(source.handle(), pollForLock, &poll);
      rc = copyFileInSteps(source.handle(), copy.get(), options);
      sqlite3_busy_timeout(source.handle(), options.busyTimeoutMs);
    }
    copy.close();
    if (rc != SQLITE_OK) e = engineError(source.handle(), rc);
    ok = rc == SQLITE_OK;
  }
  if (ok) {
    // The copy is the source's file: it opens with the source's key, and a page of the
    // source that does not decrypt shows here as damage.
    Database copy;
    ok = copy.open(temp, password) ? (!options.prepare || options.prepare(copy, &e)) && quickCheck(copy, &e)
                                   : (e = {kDamaged, copy.lastError().description}, false);
  }
  if (ok) {
    // A journal of an older file of that name must not be played onto the new copy.
    QFile::remove(target + QStringLiteral("-journal"));
    ok = std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) e = {kEngineBase + SQLITE_CANTOPEN, QStringLiteral("the copy could not be renamed over the target")};
    else platform::syncParentFolder(target);
  }
  if (!ok) {
    removeWithJournal(temp);
    return report(error, e);
  }
  if (error) error->clear();
  return true;
}

bool restoreInto(Database& source, Database& target, DbError* error, const BackupOptions& options) {
  if (!source.isOpen() || !target.isOpen()) return report(error, {kClosed, QStringLiteral("database not open")});
  sqlite3_busy_timeout(source.handle(), options.busyTimeoutMs);
  sqlite3_busy_timeout(target.handle(), options.busyTimeoutMs);
  const int rc = copyPages(target.handle(), source.handle(), options);
  if (rc != SQLITE_OK) return engineFailure(error, target.handle(), rc);
  return quickCheck(target, error);
}

namespace {

// A descriptor this process already holds on the file `probe` describes (an engine
// connection's, open or kept idle), or -1 when it holds none; -2 when the process's
// descriptors cannot be listed.
int descriptorOfFile(const struct stat& probe) {
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return -2;
  int found = -1;
  while (const dirent* e = ::readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(e->d_name, &end, 10);
    if (end == e->d_name || *end != '\0' || fd == ::dirfd(fds)) continue;
    struct stat st = {};
    if (::fstat(static_cast<int>(fd), &st) == 0 && st.st_dev == probe.st_dev && st.st_ino == probe.st_ino) {
      found = static_cast<int>(fd);
      break;
    }
  }
  ::closedir(fds);
  return found;
}

}  // namespace

bool lockedByAnotherProcess(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat file = {};
  if (::stat(name.constData(), &file) != 0) return false;
  // Closing any descriptor of a file drops every byte-range lock this process holds on it,
  // the engine's locks of its own connections among them. A file the process holds open
  // is asked through a descriptor it has already (asked, never closed); a new descriptor
  // is opened, and closed, only on a file the process does not hold, which carries no lock
  // of its own to lose. The program's connections all live on its one thread, so none
  // opens the file in between. When the descriptors cannot be listed the file counts as
  // in use.
  int fd = descriptorOfFile(file);
  if (fd == -2) return true;
  const bool own = fd < 0;
  if (own) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // SQLite's lock bytes: the pending byte, the reserved byte and the shared range. The
  // query names another process's lock only: this process's own never conflict with it.
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0x40000000;
  lock.l_len = 2 + 510;
  const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  if (own) ::close(fd);
  return held;
}

namespace {

// The progress of a long statement told by the bytes the engine reads and writes.
struct IoProgress {
  std::function<void(double)> report;
  double work = 0;
  qint64 start = 0;
  int shown = -1;
  void tick() {
    const double done = std::min(0.99, static_cast<double>(fileIoBytes() - start) / work);
    const int percent = static_cast<int>(done * 100);
    if (percent == shown) return;
    shown = percent;
    report(done);
  }
};

// Runs the statement with its progress heard through the bytes read and written.
int execHeard(sqlite3* h, const char* sql, IoProgress* p) {
  if (!p->report) return sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
  p->tick();
  setFileIoHook([p] { p->tick(); });
  sqlite3_progress_handler(
      h, 1000,
      [](void* q) {
        static_cast<IoProgress*>(q)->tick();
        return 0;
      },
      p);
  const int rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
  sqlite3_progress_handler(h, 0, nullptr, nullptr);
  setFileIoHook({});
  return rc;
}

// A failure to read the source whole: damage, unless a lock, a disk or memory failure.
DbError readFailure(sqlite3* h, int rc) {
  DbError e = engineError(h, rc);
  const int primary = rc & 0xFF;
  if (!isBusy(e) && primary != SQLITE_IOERR && primary != SQLITE_NOMEM && primary != SQLITE_FULL) e.number = kDamaged;
  return e;
}

qint64 dataVersion(sqlite3* h) {
  Statement st;
  if (sqlite3_prepare_v2(h, "PRAGMA data_version", -1, &st.stmt, nullptr) != SQLITE_OK) return -1;
  return sqlite3_step(st.stmt) == SQLITE_ROW ? sqlite3_column_int64(st.stmt, 0) : -1;
}

}  // namespace

namespace {

bool& noExchangeForTests() {
  static bool no = false;
  return no;
}

std::function<void(const char*)>& compactionStepForTests() {
  static std::function<void(const char*)> heard;
  return heard;
}

// Whether a file holds a database with tables under the key (a file as it was, kept), not
// an export cut short or a new empty one.
bool holdsADatabase(const QString& path, const QString& password) {
  if (!QFileInfo::exists(path)) return false;
  Database db;
  if (!db.open(path, password)) return false;
  return db.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toLongLong() > 0;
}

}  // namespace

void setCompactionForTests(bool noExchange, std::function<void(const char*)> heard) {
  noExchangeForTests() = noExchange;
  compactionStepForTests() = std::move(heard);
}

bool compactFile(const QString& path, const QString& previous, DbError* error, const BackupOptions& options,
                 const std::function<void(double)>& progress, CompactionKept* kept) {
  if (kept) *kept = {};
  if (progress) {
    countFileIo();
    closeIdleConnections();
  }
  const QString password = options.password.isEmpty() ? databasePassword() : options.password;
  // A name no kept database holds.
  QString rebuilt = path + QStringLiteral(".compactare");
  for (int n = 2; holdsADatabase(rebuilt, password); ++n) {
    if (n > 99) return report(error, {kEngineBase + SQLITE_CANTOPEN, QStringLiteral("no free name beside it")});
    rebuilt = path + QStringLiteral(".compactare-%1").arg(n);
  }
  closeIdleConnections();
  struct Remove {
    QString path;
    ~Remove() {
      if (!path.isEmpty()) removeWithJournal(path);
    }
  } remove{rebuilt};
  Database held;
  if (!held.open(path, password)) return report(error, held.lastError());
  sqlite3* h = held.handle();
  sqlite3_busy_timeout(h, options.busyTimeoutMs);
  const double pageSize = held.scalar(QStringLiteral("PRAGMA page_size")).toDouble();
  const double used = held.scalar(QStringLiteral("PRAGMA page_count")).toDouble() -
                      held.scalar(QStringLiteral("PRAGMA freelist_count")).toDouble();
  // The work: the pages in use read, written into the new file, read again by its check.
  IoProgress p{progress, std::max(1.0, 3 * used * pageSize), fileIoBytes()};
  for (int attempt = 0;; ++attempt) {
    removeWithJournal(rebuilt);
    DbError e;
    if (!createDatabaseSaltedAs(rebuilt, password, path, &e)) return report(error, e);
    if (!held.attach(rebuilt, QStringLiteral("compactare"), password)) return report(error, held.lastError());
    int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      e = engineError(h, rc);
      held.detach(QStringLiteral("compactare"));
      return report(error, e);
    }
    const qint64 version = dataVersion(h);
    rc = execHeard(h, "SELECT sqlcipher_export('compactare')", &p);
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      e = readFailure(h, rc);
      sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
      held.detach(QStringLiteral("compactare"));
      return report(error, e);
    }
    held.detach(QStringLiteral("compactare"));
    {
      Database copy;
      if (!copy.open(rebuilt, password)) return report(error, {kDamaged, copy.lastError().description});
      if (progress) setFileIoHook([&p] { p.tick(); });
      const bool ready = (!options.prepare || options.prepare(copy, &e)) && quickCheck(copy, &e);
      setFileIoHook({});
      if (!ready) return report(error, e);
    }
    // The database to itself again: nothing committed since the export began, or it
    // begins again.
    rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return engineFailure(error, h, rc);
    if (dataVersion(h) == version) break;
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    if (attempt >= 2) return report(error, {kEngineBase + SQLITE_BUSY, QStringLiteral("written meanwhile")});
  }
  closeIdleConnections();
  const QByteArray live = QFile::encodeName(path), other = QFile::encodeName(rebuilt);
  if (noExchangeForTests() ||
      ::renameat2(AT_FDCWD, other.constData(), AT_FDCWD, live.constData(), RENAME_EXCHANGE) != 0) {
    const int why = noExchangeForTests() ? EINVAL : errno;
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    return report(error, why == EINVAL || why == ENOSYS || why == EXDEV
                             ? DbError{kInvalidArgument, QStringLiteral("the file system cannot exchange two names")}
                             : DbError{kEngineBase + SQLITE_CANTOPEN, QStringLiteral("the names could not be exchanged")});
  }
  remove.path.clear();  // it holds the file as it was now
  sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
  held.close();
  closeIdleConnections();
  platform::syncParentFolder(path);
  if (const auto& heard = compactionStepForTests()) heard("exchanged");
  // The file as it was: the backup copy, byte for byte.
  QFile::remove(previous + QStringLiteral("-journal"));
  if (std::rename(other.constData(), QFile::encodeName(previous).constData()) != 0) {
    if (kept) *kept = {rebuilt, errno};
  } else {
    platform::syncParentFolder(previous);
  }
  if (progress) progress(1.0);
  if (error) error->clear();
  return true;
}

bool vacuumFile(const QString& path, DbError* error, int busyTimeoutMs, const std::function<void(double)>& progress) {
  // A connection through the counting file system: a fresh one, not one kept idle.
  if (progress) {
    countFileIo();
    closeIdleConnections();
  }
  Database db;
  if (!db.open(path)) return report(error, db.lastError());
  sqlite3* h = db.handle();
  sqlite3_busy_timeout(h, busyTimeoutMs);
  // The work: the whole file read, then the pages in use written twice (the journal, then
  // the file) and read once more for the journal.
  const double pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toDouble();
  const double pages = db.scalar(QStringLiteral("PRAGMA page_count")).toDouble();
  const double used = pages - db.scalar(QStringLiteral("PRAGMA freelist_count")).toDouble();
  IoProgress p{progress, std::max(1.0, (pages + 3 * used) * pageSize), fileIoBytes()};
  const int rc = execHeard(h, "VACUUM", &p);
  if (rc != SQLITE_OK) return engineFailure(error, h, rc);
  if (progress) progress(1.0);
  if (error) error->clear();
  return true;
}

}  // namespace platform::db
