#pragma once
// Internals shared by the database and recordset code.
#include <sqlite3.h>

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/db/db_error.h"

namespace platform::db {

// The prepared statements of one connection, kept by their SQL text (as the caller wrote
// it), so that a statement run again (a bulk fill, an import, the same insert for every
// row) is not translated and compiled again. A statement is in the cache only while
// nobody uses it, and it is reset and unbound there: no statement of the cache holds a
// read lock or a value between uses. The engine compiles a kept statement again by itself
// after a change of the schema. The least recently used one goes when the cache is full.
class StatementCache {
 public:
  StatementCache() = default;
  ~StatementCache() { clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  // The statement kept for sql, taken out of the cache (nullptr when none is kept).
  sqlite3_stmt* take(const QString& sql);
  // Resets, unbinds and keeps a statement after its use.
  void give(const QString& sql, sqlite3_stmt* stmt);
  // Finalizes every kept statement.
  void clear();

 private:
  struct Entry {
    QString sql;
    sqlite3_stmt* stmt;
  };
  QList<Entry> entries_;  // the most recently used last
};

struct Connection;

// createDatabase() with the salt of the database file `like` (its key then the one that
// file's, derived once), or a new one when `like` is empty.
bool createDatabaseSaltedAs(const QString& path, const QString& password, const QString& like, DbError* error);

// Lists a connection among the open ones while it lives (openConnectionFiles()).
struct OpenConnectionEntry {
  explicit OpenConnectionEntry(const Connection* c);
  ~OpenConnectionEntry();
  OpenConnectionEntry(const OpenConnectionEntry&) = delete;
  OpenConnectionEntry& operator=(const OpenConnectionEntry&) = delete;
  const Connection* conn;
};

// One engine connection. When the last Database or Recordset holding it lets it go, a
// clean connection (no transaction, nothing attached, writable) goes back to the pool of
// idle connections of its file (see database.cpp); any other is closed.
struct Connection {
  OpenConnectionEntry entry{this};
  sqlite3* db = nullptr;
  QString path;
  QByteArray poolKey;  // file, key and file identity; empty: never pooled
  QByteArray fileId;   // device and inode of the file when it was opened
  StatementCache statements;  // emptied before the connection is pooled or closed
  ~Connection();
};

// A prepared statement, finalized on destruction; one taken from a connection's cache
// (prepareCached) goes back to it instead, reset and unbound.
class Statement {
 public:
  Statement() = default;
  ~Statement() {
    if (!stmt) return;
    if (cache) cache->give(sql, stmt);
    else sqlite3_finalize(stmt);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* stmt = nullptr;
  StatementCache* cache = nullptr;
  QString sql;
};

// What a declared column type means for reading and writing values.
enum class ColumnKind { Other, Integer, Real, Date, Bool, Text };
ColumnKind columnKindOf(const char* declaredType, int* maxLength);

// Translates (Jet dialect), prepares one statement and binds the values. A text holding
// more than one statement is refused.
bool prepareStatement(sqlite3* db, const QString& jetSql, const QVariantList& params,
                      Statement& out, DbError& error);
// The same through the connection's statement cache: a statement run before is taken
// from it, bound afresh, and goes back to it when out is destroyed.
bool prepareCached(Connection& conn, const QString& jetSql, const QVariantList& params,
                   Statement& out, DbError& error);
bool bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
DbError engineError(sqlite3* db, int rc);
// A value as the engine gives it, as a QVariant of the column's kind.
QVariant readColumn(sqlite3_stmt* stmt, int column, ColumnKind kind);
// Converts a value for a column of the given kind: the value to bind, or an error.
bool convertForColumn(const QVariant& value, ColumnKind kind, int maxLength, QVariant& out,
                      DbError& error);

}  // namespace platform::db
