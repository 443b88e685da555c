// Form1: the day grid TDBGrid1: the day query and its sort order, the grid's place
// below the entry panel, the layout of its columns.
#include <QDate>

#include "data/location.h"
#include "data/program_state.h"
#include "data/sort_order.h"
#include "data/visible_columns.h"
#include "offers/offers_window.h"
#include "platform/db/sql_literal.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

void Form1::creeaza_tabel() {
  TDBGrid1 = ui::create<QWidget>(client(), "TDBGrid1");
  ui::move(TDBGrid1, 0, 3700, 15000, 4000);
}

void Form1::show_tabel() {
  // Between the entry panel (when shown) and the status bar.
  const double gridTop = Frame0->isVisible() ? ui::top(Frame0) + ui::height(Frame0) : 0;
  ui::setTop(TDBGrid1, gridTop);
  TDBGrid1->setVisible(true);
}

void Form1::baga_bmp_in_col_si_sort_tabel() {
  // Only the two tables of the entry panel can be named in the query.
  if (tabel_intrare_date != QLatin1String("vanzari") && tabel_intrare_date != QLatin1String("cumparari")) return;
  const std::optional<QString> ordine = ordine_sortare();
  const QString order = ordine && !ordine->isEmpty() ? *ordine : QStringLiteral("id desc");
  const QDate day = DTPicker1->value().value_or(QDate::currentDate());
  Data4->setDatabaseName(cale_baza_date);
  Data4->setRecordSource(QStringLiteral("select * from ") + tabel_intrare_date + QStringLiteral(" where data = ") +
                         platform::db::sqlDate(day) + QStringLiteral(" order by ") + order);
  Data4->refresh();
}

void Form1::autofit_tabel() { aplica_lista(qobject_cast<platform::grid::DataGrid*>(TDBGrid1), latimi_coloane_1); }
