// Form1: the menus (as tables of name, caption, shortcut and handler), the command
// toolbar and the status bar.
#include <QDate>
#include <QKeySequence>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/command_pictures.h"
#include "data/help_page.h"
#include "data/access_rights.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/grid_columns.h"
#include "data/record_loading.h"
#include "data/visible_columns.h"
#include "data/program_state.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "lists/list_editor_window.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "platform/ui/keyboard_after_command.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

struct Intrare {
  MenuItem** item;
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  void (Form1::*handler)();
};

}  // namespace

void Form1::creeaza_meniuri() {
  auto adauga = [this](MenuItem* menu, std::initializer_list<Intrare> intrari) {
    for (const Intrare& i : intrari) {
      *i.item = menu->addItem(QLatin1String(i.name), QString::fromUtf8(i.caption), i.shortcut);
      if (i.handler) connect(*i.item, &MenuItem::Click, this, i.handler);
    }
  };
  auto separator = [](MenuItem* menu, const char* name, bool vizibil = true) {
    menu->addSeparator(QLatin1String(name))->setVisible(vizibil);
  };
  xinchide = addMenu("xinchide", QStringLiteral("&Iesire"));
  xintrari = addMenu("xintrari", QString::fromUtf8("&Intrãri date"));
  connect(xintrari, &MenuItem::Click, this, &Form1::xintrari_Click);
  gggggggg = addMenu("gggggggg", QStringLiteral("&Accesare"));
  adauga(gggggggg, {{&x2raport, "x2raport", "Raport cãutãri si corelatii", {}, &Form1::x2raport_Click},
                    {&xxxvzxxx, "xxxvzxxx", "Oferte", {}, &Form1::xxxvzxxx_Click},
                    {&xxxcumparari, "xxxcumparari", "Cereri", {}, &Form1::xxxcumparari_Click},
                    {&xxxcursv, "xxxcursv", "Curs valutar", {}, &Form1::xxxcursv_Click},
                    {&xxxperiox, "xxxperiox", "Raport periodic", {}, &Form1::xxxperiox_Click},
                    {&xxxrep2new, "xxxrep2new", "Raport vânzãri detaliat pe agenti", {}, &Form1::xxxrep2new_Click},
                    {&xxopspec, "xxopspec", "Operatii speciale", {}, &Form1::xxopspec_Click},
                    {&xxxxccc, "xxxxccc", "Numere telefon", {}, nullptr}});
  xxopspec->setVisible(false);
  xxxxccc->setVisible(false);
  xxxxccc->setEnabled(false);

  // "&Utilitãti" is also the grid's pop-up menu; opening it sets its row items.
  xUtilitati = addMenu("xUtilitati", QString::fromUtf8("&Utilitãti"));
  connect(xUtilitati, &MenuItem::Click, this, &Form1::xUtilitati_Click);
  separator(xUtilitati, "xnimic", false);
  adauga(xUtilitati, {{&xprel, "xprel", "Preluare date din tabel", QKeySequence(Qt::Key_F3), &Form1::xprel_Click},
                      {&xanul, "xanul", "Anulare date", QKeySequence(Qt::Key_F4), &Form1::xanul_Click}});
  separator(xUtilitati, "xnimic4");
  adauga(xUtilitati, {{&xxrap, "xxrap", "Generare tranzactie", QKeySequence(Qt::CTRL | Qt::Key_T), &Form1::xxrap_Click}});
  separator(xUtilitati, "xxxcin");
  adauga(xUtilitati,
         {{&xxsterge, "xxsterge", "Sterge linie selectatã", QKeySequence(Qt::CTRL | Qt::Key_D), &Form1::xxsterge_Click}});
  separator(xUtilitati, "www2xxxz");
  adauga(xUtilitati, {{&xxxredimxx, "xxxredimxx", "Redimensionare tabel", QKeySequence(Qt::Key_F6),
                       &Form1::xxxredimxx_Click}});
  separator(xUtilitati, "xxxxnimicxx");
  adauga(xUtilitati, {{&xxset1, "xxset1", "Setare culoare", {}, nullptr}});
  adauga(xxset1, {{&xxxcultab, "xxxcultab", "Tabel", QKeySequence(Qt::SHIFT | Qt::Key_F1), &Form1::xxxcultab_Click},
                  {&xxxfontxxx, "xxxfontxxx", "Font", QKeySequence(Qt::SHIFT | Qt::Key_F2), &Form1::xxxfontxxx_Click}});
  separator(xUtilitati, "gggttt342");
  adauga(xUtilitati, {{&xxximprim, "xxximprim", "Setare imprimantã", QKeySequence(Qt::CTRL | Qt::Key_I),
                       &Form1::xxximprim_Click},
                      {&rrrrrrrrrr, "rrrrrrrrrr", "Printare", QKeySequence(Qt::CTRL | Qt::Key_P),
                       &Form1::rrrrrrrrrr_Click}});
  separator(xUtilitati, "xnimic5");
  adauga(xUtilitati,
         {{&xxx_vezi1ybg, "xxx_vezi1ybg", "Coloane vizibile pentru terenuri", {}, &Form1::xxx_vezi1ybg_Click},
          {&xxx_vezi2ybg, "xxx_vezi2ybg", "Coloane vizibile pentru spatii", {}, &Form1::xxx_vezi2ybg_Click},
          {&xxx_vezi3ybg, "xxx_vezi3ybg", "Coloane vizibile pentru apt/garsoniere/case/vile", {},
           &Form1::xxx_vezi3ybg_Click},
          {&xxx_vezi4ybg, "xxx_vezi4ybg", "Coloane vizibile standard", {}, &Form1::xxx_vezi4ybg_Click}});
  separator(xUtilitati, "bbvvss");
  adauga(xUtilitati, {{&zzderrrrrrr, "zzderrrrrrr", "Alegere coloane vizibile", {}, &Form1::zzderrrrrrr_Click}});
  separator(xUtilitati, "xxxxxxlopppp");
  linielat0xxx = xUtilitati->addItem("linielat0xxx", QString::fromUtf8("Lãtime linie"));
  linielatxxx[0] = nullptr;
  for (int k = 1; k <= 4; ++k) {
    linielatxxx[k] = linielat0xxx->addItem(QStringLiteral("linielat%1xxx").arg(k), QString::fromUtf8("× %1").arg(k));
    connect(linielatxxx[k], &MenuItem::Click, this, [this, k] { linielat_Click(k); });
  }
  linielatxxx[2]->setItemChecked(true);

  xxxop_spw2k = addMenu("xxxop_spw2k", QStringLiteral("&Vizualizare"));
  adauga(xxxop_spw2k, {{&xdet, "xdet", "Vizualizare detaliatã", QKeySequence(Qt::Key_F2), &Form1::xdet_Click}});
  xxxop_spw2k->addSeparator();
  adauga(xxxop_spw2k,
         {{&xxxsortx, "xxxsortx", "Sortare", QKeySequence(Qt::CTRL | Qt::Key_R), &Form1::xxxsortx_Click},
          {&xxx2x1, "xxx2x1", "Sortare descrescãtoare", {}, &Form1::xxx2x1_Click},
          {&xxx2x2, "xxx2x2", "Sortare crescãtoare", {}, &Form1::xxx2x2_Click}});
  xxxop_spw2k->addSeparator();
  adauga(xxxop_spw2k,
         {{&xlistacmp, "xlistacmp", "Lista de câmpuri", QKeySequence(Qt::Key_F7), &Form1::xlistacmp_Click},
          {&fffff455, "fffff455", "Dimensiune standard coloanã", {}, &Form1::fffff455_Click}});
  xxx2x2->setItemChecked(true);

  xacc = addMenu("xacc", QString::fromUtf8("&Operare în baza de date"));
  adauga(xacc, {{&xxxada, "xxxada", "Adaugare", QKeySequence(Qt::Key_F9), &Form1::xxxada_Click},
                {&xxxmod, "xxxmod", "Modificare", QKeySequence(Qt::Key_F12), &Form1::xxxmod_Click},
                {&xxxanu, "xxxanu", "Anulare", {}, &Form1::Command2_Click},
                {&xxx2cautare, "xxx2cautare", "Cautare", QKeySequence(Qt::Key_F5), &Form1::xxx2cautare_Click}});
  xxxmod->setEnabled(false);
  xxxanu->setVisible(false);
  xxxcampuri_pred = addMenu("xxxcampuri_pred", QString::fromUtf8("&Câmpuri predefinite"));
  // One item per lookup list: the number the editor refreshes the panel's list by, the table.
  const struct {
    const char* name;
    const char* caption;
    int16_t index;
    const char* lista;
  } liste[] = {{"xxxoptk2", "1. Optiune", 9, "optiune"},
               {"xxximbk2", "2. Imobil", 5, "imobil"},
               {"xxxjudk2", "3. Judet", 0, "judet"},
               {"xxxlock2", "4. Localitatea", 1, "localitatea"},
               {"xxxzonk2", "5. Zona", 3, "zona"},
               {"xxxstrk2", "6. Strada", 4, "strada"},
               {"xxxconk2", "7. Confort", 6, "confort"},
               {"xxxstruk2", "8. Structura", 7, "structura"},
               {"xxxtipspa", "9. Tip spatiu", 10, "tip_spatiu"},
               {"xxxterentippx", "10. Tip teren", 2, "tip_teren"},
               {"xxxmyutilk", "11. Utilitãti", 11, "utilitati"},
               {"xxxagek2", "12. Agent", 8, "agent"},
               {"xxxmyinformait", "12. Informatia", 12, "informatia"},
               {"xxxmyagentyy", "13. Agentia", 50, "telefon"},
               {"xxxmyaggenty", "14. Agent", 8, "agent"}};
  for (const auto& l : liste) {
    MenuItem* item = xxxcampuri_pred->addItem(QLatin1String(l.name), QString::fromUtf8(l.caption));
    const int16_t index = l.index;
    const QString lista = QLatin1String(l.lista);
    connect(item, &MenuItem::Click, this, [index, lista] {
      index_lista_editata = index;
      accesare_lista(lista);
    });
    if (QLatin1String(l.name) == QLatin1String("xxxagek2")) xxxagek2 = item;
  }
  xxxagek2->setVisible(false);
  connect(xinchide, &MenuItem::Click, this, &Form1::xinchide_Click);
  xinchide2 = addMenu("xinchide2", QString::fromUtf8("Iesire fãrã copie de sigurantã"));
  xxx3cu_salv = addMenu("xxx3cu_salv", QString::fromUtf8("Iesire cu copie de sigurantã"));
  xinchide2->setVisible(false);
  xxx3cu_salv->setVisible(false);
  xxxhelpy = addMenu("xxxhelpy", QStringLiteral("A&jutor"));
  connect(xxxhelpy, &MenuItem::Click, this, &Form1::xxxhelpy_Click);
}

void Form1::creeaza_bare() {
  asxToolbar2 = ui::create<ToolBar>(this, "asxToolbar2");
  addToolBar(Qt::TopToolBarArea, asxToolbar2);
  // Buttons by number, as the commands reach them; 9 separates the record commands from
  // the windows and the table switch.
  // Picture buttons with a tool tip; the caption names the button where no picture loads.
  const struct {
    const char* caption;
    const char* tooltip;
    bool vizibil;
    const char* poza;
  } butoane[] = {{"Adãugare", "Adãugare [F9]", true, kPozaAdaugare},
                 {"Modificare", "Modificare [F12]", false, kPozaModificare},
                 {"Stergere", "Stergere [Ctrl + D]", false, kPozaStergere},
                 {"Cãutare", "Cãutare [F5]", false, kPozaCautare},
                 {"Anulare", "Anulare [F4]", true, kPozaGolire},
                 {"Printare", "Printare [Ctrl + P]", false, kPozaPrintare},
                 {"Telefon", "Telefon [Ctrl + N]", false, kPozaTelefon},
                 {"Operatii speciale", "Operatii speciale [F1]", false, kPozaOperatiiSpeciale},
                 {"", "", true, nullptr},
                 {"Raport", "Raport cãutãri si corelatii", true, kPozaRaportCautari},
                 {"Curs valutar", "Curs valutar", true, kPozaCursValutar},
                 {"Cereri", "Cereri", false, kPozaCereri},
                 {"Oferte", "Oferte", true, kPozaOferte}};
  for (const auto& b : butoane) {
    const QIcon poza = b.poza ? QIcon::fromTheme(QLatin1String(b.poza)) : QIcon();
    QAction* a = asxToolbar2->button(
        asxToolbar2->addButton(QString::fromUtf8(b.caption), QString::fromUtf8(b.tooltip), poza));
    a->setVisible(b.vizibil);
  }
  asxToolbar2->button(9)->setSeparator(true);
  asxToolbar2->button(4)->setEnabled(false);
  asxToolbar2->setStyleSheet(
      QStringLiteral("QToolBar { background: %1; border: none; } QToolButton:hover { color: %2; }"
                     " QToolButton:pressed { font-weight: bold; }")
          .arg(platform::VbColor(0xBE9B49).toQColor().name(), platform::VbColor(0xFF00FF).toQColor().name()));
  connect(asxToolbar2, &ToolBar::ButtonClick, this, &Form1::asxToolbar2_ButtonClick);
  StatusBar1 = ui::create<StatusBar>(this, "StatusBar1");
  setStatusBar(StatusBar1);
  StatusBar1->addPanel(6000);
  StatusBar1->addPanel(4000);
}

// ---- The table the window shows ----

void Form1::butoane_tabel() {
  // The bar offers the table the window does not show (its buttons are shown and hidden,
  // never greyed).
  const bool oferte = tabel_intrare_date == QLatin1String("vanzari");
  asxToolbar2->button(12)->setVisible(oferte);
  asxToolbar2->button(13)->setVisible(!oferte);
  xxxcumparari->setVisible(oferte);
  xxxvzxxx->setVisible(!oferte);
}

void Form1::schimba_tabel(bool cereri) {
  const ui::KeyboardAfterCommand tastatura;
  if (!conexiune_stabilita()) return;
  if (ui::isLoaded<Form14>()) ui::unload<Form14>();
  if (!DTPicker1->value()) {
    DTPicker1->setValue(QDate::currentDate());
    ui::leaveKeyboardAt(DTPicker1);
  }
  TDBGrid1->setVisible(false);
  // The main window's table, report and rates commands wait for the switch.
  MDIForm1* m = MDIForm1::loaded();
  if (m != nullptr) {
    m->xxout->setVisible(true);
    for (MenuItem* i : {m->xxvz, m->xxxcump, m->xxxrap, m->xxxcurs}) i->setVisible(false);
  }
  setCaption(cereri ? QStringLiteral("Cereri") : QStringLiteral("Oferte"));
  ui::leaveKeyboardAt(Combo1[2]);
  tabel_intrare_date = cereri ? QStringLiteral("cumparari") : QStringLiteral("vanzari");
  butoane_tabel();
  if (cereri) Option2_Click();
  intrari_datex();
  show_tabel();
  if (m != nullptr)
    for (MenuItem* i : {m->xxout, m->xxvz, m->xxxcump, m->xxxrap, m->xxxcurs}) i->setVisible(true);
  ui::leaveKeyboardAt(Combo1[2]);
}

void Form1::xxxcumparari_Click() { schimba_tabel(true); }  // "Cereri"

void Form1::xxxvzxxx_Click() { schimba_tabel(false); }  // "Oferte"

void Form1::xxxcursv_Click() {  // "Curs valutar"
  if (!conexiune_stabilita()) return;
  if (ui::isLoaded<Form14>()) ui::unload<Form14>();
  ui::form<Form4>().show();
}

void Form1::xxxhelpy_Click() {  // "Ajutor"
  deschide_ajutor(this);
}

// ---- Views ----

void Form1::xdet_Click() {  // "Vizualizare detaliatã"
  const std::optional<qlonglong> id = id_inregistrare(Data4->recordset());
  TDBGrid1->setVisible(false);
  if (Check2->value() == 1) {
    xdet->setCaption(QString::fromUtf8("Vizualizare detaliatã"));
    Check2->setValue(0);
    ui::leaveKeyboardAt(Combo1[2]);
  } else {
    xdet->setCaption(QString::fromUtf8("Vizualizare normalã"));
    Check2->setValue(1);
  }
  show_tabel();
  xacc->setEnabled(Frame0->isVisibleTo(this));
  Form_Resize();
  revino_la_inregistrare(Data4->recordset(), id);
}

void Form1::xintrari_Click() { intrari_datex(); }  // "Intrãri date"

// ---- Row items of "&Utilitãti" ----

void Form1::xUtilitati_Click() {  // "Utilitãti"
  if (!Data4->recordset().hasRows()) {
    articole_rand(false);
    return;
  }
  const bool tabel = TDBGrid1->isVisibleTo(this);
  xacc->setEnabled(Frame0->isVisibleTo(this));
  xprel->setEnabled(tabel);
  xxsterge->setEnabled(tabel || pot_sa_modific);
  xxrap->setEnabled(!rand_tranzactionat_sau_anulat());
}

void Form1::xprel_Click() {  // "Preluare date din tabel"
  const ui::KeyboardAfterCommand tastatura;
  // Nothing to take without a current row (an empty grid, a released binding).
  const std::optional<qlonglong> id = id_inregistrare(Data4->recordset());
  if (!id) return;
  if (xdet->caption() == QString::fromUtf8("Vizualizare detaliatã")) {
    Check2->setValue(0);
    ui::leaveKeyboardAt(Combo1[2]);
  }
  xdet->setCaption(QString::fromUtf8("Vizualizare detaliatã"));
  Command2_Click();
  revino_la_inregistrare(Data4->recordset(), id);
  preluare_date();
  Frame0->setVisible(true);
  show_tabel();
  xanul->setEnabled(true);
  xxxada->setEnabled(false);
  xxxmod->setEnabled(true);
  revino_la_inregistrare(Data4->recordset(), id);
  xacc->setVisible(true);
  xacc->setEnabled(true);
  xxxcampuri_pred->setVisible(true);
  StatusBar1->setPanelText(1, QString());
  Check2->setValue(0);
  ui::leaveKeyboardAt(DTPicker1);
}

void Form1::xanul_Click() { Command2_Click(); }  // "Anulare date"

void Form1::xxsterge_Click() {  // "Sterge linie selectatã"
  // Deleting is kept for the administrator; the operation itself checks the account too.
  if (!este_admin()) {
    platform::MsgBox(QStringLiteral("Contul de 'user' nu permite stergerea din baza de date!"), platform::vbCritical,
                     QStringLiteral("STOP"));
    return;
  }
  xanul->setEnabled(true);
  Command4_Click();
  articole_rand(Data4->recordset().hasRows());
}

void Form1::xxxada_Click() { Command1_Click(); }  // "Adaugare"

void Form1::xxxmod_Click() { Command3_Click(); }  // "Modificare"

// "Generare tranzactie": only a row that is neither transacted nor cancelled is handed over,
// whatever state the menu was left in (the shortcut reaches the item without opening it).
// xxrap_Click, "Generare tranzactie": transaction_hand_over.cpp.

// ---- "Raport" ----

void Form1::Command9_Click() {
  const bool oferte = tabel_intrare_date == QLatin1String("vanzari");
  Form2& f2 = ui::form<Form2>();
  // The flag of the current row, read before an empty grid closes the window.
  QString stare;
  if (id_inregistrare(Data4->recordset())) {
    const platform::db::Recordset& rs = Data4->recordset();
    stare = rs.value(rs.fieldCount() - 10).toString();
  }
  // Without a current row the not-transacted state is chosen.
  const bool netranzactionat = stare.isNull() || stare.toLower() == QLatin1String("nu");
  // The browser's view bar too, through its own selectors: the search reads them, the
  // status and the state commands the marks set below; all name the row's table and state.
  f2.alege_vederea(oferte, netranzactionat);
  if (!Data4->recordset().hasRows()) {
    f2.Frame3->setVisible(false);
    f2.repaint();
    Option3->setValue(true);
    if (MDIForm1* m = MDIForm1::loaded()) m->Option3->setValue(true);
  }
  if (oferte) {
    f2.Option1->setValue(true);
  } else {
    f2.Option2->setValue(true);
  }
  f2.xxxvz->setItemChecked(oferte);
  f2.xxxcump->setItemChecked(!oferte);
  if (netranzactionat)
    f2.Option4->setValue(true);
  else
    f2.Option3->setValue(true);
  f2.xxxnetra->setItemChecked(netranzactionat);
  f2.xxxtranz->setItemChecked(!netranzactionat);
  f2.setState(vbMaximized);
  hide();
  ui::setLeft(f2.List1, 0);
  ui::setLeft(f2.Label4, ui::left(f2.List1));
  gen_rap = true;
  // The user is left in the browser, shown as the hand-over timers show it: its view
  // strip, status bar and main panel, the criteria while the day had rows.
  f2.Picture200->setVisible(true);
  if (Data4->recordset().hasRows()) f2.Frame3->setVisible(true);
  f2.StatusBar1->setVisible(true);
  f2.afish_status1();
  f2.show();
  f2.Picture22->setVisible(true);
  ui::leaveKeyboardAt(f2.Check1[3]);
}

// ---- The command toolbar ----

void Form1::asxToolbar2_ButtonClick(int index) {
  // A list or state box expanded and coloured by the focus goes back to its place.
  for (int i = 0; i < 13; ++i) {
    if (i == 2) continue;
    platform::ui::setBackColor(List1[i], platform::VbColor(0x80000005));
    ui::setHeight(List1[i], 288);
  }
  for (auto& [i, bifa] : Campuri->Check1) platform::ui::setBackColor(bifa, platform::VbColor(0x80000005));
  if (!conexiune_stabilita()) return;
  switch (index) {
    case 1: Command1_Click(); break;
    case 2: Command3_Click(); break;
    case 3: Command4_Click(); break;
    case 4: cauta_in_db(); break;  // never shown
    case 5: Command2_Click(); break;
    case 7: telefon_acc(); break;  // never shown
    case 8: lista_valori_camp(); break;  // never shown
    case 10: x2raport_Click(); break;
    case 11: xxxcursv_Click(); break;
    case 12: xxxcumparari_Click(); break;
    case 13: xxxvzxxx_Click(); break;
    default: break;
  }
}

// ---- Grid events and the row pop-up ----

void Form1::creeaza_temporizatoare() {
  const struct {
    Timer** timer;
    const char* name;
    int interval;
    void (Form1::*tick)();
  } timere[] = {{&Timer4, "Timer4", 100, &Form1::Timer4_Timer},
                {&Timer5, "Timer5", 25, &Form1::Timer5_Timer}};
  for (const auto& t : timere) {
    *t.timer = ui::create<Timer>(this, QLatin1String(t.name));
    (*t.timer)->setInterval(t.interval);
    (*t.timer)->setEnabled(false);
    connect(*t.timer, &Timer::Tick, this, t.tick);
  }
}

// A row clicked: "Generare tranzactie" (Ctrl+T) follows it, as it follows the rows the keys
// reach, so a day that opened on a transacted row does not keep it off for an open row.
void Form1::TDBGrid1_Click() {
  if (Data4->recordset().hasRows() && TDBGrid1->selBookmarks().size() <= 1) xxrap->setEnabled(!rand_tranzactionat_sau_anulat());
  Timer4->setEnabled(true);
}

void Form1::Timer4_Timer() {
  const std::optional<qlonglong> id = id_inregistrare(Data4->recordset());
  // A click within the row handled last does nothing; neither does an empty grid.
  if (!id || *id == x1_boom) {
    Timer4->setEnabled(false);
    return;
  }
  if (!conexiune_stabilita()) {
    Timer4->setEnabled(false);
    return;
  }
  if (pot_sa_modific) xprel_Click();
  x1_boom = id_inregistrare(Data4->recordset()).value_or(0);
  ui::leaveKeyboardAt(DTPicker1);
  Timer4->setEnabled(false);
}

// The availability of "Sterge linie selectatã" and "Generare tranzactie" for the current row.
static void articole_rand_curent(Form1& f) {
  if (f.Data4->recordset().hasRows()) {
    f.xxsterge->setEnabled(true);
    f.xxrap->setEnabled(!f.rand_tranzactionat_sau_anulat());
  } else {
    f.xxrap->setEnabled(false);
    f.xxsterge->setEnabled(false);
  }
}

void Form1::TDBGrid1_KeyUp(int& keyCode, int) {
  if (!conexiune_stabilita()) return;
  if ((keyCode == 38 || keyCode == 40) && pot_sa_modific) xprel_Click();
  if (keyCode == 13) xprel_Click();
  articole_rand_curent(*this);
}

void Form1::TDBGrid1_MouseDown(int button, int, double, double) {
  if (TDBGrid1->selBookmarks().size() > 1) {
    articole_rand(false);
  } else {
    xprel->setEnabled(true);
    if (button == 2) {
      if (!Data4->recordset().hasRows()) {
        articole_rand(false);
        return;
      }
      articole_rand_curent(*this);
    }
  }
  if (button == 2) ui::popupMenu(xUtilitati);
}

// ---- Timers ----

void Form1::Timer5_Timer() {
  TDBGrid1->setVisible(false);
  // The columns again from the flags of lista: a flag read as "False" hides its column.
  Data2->setDatabaseName(cale_baza_date);
  Data2->setConnect(kConectareDao);
  Data2->setRecordSource(QStringLiteral("select * from lista"));
  if (Data2->refresh()) {
    platform::db::Recordset& lista = Data2->recordset();
    const bool areRand = lista.recordCount() > 0;
    if (areRand) lista.moveFirst();
    for (int i = 0; i < lista.fieldCount() && i < TDBGrid1->columnCount(); ++i) {
      platform::grid::Column* c = TDBGrid1->column(i);
      if (!areRand || !valoare_adevarata(lista.value(i))) {
        c->setVisible(false);
        continue;
      }
      if (i < static_cast<int>(latimi_coloane_1.size()) && latimi_coloane_1[i].isValid())
        c->setWidth(latimi_coloane_1[i].toString());
      c->setVisible(true);
    }
  }
  TDBGrid1->setAllowRowSizing(true);
  TDBGrid1->printInfo().variableRowHeight = true;
  formate_numerice();
  formatare_coloane_tabel(*TDBGrid1, *Data4);
  show_tabel();
  Timer5->setEnabled(false);
  // The row this workstation added, not the table's highest ID (another workstation's).
  platform::db::Recordset& rs = Data4->recordset();
  if (id_adaugat == 0 || !Data4->recordset().hasRows()) return;
  const int inainte = rs.absolutePosition();
  if (!rs.findFirst({QStringLiteral("ID"), id_adaugat, platform::db::Criterion::Equal})) rs.setAbsolutePosition(inainte);
}

// ---- Lookup lists ----

QVariant Form1::telefon_acc() {
  // The same connection test as every list opener.
  if (!conexiune_stabilita()) return {};
  lista_curenta = QStringLiteral("telefon");
  sql_test_vanzari = QStringLiteral("select agentia from vanzari where instr(agentia, '<");
  sql_test_cumparari = QStringLiteral("select agentia from cumparari where instr(agentia, '<");
  Form3& editor = ui::form<Form3>();
  editor.setCaption(QString::fromUtf8("Accesare listã 'AGENTIA'"));
  editor.Data1->setDatabaseName(cale_baza_date);
  editor.Data2->setDatabaseName(cale_baza_date);
  editor.Data1->setRecordSource(QStringLiteral("select * from telefon order by [telefon]"));
  if (!editor.citeste_lista()) return {};
  platform::db::Recordset& rs = editor.Data1->recordset();
  rs.moveLast();
  if (rs.recordCount() != 0) rs.moveFirst();
  setEnabled(false);
  editor.show();
  return {};
}

// ---- "&Iesire" ----

void Form1::xinchide_Click() {  // "Iesire"
  hide();
  StatusBar1->setVisible(false);
  if (ui::isLoaded<Form4>()) ui::unload<Form4>();
  if (ui::isLoaded<Form99>()) ui::unload<Form99>();
  if (ui::isLoaded<Form13>()) ui::unload<Form13>();
  // Both windows' bindings are released: their grids show no rows until the next refresh.
  for (platform::db::DataControl* d : {Data1, Data2, Data3, Data4, Data5bis}) d->close();
  if (ui::isLoaded<Form2>()) {
    Form2& f2 = ui::form<Form2>();
    for (platform::db::DataControl* d : {f2.Data1, f2.Data2, f2.Data3}) d->close();
  }
  xintrari->setVisible(true);
  xUtilitati->setVisible(false);
  xxxop_spw2k->setVisible(false);
  xinchide->setVisible(true);
  xxxhelpy->setVisible(true);
  xxxxccc->setVisible(false);
  xacc->setVisible(false);
  xxxcampuri_pred->setVisible(false);
  Option3->setValue(true);
  setState(vbMaximized);
  if (MDIForm1* m = MDIForm1::loaded()) ui::leaveKeyboardAt(m);
}
