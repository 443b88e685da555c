/*
 * Slips a thin layer between SQLite and its default file system: each opened file is a ShimFile
 * that holds the real file behind it, and its methods count, time or refuse before or after they
 * hand the call on. The plan and the counters are shared by all files and start afresh at each
 * installFaultVfs(). A connection keeps the file system it was opened with, so the layer must be
 * installed before the connections to be watched open; FaultVfsScope helps by closing the idle
 * ones first.
 */
#include "support/fault_vfs.h"

#include <signal.h>
#include <sqlite3.h>

#include <QMutex>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/db/backup.h"
#include "platform/db/database.h"

namespace testing_support {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs shim;
// The default file system when the shim was installed, given back at its uninstall (the
// program's own counting file system, say, installed after the shim was first made).
sqlite3_vfs* previousDefault = nullptr;
FaultPlan plan;
std::atomic<qint64> writes{0};
std::atomic<qint64> sleeps{0};
std::atomic<qint64> sleptUs{0};
std::atomic<qint64> writeLocks{0};
std::atomic<qint64> writeLockNs{0};

qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The action run at a thread's nth page read.
struct ReadAction {
  std::thread::id thread;
  qint64 pagesLeft = 0;
  std::function<void()> action;
};
QMutex readActionMutex;
ReadAction readAction;
std::atomic<bool> readActionSet{false};

// Counts down only in the thread that set the action: with pages = 3 the first two reads leave 2
// and 1, the third leaves 0 and runs it; 0 and 1 both run it at the next read. The action is moved
// out and cleared under the mutex but called after its release, so it may read pages or set
// another action without a deadlock.
void pageRead() {
  if (!readActionSet) return;
  std::function<void()> action;
  {
    QMutexLocker lock(&readActionMutex);
    if (!readAction.action || readAction.thread != std::this_thread::get_id() || --readAction.pagesLeft > 0) return;
    action = std::move(readAction.action);
    readAction = {};
    readActionSet = false;
  }
  action();
}

// SQLite allocates szOsFile bytes for a file; this struct takes the front of them and the real
// file's own structure the rest.
struct ShimFile {
  sqlite3_file file;  // first: SQLite sees a sqlite3_file
  sqlite3_file* real;
  bool watched;
  bool database;  // a database file, not a journal
  qint64 written;
  qint64 writeLockedSince;  // when the file took a write lock (0: none held)
};

ShimFile* shimOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }

void countWrite() {
  const qint64 n = ++writes;
  // Runs before the write is handed on: with killAtWrite = 3, two writes reach the file and the
  // third does not.
  if (plan.killAtWrite > 0 && n >= plan.killAtWrite) ::raise(SIGKILL);
}

int xClose(sqlite3_file* f) {
  ShimFile* s = shimOf(f);
  const int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
  s->real->pMethods = nullptr;
  return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
  const int rc = shimOf(f)->real->pMethods->xRead(shimOf(f)->real, p, n, o);
  if (shimOf(f)->database) pageRead();
  return rc;
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  ShimFile* s = shimOf(f);
  countWrite();
  // written adds up the bytes written through this open file, rewritten pages too, and is no file
  // size. With failAfterBytes = 8192 and pages of 4096, two writes pass (4096, 8192) and the third
  // would make 12288, so it gets SQLITE_FULL.
  if (s->watched && plan.failAfterBytes >= 0 && s->written + n > plan.failAfterBytes) return SQLITE_FULL;
  s->written += n;
  return s->real->pMethods->xWrite(s->real, p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  countWrite();
  return shimOf(f)->real->pMethods->xTruncate(shimOf(f)->real, size);
}
int xSync(sqlite3_file* f, int flags) {
  countWrite();
  return shimOf(f)->real->pMethods->xSync(shimOf(f)->real, flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return shimOf(f)->real->pMethods->xFileSize(shimOf(f)->real, size); }
int xLock(sqlite3_file* f, int l) {
  ShimFile* s = shimOf(f);
  const int rc = s->real->pMethods->xLock(s->real, l);
  // A writer may go from RESERVED up to EXCLUSIVE in several calls; the time is set at the first
  // only, so one climb counts as one lock.
  if (rc == SQLITE_OK && s->database && l >= SQLITE_LOCK_RESERVED && s->writeLockedSince == 0) {
    s->writeLockedSince = nowNs();
    ++writeLocks;
  }
  return rc;
}
int xUnlock(sqlite3_file* f, int l) {
  ShimFile* s = shimOf(f);
  if (s->writeLockedSince != 0 && l < SQLITE_LOCK_RESERVED) {
    writeLockNs += nowNs() - s->writeLockedSince;
    s->writeLockedSince = 0;
  }
  return s->real->pMethods->xUnlock(s->real, l);
}
int xCheckReservedLock(sqlite3_file* f, int* r) { return shimOf(f)->real->pMethods->xCheckReservedLock(shimOf(f)->real, r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return shimOf(f)->real->pMethods->xFileControl(shimOf(f)->real, op, a); }
int xSectorSize(sqlite3_file* f) { return shimOf(f)->real->pMethods->xSectorSize(shimOf(f)->real); }
int xDeviceCharacteristics(sqlite3_file* f) { return shimOf(f)->real->pMethods->xDeviceCharacteristics(shimOf(f)->real); }
int xShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) { return shimOf(f)->real->pMethods->xShmMap(shimOf(f)->real, i, sz, e, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return shimOf(f)->real->pMethods->xShmLock(shimOf(f)->real, o, n, fl); }
void xShmBarrier(sqlite3_file* f) { shimOf(f)->real->pMethods->xShmBarrier(shimOf(f)->real); }
int xShmUnmap(sqlite3_file* f, int d) { return shimOf(f)->real->pMethods->xShmUnmap(shimOf(f)->real, d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return shimOf(f)->real->pMethods->xFetch(shimOf(f)->real, o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return shimOf(f)->real->pMethods->xUnfetch(shimOf(f)->real, o, p); }

sqlite3_io_methods ioMethods = {3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  ShimFile* s = shimOf(f);
  s->real = reinterpret_cast<sqlite3_file*>(s + 1);
  // Zeroed so that the real file's pMethods reads null if the base open fails before setting it.
  std::memset(s->real, 0, static_cast<size_t>(base->szOsFile));
  s->written = 0;
  s->writeLockedSince = 0;
  s->watched = name && !plan.failPathPart.isEmpty() && QString::fromUtf8(name).contains(plan.failPathPart);
  s->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  const int rc = base->xOpen(base, name, s->real, flags, outFlags);
  // SQLite calls xClose even after a failed open when pMethods is set, so it is set only if the
  // real file has methods to close it with.
  f->pMethods = s->real->pMethods ? &ioMethods : nullptr;
  return rc;
}

int xSleep(sqlite3_vfs*, int microseconds) {
  ++sleeps;
  sleptUs += microseconds;
  return base->xSleep(base, microseconds);
}

}  // namespace

void installFaultVfs(const FaultPlan& p) {
  plan = p;
  writes = 0;
  sleeps = 0;
  sleptUs = 0;
  writeLocks = 0;
  writeLockNs = 0;
  if (!base) {
    base = sqlite3_vfs_find(nullptr);
    // The copy keeps the base's own functions for deleting, finding and naming files; only opening
    // and sleeping are replaced.
    shim = *base;
    shim.zName = "tarvexa-fault";
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + base->szOsFile;
    shim.xOpen = xOpen;
    shim.xSleep = xSleep;
    shim.pNext = nullptr;
  }
  // A second install without an uninstall finds the shim itself as the default; noting it here
  // would make uninstallFaultVfs() put the shim back.
  if (sqlite3_vfs* current = sqlite3_vfs_find(nullptr); current != &shim) previousDefault = current;
  sqlite3_vfs_register(&shim, 1);
}

void uninstallFaultVfs() {
  if (!base) return;
  sqlite3_vfs_unregister(&shim);
  sqlite3_vfs_register(previousDefault ? previousDefault : base, 1);
  // Connections still open go on through the shim's methods; an empty plan stops it from killing
  // or refusing for them.
  plan = FaultPlan{};
  atPageReadOfThisThread(0, {});
}

qint64 faultVfsWrites() { return writes; }

qint64 faultVfsSleeps() { return sleeps; }

qint64 faultVfsSleptMs() { return sleptUs / 1000; }

qint64 faultVfsWriteLocks() { return writeLocks; }

qint64 faultVfsWriteLockNs() { return writeLockNs; }

void atPageReadOfThisThread(qint64 pages, std::function<void()> action) {
  QMutexLocker lock(&readActionMutex);
  readAction = {std::this_thread::get_id(), pages, std::move(action)};
  readActionSet = static_cast<bool>(readAction.action);
}

FaultVfsScope::FaultVfsScope(const FaultPlan& plan) {
  platform::db::closeIdleConnections();
  installFaultVfs(plan);
}

FaultVfsScope::~FaultVfsScope() {
  uninstallFaultVfs();
  platform::db::closeIdleConnections();
}

// Gives one text that a test can compare before and after a fault: a table a with one row of 1 and
// x gives the lines [a] and 1|x.
QString databaseContents(const QString& path) {
  platform::db::Database db;
  if (!db.open(path) || !platform::db::quickCheck(db)) return QString();
  QStringList out;
  for (const QString& table : db.tableNames()) {
    platform::db::Recordset rs = db.openRecordset("select * from [" + table + "] order by rowid");
    out << "[" + table + "]";
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList row;
      for (int i = 0; i < rs.fieldCount(); ++i) row << rs.value(i).toString();
      out << row.join(u'|');
    }
  }
  return out.join(u'\n');
}

}  // namespace testing_support
