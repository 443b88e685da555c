#pragma once
// A VFS over SQLite's default one that counts the writes to files (xWrite, xTruncate,
// xSync), the pauses of a lock wait (xSleep) and the time write locks are held, and, by
// plan, ends the process with SIGKILL at a chosen write, or fails the writes to files whose
// path holds a given text once a number of bytes was written there (a full disk).
// Installed as the default VFS until uninstalled.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace testing_support {

struct FaultPlan {
  qint64 killAtWrite = -1;          // the write (from 1) before which the process is killed
  QString failPathPart;             // files whose path holds this text ...
  qint64 failAfterBytes = -1;       // ... fail their writes past this many bytes (SQLITE_FULL)
};

void installFaultVfs(const FaultPlan& plan);
void uninstallFaultVfs();
// The writes counted since the installation.
qint64 faultVfsWrites();
// The pauses of connections waiting for another one's lock (SQLite sleeps between its
// tries), counted since the installation.
qint64 faultVfsSleeps();
// Their asked lengths added up, in ms: a lock wait of w ms asks for at most w + 1 ms
// of pauses however slow the machine, so it tells one wait from two.
qint64 faultVfsSleptMs();
// The write locks database files took (RESERVED or stronger: another connection can no
// longer write), and the time they held them, from the lock to its release, added up in
// nanoseconds; counted since the installation.
qint64 faultVfsWriteLocks();
qint64 faultVfsWriteLockNs();

// Runs `action` once, in the calling thread, when the connections of that thread have read
// `pages` pages of database files (journals not counted) from now on: the read lock of
// the statement reading is held meanwhile. An empty action removes it.
void atPageReadOfThisThread(qint64 pages, std::function<void()> action);

// The VFS installed for its lifetime, the idle connections closed when it begins and
// ends, so that every connection opened meanwhile goes through it.
class FaultVfsScope {
 public:
  explicit FaultVfsScope(const FaultPlan& plan = {});
  ~FaultVfsScope();
  FaultVfsScope(const FaultVfsScope&) = delete;
  FaultVfsScope& operator=(const FaultVfsScope&) = delete;
};

// Every table's rows as text (sorted by table, rows in rowid order), after an integrity
// check; an empty text when the file does not open with the key or the check fails.
QString databaseContents(const QString& path);

}  // namespace testing_support
