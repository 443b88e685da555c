/*
 * Writes values as literals of Jet SQL, for statements that are kept as text. sqlLiteral picks a
 * form by the type of the variant and hands the value to the text, number or date function. Nulls,
 * invalid dates and numbers that are not finite all come out as the word Null, so the result can
 * always stand in a statement.
 */
#include "platform/db/sql_literal.h"

#include <cmath>

#include "platform/format.h"

namespace platform::db {

QString sqlText(const QString& text) {
  if (text.isNull()) return QStringLiteral("Null");
  QString out;
  out.reserve(text.size() + 2);
  out += u'\'';
  for (QChar c : text) {
    // O'Brien becomes 'O''Brien', so the apostrophe does not close the literal.
    if (c == u'\'') out += u'\'';
    if (c == QChar(0)) continue;  // a NUL would end the statement early
    out += c;
  }
  out += u'\'';
  return out;
}

namespace {
// A negative number goes in parentheses: after a minus sign in the statement, "-0.5"
// would otherwise make "--", which starts a comment.
QString signedLiteral(const QString& digits, bool negative) {
  return negative ? u'(' + digits + u')' : digits;
}
}  // namespace

QString sqlNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("Null");
  const QString text = generalNumber(value);
  return signedLiteral(text, text.startsWith(u'-'));
}

QString sqlNumber(qint64 value) { return signedLiteral(QString::number(value), value < 0); }

QString sqlDate(const QDate& date) {
  if (!date.isValid()) return QStringLiteral("Null");
  return u'#' + date.toString(QStringLiteral("MM/dd/yyyy")) + u'#';
}

QString sqlDate(const QDateTime& dt) {
  if (!dt.isValid()) return QStringLiteral("Null");
  // Midnight counts as no time, so such a value gives the same literal as its plain date.
  if (dt.time() == QTime(0, 0)) return sqlDate(dt.date());
  return u'#' + dt.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) + u'#';
}

QString sqlLiteral(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QStringLiteral("Null");
  switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
      return sqlNumber(value.toLongLong());
    // An unsigned 64-bit value may not fit qint64, so it goes as a double.
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlNumber(value.toDouble());
    case QMetaType::QDate: return sqlDate(value.toDate());
    case QMetaType::QDateTime: return sqlDate(value.toDateTime());
    default: return sqlText(value.toString());
  }
}

}  // namespace platform::db
