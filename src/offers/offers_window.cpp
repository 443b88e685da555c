#include "offers/offers_window.h"

#include <QDate>

#include "app/main_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/sort_order.h"
#include "data/visible_columns.h"
#include "platform/db/database.h"
#include "platform/db/sql_literal.h"
#include "platform/format.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

Form1::Form1() {
  setCaption(QStringLiteral("Oferte"));
  Data1 = new platform::db::DataControl(this);
  Data1->setObjectName("Data1");
  Data2 = new platform::db::DataControl(this);
  Data2->setObjectName("Data2");
  Data3 = new platform::db::DataControl(this);
  Data3->setObjectName("Data3");
  Data4 = new platform::db::DataControl(this);
  Data4->setObjectName("Data4");
  Data5bis = new platform::db::DataControl(this);
  Data5bis->setObjectName("Data5bis");

  xinchide = addMenu("xinchide", QString::fromUtf8("&Iesire"));
  xintrari = addMenu("xintrari", QString::fromUtf8("&Intrãri date"));
  gggggggg = addMenu("gggggggg", QString::fromUtf8("&Accesare"));
  x2raport = gggggggg->addItem("x2raport", QString::fromUtf8("Raport cãutãri si corelatii"));
  xxxvzxxx = gggggggg->addItem("xxxvzxxx", QStringLiteral("Oferte"));
  xxxcumparari = gggggggg->addItem("xxxcumparari", QStringLiteral("Cereri"));
  xUtilitati = addMenu("xUtilitati", QString::fromUtf8("&Utilitãti"));
  xxxop_spw2k = addMenu("xxxop_spw2k", QString::fromUtf8("Operatii"));
  xacc = addMenu("xacc", QString::fromUtf8("Liste"));
  xxxcampuri_pred = addMenu("xxxcampuri_pred", QString::fromUtf8("Câmpuri predefinite"));
  xxxhelpy = addMenu("xxxhelpy", QString::fromUtf8("A&jutor"));

  Frame0 = ui::create<Frame>(client(), "Frame0");
  ui::move(Frame0, 0, 0, 15000, 3600);
  DTPicker1 = ui::create<DatePicker>(Frame0, "DTPicker1");
  ui::move(DTPicker1, 120, 240, 1800, 315);
  Combo1[2] = ui::create<ComboBox>(Frame0, "Combo1(2)");
  ui::move(Combo1[2], 2040, 240, 1400, 315);
  Combo1[2]->setEditable(true);
  for (int i = 0; i < 13; ++i) {
    List1[i] = ui::create<ListBox>(Frame0, arrayName("List1", i));
    List1[i]->setCheckBoxes(true);
    ui::move(List1[i], 120 + (i % 7) * 2000, 720 + (i / 7) * 1400, 1900, 1300);
  }
  for (int i : {8, 50}) {
    Combo1[i] = ui::create<ComboBox>(Frame0, arrayName("Combo1", i));
    Combo1[i]->setEditable(true);
    ui::move(Combo1[i], i == 8 ? 3600 : 5400, 240, 1700, 315);
  }
  TDBGrid1 = ui::create<QWidget>(client(), "TDBGrid1");
  ui::move(TDBGrid1, 0, 3700, 15000, 4000);
  asxToolbar2 = ui::create<ToolBar>(this, "asxToolbar2");
  addToolBar(Qt::LeftToolBarArea, asxToolbar2);
  const char* buttons[] = {"Adãugare", "Modificare", "Stergere", "Salvare", "Renuntare", "Cãutare",
                           "Tiparire", "Liste", "Sortare", "Coloane", "Raport", "Cereri", "Oferte"};
  for (const char* b : buttons) asxToolbar2->addButton(QString::fromUtf8(b));
  StatusBar1 = ui::create<StatusBar>(this, "StatusBar1");
  setStatusBar(StatusBar1);
  StatusBar1->addPanel(6000);
  StatusBar1->addPanel(4000);
}

void Form1::Form_Load() {
  if (test_conexiune() == QLatin1String("-2147467259")) {
    platform::MsgBox(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbCritical,
                     QStringLiteral("Eroare de conectare"));
    return;
  }
  for (MenuItem* m : {xinchide, xxxhelpy, xintrari, xUtilitati, xxxop_spw2k, xacc, xxxcampuri_pred})
    m->setVisible(false);
  setUp_ = true;
}

void Form1::Form_Unload(int&) {
  if (MDIForm1* m = MDIForm1::loaded()) {
    m->Option1->setValue(false);
    m->Option2->setValue(false);
    m->Option3->setValue(false);
  }
}

void Form1::paritate() {
  Data1->setDatabaseName(cale_baza_date);
  Data1->setConnect(kConectareDao);
  const QDate day = DTPicker1->value().value_or(QDate::currentDate());
  const QString shown = platform::Format(day, "dd/mmm/yyyy");
  platform::db::Database db;
  if (!deschide_bd(db)) return;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select usd, euro from valute where data = ?"), {day});
  if (rs.eof() || !rs.value(0).isValid() || !rs.value(1).isValid() || rs.value(0).toDouble() == 0) {
    StatusBar1->setPanelText(2, QStringLiteral("Curs valutar neintrodus pentru ") + shown);
    return;
  }
  const double parity = rs.value(1).toDouble() / rs.value(0).toDouble();
  StatusBar1->setPanelText(2, QStringLiteral("Paritate EURO/USD = ") + platform::generalNumber(parity) +
                                  QStringLiteral(" din ") + shown);
}

void Form1::intrari_datex() {
  // Entry mode on the day's records of the current table.
  Data4->setDatabaseName(cale_baza_date);
  Data4->setConnect(kConectareDao);
  if (!tabel_intrare_date.isEmpty()) {
    const QDate day = DTPicker1->value().value_or(QDate::currentDate());
    Data4->setRecordSource(QStringLiteral("select * from ") + tabel_intrare_date +
                           QStringLiteral(" where data = ") + platform::db::sqlDate(day) +
                           QStringLiteral(" order by id desc"));
    Data4->refresh();
  }
  Frame0->setVisible(true);
  xintrari->setVisible(false);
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
