#include "platform/db/backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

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

// Copies every page of source into dest, options.pagesPerStep pages a step. The engine
// holds the source only while a step runs: between two steps another connection can
// commit, and a commit makes the next step begin the copy again from the first page, so
// what is copied is always one committed state (the last before a step finished the
// copy). Each new beginning doubles the step: a source written to without pause is at
// last copied in one step, so the copy always ends. A lock held by another connection is
// waited for by the connections' busy handlers.
int copyPages(sqlite3* dest, sqlite3* source, const BackupOptions& options) {
  sqlite3_backup* b = sqlite3_backup_init(dest, "main", source, "main");
  if (!b) return sqlite3_errcode(dest);
  int step = options.pagesPerStep > 0 ? options.pagesPerStep : -1;
  int copied = 0;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_backup_step(b, step)) == SQLITE_OK || rc == SQLITE_DONE) {
    const int total = sqlite3_backup_pagecount(b);
    const int now = total - sqlite3_backup_remaining(b);
    if (rc == SQLITE_OK && step > 0 && now <= copied) step = step >= total / 2 ? -1 : step * 2;  // begun again
    copied = now;
    if (options.progress) {
      const int stop = options.progress(sqlite3_backup_remaining(b), total);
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
  if (!createDatabase(temp, password, &e)) return report(error, e);
  bool ok = false;
  {
    Database copy;
    if (!copy.open(temp, password)) {
      e = copy.lastError();
    } else {
      sqlite3_busy_timeout(copy.handle(), options.busyTimeoutMs);
      // The copy's last step commits it while it holds the source: the file is written to
      // disk afterwards, before it takes the target's place.
      sqlite3_exec(copy.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
      LockPoll poll{options.busyTimeoutMs, {}};
      sqlite3_busy_handler(source.handle(), pollForLock, &poll);
      const int rc = copyPages(copy.handle(), source.handle(), options);
      sqlite3_busy_timeout(source.handle(), options.busyTimeoutMs);
      if (rc != SQLITE_OK) {
        e = engineError(copy.handle(), rc);
        // A page of the source that does not decrypt stops the copy with a plain error:
        // the source's own check tells damage from other failures.
        if (!isBusy(e) && (rc & 0xFF) != SQLITE_FULL && !quickCheck(source)) e = {kDamaged, e.description};
      } else {
        ok = quickCheck(copy, &e);
      }
    }
  }
  if (ok && !platform::syncFile(temp)) {
    ok = false;
    e = {kEngineBase + SQLITE_IOERR, QStringLiteral("the copy could not be written to disk")};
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

bool lockedByAnotherProcess(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return false;
  // SQLite's lock bytes: the pending byte, the reserved byte and the shared range.
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0x40000000;
  lock.l_len = 2 + 510;
  const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return held;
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
  struct Progress {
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
  } p{progress, std::max(1.0, (pages + 3 * used) * pageSize), fileIoBytes()};
  if (progress) {
    p.tick();
    setFileIoHook([&p] { p.tick(); });
    sqlite3_progress_handler(
        h, 1000,
        [](void* q) {
          static_cast<Progress*>(q)->tick();
          return 0;
        },
        &p);
  }
  const int rc = sqlite3_exec(h, "VACUUM", nullptr, nullptr, nullptr);
  if (progress) {
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    setFileIoHook({});
  }
  if (rc != SQLITE_OK) return engineFailure(error, h, rc);
  if (progress) progress(1.0);
  if (error) error->clear();
  return true;
}

}  // namespace platform::db
