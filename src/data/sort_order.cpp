/*
 * Turns the rows of table sort into the text of an ORDER BY list. Both public functions go through
 * ordine, which opens its own connection and checks each column name against the schema. Callers
 * must tell std::nullopt (not readable) from an empty text (no criterion in use).
 */
#include "data/sort_order.h"

#include <QRegularExpression>

#include "data/location.h"
#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace {

std::optional<QString> ordine(const QString& prefix) {
  platform::db::Database db;
  if (!deschide_bd(db)) return std::nullopt;
  platform::db::Recordset rs =
      db.openRecordset("SELECT * FROM sort WHERE prioritate <> 0 ORDER BY prioritate ASC, ID ASC");
  if (!rs.isOpen() || rs.fieldCount() < 4) return std::nullopt;
  QString text;
  if (rs.recordCount() > 0) rs.moveFirst();
  for (; !rs.eof(); rs.moveNext()) {
    // Fields by position: 1 the column, 2 the direction, 3 the priority.
    bool ok = false;
    // A priority that is null or not a number is skipped like 0.
    if (rs.value(3).toLongLong(&ok) == 0 || !ok) continue;
    const QString coloana = schema::coloana_oferta(rs.value(1).toString());
    if (coloana.isEmpty()) continue;
    const qlonglong directie = rs.value(2).toLongLong(&ok);
    if (!ok) continue;
    if (directie == 1) text += prefix + "[" + coloana + "] ASC, ";
    else if (directie == 2) text += prefix + "[" + coloana + "] DESC, ";
  }
  rs.close();
  // Each item ends with a comma and a space, so the last pair is cut off.
  if (text.endsWith(", ")) text.chop(2);
  return text;
}

}  // namespace

std::optional<QString> ordine_sortare() { return ordine(QString()); }

std::optional<QString> ordine_sortare_prefix(const QString& alias) {
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // The alias goes into the SQL without brackets, hence the strict pattern.
  if (!plainName.match(alias).hasMatch()) return std::nullopt;
  return ordine(alias + ".");
}
