#pragma once
// Internals shared by the database and recordset code.
#include <sqlite3.h>

#include <QString>
#include <QVariant>

#include "platform/db/db_error.h"

namespace platform::db {

// One engine connection. When the last Database or Recordset holding it lets it go, a
// clean connection (no transaction, nothing attached, writable) goes back to the pool of
// idle connections of its file (see database.cpp); any other is closed.
struct Connection {
  sqlite3* db = nullptr;
  QString path;
  QByteArray poolKey;  // file, key and file identity; empty: never pooled
  QByteArray fileId;   // device and inode of the file when it was opened
  ~Connection();
};

// A prepared statement, finalized on destruction.
class Statement {
 public:
  Statement() = default;
  ~Statement() {
    if (stmt) sqlite3_finalize(stmt);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* stmt = nullptr;
};

// What a declared column type means for reading and writing values.
enum class ColumnKind { Other, Integer, Real, Date, Bool, Text };
ColumnKind columnKindOf(const char* declaredType, int* maxLength);

// Translates (Jet dialect), prepares one statement and binds the values. A text holding
// more than one statement is refused.
bool prepareStatement(sqlite3* db, const QString& jetSql, const QVariantList& params,
                      Statement& out, DbError& error);
bool bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
DbError engineError(sqlite3* db, int rc);
// A value as the engine gives it, as a QVariant of the column's kind.
QVariant readColumn(sqlite3_stmt* stmt, int column, ColumnKind kind);
// Converts a value for a column of the given kind: the value to bind, or an error.
bool convertForColumn(const QVariant& value, ColumnKind kind, int maxLength, QVariant& out,
                      DbError& error);

}  // namespace platform::db
