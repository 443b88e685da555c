#include "data/visible_columns.h"

#include <QStringList>

#include "data/location.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"

bool valoare_adevarata(const QVariant& value) {
  if (!value.isValid()) return false;
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (value.typeId() == QMetaType::QString) return value.toString().compare("True", Qt::CaseInsensitive) == 0;
  return value.toLongLong() != 0;
}

std::optional<std::vector<bool>> citeste_lista() {
  platform::db::Database db;
  if (!deschide_bd(db)) return std::nullopt;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * from lista;"));
  if (!rs.isOpen() || rs.recordCount() == 0) return std::nullopt;
  rs.moveFirst();
  std::vector<bool> shown;
  for (int i = 0; i < rs.fieldCount(); ++i) shown.push_back(valoare_adevarata(rs.value(i)));
  return shown;
}

void aplica_lista(platform::grid::DataGrid* grid, const latimi_coloane_t& latimi) {
  if (grid == nullptr || grid->columnCount() == 0) return;
  const std::optional<std::vector<bool>> shown = citeste_lista();
  if (!shown) return;
  static const QStringList preturi = {QStringLiteral("Lei"), QStringLiteral("USD"), QStringLiteral("EURO")};
  for (int i = 0; i < grid->columnCount(); ++i) {
    platform::grid::Column* c = grid->column(i);
    if (i < static_cast<int>(shown->size()) && !(*shown)[i]) {
      c->setVisible(false);
      continue;
    }
    if (i < static_cast<int>(latimi.size()) && latimi[static_cast<size_t>(i)].isValid())
      c->setWidth(latimi[static_cast<size_t>(i)]);
    c->setVisible(true);
    if (preturi.contains(c->dataField(), Qt::CaseInsensitive)) c->setNumberFormat(QStringLiteral("#,###.00"));
  }
}
