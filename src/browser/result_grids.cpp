// Both result grids: the visible columns and the sort marks of the headings, the
// column set that fits the search.
#include "browser/browser_window.h"

#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"

void Form2::autofit_tabel() {
  aplica_lista(qobject_cast<platform::grid::DataGrid*>(TDBGrid1), latimi_coloane_2);
  aplica_lista(qobject_cast<platform::grid::DataGrid*>(TDBGrid2), latimi_coloane_3);
}

void Form2::pune_bmp_in_header(QWidget* grid) {
  auto* g = qobject_cast<platform::grid::DataGrid*>(grid);
  if (g == nullptr) return;
  platform::db::Database db;
  if (!deschide_bd(db)) return;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select * from sort;"));
  if (!rs.isOpen()) return;
  for (const char* name : {"Ascend", "Descend"})
    if (g->style(QLatin1String(name)) == nullptr) g->addStyle(QLatin1String(name));
  for (int i = 0; i < g->columnCount(); ++i) g->column(i)->setHeadingStyle(QString());
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (rs.value(3).toInt() == 0) continue;
    platform::grid::Column* c = g->column(rs.value(1).toString());
    const int tip = rs.value(2).toInt();
    if (c != nullptr && (tip == 1 || tip == 2))
      c->setHeadingStyle(tip == 1 ? QStringLiteral("Ascend") : QStringLiteral("Descend"));
  }
}

void Form2::Timer9_Timer() {
  // The column set that fits the property kind of the search.
  const QString p = profil_coloane.toLower();
  QString set = QStringLiteral("standard");
  for (const char* w : {"aparta", "apartam", "cas", "vil", "camer", "garsonier"})
    if (p.contains(QLatin1String(w))) set = QStringLiteral("apt");
  if (set == QLatin1String("standard") && p.contains(QLatin1String("teren"))) set = QStringLiteral("teren");
  if (set == QLatin1String("standard") && p.contains(QLatin1String("spati"))) set = QStringLiteral("spatiu");
  coloane_vizibile(set);
  Timer9->setEnabled(false);
}
