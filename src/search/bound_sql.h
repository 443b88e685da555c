#pragma once
// A statement, or a piece of one, with its values kept beside the text: the SQL text (Jet
// dialect) holds a "?" wherever a value goes, and params holds the values in the order of
// their placeholders. The search, the quick search and the matching build their statements
// this way, piece by piece, and hand them to the database layer as they are:
//
//   BoundSql c;
//   c += "(instr([Client], ";
//   c.bind(Text0[0]);                       // the typed text travels as a value
//   c += ")<>0) and ";
//   Data1.setRecordSource(c.sql, c.params);
//
// rendered() gives the same statement with every value written as its SQL literal
// (platform::db::sqlLiteral): what the text would read with the values typed in. Tests
// compare it with the expected statement texts; the database only ever sees sql + params.
//
// Fixed text added with += must hold no "?" of its own (nothing the program writes does):
// the placeholders are exactly the "?" outside quoted texts and [bracketed names].
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/db/data_control.h"

struct BoundSql {
  QString sql;
  QVariantList params;

  BoundSql() = default;
  // Fixed text without values.
  BoundSql(const QString& text) : sql(text) {}  // NOLINT: plain text converts implicitly
  BoundSql(const char* text) : sql(QString::fromUtf8(text)) {}  // NOLINT

  bool isEmpty() const { return sql.isEmpty(); }

  // Appends fixed text.
  BoundSql& operator+=(const QString& text) {
    sql += text;
    return *this;
  }
  BoundSql& operator+=(const char* text) { return *this += QString::fromUtf8(text); }
  // Appends another piece with its values.
  BoundSql& operator+=(const BoundSql& other);
  // Appends a placeholder for value.
  BoundSql& bind(const QVariant& value);
  // Puts another piece (with its values) in front of this one.
  void prepend(const BoundSql& other);

  bool endsWith(const QString& text) const { return sql.endsWith(text); }
  // Removes the last n characters of the text and the values of the placeholders among them.
  void chop(qsizetype n);

  // The text with every placeholder replaced by its value's SQL literal.
  QString rendered() const;

  // A data control's record source with the same values: Data1.setRecordSource(my_sql + order).
  operator platform::db::RecordSource() const { return {sql, params}; }  // NOLINT: implicit by design
};

BoundSql operator+(BoundSql a, const BoundSql& b);
BoundSql operator+(BoundSql a, const QString& b);
BoundSql operator+(BoundSql a, const char* b);
