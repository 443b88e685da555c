#pragma once
// What a window does to show a grid over the benchmark's offers: a data control on the
// source, the grid bound to it and refreshed, the eleven measure and price columns
// formatted, the value translation, optionally a row made current, and the screen painted.
#include <QPixmap>

#include "data/grid_columns.h"
#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"

namespace bench_offers {

// False when the query fails or gives another number of rows than `rows`.
inline bool bindAndShowOffers(const QString& path, const platform::db::RecordSource& source, int rows,
                              int currentRow = -1) {
  platform::db::DataControl data;
  data.setDatabaseName(path);
  platform::grid::DataGrid grid;
  grid.resize(1200, 700);
  grid.show();
  grid.setDataSource(&data);
  data.setRecordSource(source);
  if (!data.refresh() || grid.rowCount() != rows) return false;
  for (int c : {14, 20, 21, 22, 31, 32, 34, 35, 36, 37, 38}) grid.column(c)->setNumberFormat(QStringLiteral("#,###.00"));
  if (!formatare_coloane_tabel(grid, data)) return false;
  if (currentRow >= 0) grid.setRow(currentRow);
  const QPixmap screen = grid.grab();  // paints every visible cell
  return !screen.isNull();
}

}  // namespace bench_offers
