#pragma once
// Whole-database copies through SQLite's online backup interface, keyed on both sides,
// and the integrity check that guards them.
//
//   Database live; live.open(cale_baza_date);
//   DbError e;
//   if (!backupToFile(live, backupPath, &e)) ... e.number: 4005 busy, 4011 damaged ...
//
// backupToFile copies the source's file as it lies (encrypted) in steps of a megabyte and
// holds its read lock only during a step, so another workstation's write waits at most a
// step; a write committed between two steps makes the copy begin again, so the copy is
// always one consistent state, and never one older than the copy's start. It writes the
// copy beside the target, flushes it, checks it with PRAGMA quick_check and only then
// renames it over the target: a busy or damaged source, a full disk or a killed process
// leave the previous target as it was. restoreInto writes one database over another in a single journaled
// transaction of the target, so a failure at any point leaves the target whole.
#include <QString>
#include <functional>

#include "platform/db/database.h"

namespace platform::db {

// The number a failed integrity check reports (SQLite's "database disk image is malformed").
inline constexpr int kDamaged = kEngineBase + 11;
// A lock held by another connection (busy or locked).
inline bool isBusy(const DbError& e) { return e.number == kEngineBase + 5 || e.number == kEngineBase + 6; }

struct BackupOptions {
  QString password;           // the source's key (a copy keeps it); empty: the key setting
  int busyTimeoutMs = 5000;   // how long a lock held by another connection is waited for
  // Pages copied in one step: the source is held during a step only (a copy begun again
  // takes steps twice as long).
  int pagesPerStep = 1024;
  // Called before the first page and when the copy begins again (with -1, -1), and after
  // each step with the pages left and all pages; a result other than 0 (SQLITE_OK) stops
  // the copy with that engine result code.
  std::function<int(int remaining, int total)> progress;
  // backupToFile: called on the whole copy, open with its key, before it is checked and put
  // in place; what it writes is part of the copy. False stops the copy with the error it
  // gives (the target stays as it was).
  std::function<bool(Database& copy, DbError* error)> prepare;
};

// Runs PRAGMA quick_check; false (kDamaged, the first finding) when the file is damaged,
// or the engine's error when it cannot be read (a lock: isBusy).
bool quickCheck(Database& db, DbError* error = nullptr);

// Copies the open database source into a new file at target (replacing it only when the
// copy is whole and passes the check). The copy opens with the same password.
bool backupToFile(Database& source, const QString& target, DbError* error = nullptr,
                  const BackupOptions& options = {});

// Replaces the content of the open database target with that of source, in one
// transaction of the target; a connection that holds the target gives isBusy().
bool restoreInto(Database& source, Database& target, DbError* error = nullptr,
                 const BackupOptions& options = {});

// Whether another process holds one of SQLite's locks on the file (a connection that is
// reading or writing it now), for a file that cannot be opened as a database. The locks of
// this process's own connections on the file stay as they are.
bool lockedByAnotherProcess(const QString& path);

// Rebuilds the database file in place (VACUUM) on a connection of its own: one
// transaction; a failure changes nothing. `progress`, when given, is called now and then
// with the share of the work done, 0 to 1: an estimate from the file's pages and what the
// engine has read and written of them (the rebuild reads the file, then writes it back
// through its journal).
bool vacuumFile(const QString& path, DbError* error = nullptr, int busyTimeoutMs = 5000,
                const std::function<void(double)>& progress = {});

// Compacts the database at `path` and keeps the file as it was at `previous` (a backup
// copy, replaced when there): its content written anew without free pages into a new file
// beside it (the engine's export, under the key, while the connection holds the database to
// itself), that file prepared (options.prepare) and checked, then the two files exchange
// their names and the file as it was goes to `previous` (a rename: both must lie on one
// file system). A commit by another connection between the export and the exchange makes
// the export begin again; a lock held longer than options.busyTimeoutMs refuses it
// (isBusy). A file that cannot be read whole gives kDamaged. Nothing changed on a failure,
// `path` whole at every moment. kInvalidArgument when the file system cannot exchange two
// names (nothing changed): the caller compacts another way. `progress` as vacuumFile's.
//
// The new file is written under path + ".compactare"; a file of that name that holds a
// database (the file as it was, kept there by an earlier compaction that could not put it
// at `previous`, or one ended between the exchange and that rename) is never removed: the
// next free name ".compactare-2" ... is used instead. When the file as it was cannot be
// put at `previous`, the compaction stands (true) and `kept` names where that file stays
// and why (errno).
struct CompactionKept {
  QString path;  // empty: the file as it was is at `previous`
  int error = 0;
};
bool compactFile(const QString& path, const QString& previous, DbError* error = nullptr,
                 const BackupOptions& options = {}, const std::function<void(double)>& progress = {},
                 CompactionKept* kept = nullptr);

// Tests: compactFile's exchange of names as a file system that cannot exchange them refuses
// it (EINVAL), and a function heard at each of its steps ("exchanged": the compacted file
// in place, the file as it was beside it). {} for the real ones.
void setCompactionForTests(bool noExchange, std::function<void(const char* step)> heard);

// The temporary file backupToFile writes beside target.
QString backupTemporaryPath(const QString& target);

}  // namespace platform::db
