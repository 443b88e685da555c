// RecordFieldSet: the pick lists List1(0..12) (growing while in use, the tick rules, the
// ticked values in status panel 1 and the tooltip, F1), the code, agent and agency boxes
// Combo1(2), Combo1(8), Combo1(50) with the agency phone look-up cauta_tel and its timer
// Timer7, the EURO/USD parity line and the date picker DTPicker1. The window-free parts
// are in field_input_rules.h and rates/parity_link.h.
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/geometry.h"
#include "platform/ui/shell.h"
#include "rates/parity_link.h"

namespace ui = platform::ui;
using platform::VbColor;

namespace {

// The first ticked item (lowest index), or -1.
int prima_bifa(const ui::ListBox* l) {
  for (int i = 0; i < l->listCount(); ++i)
    if (l->isChecked(i)) return i;
  return -1;
}

QStringList bifate(const ui::ListBox* l) {
  QStringList out;
  for (int i = 0; i < l->listCount(); ++i)
    if (l->isChecked(i)) out << l->list(i);
  return out;
}

// No current item, then the first ticked one: the one line of a collapsed list shows it.
void arata_prima_bifa(ui::ListBox* l) {
  l->setListIndex(-1);
  const int k = prima_bifa(l);
  if (k >= 0) l->setListIndex(k);
}

// The picker's Click stands for a click on the picker itself, not only on a day of its
// calendar.
class ClicPeData : public QObject {
 public:
  ClicPeData(QObject* parinte, std::function<void()> f) : QObject(parinte), f_(std::move(f)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) f_();
    return false;
  }

 private:
  std::function<void()> f_;
};

}  // namespace

void RecordFieldSet::leaga_liste() {
  for (int i = 0; i < 13; ++i) {
    ui::ListBox* l = List1[i];
    connect(l, &ui::ListBox::GotFocus, this, [this, i] { List1_GotFocus(i); });
    connect(l, &ui::ListBox::LostFocus, this, [this, i] { List1_LostFocus(i); });
    connect(l, &ui::ListBox::ItemCheck, this, [this, i](int item) { List1_ItemCheck(i, item); });
    connect(l, &ui::ListBox::KeyDown, this, [this, i](int& k, int shift) { List1_KeyDown(i, k, shift); });
    connect(l, &ui::ListBox::MouseDown, this,
            [this, i](int b, int shift, double x, double y) { List1_MouseDown(i, b, shift, x, y); });
    connect(l, &ui::ListBox::MouseMove, this,
            [this, i](int b, int shift, double x, double y) { List1_MouseMove(i, b, shift, x, y); });
  }
  for (auto& [i, c] : Combo1) {
    const int index = i;
    connect(c, &ui::ComboBox::Change, this, [this, index] { Combo1_Change(index); });
    connect(c, &ui::ComboBox::Click, this, [this, index] { Combo1_Click(index); });
    connect(c, &ui::ComboBox::GotFocus, this, [this, index] { Combo1_GotFocus(index); });
    connect(c, &ui::ComboBox::KeyDown, this, [this, index](int& k, int shift) { Combo1_KeyDown(index, k, shift); });
    connect(c, &ui::ComboBox::KeyPress, this, [this, index](int& k) { Combo1_KeyPress(index, k); });
    connect(c, &ui::ComboBox::LostFocus, this, [this, index] { Combo1_LostFocus(index); });
  }
  // The window's timer of the phone look-up: one tick per start, however often started.
  Timer7 = ui::create<ui::Timer>(fereastra_ ? static_cast<QObject*>(fereastra_) : this, QStringLiteral("Timer7"));
  Timer7->setInterval(setari_.intervalTelefon);
  connect(Timer7, &ui::Timer::Tick, this, &RecordFieldSet::Timer7_Timer);

  connect(DTPicker1, &ui::DatePicker::Change, this, &RecordFieldSet::DTPicker1_Change);
  connect(DTPicker1, &ui::DatePicker::CloseUp, this, &RecordFieldSet::DTPicker1_CloseUp);
  connect(DTPicker1, &ui::DatePicker::Click, this, &RecordFieldSet::DTPicker1_Click);
  connect(DTPicker1, &ui::DatePicker::KeyDown, this, &RecordFieldSet::DTPicker1_KeyDown);
  // A click on the picker's text (its button opens the calendar, whose day picked is Click).
  DTPicker1->installEventFilter(new ClicPeData(this, [this] { DTPicker1_Click(); }));
}

void RecordFieldSet::repaint_fereastra() {
  if (fereastra_) fereastra_->repaint();
}

// ---- Pick lists ----

double RecordFieldSet::inaltime_extinsa(int index) const {
  return inaltime_lista_extinsa(ui::height(Frame.at(cadru_lista(index))), ui::top(List1[index]));
}

void RecordFieldSet::List1_GotFocus(int index) {
  ui::ListBox* l = List1[index];
  focusTocmaiPrimit_ = index;
  inaltimeInainteDeFocus_ = ui::height(l);
  QTimer::singleShot(0, this, [this] { focusTocmaiPrimit_ = -1; });
  ui::setBackColor(l, VbColor(kFundalListaActiva));
  const double H = inaltime_extinsa(index);
  if (ui::height(l) != H) {
    ui::setHeight(l, H);
    l->raise();  // an open list lies over the fields below it
  }
}

void RecordFieldSet::List1_ItemCheck(int index, int item) {
  if (seIncarca_ || reguliBifaInLucru_ || (setari_.listeActive && !setari_.listeActive())) return;
  const QScopedValueRollback<bool> inLucru(reguliBifaInLucru_, true);
  ui::ListBox* l = List1[index];
  ui::setBackColor(l, VbColor(kFundalListaActiva));
  const double H = inaltime_extinsa(index);
  if (ui::height(l) != H) {
    // A tick that reaches a collapsed list only opens it (the press on a closed list ticks
    // nothing): the tick goes back, and the rules below run on the restored state.
    // A list open to another height keeps it where the window says so.
    const bool restransa = ui::height(l) <= kInaltimeListaRestransa;
    ui::setHeight(l, H);
    l->raise();
    if (restransa || !setari_.bifaPeListaDeschisaAltfelRamane) l->setChecked(item, !l->isChecked(item));
  }
  // The option list holds one value: a new tick replaces the old one.
  if (index == 9 && (l->isChecked(item) || setari_.optiuneDebifeazaMereu))
    for (int k = 0; k < l->listCount(); ++k)
      if (k != item) l->setChecked(k, false);
  scrie_indicatie(QString());
  if (l->listCount() > 0 && l->isChecked(0)) {
    // "<ORICE>" excludes every other value.
    for (int k = 1; k < l->listCount(); ++k) l->setChecked(k, false);
    scrie_indicatie(kOrice);
  } else {
    scrie_indicatie(text_bifate(bifate(l)));
  }
}

void RecordFieldSet::List1_KeyDown(int index, int& keyCode, int) {
  ui::ListBox* l = List1[index];
  if (keyCode == 27 || keyCode == 13) {
    ui::setHeight(l, kInaltimeListaRestransa);
    arata_prima_bifa(l);
    repaint_fereastra();
  }
  if (keyCode == 112) {
    index_lista_editata = static_cast<int16_t>(index);
    const QString tabel = tabel_lista_f1(index);
    if (!tabel.isEmpty()) accesare_lista(tabel);
  }
}

void RecordFieldSet::List1_LostFocus(int index) {
  ui::ListBox* l = List1[index];
  ui::setBackColor(l, VbColor(kFundalFereastra));
  ui::setHeight(l, kInaltimeListaRestransa);
  arata_prima_bifa(l);
}

void RecordFieldSet::List1_MouseDown(int index, int button, int, double, double) {
  repaint_fereastra();
  // A press that brought the focus with it finds the list as the focus left it: what the
  // user clicked on is the height before.
  const bool focusPrinApasare = focusTocmaiPrimit_ == index;
  focusTocmaiPrimit_ = -1;
  if (button != 2) return;
  ui::ListBox* l = List1[index];
  // Whether the list was collapsed is read before the focus arrives: the focus opens a
  // collapsed list at once here, and the right click must then leave it open. A list not
  // collapsed yet stands a little lower than a collapsed one (264 or 276 twips) and is
  // closed all the same.
  const bool restransa =
      (focusPrinApasare ? inaltimeInainteDeFocus_ : ui::height(l)) <= kInaltimeListaRestransa;
  ui::setBackColor(l, VbColor(kFundalListaActiva));
  ui::keyboardToThePressed(l);
  if (restransa) {
    const double dupaCadru = inaltime_extinsa(index);
    ui::setHeight(l, setari_.inaltimeClicDreapta ? setari_.inaltimeClicDreapta(index, l->listCount(), dupaCadru)
                                                 : dupaCadru);
    l->raise();
  } else {
    ui::setHeight(l, kInaltimeListaRestransa);
  }
  repaint_fereastra();
  arata_prima_bifa(l);
  repaint_fereastra();
}

void RecordFieldSet::List1_MouseMove(int index, int, int, double, double) {
  List1[index]->setToolTip(text_bifate(bifate(List1[index])));
}

// ---- Code, agent and agency boxes ----

void RecordFieldSet::Combo1_Change(int index) {
  if (!setari_.indicatiiCombo1) return;
  const QString t = Combo1.at(index)->text();
  if (!t.isEmpty()) scrie_indicatie(t);
}

void RecordFieldSet::Combo1_Click(int index) {
  if (index == 50 && !Combo1.at(50)->text().isEmpty()) Timer7->setEnabled(true);
}

void RecordFieldSet::Combo1_GotFocus(int index) {
  ui::clearClipboard();
  if (!setari_.indicatiiCombo1) return;
  ui::ComboBox* c = Combo1.at(index);
  const QString t = c->text();
  if (!t.isEmpty()) {
    if (QLineEdit* e = c->lineEdit()) e->setCursorPosition(static_cast<int>(t.size()));  // the caret after the code
    scrie_indicatie(t);
  }
  index_lista_editata = index_editat_caseta(index);
  // The phones replace the echo once the focus handler has returned.
  if (index == 50 && !t.isEmpty()) Timer7->setEnabled(true);
}

void RecordFieldSet::Combo1_KeyDown(int index, int& keyCode, int) {
  ui::ComboBox* c = Combo1.at(index);
  if ((index == 8 || index == 50) && (keyCode == 46 || keyCode == 27)) {
    c->setListIndex(-1);
    scrie_indicatie(QString());
  }
  if (keyCode == 112) {
    index_lista_editata = index_editat_caseta(index);
    const QString t = c->text();
    if (t.isEmpty())
      text_lista_editata = QString();
    else if (index != 2)
      text_lista_editata = t;
    const QString tabel = tabel_caseta_f1(index);
    if (!tabel.isEmpty()) accesare_lista(tabel);
    if (index == 2 && setari_.f1CasetaCod) setari_.f1CasetaCod();
  }
}

void RecordFieldSet::Combo1_KeyPress(int, int& keyAscii) {
  if (keyAscii == kApostrof) keyAscii = 0;
}

void RecordFieldSet::Combo1_LostFocus(int index) {
  scrie_indicatie(QString());
  ui::setBackColor(Combo1.at(index), VbColor(kFundalFereastra));
}

void RecordFieldSet::Timer7_Timer() {
  const QString agentia = Combo1.at(50)->text();
  if (!agentia.isEmpty()) cauta_tel(agentia);
  Timer7->setEnabled(false);
}

void RecordFieldSet::cauta_tel(const QString& agentia) {
  // A query of its own, the name bound: an agency that cannot be read leaves the status
  // line as it is, never the rows of another look-up.
  QVariantList telefoane;
  platform::db::Database db;
  if (deschide_bd(db)) {
    platform::db::Recordset rs =
        db.openRecordset(QStringLiteral("select telefon from telefon where agentia = ? order by ID"), {agentia});
    for (int r = 0; rs.isOpen() && r < rs.recordCount(); ++r) telefoane << rs.value(r, 0);
  }
  if (const std::optional<QString> text = text_telefoane(agentia, telefoane)) {
    scrie_indicatie(*text);
    if (ui::StatusBar* bara = setari_.baraStare ? setari_.baraStare() : nullptr) bara->repaint();
  }
}

// ---- Parity line and date picker ----

void RecordFieldSet::paritate() {
  ui::StatusBar* bara = setari_.baraStare ? setari_.baraStare() : nullptr;
  if (!bara) return;
  bool citit = true;
  bara->setPanelText(2, paritate_zi(setari_.prefixParitate, DTPicker1->value(), &citit));
  paritateNecitita_ = !citit;
}

void RecordFieldSet::DTPicker1_Change() {
  // Only a new value: the picker reports Enter and a re-read of its text as a change too.
  const std::optional<QDate> zi = DTPicker1->value();
  if (ziCunoscuta_ && zi == ziPicker_ && !paritateNecitita_) return;
  ziCunoscuta_ = true;
  ziPicker_ = zi;
  paritate();
}

// The day picked (the calendar closed, Enter): the parity, then the window's day reload, which
// may say where the keyboard stays once the day is reloaded; the picker otherwise. Decided
// once, at the key or the close.
void RecordFieldSet::DTPicker1_CloseUp() {
  if (!setari_.reincarcareZi) return;
  const ui::KeyboardAfterCommand tastatura;
  DTPicker1->repaint();
  paritate();
  ui::leaveKeyboardAt(DTPicker1);
  setari_.reincarcareZi();
}

void RecordFieldSet::DTPicker1_Click() {
  if (!setari_.reincarcareZi || DTPicker1->value()) return;
  if (ui::StatusBar* bara = setari_.baraStare ? setari_.baraStare() : nullptr) bara->setPanelText(2, QString());
}

void RecordFieldSet::DTPicker1_KeyDown(int& keyCode, int) {
  if (!setari_.reincarcareZi || keyCode != 13) return;
  const ui::KeyboardAfterCommand tastatura;
  if (!Combo2->text().isEmpty() || paritateNecitita_) paritate();
  ui::leaveKeyboardAt(DTPicker1);
  setari_.reincarcareZi();
}

void RecordFieldSet::debifeaza_liste(bool& expand_lista) {
  for (platform::ui::ListBox* lista : List1) {
    expand_lista = false;
    for (int i = 0; i < lista->listCount(); ++i)
      if (lista->isChecked(i)) lista->setChecked(i, false);
    for (int i = lista->listCount() - 1; i >= 0; --i)
      if (lista->item(i)->data(kValoareInregistrare).toBool()) lista->removeItem(i);
    expand_lista = true;
    lista->setListIndex(-1);
  }
  for (int c : {8, 50}) {
    ui::ComboBox* caseta = Combo1.at(c);
    for (int i = caseta->listCount() - 1; i >= 0; --i)
      if (caseta->itemData(i, kValoareInregistrare).toBool()) {
        if (caseta->listIndex() == i) caseta->setListIndex(-1);
        caseta->removeItem(i);
      }
  }
}
