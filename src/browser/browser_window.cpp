// The browser window: construction, load.
#include "browser/browser_window.h"

#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

Form2::Form2() {
  setCaption(QString::fromUtf8("Raport cãutãri si corelatii"));
  Data1 = new platform::db::DataControl(this);
  Data1->setObjectName("Data1");
  Data2 = new platform::db::DataControl(this);
  Data2->setObjectName("Data2");
  Data3 = new platform::db::DataControl(this);
  Data3->setObjectName("Data3");

  xxxclose = addMenu("xxxclose", QString::fromUtf8("&Iesire"));
  copcur = addMenu("copcur", QString::fromUtf8("&Accesare"));
  c_x_op = addMenu("c_x_op", QString::fromUtf8("O&peratii"));
  xcor = c_x_op->addItem("xcor", QString::fromUtf8("Corelatii"));
  xdet = c_x_op->addItem("xdet", QString::fromUtf8("Detaliere"));
  xxxsort = addMenu("xxxsort", QString::fromUtf8("Sortare"));
  myhelpy = addMenu("myhelpy", QString::fromUtf8("A&jutor"));
  for (MenuItem* m : {xxxclose, copcur, c_x_op, xxxsort, myhelpy}) m->setVisible(false);

  Picture200 = ui::create<PictureBox>(client(), "Picture200");
  ui::move(Picture200, 0, 0, 15000, 420);
  Option7 = ui::create<OptionButton>(Picture200, "Option7");
  Option7->setText(QString::fromUtf8("O&ferte"));
  ui::move(Option7, 120, 60, 1400, 300);
  Option10 = ui::create<OptionButton>(Picture200, "Option10");
  Option10->setText(QString::fromUtf8("&Netranzactionate"));
  ui::move(Option10, 1600, 60, 2000, 300);

  Picture22 = ui::create<PictureBox>(client(), "Picture22");
  ui::move(Picture22, 0, 420, 15000, 8000);
  auto* bar = ui::create<Frame>(Picture22, "Frame1");
  ui::move(bar, 0, 0, 6000, 420);
  Option1 = ui::create<OptionButton>(bar, "Option1");
  Option1->setText(QString::fromUtf8("&Vânzãri"));
  ui::move(Option1, 120, 60, 1400, 300);
  Option2 = ui::create<OptionButton>(bar, "Option2");
  Option2->setText(QString::fromUtf8("&Cumpãrãri"));
  ui::move(Option2, 1600, 60, 1400, 300);
  Option4 = ui::create<OptionButton>(Picture22, "Option4");
  Option4->setText(QString::fromUtf8("Netran&zactionate"));
  ui::move(Option4, 6200, 60, 2000, 300);

  Frame3 = ui::create<Frame>(Picture22, "Frame3");
  ui::move(Frame3, 0, 480, 3200, 7400);
  const int criteria[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21, 22};
  for (int i : criteria) {
    Check1[i] = ui::create<CheckBox>(Frame3, arrayName("Check1", i));
    List3[i] = ui::create<ListBox>(Frame3, arrayName("List3", i));
    List3[i]->setCheckBoxes(true);
  }
  Check1[3]->setText(QStringLiteral("Optiune"));
  List2 = ui::create<ListBox>(Frame3, "List2");
  List2->setCheckBoxes(true);

  Frame4 = ui::create<Frame>(Picture22, "Frame4");
  Frame4->setCaption(QStringLiteral("Executa tranzactia"));
  Label4 = ui::create<Label>(Picture22, "Label4");
  Label4->setCaption(QString::fromUtf8("Câmpuri de tranzactie"));
  List1 = ui::create<ListBox>(Picture22, "List1");
  List1->setCheckBoxes(true);
  TDBGrid1 = ui::create<QWidget>(Picture22, "TDBGrid1");
  ui::move(TDBGrid1, 3300, 480, 11000, 3600);
  TDBGrid2 = ui::create<QWidget>(Picture22, "TDBGrid2");
  ui::move(TDBGrid2, 3300, 4200, 11000, 3600);
  StatusBar1 = ui::create<StatusBar>(this, "StatusBar1");
  setStatusBar(StatusBar1);
  StatusBar1->addPanel(6000);

  connect(Option1, &OptionButton::Click, this, &Form2::Option1_Click);
  connect(Option4, &OptionButton::Click, this, &Form2::Option4_Click);
  connect(Option7, &OptionButton::Click, this, &Form2::Option7_Click);
  connect(Option10, &OptionButton::Click, this, &Form2::Option10_Click);

  Frame5 = ui::create<Frame>(Picture22, "Frame5");
  Frame5->setVisible(false);
  Label1 = ui::create<Label>(Frame5, "Label1");
  Label1->setCaption(QStringLiteral("Asteptati! Procesare date..."));
  Label2 = ui::create<Label>(Frame5, "Label2");
  Label2->setCaption(QStringLiteral("Asteptati! Acum sunt actualizate datele ..."));
  Label2->setVisible(false);
  Timer2 = ui::create<Timer>(this, "Timer2");
  Timer2->setInterval(10);
  connect(Timer2, &Timer::Tick, this, &Form2::Timer2_Timer);
  Timer9 = ui::create<Timer>(this, "Timer9");
  Timer9->setInterval(10);
  connect(Timer9, &Timer::Tick, this, &Form2::Timer9_Timer);
}

void Form2::Form_Load() {
  aranjare();
  rezolutie_curenta = rezolutie_ecran();
  if (exista_fisier(cale_baza_date)) {
    for (auto* d : {Data1, Data2, Data3}) {
      d->setDatabaseName(cale_baza_date);
      d->setConnect(kConectareDao);
    }
    coloana_sortare_1.clear();
    coloana_sortare_2.clear();
  }
}

