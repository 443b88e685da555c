#pragma once
// The one SQL-literal helper. Where the SQL text itself is program state (a grid's record
// source, a search query kept as text), values go into it only through these functions;
// everywhere else values are bound as parameters. The texts are in the Jet dialect the
// layer reads (see jet_sql.h).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform::db {

// 'text' with every apostrophe doubled; a null string gives Null.
QString sqlText(const QString& text);
// A number in the general form ("." decimals, no grouping), a negative one in
// parentheses ("(-0.5)"); NaN and infinities give Null.
QString sqlNumber(double value);
QString sqlNumber(qint64 value);
// A date literal #mm/dd/yyyy# (with the time when there is one); invalid gives Null.
QString sqlDate(const QDate& date);
QString sqlDate(const QDateTime& dt);
// Dispatches on the value's type: null -> Null, bool -> True/False, numbers, dates,
// everything else as text.
QString sqlLiteral(const QVariant& value);

}  // namespace platform::db
