// Both result grids: their construction with the matching list and the frames beside
// them, the visible columns and the sort marks of the headings, the column set that fits
// the search.
#include "browser/browser_window.h"

#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

void Form2::construieste_tabele() {
  Label4 = ui::create<Label>(Picture22, "Label4");
  Label4->setCaption(QStringLiteral("Câmpuri de tranzactie"));
  ui::move(Label4, 0, 900, 2500, 255);
  Label4->setVisible(false);
  List1 = ui::create<ListBox>(Picture22, "List1");
  List1->setCheckBoxes(true);
  List1->setVisible(false);
  Frame4 = ui::create<Frame>(Picture22, "Frame4");
  Frame4->setCaption(QStringLiteral("Executa tranzactia"));
  ui::move(Frame4, 0, 0, 2500, 852);
  Frame4->setVisible(false);
  Command3 = ui::create<CommandButton>(Frame4, "Command3");
  Command3->setToolTip(QStringLiteral("Executã tranzactia"));
  ui::move(Command3, 120, 300, 2200, 450);

  TDBGrid1 = ui::create<platform::grid::DataGrid>(Picture22, "TDBGrid1");
  TDBGrid1->setDataSource(Data1);
  TDBGrid1->setVisible(false);
  TDBGrid2 = ui::create<platform::grid::DataGrid>(Picture22, "TDBGrid2");
  TDBGrid2->setDataSource(Data2);
  TDBGrid2->setVisible(false);

  Frame5 = ui::create<Frame>(Picture22, "Frame5");
  ui::move(Frame5, 0, 0, 4000, 660);
  Frame5->setVisible(false);
  Label1 = ui::create<Label>(Frame5, "Label1");
  Label1->setCaption(QStringLiteral("Asteptati! Procesare date..."));
  ui::move(Label1, 200, 200, 3600, 255);
  Label2 = ui::create<Label>(Frame5, "Label2");
  Label2->setCaption(QStringLiteral("Asteptati! Acum sunt actualizate datele ..."));
  ui::move(Label2, 200, 200, 3600, 255);
  Label2->setVisible(false);
}

void Form2::autofit_tabel() {
  aplica_lista(TDBGrid1, latimi_coloane_2);
  aplica_lista(TDBGrid2, latimi_coloane_3);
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
