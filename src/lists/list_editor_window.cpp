// Form3, the window: creation, activation, layout, the modes and what they enable, the
// rules of the value boxes, the grid's events and first-letter search, the reset and the
// exit. The OK command and Timer1 are in list_operations.cpp, the pick-lists of the other
// windows in pick_lists.cpp.
#include "lists/list_editor_window.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

#include "data/database_failure.h"
#include "data/field_input_rules.h"
#include "data/location.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "lists/list_rules.h"
#include "offers/offers_window.h"
#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;
using platform::VbColor;
using platform::db::DataControl;
using platform::grid::DataGrid;

namespace {

// The window keeps this size (twips) whatever the user does; wider only where its title
// needs more to show whole in the title bar ("Accesare listã 'LOCALITATEA'"), the grid then
// as much wider.
constexpr double kLatimeFereastra = 3804;
constexpr double kInaltimeFereastra = 5800;
constexpr double kLatimeGrila = 3512;
// The system colour of a window's background.
const VbColor kFundalFereastra(0x80000005LL);

}  // namespace

Form3::Form3() {
  setCaption(QStringLiteral("Operatii speciale"));
  setKeyPreview(true);
  setFixedBorder(true);  // the window keeps its size: minimise, no maximise

  Data1 = ui::create<DataControl>(this, QStringLiteral("Data1"));
  Data2 = ui::create<DataControl>(this, QStringLiteral("Data2"));
  Data4x = ui::create<DataControl>(this, QStringLiteral("Data4x"));

  DBGrid1 = ui::create<DataGrid>(client(), QStringLiteral("DBGrid1"));
  DBGrid1->setDataSource(Data1);
  DBGrid1->setHeadLines(1.5);
  DBGrid1->setMarqueeStyle(platform::grid::kMarqueeHighlightRow);
  ui::move(DBGrid1, 0, 0, kLatimeGrila, 2448);

  Label1 = ui::create<ui::Label>(client(), QStringLiteral("Label1"));
  ui::move(Label1, 25, 2568, 1260, 252);
  Text1 = ui::create<ui::TextBox>(client(), QStringLiteral("Text1"));
  ui::move(Text1, 1356, 2544, 2268, 300);
  Text1->setVisible(false);
  Label2 = ui::create<ui::Label>(client(), QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("AGENTIA"));
  ui::move(Label2, 25, 3000, 1260, 252);
  Text2 = ui::create<ui::TextBox>(client(), QStringLiteral("Text2"));
  ui::move(Text2, 1356, 2964, 2268, 300);

  Frame1 = ui::create<ui::Frame>(client(), QStringLiteral("Frame1"));
  Frame1->setCaption(QStringLiteral("Operatii speciale"));
  ui::move(Frame1, 0, 3384, 3672, 1572);
  Option1 = ui::create<ui::OptionButton>(Frame1, QStringLiteral("Option1"));
  Option1->setText(QStringLiteral("&Adãugare"));
  ui::move(Option1, 120, 264, 1500, 252);
  Option2 = ui::create<ui::OptionButton>(Frame1, QStringLiteral("Option2"));
  Option2->setText(QStringLiteral("&Modificare"));
  ui::move(Option2, 132, 720, 1500, 276);
  Option2->setEnabled(false);
  Option3 = ui::create<ui::OptionButton>(Frame1, QStringLiteral("Option3"));
  Option3->setText(QStringLiteral("&Stergere"));
  ui::move(Option3, 132, 1200, 1500, 252);
  Option3->setEnabled(false);
  Command1 = ui::create<ui::CommandButton>(Frame1, QStringLiteral("Command1"));
  Command1->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
  Command1->setIconSize(QSize(24, 24));
  Command1->setToolTip(QStringLiteral("OK"));
  ui::move(Command1, 3000, 170, 480, 480);
  Command1->setVisible(false);
  Command1->setEnabled(false);

  Command2 = ui::create<ui::CommandButton>(client(), QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("&Iesire"));
  ui::move(Command2, 0, 5040, 3660, 324);

  Timer1 = ui::create<ui::Timer>(this, QStringLiteral("Timer1"));
  Timer1->setInterval(10);

  connect(Option1, &ui::OptionButton::Click, this, &Form3::Option1_Click);
  connect(Option2, &ui::OptionButton::Click, this, &Form3::Option2_Click);
  connect(Option3, &ui::OptionButton::Click, this, &Form3::Option3_Click);
  connect(Command1, &ui::CommandButton::Click, this, &Form3::Command1_Click);
  connect(Command2, &ui::CommandButton::Click, this, &Form3::Command2_Click);
  connect(Text1, &ui::TextBox::Change, this, &Form3::Text1_Change);
  connect(Text1, &ui::TextBox::KeyDown, this, &Form3::Text1_KeyDown);
  connect(Text1, &ui::TextBox::KeyPress, this, &Form3::Text1_KeyPress);
  connect(Text1, &ui::TextBox::LostFocus, this, &Form3::Text1_LostFocus);
  connect(Text2, &ui::TextBox::Change, this, &Form3::Text2_Change);
  connect(Text2, &ui::TextBox::KeyDown, this, &Form3::Text2_KeyDown);
  connect(DBGrid1, &DataGrid::Click, this, [this] { Timer1->setEnabled(true); });
  connect(DBGrid1, &DataGrid::KeyDown, this, [this](int&, int) { Timer1->setEnabled(true); });
  connect(DBGrid1, &DataGrid::KeyPress, this, &Form3::DBGrid1_KeyPress);
  connect(DBGrid1, &DataGrid::KeyUp, this, [this](int& keyCode, int shift) { DBGrid1_KeyUp(keyCode, shift); });
  connect(DBGrid1, &DataGrid::ColResize, this, &Form3::DBGrid1_ColResize);
  connect(Timer1, &ui::Timer::Tick, this, &Form3::Timer1_Timer);
}

Form3::~Form3() = default;

bool Form3::lista_agentii() const { return este_lista_agentii(lista_curenta); }

// ---------------------------------------------------------------- window events

void Form3::Form_Load() {
  Data2->setDatabaseName(cale_baza_date);
  Data2->setConnect(kConectareDao);
  Data4x->setConnect(kConectareDao);
  nume_vechi_text.clear();
  nume_vechi_text2.clear();
  DBGrid1->setDefColWidth(ui::width(DBGrid1) - 576);
  Text2->clear();
  Label2->setVisible(lista_agentii());
  Text2->setVisible(lista_agentii());
  Label1->setCaption(lista_curenta.toUpper());
}

void Form3::Form_Activate() {
  setTopmost(true);
  anullare();
  Option1->setValue(true);
}

void Form3::Form_Resize() {
  if (inRedimensionare_ || state() != ui::vbNormal) return;
  inRedimensionare_ = true;
  const double latime = std::max(kLatimeFereastra, ui::titleBarWidth(this));
  if (ui::width(this) != latime) ui::setWidth(this, latime);
  if (ui::height(this) != kInaltimeFereastra) ui::setHeight(this, kInaltimeFereastra);
  inRedimensionare_ = false;
  ui::setWidth(DBGrid1, kLatimeGrila + latime - kLatimeFereastra);
  ui::setLeft(Frame1, 20);
  ui::setWidth(Frame1, ui::width(this) - 20);
  ui::setLeft(Command2, 20);
  ui::setWidth(Command2, ui::width(this) - 20);
  regula_coloane();
}

void Form3::Form_KeyDown(int& keyCode, int) {
  if (keyCode == 27) Command2_Click();
}

void Form3::Form_Unload(int&) {
  // However the editor closes, the windows its opener disabled work again.
  if (ui::isLoaded<Form1>()) ui::form<Form1>().setEnabled(true);
  if (ui::isLoaded<Form7>()) ui::form<Form7>().setEnabled(true);
}

void Form3::regula_coloane() {
  const double w = ui::width(DBGrid1);
  if (Data1->recordset().fieldCount() > 2) {
    if (auto* c = DBGrid1->column(0)) c->setWidth(0.35 * w);
    if (auto* c = DBGrid1->column(2)) c->setWidth(0.45 * w);
  } else if (auto* c = DBGrid1->column(0)) {
    c->setWidth(0.85 * w);
  }
  if (auto* c = DBGrid1->column(1)) c->setVisible(false);
}

bool Form3::citeste_lista() {
  if (Data1->refresh()) return true;
  // Never an empty list, nor the labels of another list, for one that cannot be read.
  raporteaza_citire_esuata(Data1->lastError());
  unload();
  return false;
}

// ---------------------------------------------------------------- reset and modes

void Form3::anullare() {
  if (auto* c = DBGrid1->column(1)) {
    c->setWidth(0);
    c->setVisible(false);
  }
  for (ui::OptionButton* o : {Option1, Option2, Option3}) o->setValue(false);
  Text1->setVisible(false);
  Text1->clear();
  Command1->setVisible(false);
  const bool areRanduri = Data1->recordset().recordCount() > 0;
  Option2->setEnabled(areRanduri);
  Option3->setEnabled(areRanduri);
  Text1->setLocked(true);
  Text2->setLocked(true);
  nume_vechi_text.clear();
  nume_vechi_text2.clear();
  idPreluat_.reset();
}

void Form3::Option1_Click() {
  Text1->setLocked(false);
  Text2->setLocked(false);
  ui::setTop(Command1, 175);
  Text1->clear();
  Text1->setVisible(true);
  Command1->setVisible(true);
  ui::leaveKeyboardAt(Text1);
  Text1->clear();
}

void Form3::Option2_Click() {
  Text1->setLocked(false);
  Text2->setLocked(false);
  Timer1->setEnabled(true);
  Text1->setVisible(true);
  ui::setTop(Command1, ui::top(Option2) - 50);
  Command1->setVisible(true);
  Command1->setEnabled(true);
  ui::leaveKeyboardAt(Text1);
}

void Form3::Option3_Click() {
  Timer1->setEnabled(true);
  Text1->setVisible(true);
  Text1->setLocked(true);
  Text2->setLocked(true);
  ui::setTop(Command1, ui::top(Option3) - 150);
  Command1->setVisible(true);
  Command1->setEnabled(true);
  ui::leaveKeyboardAt(Text1);
}

// ---------------------------------------------------------------- value boxes

void Form3::Text1_Change() { Command1->setEnabled(!are_caractere_interzise(Text1->text())); }

void Form3::Text2_Change() { Command1->setEnabled(!are_caractere_interzise(Text2->text())); }

void Form3::Text1_KeyPress(int& keyAscii) {
  // A phone number: digits only.
  if (!lista_agentii()) return;
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return;
  keyAscii = 0;
}

void Form3::Text1_KeyDown(int& keyCode, int) {
  if (keyCode == 13 && Command1->isEnabled()) Command1_Click();
}

void Form3::Text2_KeyDown(int& keyCode, int) {
  if (keyCode == 13 && Command1->isEnabled()) Command1_Click();
}

void Form3::Text1_LostFocus() {
  // Not when the whole window loses the focus to another one: only a move inside it.
  if (!isActiveWindow() || !isLoaded()) return;
  if (!Text1->text().contains(QLatin1Char('\''))) return;
  platform::MsgBox(QStringLiteral("Caracterul ' nu poate fi folosit aici!"), platform::vbCritical,
                   QStringLiteral("Stop"));
  ui::leaveKeyboardAt(Text1);
}

// ---------------------------------------------------------------- grid

void Form3::DBGrid1_ColResize(int, int&) {
  if (auto* c = DBGrid1->column(1)) c->setVisible(false);
}

void Form3::DBGrid1_KeyPress(int& keyAscii) {
  // The grid finds no row by itself: a second search of its own would highlight one row
  // while the first-letter search and Timer1 take another.
  if (keyAscii >= 32) keyAscii = 0;
}

void Form3::DBGrid1_KeyUp(int keyCode, int) {
  if (!conexiune_stabilita()) return;
  const bool cifra = keyCode >= 48 && keyCode <= 57;
  const bool litera = keyCode >= 65 && keyCode <= 90;
  if (!cifra && !litera) return;
  const int inainte = Data1->recordset().absolutePosition();
  xxxxxxxao0(QString(QChar(keyCode)));
  // The row the search moved to is the one edited: Timer1 (started by the key going
  // down) may already have taken the row the key left.
  if (Data1->recordset().absolutePosition() != inainte && (Option2->value() || Option3->value()))
    Timer1->setEnabled(true);
}

void Form3::xxxxxxxao0(const QString& text) {
  if (text.isEmpty()) return;
  auto& rs = Data1->recordset();
  const int camp = lista_agentii() ? 2 : 0;
  if (camp >= rs.fieldCount()) return;
  rs.findFirst(platform::db::Criterion{rs.fieldName(camp), text, platform::db::Criterion::StartsWith});
}

// ---------------------------------------------------------------- exit

void Form3::Command2_Click() {
  setState(ui::vbMinimized);
  hide();
  unload();  // Form_Unload enables Form1 and Form7
  // The focus goes back to the edited list in each opener window that is shown.
  const int i = index_lista_editata;
  auto inapoi = [i](ui::Form& f) {
    ui::activate(&f);
    // The code box keeps an index of its own, apart from the land-kind list's 2.
    QWidget* lista = i == kIndexCasetaCod ? ui::findControl<ui::ComboBox>(&f, QStringLiteral("Combo1(2)"))
                     : (i == 8 || i == 50)
                         ? static_cast<QWidget*>(ui::control<ui::ComboBox>(&f, ui::arrayName("Combo1", i)))
                         : static_cast<QWidget*>(ui::control<ui::ListBox>(&f, ui::arrayName("List1", i)));
    if (lista) ui::leaveKeyboardAt(lista);
    // The lists at rest in the window's colour; the one the keyboard is back on, open, stays
    // drawn as the list in use.
    for (ui::ListBox* l : f.findChildren<ui::ListBox*>())
      if (ui::owningForm(l) == &f && l->objectName().startsWith(QLatin1String("List1(")) && !l->hasFocus())
        ui::setBackColor(l, kFundalFereastra);
  };
  if (ui::isLoaded<Form1>() && ui::form<Form1>().visible()) inapoi(ui::form<Form1>());
  if (ui::isLoaded<Form7>() && ui::form<Form7>().visible()) inapoi(ui::form<Form7>());
}
