// The browser's menus, its search and view bars, the row heights, the sort direction, the
// grid colours and the keyboard commands. The view selectors are in view_selectors.cpp,
// the grids' pop-up items in grid_popups.cpp.
#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>
#include <QKeySequence>
#include <QIcon>

#include "browser/browser_window.h"
#include "browser/popup_states.h"
#include "app/main_window.h"
#include "images/picture_files.h"
#include "platform/format.h"
#include "data/command_pictures.h"
#include "data/help_page.h"
#include "data/grid_colours.h"
#include "data/grid_columns.h"
#include "data/grid_fonts.h"
#include "data/location.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "data/visible_columns.h"
#include "data/visible_columns_window.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"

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
      {&xxcursvl, &copcur, "xxcursvl", "Curs valutar", QKeySequence(Qt::CTRL | Qt::Key_M), &Form2::xxcursvl_Click},
      {&xxxrap_o_per, &copcur, "xxxrap_o_per", "Raport periodic", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1),
       &Form2::xxxrap_o_per_Click},
      {&zzzzzzzzzz44f, &copcur, "zzzzzzzzzz44f", "Raport vânzãri detaliat pe agenti",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), &Form2::zzzzzzzzzz44f_Click},
      {&xxxxxxrap, &copcur, "xxxxxxrap", "Raport cãutãri si corelatii", QKeySequence(Qt::CTRL | Qt::Key_R),
       &Form2::xxxxxxrap_Click},
      {&xxxgoto, &copcur, "xxxgoto", "Intrãri date", QKeySequence(Qt::CTRL | Qt::Key_N), &Form2::xxxgoto_Click},
      {&c_x_op, nullptr, "c_x_op", "O&peratii", none, nullptr},
      {&xxxcautarexxx3, &c_x_op, "xxxcautarexxx3", "Cãutare", QKeySequence(Qt::Key_F5), &Form2::xxxcautarexxx3_Click},
      {&xxxanularexxx3, &c_x_op, "xxxanularexxx3", "Anulare", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
       &Form2::xxxanularexxx3_Click},
      {&xxxpotritranzqq, &c_x_op, "xxxpotritranzqq", "Corelatii", none, &Form2::xxxpotritranzqq_Click},
      {&xxutlxxx, nullptr, "xxutlxxx", "&Utilitãti", none, nullptr},
      {&xxxsort, &xxutlxxx, "xxxsort", "Sortare", QKeySequence(Qt::CTRL | Qt::Key_O), &Form2::xxxsort_Click},
      {&xxxxliista, &xxutlxxx, "xxxxliista", "Lista de câmpuri", QKeySequence(Qt::SHIFT | Qt::Key_F7),
       &Form2::xxxxliista_Click},
      {&xxxlatlinie, &xxutlxxx, "xxxlatlinie", "Lãtime linie × 1", none, &Form2::xxxlatlinie_Click},
      {&xxxlatlinie2, &xxutlxxx, "xxxlatlinie2", "Lãtime linie × 2", none, &Form2::xxxlatlinie2_Click},
      {&xxxlatlinie3, &xxutlxxx, "xxxlatlinie3", "Lãtime linie × 3", none, &Form2::xxxlatlinie3_Click},
      {&xxxlatlinie4, &xxutlxxx, "xxxlatlinie4", "Lãtime linie × 4", none, &Form2::xxxlatlinie4_Click},
      {&xxx3s1, &xxutlxxx, "xxx3s1", "Sortare crescãtoare", none, &Form2::xxx3s1_Click},
      {&xxx3s2, &xxutlxxx, "xxx3s2", "Sortare descrescãtoare", none, &Form2::xxx3s2_Click},
      {&xxximpre1, &xxutlxxx, "xxximpre1", "Setare imprimantã", QKeySequence(Qt::CTRL | Qt::Key_I),
       &Form2::xxximpre1_Click},
      {&xdimstand, &xxutlxxx, "xdimstand", "Dimensiune standard coloanã", QKeySequence(Qt::SHIFT | Qt::Key_F1),
       &Form2::xdimstand_Click},
      {&compactare_x, &xxutlxxx, "compactare_x", "Compactare coloanã sortatã", QKeySequence(Qt::CTRL | Qt::Key_W),
       &Form2::compactare_x_Click},
      {&compactare_x_all, &xxutlxxx, "compactare_x_all", "Compactare tabel", QKeySequence(Qt::CTRL | Qt::Key_Y),
       nullptr},
      // Grid 1's pop-up, top to bottom.
      {&xxutilv, nullptr, "xxutilv", "Ta&bel vânzãri", none, nullptr},
      {&xxxsetculx, &xxutilv, "xxxsetculx", "Setare culoare", none, nullptr},
      {&xxxtabel_x, &xxxsetculx, "xxxtabel_x", "Tabel", QKeySequence(Qt::SHIFT | Qt::Key_F11), &Form2::xxxtabel_x_Click},
      {&xxxfont_x, &xxxsetculx, "xxxfont_x", "Font", QKeySequence(Qt::SHIFT | Qt::Key_F12), &Form2::xxxfont_x_Click},
      {nullptr, &xxutilv, "xxxsepcul", "-", none, nullptr},
      {&xxx2prinyrt, &xxutilv, "xxx2prinyrt", "Printare", QKeySequence(Qt::CTRL | Qt::Key_P),
       &Form2::xxx2prinyrt_Click},
      {nullptr, &xxutilv, "xxxsepprint", "-", none, nullptr},
      {&xxredim, &xxutilv, "xxredim", "Redimensionare tabel", QKeySequence(Qt::Key_F6), &Form2::xxredim_Click},
      {nullptr, &xxutilv, "xxxxdd", "-", none, nullptr},
      {&xpre2, &xxutilv, "xpre2", "Preluare date pentru modificare", QKeySequence(Qt::Key_F3), &Form2::xpre2_Click},
      {&xxxout3, &xxutilv, "xxxout3", "-", none, nullptr},
      {&xxoptranz, &xxutilv, "xxoptranz", "Operare tranzactie", QKeySequence(Qt::CTRL | Qt::Key_T),
       &Form2::xxoptranz_Click},
      {&xdeletelinie, &xxutilv, "xdeletelinie", "Stergere linie selectatã", QKeySequence(Qt::CTRL | Qt::Key_D),
       &Form2::xdeletelinie_Click},
      {&xanulare_linie, &xxutilv, "xanulare_linie", "Anulare ofertã", QKeySequence(Qt::CTRL | Qt::Key_L),
       &Form2::xanulare_linie_Click},
      {&xxxnimic444, &xxutilv, "xxxnimic444", "-", none, nullptr},
      {&xcor, &xxutilv, "xcor", "Corelatii", QKeySequence(Qt::Key_F11), &Form2::xcor_Click},
      {&xdet, &xxutilv, "xdet", "Detaliere", QKeySequence(Qt::Key_F2), &Form2::xdet_Click},
      {&xprintcompl, &xxutilv, "xprintcompl", "Printare - oferta cumpãrãri", none, nullptr},
      {nullptr, &xxutilv, "xxxsepdet", "-", none, nullptr},
      {&nrcmpteren, &xxutilv, "nrcmpteren", "Coloane vizibile pentru terenuri", none, &Form2::nrcmpteren_Click},
      {&xxxvizspat, &xxutilv, "xxxvizspat", "Coloane vizibile pentru spatii", none, &Form2::xxxvizspat_Click},
      {&xxxvizcase, &xxutilv, "xxxvizcase", "Coloane vizibile pentru apt/garsoniere/case/vile", none,
       &Form2::xxxvizcase_Click},
      {&xxxxvizstand, &xxutilv, "xxxxvizstand", "Coloane vizibile standard", none, &Form2::xxxxvizstand_Click},
      {nullptr, &xxutilv, "xxxsepviz", "-", none, nullptr},
      {&ddfsfdsfs, &xxutilv, "ddfsfdsfs", "Alegere coloane vizibile", none, &Form2::ddfsfdsfs_Click},
      {&imglinieviz, &xxutilv, "imglinieviz", "-", none, nullptr},
      {&xxxnrimgz, &xxutilv, "xxxnrimgz", "Imagini", none, &Form2::xxxnrimgz_Click},
      // Grid 2's pop-up, top to bottom.
      {&xxutilc, nullptr, "xxutilc", "Ta&bel cumpãrãri", none, nullptr},
      {&xxxsetculx2, &xxutilc, "xxxsetculx2", "Setare culoare", none, nullptr},
      {&xxxtabel_x2, &xxxsetculx2, "xxxtabel_x2", "Tabel", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11),
       &Form2::xxxtabel_x2_Click},
      {&xxxfont_x2, &xxxsetculx2, "xxxfont_x2", "Font", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12),
       &Form2::xxxfont_x2_Click},
      {nullptr, &xxutilc, "xxxsepcul2", "-", none, nullptr},
      {&x2kkprint, &xxutilc, "x2kkprint", "Printare", none, &Form2::x2kkprint_Click},
      {nullptr, &xxutilc, "xxxsepprint2", "-", none, nullptr},
      {&xredim2, &xxutilc, "xredim2", "Redimensionare tabel", QKeySequence(Qt::SHIFT | Qt::Key_F4),
       &Form2::xredim2_Click},
      {&w1w1, &xxutilc, "w1w1", "-", none, nullptr},
      {&x2_anulare, &xxutilc, "x2_anulare", "Anulare", none, &Form2::x2_anulare_Click},
      {&xxx2_tranz__x, &xxutilc, "xxx2_tranz__x", "Tranzactionare", none, &Form2::xxx2_tranz__x_Click},
      {&xxx2_ster_x, &xxutilc, "xxx2_ster_x", "Stergere", none, &Form2::xxx2_ster_x_Click},
      {&myhelpy, nullptr, "myhelpy", "A&jutor", none, &Form2::myhelpy_Click},
      {&xxxclose2, nullptr, "xxxclose2", "Iesire fãrã copie de sigurantã", none, nullptr},
      {&is_cu_salv, nullptr, "is_cu_salv", "Iesire cu copie de sigurantã", none, nullptr},
  };
  for (const Element& e : meniuri) {
    const QString name = QLatin1String(e.name);
    const QString caption = QString::fromUtf8(e.caption);
    MenuItem* m = nullptr;
    if (e.parent == nullptr)
      m = addMenu(name, caption);
    else if (caption == QLatin1String("-"))
      m = (*e.parent)->addSeparator(name);
    else
      m = (*e.parent)->addItem(name, caption, e.key);
    if (e.item != nullptr) *e.item = m;
    if (e.handler != nullptr) connect(m, &MenuItem::Click, this, e.handler);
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
  // Kept by the window, never shown: the print of the record sheet, the whole-table compaction.
  for (MenuItem* m : {xprintcompl, compactare_x_all}) m->setVisible(false);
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
    ui::move(g, left, top, width, 300);
    return g;
  };
  Picture1 = ui::create<PictureBox>(Picture22, "Picture1");
  ui::move(Picture1, 0, 0, 16000, 320);
  // Both bars in the classic 8-point size: the search bar must fit a 1024-pixel screen.
  QFont mic = Picture1->font();
  mic.setPointSizeF(8);
  Picture1->setFont(mic);
  Command1 = pune(ui::create<CommandButton>(Picture1, "Command1"), "Cãuta&re", 60, 15, 1100);
  Command2 = pune(ui::create<CommandButton>(Picture1, "Command2"), "An&ulare", 1220, 15, 1100);
  // Enter starts the search wherever the keyboard is, but in grid 1 and in the matching
  // fields, which take the default away while they have the focus.
  setDefaultButton(Command1);
  QWidget* tabel = grup(Picture1, "Frame1", 2450, 15, 2700);
  Option1 = pune(ui::create<OptionButton>(tabel, "Option1"), "&Vânzãri", 0, 0, 1200);
  Option2 = pune(ui::create<OptionButton>(tabel, "Option2"), "&Cumpãrãri", 1250, 0, 1400);
  Check2 = pune(ui::create<CheckBox>(Picture1, "Check2"), "Co&relatii", 5250, 15, 1300);
  QWidget* stare = grup(Picture1, "Frame2", 6600, 15, 3700);
  Option3 = pune(ui::create<OptionButton>(stare, "Option3"), "&Tranzactionate", 0, 0, 1700);
  Option4 = pune(ui::create<OptionButton>(stare, "Option4"), "Netran&zactionate", 1750, 0, 1900);
  Check3 = pune(ui::create<CheckBox>(Picture1, "Check3"), "&Detaliere", 0, 0, 1300);
  Check3->setVisible(false);
  Check4 = pune(ui::create<CheckBox>(Picture1, "Check4"), "Oferte anulate", 10400, 15, 1600);
  QWidget* iesiri = grup(Picture1, "Frame6", 12100, 15, 3300);
  Option6 = pune(ui::create<OptionButton>(iesiri, "Option6"), "Introducere &date", 0, 0, 1900);
  Option5 = pune(ui::create<OptionButton>(iesiri, "Option5"), "I&nchide", 2000, 0, 1200);

  Picture200 = ui::create<PictureBox>(Picture22, "Picture200");
  ui::move(Picture200, 0, 320, 16000, 320);
  Picture200->setFont(mic);
  QWidget* tip = grup(Picture200, "Picture201", 60, 15, 2600);
  Option7 = pune(ui::create<OptionButton>(tip, "Option7"), "O&ferte", 0, 0, 1200);
  Option8 = pune(ui::create<OptionButton>(tip, "Option8"), "Ce&reri", 1250, 0, 1200);
  QWidget* tranzactii = grup(Picture200, "Picture202", 2800, 15, 3900);
  Option9 = pune(ui::create<OptionButton>(tranzactii, "Option9"), "&Tranzactionate", 0, 0, 1800);
  Option10 = pune(ui::create<OptionButton>(tranzactii, "Option10"), "&Netranzactionate", 1850, 0, 2000);
  Check5 = pune(ui::create<CheckBox>(Picture200, "Check5"), "Operatii anu&late", 6800, 15, 2000);
  // The picture buttons without caption: exchange rates, offer entry, request entry.
  const struct {
    CommandButton** button;
    const char* name;
    const char* tip;
    const char* picture;
  } imagini[] = {{&Command4, "Command4", "Curs valutar", kPozaCursValutar},
                 {&Command5, "Command5", "Intrãri oferte", kPozaIntrariOferte},
                 {&Command6, "Command6", "Intrãri cereri", kPozaIntrariCereri}};
  double stanga = 9000;
  for (const auto& b : imagini) {
    *b.button = ui::create<CommandButton>(Picture200, b.name);
    (*b.button)->setIcon(QIcon::fromTheme(QLatin1String(b.picture)));
    (*b.button)->setToolTip(QString::fromUtf8(b.tip));
    ui::move(*b.button, stanga, 15, 450, 300);
    stanga += 480;
  }
  Command7 = pune(ui::create<CommandButton>(Picture1, "Command7"), "&Lista", 15500, 15, 900);
  Command8 = pune(ui::create<CommandButton>(Picture1, "Command8"), "&Printare", 16450, 15, 1000);
  asezare_bara_cautare();
  // The window opens on offers not transacted.
  Option7->setValue(true);
  Option10->setValue(true);

  Line1 = ui::create<QFrame>(Picture22, "Line1");
  static_cast<QFrame*>(Line1)->setFrameShape(QFrame::HLine);
  // Under the bars, above "Câmpuri de tranzactie" (at 670 once the panel is laid out).
  ui::move(Line1, 0, 645, 16000, 15);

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
  connect(Command4, &CommandButton::Click, this, &Form2::Command4_Click);
  connect(Command5, &CommandButton::Click, this, &Form2::Command5_Click);
  connect(Command6, &CommandButton::Click, this, &Form2::Command6_Click);
  connect(Command7, &CommandButton::Click, this, &Form2::Command7_Click);
  connect(Command8, &CommandButton::Click, this, &Form2::Command8_Click);
}

// The search bar's controls side by side, each as wide as its caption needs (a table
// option in bold, as it is once chosen), so that the whole bar fits a 1024-pixel screen.
void Form2::asezare_bara_cautare() {
  constexpr double kIntre = 45;  // twips between two controls
  auto latime = [](QWidget* w, bool siIngrosat) {
    // A button needs its caption and its frame, not the style's wider minimum.
    auto necesar = [w] {
      if (auto* b = qobject_cast<CommandButton*>(w))
        return b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 16;
      return w->sizeHint().width();
    };
    int px = necesar();
    if (siIngrosat) {
      QFont f = w->font();
      f.setBold(true);
      const QFont vechi = w->font();
      w->setFont(f);
      px = std::max(px, necesar());
      w->setFont(vechi);
    }
    return platform::pixelsToTwipsX(px);
  };
  // A group: its controls side by side inside it, the group as wide as they are.
  auto grup = [&](QWidget* g, std::initializer_list<QWidget*> membri, bool siIngrosat) {
    double x = 0;
    for (QWidget* m : membri) {
      ui::setLeft(m, x);
      ui::setWidth(m, latime(m, siIngrosat));
      x += ui::width(m) + kIntre;
    }
    ui::setWidth(g, x - kIntre);
  };
  grup(Option1->parentWidget(), {Option1, Option2}, true);
  grup(Option3->parentWidget(), {Option3, Option4}, false);
  grup(Option6->parentWidget(), {Option6, Option5}, false);
  double x = kIntre;
  for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Option1->parentWidget(), Check2,
                                                    Option3->parentWidget(), Check4, Option6->parentWidget(),
                                                    Command7, Command8}) {
    if (qobject_cast<QAbstractButton*>(w) != nullptr) ui::setWidth(w, latime(w, false));
    ui::setLeft(w, x);
    x += ui::width(w) + kIntre;
  }
  // Each bar as wide as what it holds: neither reaches beyond a small window.
  ui::setWidth(Picture1, x);
  double dreapta = 0;
  for (QWidget* w : Picture200->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    dreapta = std::max(dreapta, ui::left(w) + ui::width(w));
  ui::setWidth(Picture200, dreapta + kIntre);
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

void Form2::xxx3s1_Click() {  // "Sortare crescãtoare"
  if (detaliu_deschis()) return;
  var_sortare = QStringLiteral("ASC");
  xxx3s1->setItemChecked(true);
  xxx3s2->setItemChecked(false);
}

void Form2::xxx3s2_Click() {  // "Sortare descrescãtoare"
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

void Form2::xxxtabel_x_Click() { alege_culoare(TDBGrid1, true, QStringLiteral("color2.txt")); }  // "Tabel"
void Form2::xxxfont_x_Click() { alege_culoare(TDBGrid1, false, QStringLiteral("color2.txt")); }  // "Font"
void Form2::xxxtabel_x2_Click() { alege_culoare(TDBGrid2, true, QStringLiteral("color3.txt")); }  // "Tabel"
void Form2::xxxfont_x2_Click() { alege_culoare(TDBGrid2, false, QStringLiteral("color3.txt")); }  // "Font"

// ---- Keyboard commands and the windows opened from the menus ----

void Form2::xxxcautarexxx3_Click() {  // "Cãutare"
  if (detaliu_deschis()) return;
  Command1_Click();
}

void Form2::xxxanularexxx3_Click() {  // "Anulare"
  if (detaliu_deschis()) return;
  Command2_Click();
}

bool Form2::poate_deschide() { return conexiune_stabilita() && !detaliu_deschis(); }

void Form2::xxxsort_Click() {  // "Sortare"
  if (poate_deschide()) ui::form<Form8>().show();
}

void Form2::ddfsfdsfs_Click() {  // "Alegere coloane vizibile"
  if (poate_deschide()) ui::form<Form11>().show();
}

void Form2::xxxxliista_Click() {  // "Lista de câmpuri"
  if (poate_deschide()) Command7_Click();
}

namespace {
void inchide_vizualizator() {
  if (ui::isLoaded<Form14>()) ui::unload<Form14>();
}
}  // namespace

void Form2::xxcursvl_Click() {  // "Curs valutar"
  if (!poate_deschide()) return;
  inchide_vizualizator();
  ui::form<Form4>().show();
}

void Form2::xxxrap_o_per_Click() {  // "Raport periodic"
  if (!poate_deschide()) return;
  inchide_vizualizator();
  ui::form<Form13>().show();
}

void Form2::zzzzzzzzzz44f_Click() {  // "Raport vânzãri detaliat pe agenti"
  if (poate_deschide()) ui::form<Form99>().show();
}

// ---- The toolbar and its buttons ----

void Form2::asxToolbar2_ButtonClick(int button) {
  // The criteria lists fold back to one line first, whatever follows.
  const platform::VbColor fundal(0x80000005LL);  // the system's window background
  ui::setHeight(List2, 288);
  ui::setBackColor(List2, fundal);
  for (auto& [i, lista] : List3) {
    if (lista == nullptr) continue;
    ui::setHeight(lista, 288);
    ui::setBackColor(lista, fundal);
  }
  if (!conexiune_stabilita()) return;
  switch (button) {
    case 1: Command1_Click(); break;
    case 2: xxxpotritranzqq_Click(); break;
    case 3: Command2_Click(); break;
    case 4: Command4_Click(); break;
    case 6: Command6_Click(); break;
    case 7: Command5_Click(); break;
    default: break;  // button 5 never shows and does nothing
  }
}

void Form2::Command4_Click() { ui::form<Form4>().show(); }

void Form2::Command7_Click() { ui::form<Form5>().show(); }

void Form2::Command8_Click() {
  platform::grid::PrintInfo& p = TDBGrid1->printInfo();
  p.repeatColumnHeaders = true;
  p.printCaption = true;
  p.variableRowHeight = true;
  const QDateTime acum = QDateTime::currentDateTime();
  p.pageHeader = platform::Format(acum.time(), QStringLiteral("hh:mm:ss")) + QStringLiteral(" / ") +
                 platform::Format(acum.date(), QStringLiteral("dd-mm-yyyy")) + QStringLiteral("\\t ' \\tPagina \\p");
  traducere_meniu_printare(*TDBGrid1);
  TDBGrid1->printPreview();
}

void Form2::Command5_Click() { intrare_date(true); }

void Form2::Command6_Click() { intrare_date(false); }

// Offer or request entry from the browser's buttons: the view selector follows the
// table, then "Intrãri date" hands the window over to Form1.
void Form2::intrare_date(bool oferte) {
  // Tested before the browser hides, so that a missing database leaves the user where he was.
  if (!conexiune_stabilita()) return;
  hide();
  Form1& f1 = ui::form<Form1>();
  f1.setState(vbMaximized);
  f1.repaint();
  OptionButton* selector = oferte ? Option7 : Option8;
  if (!selector->value()) selector->setValue(true);
  tabel_intrare_date = oferte ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
  xxxgoto_Click();
}

// ---- "Raport cãutãri si corelatii": back to the criteria state ----

void Form2::xxxxxxrap_Click() {  // "Raport cãutãri si corelatii"
  if (!poate_deschide()) return;
  inchide_vizualizator();
  xxxpotritranzqq->setVisible(false);
  xxxcautarexxx3->setVisible(true);
  asxToolbar2->button(1)->setVisible(true);
  asxToolbar2->button(2)->setVisible(false);
  TDBGrid1->setVisible(false);
  StatusBar1->setPanelText(2, QString());
  // The next search runs its set-up step again (a Form1 not loaded yet starts with it).
  if (ui::isLoaded<Form1>()) ui::form<Form1>().gen_rap = false;
  revenire_la_criterii();
  const QString tip = xxxvz->isItemChecked() ? QStringLiteral("Oferte") : QStringLiteral("Cereri");
  StatusBar1->setPanelText(1, tip + (xxxnetra->isItemChecked() ? QStringLiteral(" netranzactionate")
                                                               : QStringLiteral(" tranzactionate")));
  Frame3->setVisible(true);
  Picture22->setVisible(true);
}

// ---- "Intrãri date": back to data entry ----

void Form2::xxxgoto_Click() {  // "Intrãri date"
  if (!poate_deschide()) return;
  inchide_vizualizator();
  coloane_vizibile(QStringLiteral("standard"));
  Form1& f1 = ui::form<Form1>();
  if (!f1.DTPicker1->value()) f1.DTPicker1->setValue(QDate::currentDate());
  f1.paritate();
  Timer5->setEnabled(true);
}

void Form2::Timer5_Timer() {
  Form1& f1 = ui::form<Form1>();
  f1.hide();
  Picture22->setVisible(false);
  Command2_Click();
  // Selecting "Introducere &date" hands the window over (its click runs).
  Option6->setValue(true);
  revenire_la_criterii();
  f1.Frame0->setVisible(false);
  f1.TDBGrid1->setVisible(false);
  // Form1 offers the switch to the other table ("Introducere &date" had it set).
  f1.xxxop_spw2k->setVisible(true);
  f1.gggggggg->setVisible(true);
  f1.setState(vbMaximized);
  ui::setTop(f1.TDBGrid1, ui::top(f1.Frame0) + ui::height(f1.Frame0));
  ui::setWidth(f1.TDBGrid1, ui::width(&f1) - 100);
  f1.show();
  f1.Frame0->setVisible(true);
  Timer5->setEnabled(false);
}

void Form2::myhelpy_Click() {  // "Ajutor"
  deschide_ajutor(this);
}
