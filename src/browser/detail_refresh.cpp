// Form2: the refresh of grid 1 after the record detail window saved or deleted its record.
// The grid's query runs again behind the wait frame; the heading marks, widths, formats and
// the view text follow, and the grid goes back on the row it was on (its first row when
// that row is gone; grid 2's matches of it go then too). The detail window calls it from
// its tick after closing.
#include "browser/browser_window.h"
#include "data/database_failure.h"
#include "data/grid_columns.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "data/sort_order.h"
#include "platform/db/data_control.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;

void Form2::reinterogare_dupa_detaliu() {
  platform::db::Recordset& rs = Data1->recordset();
  const std::optional<qlonglong> id = id_inregistrare(rs);
  const bool corelat = este_corelata(id);
  TDBGrid1->setVisible(false);
  Label1->setVisible(false);
  Label2->setVisible(true);
  ui::setLeft(Frame5, (ui::width(Picture22) - ui::width(Frame5)) / 2);
  ui::setTop(Frame5, Frame3->isVisibleTo(this) ? ui::top(Frame3) + ui::height(Frame3) + 50
                                                 : (ui::height(this) - ui::height(Frame5)) / 2 - 150);
  Frame5->setVisible(true);
  Frame5->raise();
  Frame5->repaint();
  repaint();
  if (!Data1->refresh()) {
    // The grid keeps no rows it cannot vouch for, and the user learns why.
    const platform::db::DbError eroare = Data1->lastError();
    Data1->closeRecordset();
    raporteaza_citire_esuata(eroare);
  }
  if (!coloana_sortare_1.isEmpty()) {
    insert_pict(TDBGrid1, var_sortare, coloana_sortare_1);
  } else {
    pune_bmp_in_header(TDBGrid1);
  }
  Timer6->setEnabled(true);
  for (int c = 0; c < TDBGrid1->columnCount() && c < static_cast<int>(latimi_coloane_2.size()); ++c)
    if (platform::grid::Column* col = TDBGrid1->column(c)) col->setWidth(latimi_coloane_2[c]);
  autofit_tabel();
  formatare_coloane_tabel(*TDBGrid1, *Data1);
  actualizare_status();
  Frame5->setVisible(false);
  repaint();
  Label1->setVisible(true);
  Label2->setVisible(false);
  revino_la_inregistrare(Data1->recordset(), id);
  if (corelat) corelata_disparuta(id);
  const platform::db::Recordset& dupa = Data1->recordset();
  if (!dupa.isOpen() || dupa.recordCount() == 0) {
    xxutilv->setVisible(false);
    const double sus = ui::top(Frame3) + ui::height(Frame3) + 50;
    ui::setTop(TDBGrid1, sus);
    ui::setHeight(TDBGrid1, ui::scaleHeight(this) - sus - ui::height(StatusBar1));
  }
  TDBGrid1->setVisible(true);
  StatusBar1->setPanelText(2, QString());
}

void Form2::actualizare_status() {
  const platform::db::Recordset& rs = Data1->recordset();
  StatusBar1->setPanelText(1, nume_vedere() + (xxxanulate->isItemChecked() ? QStringLiteral(" anulate") : QString()) +
                                  u' ' + QString::number(rs.isOpen() ? rs.recordCount() : 0));
}
