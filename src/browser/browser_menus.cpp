// The browser's menus, its search and view bars, the view selectors with the status texts,
// the detail view switch, the row heights, the sort direction, the grid colours and the
// keyboard commands.
#include <QKeySequence>

#include "browser/browser_window.h"
#include "data/grid_colours.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "detail/detail_window.h"
#include "offers/offers_window.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "platform/ui/shell.h"

using namespace platform::ui;
namespace ui = platform::ui;

// ---- Menus ----

void Form2::construieste_meniuri() {
  using H = void (Form2::*)();
  struct Element {
    MenuItem** item;
    MenuItem** parent;  // nullptr: a top-level menu
    const char* name;
    const char* caption;
    QKeySequence key;
    H handler;
  };
  const QKeySequence none;
  const Element meniuri[] = {
      {&xxxclose, nullptr, "xxxclose", "&Iesire", none, &Form2::xxxclose_Click},
      {&copcur, nullptr, "copcur", "&Accesare", none, nullptr},
      {&xxxvz, &copcur, "xxxvz", "Vânzãri", none, &Form2::xxxvz_Click},
      {&xxxcump, &copcur, "xxxcump", "Cumpãrãri", none, &Form2::xxxcump_Click},
      {&xxxnetra, &copcur, "xxxnetra", "Netranzactionate", none, &Form2::xxxnetra_Click},
      {&xxxtranz, &copcur, "xxxtranz", "Tranzactionate", none, &Form2::xxxtranz_Click},
      {&xxxanulate, &copcur, "xxxanulate", "Oferte anulate", none, &Form2::xxxanulate_Click},
      {&c_x_op, nullptr, "c_x_op", "O&peratii", none, nullptr},
      {&xxxcautarexxx3, &c_x_op, "xxxcautarexxx3", "Cãutare", QKeySequence(Qt::Key_F5), &Form2::xxxcautarexxx3_Click},
      {&xxxanularexxx3, &c_x_op, "xxxanularexxx3", "Anulare", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
       &Form2::xxxanularexxx3_Click},
      {&xxxpotritranzqq, &c_x_op, "xxxpotritranzqq", "Corelatii", none, &Form2::xxxpotritranzqq_Click},
      {&xxutlxxx, nullptr, "xxutlxxx", "&Utilitãti", none, nullptr},
      {&xxxsort, &xxutlxxx, "xxxsort", "Sortare", QKeySequence(Qt::CTRL | Qt::Key_O), &Form2::xxxsort_Click},
      {&xxxlatlinie, &xxutlxxx, "xxxlatlinie", "Lãtime linie × 1", none, &Form2::xxxlatlinie_Click},
      {&xxxlatlinie2, &xxutlxxx, "xxxlatlinie2", "Lãtime linie × 2", none, &Form2::xxxlatlinie2_Click},
      {&xxxlatlinie3, &xxutlxxx, "xxxlatlinie3", "Lãtime linie × 3", none, &Form2::xxxlatlinie3_Click},
      {&xxxlatlinie4, &xxutlxxx, "xxxlatlinie4", "Lãtime linie × 4", none, &Form2::xxxlatlinie4_Click},
      {&xxx3s1, &xxutlxxx, "xxx3s1", "Sortare crescãtoare", none, &Form2::xxx3s1_Click},
      {&xxx3s2, &xxutlxxx, "xxx3s2", "Sortare descrescãtoare", none, &Form2::xxx3s2_Click},
      {&xxximpre1, &xxutlxxx, "xxximpre1", "Setare imprimantã", QKeySequence(Qt::CTRL | Qt::Key_I),
       &Form2::xxximpre1_Click},
      {&xxutilv, nullptr, "xxutilv", "Ta&bel vânzãri", none, nullptr},
      {&xcor, &xxutilv, "xcor", "Corelatii", QKeySequence(Qt::Key_F11), &Form2::corelatii_direct},
      {&xdet, &xxutilv, "xdet", "Detaliere", none, &Form2::xdet_Click},
      {&xpre2, &xxutilv, "xpre2", "Preluare date pentru modificare", none, nullptr},
      {&xprintcompl, &xxutilv, "xprintcompl", "Printare - oferta cumpãrãri", none, nullptr},
      {&xxxout3, &xxutilv, "xxxout3", "-", none, nullptr},
      {&xxoptranz, &xxutilv, "xxoptranz", "Operare tranzactie", none, nullptr},
      {&xdeletelinie, &xxutilv, "xdeletelinie", "Stergere linie selectatã", none, nullptr},
      {&xanulare_linie, &xxutilv, "xanulare_linie", "Anulare ofertã", none, nullptr},
      {&xxxnimic444, &xxutilv, "xxxnimic444", "-", none, nullptr},
      {&xxxsetculx, &xxutilv, "xxxsetculx", "Setare culoare", none, nullptr},
      {&xxxtabel_x, &xxxsetculx, "xxxtabel_x", "Tabel", QKeySequence(Qt::SHIFT | Qt::Key_F11), &Form2::xxxtabel_x_Click},
      {&xxxfont_x, &xxxsetculx, "xxxfont_x", "Font", QKeySequence(Qt::SHIFT | Qt::Key_F12), &Form2::xxxfont_x_Click},
      {&xxx2prinyrt, &xxutilv, "xxx2prinyrt", "Printare", QKeySequence(Qt::CTRL | Qt::Key_P),
       &Form2::xxx2prinyrt_Click},
      {&xxutilc, nullptr, "xxutilc", "Ta&bel cumpãrãri", none, nullptr},
      {&xxxsetculx2, &xxutilc, "xxxsetculx2", "Setare culoare", none, nullptr},
      {&xxxtabel_x2, &xxxsetculx2, "xxxtabel_x2", "Tabel", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11),
       &Form2::xxxtabel_x2_Click},
      {&xxxfont_x2, &xxxsetculx2, "xxxfont_x2", "Font", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12),
       &Form2::xxxfont_x2_Click},
      {&x2kkprint, &xxutilc, "x2kkprint", "Printare", none, &Form2::x2kkprint_Click},
      {&myhelpy, nullptr, "myhelpy", "A&jutor", none, &Form2::myhelpy_Click},
      {&xxxclose2, nullptr, "xxxclose2", "Iesire fãrã copie de sigurantã", none, nullptr},
      {&is_cu_salv, nullptr, "is_cu_salv", "Iesire cu copie de sigurantã", none, nullptr},
  };
  for (const Element& e : meniuri) {
    const QString name = QLatin1String(e.name);
    const QString caption = QString::fromUtf8(e.caption);
    if (e.parent == nullptr)
      *e.item = addMenu(name, caption);
    else if (caption == QLatin1String("-"))
      *e.item = (*e.parent)->addSeparator(name);
    else
      *e.item = (*e.parent)->addItem(name, caption, e.key);
    if (e.handler != nullptr) connect(*e.item, &MenuItem::Click, this, e.handler);
  }
  // The main window shows "&Iesire", "&Accesare", "O&peratii" and "A&jutor" at start-up;
  // the search shows "&Utilitãti" and the grid menus. The view items of "&Accesare" are
  // never shown: their check marks hold the view (offers not transacted at first).
  for (MenuItem* m : {xxxclose, copcur, c_x_op, xxutlxxx, xxutilv, xxutilc, myhelpy, xxxclose2, is_cu_salv})
    m->setVisible(false);
  for (MenuItem* m : {xxxvz, xxxcump, xxxnetra, xxxtranz, xxxanulate, xxxpotritranzqq}) m->setVisible(false);
  xxxvz->setItemChecked(true);
  xxxnetra->setItemChecked(true);
  xxxlatlinie->setItemChecked(true);
  xxx3s2->setItemChecked(true);
  for (MenuItem* m : {xcor, xdet, xpre2, xprintcompl}) m->setEnabled(false);
}

// ---- The search bar and the view selector bar ----

void Form2::construieste_bare() {
  // A captioned control placed in its container (twips).
  auto pune = [](auto* control, const char* caption, double left, double top, double width) {
    control->setText(QString::fromUtf8(caption));
    ui::move(control, left, top, width, 300);
    return control;
  };
  auto grup = [](QWidget* parent, const char* name, double left, double top, double width) {
    auto* g = ui::create<PictureBox>(parent, name);
    ui::move(g, left, top, width, 330);
    return g;
  };
  Picture1 = ui::create<PictureBox>(Picture22, "Picture1");
  ui::move(Picture1, 0, 0, 16000, 420);
  Command1 = pune(ui::create<CommandButton>(Picture1, "Command1"), "Cãuta&re", 60, 45, 1100);
  Command2 = pune(ui::create<CommandButton>(Picture1, "Command2"), "An&ulare", 1220, 45, 1100);
  QWidget* tabel = grup(Picture1, "Frame1", 2450, 45, 2700);
  Option1 = pune(ui::create<OptionButton>(tabel, "Option1"), "&Vânzãri", 0, 15, 1200);
  Option2 = pune(ui::create<OptionButton>(tabel, "Option2"), "&Cumpãrãri", 1250, 15, 1400);
  Check2 = pune(ui::create<CheckBox>(Picture1, "Check2"), "Co&relatii", 5250, 60, 1300);
  QWidget* stare = grup(Picture1, "Frame2", 6600, 45, 3700);
  Option3 = pune(ui::create<OptionButton>(stare, "Option3"), "&Tranzactionate", 0, 15, 1700);
  Option4 = pune(ui::create<OptionButton>(stare, "Option4"), "Netran&zactionate", 1750, 15, 1900);
  Check3 = pune(ui::create<CheckBox>(Picture1, "Check3"), "&Detaliere", 0, 0, 1300);
  Check3->setVisible(false);
  Check4 = pune(ui::create<CheckBox>(Picture1, "Check4"), "Oferte anulate", 10400, 60, 1600);
  QWidget* iesiri = grup(Picture1, "Frame6", 12100, 45, 3300);
  Option6 = pune(ui::create<OptionButton>(iesiri, "Option6"), "Introducere &date", 0, 15, 1900);
  Option5 = pune(ui::create<OptionButton>(iesiri, "Option5"), "I&nchide", 2000, 15, 1200);

  Picture200 = ui::create<PictureBox>(Picture22, "Picture200");
  ui::move(Picture200, 0, 420, 16000, 400);
  QWidget* tip = grup(Picture200, "Picture201", 60, 30, 2600);
  Option7 = pune(ui::create<OptionButton>(tip, "Option7"), "O&ferte", 0, 15, 1200);
  Option8 = pune(ui::create<OptionButton>(tip, "Option8"), "Ce&reri", 1250, 15, 1200);
  QWidget* tranzactii = grup(Picture200, "Picture202", 2800, 30, 3900);
  Option9 = pune(ui::create<OptionButton>(tranzactii, "Option9"), "&Tranzactionate", 0, 15, 1800);
  Option10 = pune(ui::create<OptionButton>(tranzactii, "Option10"), "&Netranzactionate", 1850, 15, 2000);
  Check5 = pune(ui::create<CheckBox>(Picture200, "Check5"), "Operatii anu&late", 6800, 45, 2000);
  // The window opens on offers not transacted.
  Option7->setValue(true);
  Option10->setValue(true);

  Line1 = ui::create<QFrame>(Picture22, "Line1");
  static_cast<QFrame*>(Line1)->setFrameShape(QFrame::HLine);
  ui::move(Line1, 0, 820, 16000, 15);

  connect(Command1, &CommandButton::Click, this, &Form2::Command1_Click);
  connect(Command2, &CommandButton::Click, this, &Form2::Command2_Click);
  connect(Option1, &OptionButton::Click, this, &Form2::Option1_Click);
  connect(Option2, &OptionButton::Click, this, &Form2::Option2_Click);
  connect(Option4, &OptionButton::Click, this, &Form2::Option4_Click);
  connect(Option5, &OptionButton::Click, this, &Form2::Option5_Click);
  connect(Option6, &OptionButton::Click, this, &Form2::Option6_Click);
  connect(Option7, &OptionButton::Click, this, &Form2::Option7_Click);
  connect(Option8, &OptionButton::Click, this, &Form2::Option8_Click);
  connect(Option9, &OptionButton::Click, this, &Form2::Option9_Click);
  connect(Option10, &OptionButton::Click, this, &Form2::Option10_Click);
  connect(Check2, &CheckBox::Click, this, &Form2::Check2_Click);
  connect(Check3, &CheckBox::Click, this, &Form2::Check3_Click);
  connect(Check4, &CheckBox::Click, this, &Form2::Check4_Click);
  connect(Check5, &CheckBox::Click, this, &Form2::Check5_Click);
}

// ---- View selectors ----

// First steps of every view selector: searching offered again, the detail window hidden.
void Form2::inceput_selector() {
  xxxpotritranzqq->setVisible(false);
  xxxcautarexxx3->setVisible(true);
  asxToolbar2->button(1)->setVisible(true);
  asxToolbar2->button(2)->setVisible(false);
  if (ui::isLoaded<Form7>()) ui::form<Form7>().hide();
}

void Form2::sfarsit_selector(bool cuCriterii) {
  xxutlxxx->setVisible(false);
  StatusBar1->setPanelText(2, QString());
  if (cuCriterii) Frame3->setVisible(true);
  afish_status1();
}

void Form2::Option7_Click() {
  inceput_selector();
  tabel_nume = QStringLiteral("vanzari");
  xxxvz_Click();
  sfarsit_selector(false);
}

void Form2::Option8_Click() {
  inceput_selector();
  tabel_nume = QStringLiteral("cumparari");
  xxxcump_Click();
  sfarsit_selector(false);
}

void Form2::Option9_Click() {
  inceput_selector();
  // Unticking ends the cancelled view first (Check5_Click runs).
  Check5->setValue(0);
  Check5->setVisible(false);
  Check5->setEnabled(false);
  xxxtranz_Click();
  sfarsit_selector(true);
}

void Form2::Option10_Click() {
  inceput_selector();
  Check5->setValue(0);
  Check5->setVisible(true);
  Check5->setEnabled(true);
  xxxnetra_Click();
  sfarsit_selector(true);
}

void Form2::Check5_Click() {
  inceput_selector();
  xxxanulate_Click();
  sfarsit_selector(true);
}

void Form2::afish_status1() {
  QString text;
  if (Option7->value())
    text = QStringLiteral("Oferte");
  else if (Option8->value())
    text = QStringLiteral("Cereri");
  if (Option10->value())
    text += QStringLiteral(" netranzactionate");
  else if (Option9->value())
    text += QStringLiteral(" tranzactionate");
  if (Check5->value() == 1) text += QStringLiteral(" anulate");
  StatusBar1->setPanelText(1, text);
}

void Form2::Check4_Click() {
  if (!xxxanulate->isItemChecked()) {
    xxxnetra->setItemChecked(true);
    xxxtranz->setItemChecked(false);
    xxxanulate->setItemChecked(true);
  } else {
    xxxanulate->setItemChecked(false);
  }
  Frame3->setVisible(false);
  Option1->setValue(true);
  Frame3->setVisible(true);
  revenire_la_criterii();
  // The text always names offers.
  const bool anulate = xxxanulate->isItemChecked();
  if (xxxnetra->isItemChecked())
    StatusBar1->setPanelText(1, anulate ? QStringLiteral("Oferte netranzactionate anulate")
                                        : QStringLiteral("Oferte netranzactionate"));
  if (xxxtranz->isItemChecked())
    StatusBar1->setPanelText(1, anulate ? QStringLiteral("Oferte tranzactionate anulate")
                                        : QStringLiteral("Oferte tranzactionate"));
}

void Form2::Option6_Click() {
  // Never stays selected.
  Option6->setValue(false);
  setCaption(QString());
  tabel_intrare_date = Option7->value() ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
  Form1& f1 = ui::form<Form1>();
  f1.setCaption(tabel_intrare_date == QLatin1String("vanzari") ? QStringLiteral("Oferte") : QStringLiteral("Cereri"));
  f1.setState(vbMaximized);
  hide();
  for (MenuItem* m : {f1.xinchide, f1.xxxhelpy, f1.xUtilitati, f1.xacc, f1.xxxcampuri_pred, f1.x2raport})
    m->setVisible(true);
  f1.xintrari->setVisible(false);
  f1.Frame0->setVisible(true);
  f1.TDBGrid1->setVisible(false);
  // The day's records of the table, laid out under the entry panel.
  f1.baga_bmp_in_col_si_sort_tabel();
  f1.show_tabel();
  f1.show();
  Option1->setValue(false);
  Option2->setValue(false);
  Option3->setValue(false);
}

void Form2::Check3_Click() {
  TDBGrid1->setVisible(false);
  const double left = Check3->value() == 1 ? 0 : ui::width(Frame3) + 25;
  ui::setLeft(List1, left);
  ui::setLeft(Label4, left);
  Form_Resize();
  TDBGrid1->setVisible(true);
}

// ---- Status bar, row heights, sort direction ----

void Form2::StatusBar1_PanelClick(int panel) {
  if (panel != 3) return;
  const QString text = StatusBar1->panelText(3);
  for (int factor = 1; factor <= 4; ++factor) {
    if (text != QStringLiteral("×") + QString::number(factor)) continue;
    latime_linie(factor);
    StatusBar1->setPanelText(3, QStringLiteral("×") + QString::number(factor % 4 + 1));
    return;
  }
}

void Form2::latime_linie(int factor) {
  if (detaliu_deschis()) return;
  MenuItem* items[] = {xxxlatlinie, xxxlatlinie2, xxxlatlinie3, xxxlatlinie4};
  for (int i = 0; i < 4; ++i) items[i]->setItemChecked(i + 1 == factor);
  // From the standard height each time: the factors do not add up.
  for (auto* g : {TDBGrid1, TDBGrid2}) {
    g->setAllowRowSizing(true);
    g->setRowHeight(0);
    g->setRowHeight(static_cast<float>(g->rowHeight() * factor));
  }
}

void Form2::xxx3s1_Click() {
  if (detaliu_deschis()) return;
  var_sortare = QStringLiteral("ASC");
  xxx3s1->setItemChecked(true);
  xxx3s2->setItemChecked(false);
}

void Form2::xxx3s2_Click() {
  if (detaliu_deschis()) return;
  var_sortare = QStringLiteral("DESC");
  xxx3s2->setItemChecked(true);
  xxx3s1->setItemChecked(false);
}

// ---- Grid colours ----

void Form2::alege_culoare(platform::grid::DataGrid* grid, bool fundal, const QString& fisier) {
  if (detaliu_deschis()) return;
  cdl.setColor((fundal ? grid->backColor() : grid->foreColor()).toQColor());
  if (!cdl.showColor(this)) return;
  const platform::VbColor c = platform::VbColor::fromQColor(cdl.color());
  if (fundal)
    grid->setBackColor(c);
  else
    grid->setForeColor(c);
  // The grid keeps the colour for this run either way; the user learns that the next
  // start will not have it.
  if (!scrie_culori_tabel(fisier, *grid))
    platform::MsgBox(QStringLiteral("Culorile tabelului nu au putut fi salvate în fisierul setari\\") + fisier + "!",
                     platform::vbCritical, QStringLiteral("STOP"));
}

void Form2::xxxtabel_x_Click() { alege_culoare(TDBGrid1, true, QStringLiteral("color2.txt")); }
void Form2::xxxfont_x_Click() { alege_culoare(TDBGrid1, false, QStringLiteral("color2.txt")); }
void Form2::xxxtabel_x2_Click() { alege_culoare(TDBGrid2, true, QStringLiteral("color3.txt")); }
void Form2::xxxfont_x2_Click() { alege_culoare(TDBGrid2, false, QStringLiteral("color3.txt")); }

// ---- Keyboard commands and the windows opened from the menus ----

void Form2::xxxcautarexxx3_Click() {
  if (detaliu_deschis()) return;
  Command1_Click();
}

void Form2::xxxanularexxx3_Click() {
  if (detaliu_deschis()) return;
  Command2_Click();
}

void Form2::xxxsort_Click() {
  if (!conexiune_stabilita()) return;
  if (detaliu_deschis()) return;
  ui::form<Form8>().show();
}

void Form2::myhelpy_Click() {
  // The help page opens in the desktop's viewer; a failure stays silent.
  ui::openDocument(platform::programFolder() + QStringLiteral("/help/help.html"));
}
