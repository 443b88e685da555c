#pragma once
// A connection to one SQLCipher database file, keyed with the database password.
//
//   platform::db::Database db;
//   if (!db.open(cale_baza_date)) return db.lastError().number;   // -2147467259 ...
//   db.execute("update vanzari set anulare = 'DA' where ID = ?", {id});
//   Recordset rs = db.openRecordset("select * from valute where data = ?", {QDate(...)});
//
// Opening never creates a file; after keying, a read of the schema checks the file.
// Journal mode DELETE (the file may sit on a network share) and a wait of a few seconds
// for another connection's lock; once a wait was in vain, the statements that follow it
// closely give up at once (a command against a held file waits once, not per statement). The key is derived once per process, password and file
// salt; a closed connection stays idle for the next open of the same file (its schema
// already read).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

struct sqlite3;

namespace platform::db {

struct Connection;

class Database {
 public:
  Database();
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens an existing file with the password of the key setting (db_settings.h).
  bool open(const QString& path);
  bool open(const QString& path, const QString& password);
  // Closes the connection; recordsets opened on it keep it until they close.
  void close();
  bool isOpen() const;
  QString path() const;

  // The last failure of this object (kNoError after a success).
  const DbError& lastError() const { return error_; }

  // Runs one statement in the Jet dialect, the values bound in order to its "?"
  // placeholders. Returns the number of rows it changed, or -1 when it failed.
  qint64 execute(const QString& sql, const QVariantList& params = {});
  // The first column of the first row of a query (an invalid QVariant when there is no
  // row or the query failed; see lastError()).
  QVariant scalar(const QString& sql, const QVariantList& params = {});
  // A recordset over a query, or over a whole table when source is a table's name.
  Recordset openRecordset(const QString& source, const QVariantList& params = {},
                          RecordsetKind kind = RecordsetKind::Dao);

  // How long a statement of this connection waits for another connection's lock
  // before it fails busy (the lock wait every new connection starts with, lockWaitMs()).
  // After a wait in vain, the statements that follow closely on the thread (within 2 s of
  // the last one that found the lock: the same command) fail busy at once.
  void setBusyTimeout(int ms);

  // Attaches the encrypted database file at path under the schema name `name` (a name of
  // the caller's, never input), with the key setting's password or the one given; false,
  // with lastError(), when it cannot. Detach it before the connection goes back idle.
  bool attach(const QString& path, const QString& name, const QString& password = QString());
  bool detach(const QString& name);

  // Transactions: BEGIN IMMEDIATE takes the write lock at once, so a check followed by
  // a write sees no other writer in between.
  bool beginImmediate();
  bool commit();
  bool rollback();
  bool inTransaction() const;

  QStringList tableNames();
  // Whether a table of that name exists (without regard to case); its stored name.
  QString tableName(const QString& name);
  qint64 lastInsertId() const;

  sqlite3* handle() const;
  std::shared_ptr<Connection> connection() const { return conn_; }

 private:
  bool fail(int number, const QString& description);
  std::shared_ptr<Connection> conn_;
  DbError error_;
};

// Rolls back on destruction unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool isActive() const { return active_; }
  bool commit();
  void rollback();

 private:
  Database& db_;
  bool active_ = false;
};

// Creates a new, empty encrypted database file (refuses an existing path). The file
// opens with the password in the sqlcipher command-line tool too.
bool createDatabase(const QString& path, DbError* error = nullptr);
bool createDatabase(const QString& path, const QString& password, DbError* error = nullptr);

// Opens and closes the file once; 0 when it opened, otherwise the error number
// (kCannotOpen when it cannot be opened).
int tryOpen(const QString& path);

// Whether an open failed because the file does not open with the key given: an encrypted
// file (not a plain SQLite one) whose pages the key does not read, that is a database
// made with another key (or a file damaged beyond its first page).
bool keyRefused(const DbError& openError);

// Creates triggers on table that store Null when a statement writes a text that is not a
// number into one of its number columns (what Jet does for a statement run without
// failing on errors: an empty text in a number column gives Null). Recordset writes
// refuse such values before they reach the table.
bool installTypeGuards(Database& db, const QString& table);

// The lock wait of new connections: 5 s, once for a command. Tests that hold a lock while
// a window writes shorten it (a negative value restores 5 s); setting it also forgets the
// calling thread's wait in vain, so that the next lock found is waited for again.
int lockWaitMs();
void setLockWaitForTests(int ms);

// Clears the process's cache of derived keys and closes its idle connections (tests).
void clearKeyCache();
// Closes the idle connections kept for reuse (a later open starts afresh). It also runs
// when the application object is destroyed, so none is left open at exit.
void closeIdleConnections();

// The program's live database file, asked whenever a connection is let go: only a
// connection to that file stays idle for reuse. A connection to any other file (a backup,
// a copy on a removable drive, a file being restored or compacted) is closed when its
// last holder lets it go, whatever its operation's result, so nothing outside the live
// database stays open. Without it, no connection is kept.
void setLiveDatabase(std::function<QString()> path);

// The files of the connections open now, one entry per connection: held by a Database, a
// recordset or a data control (idle connections kept for reuse are not counted). Tests
// check after each test that it left none open.
QStringList openConnectionFiles();

}  // namespace platform::db
