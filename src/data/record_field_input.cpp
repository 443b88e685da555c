// RecordFieldSet: the rules of the text boxes txtFields(i) and Text1 (typed characters,
// pasted and dropped text, the echo in status panel 1, the caption that names the client,
// the land price, the price lock, the apostrophe refusal, the tooltips) and of the
// currency choosers Combo2 and Combo3. The window-free parts are in field_input_rules.h.
#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include "data/record_field_set.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/shell.h"

namespace ui = platform::ui;
using platform::VbColor;

namespace {

// The numbers of the boxes whose echo is a number.
bool caseta_numerica(int index) {
  switch (index) {
    case 2: case 3: case 4: case 5: case 14: case 17: case 18: case 20: case 21: case 23:
      return true;
    default:
      return false;
  }
}

ClasaCaractere clasa_controlului(const QString& nume) {
  for (const CampInregistrare& c : campuri_inregistrare())
    if (c.control == nume) return clasa_caractere(c.tip);
  return ClasaCaractere::Text;
}

// The paste item of a text box's own menu ("Lipire"), whatever Qt's version names it.
bool element_lipire(const QAction* a, const char* context) {
  if (a->objectName() == QLatin1String("edit-paste")) return true;
  const QString text = a->text().section(u'\t', 0, 0);
  return !text.isEmpty() && text == QCoreApplication::translate(context, "&Paste");
}

// Text that reaches a text box (not a number box: its edit rule judges every change) by
// pasting (the paste keys, the context menu) or by dropping goes through the box's
// character class as typed text does: only the characters the box would take when typed
// one by one are inserted. Also remembers why a box lost the focus, so that a window
// merely losing activation does not refuse the box's text, and reports the release of a
// mouse button over the box.
class VerificareLipire : public QObject {
 public:
  VerificareLipire(QObject* parinte, QWidget* caseta, ClasaCaractere clasa, std::function<void()> laEliberare = {})
      : QObject(parinte), caseta_(caseta), clasa_(clasa), laEliberare_(std::move(laEliberare)) {
    caseta->installEventFilter(this);
    if (auto* m = qobject_cast<QPlainTextEdit*>(caseta)) m->viewport()->installEventFilter(this);
  }
  // The last focus-out came from the window's deactivation or a pop-up, not from the user.
  bool pierdereFaraMutare() const { return pierdereFaraMutare_; }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonRelease:
        if (laEliberare_) laEliberare_();
        break;
      case QEvent::FocusOut: {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        pierdereFaraMutare_ = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
        break;
      }
      default:
        break;
    }
    if (clasa_ != ClasaCaractere::Text) return false;
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!k->matches(QKeySequence::Paste)) break;
        // A paste key that types a character the class refuses (Ctrl+V in a number box)
        // stays a refused character.
        const int cod = ui::keyAscii(k);
        if (cod != 0 && caracter_introdus(clasa_, text(), pozitie(), cod) == 0) break;
        insereaza(clipboardText(), std::nullopt);
        return true;
      }
      case QEvent::ContextMenu: {
        auto* c = static_cast<QContextMenuEvent*>(e);
        meniu(c->globalPos(), obj == caseta_ ? c->pos() : caseta_->mapFromGlobal(c->globalPos()));
        return true;
      }
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!d->mimeData()->hasText() || blocata()) break;
        d->setDropAction(Qt::CopyAction);  // a move would cut the text from where it came
        d->accept();
        return true;
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!d->mimeData()->hasText() || blocata()) break;
        insereaza(d->mimeData()->text(), pozitieLa(obj, d->position().toPoint()));
        d->setDropAction(Qt::CopyAction);
        d->accept();
        return true;
      }
      default:
        break;
    }
    return false;
  }

 private:
  static QString clipboardText() {
    const QClipboard* c = QApplication::clipboard();
    return c ? c->text() : QString();
  }
  bool blocata() const {
    if (auto* l = qobject_cast<QLineEdit*>(caseta_)) return l->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(caseta_)) return m->isReadOnly();
    return true;
  }
  QString text() const {
    if (auto* l = qobject_cast<QLineEdit*>(caseta_)) return l->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(caseta_)) return m->toPlainText();
    return QString();
  }
  int pozitie() const {
    if (auto* l = qobject_cast<QLineEdit*>(caseta_)) return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
    if (auto* m = qobject_cast<QPlainTextEdit*>(caseta_)) return m->textCursor().selectionStart();
    return 0;
  }
  std::optional<int> pozitieLa(QObject* obj, QPoint p) const {
    if (auto* l = qobject_cast<QLineEdit*>(caseta_)) return l->cursorPositionAt(p);
    if (auto* m = qobject_cast<QPlainTextEdit*>(caseta_)) {
      const QPoint inViewport = obj == m->viewport() ? p : m->viewport()->mapFrom(m, p);
      return m->cursorForPosition(inViewport).position();
    }
    return std::nullopt;
  }
  // Inserts the accepted part of `s` over the selection, or at `la` (a drop).
  void insereaza(const QString& s, std::optional<int> la) {
    if (blocata()) return;
    if (auto* l = qobject_cast<QLineEdit*>(caseta_)) {
      if (la) l->setCursorPosition(*la);
      const int start = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
      const QString acceptat =
          text_lipit_acceptat(clasa_, l->text(), start, static_cast<int>(l->selectedText().size()), s, true);
      if (!acceptat.isEmpty() || l->hasSelectedText()) l->insert(acceptat);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(caseta_)) {
      QTextCursor c = m->textCursor();
      if (la) c.setPosition(*la);
      const int start = c.selectionStart();
      QString acceptat = text_lipit_acceptat(clasa_, m->toPlainText(), start, c.selectionEnd() - start, s, false);
      c.insertText(acceptat);
      m->setTextCursor(c);
    }
  }
  // The box's own menu, with its paste going through the same vetting.
  void meniu(QPoint global, QPoint local) {
    QMenu* m = nullptr;
    if (auto* l = qobject_cast<QLineEdit*>(caseta_)) m = l->createStandardContextMenu();
    if (auto* p = qobject_cast<QPlainTextEdit*>(caseta_)) m = p->createStandardContextMenu(local);
    if (!m) return;
    const char* context = qobject_cast<QLineEdit*>(caseta_) ? "QLineEdit" : "QWidgetTextControl";
    for (QAction* a : m->actions()) {
      if (!element_lipire(a, context)) continue;
      a->disconnect();
      connect(a, &QAction::triggered, this, [this] { insereaza(clipboardText(), std::nullopt); });
    }
    QPointer<QMenu> guard = m;
    m->exec(global);
    if (guard) delete m;
  }
  QWidget* caseta_;
  ClasaCaractere clasa_;
  std::function<void()> laEliberare_;
  bool pierdereFaraMutare_ = false;
};

}  // namespace

// ---- Binding ----

// A number box takes every change through one check (schimbare_numar), whatever brought
// it; a refused one is said in status panel 1.
void RecordFieldSet::regula_numar(ui::TextBox* caseta, ClasaCaractere clasa) {
  caseta->setEditRule([clasa](const ui::TextChange& c) {
    VerdictSchimbare v = schimbare_numar(clasa, c.text, c.start, c.length, c.inserted);
    return ui::ChangeVerdict{std::move(v.inserat), std::move(v.motiv)};
  });
  connect(caseta, &ui::TextBox::EditRefused, this, &RecordFieldSet::scrie_indicatie);
}

void RecordFieldSet::leaga_reguli_text() {
  for (auto& [i, w] : txtFields) {
    const int index = i;
    const ClasaCaractere clasa = clasa_controlului(ui::arrayName(QStringLiteral("txtFields"), i));
    auto* verificare = new VerificareLipire(this, w, clasa, [this, index] { txtFields_MouseUp(index); });
    if (auto* t = qobject_cast<ui::TextBox*>(w); t && clasa != ClasaCaractere::Text) regula_numar(t, clasa);
    const auto pierdere = [this, index, verificare] {
      if (verificare->pierdereFaraMutare())
        ui::setBackColor(txtFields.at(index), VbColor(kFundalFereastra));
      else
        txtFields_LostFocus(index);
    };
    if (auto* t = qobject_cast<ui::TextBox*>(w)) {
      connect(t, &ui::TextBox::Change, this, [this, index] { txtFields_Change(index); });
      connect(t, &ui::TextBox::GotFocus, this, [this, index] { txtFields_GotFocus(index); });
      connect(t, &ui::TextBox::KeyPress, this, [this, index](int& k) { txtFields_KeyPress(index, k); });
      connect(t, &ui::TextBox::LostFocus, this, pierdere);
    } else if (auto* m = qobject_cast<ui::MultiLineTextBox*>(w)) {
      connect(m, &ui::MultiLineTextBox::Change, this, [this, index] { txtFields_Change(index); });
      connect(m, &ui::MultiLineTextBox::GotFocus, this, [this, index] { txtFields_GotFocus(index); });
      connect(m, &ui::MultiLineTextBox::KeyPress, this, [this, index](int& k) { txtFields_KeyPress(index, k); });
      connect(m, &ui::MultiLineTextBox::LostFocus, this, pierdere);
    }
  }
  regula_numar(Text1, ClasaCaractere::Zecimal);
  connect(Text1, &ui::TextBox::Change, this, &RecordFieldSet::Text1_Change);
  connect(Text1, &ui::TextBox::GotFocus, this, &RecordFieldSet::Text1_GotFocus);
  connect(Text1, &ui::TextBox::KeyPress, this, &RecordFieldSet::Text1_KeyPress);
  // The code box is typed too: its text keeps out the apostrophe however it comes in.
  if (QLineEdit* cod = Combo1.at(2)->lineEdit()) new VerificareLipire(this, cod, ClasaCaractere::Text);

  connect(Combo2, &ui::ComboBox::Click, this, &RecordFieldSet::Combo2_Click);
  connect(Combo3, &ui::ComboBox::Click, this, &RecordFieldSet::Combo3_Click);
  connect(Combo2, &ui::ComboBox::KeyDown, this, &RecordFieldSet::Combo2_KeyDown);
  connect(Combo3, &ui::ComboBox::KeyDown, this, &RecordFieldSet::Combo3_KeyDown);
  connect(Combo2, &ui::ComboBox::KeyPress, this, &RecordFieldSet::Combo2_KeyPress);
  connect(Combo3, &ui::ComboBox::KeyPress, this, &RecordFieldSet::Combo3_KeyPress);
}

// ---- Status line ----

void RecordFieldSet::scrie_indicatie(const QString& text) {
  if (ui::StatusBar* bara = setari_.baraStare ? setari_.baraStare() : nullptr) bara->setPanelText(1, text);
}

void RecordFieldSet::ecou(int index) {
  const QString t = text(txtFields.at(index));
  if (index == 1 || index == 10) {
    if (!t.isEmpty()) scrie_indicatie(text_aplatizat(t));
  } else if (caseta_numerica(index)) {
    scrie_indicatie(ecou_numar(t));
  } else if (index == 26) {
    scrie_indicatie(QString());
  } else {
    scrie_indicatie(t);
  }
}

// ---- Text boxes ----

void RecordFieldSet::txtFields_Change(int index) {
  ecou(index);
  if (index == 0) {
    if (auto* cadru = qobject_cast<ui::Frame*>(panou_))
      cadru->setCaption(titlu_panou(setari_.tabel ? setari_.tabel() : QString(), text(txtFields.at(0))));
  } else if (index == 2 || index == 3) {
    const QString suprafata = text(txtFields.at(2));
    const QString pretMp = text(txtFields.at(3));
    if (suprafata.isEmpty() || pretMp.isEmpty()) return;
    // The price's currency follows the unit of the price per m², then the price follows
    // surface times price per m².
    alege_moneda(Combo2, Combo3->listIndex());
    const std::optional<QString> pret = pret_teren(suprafata, pretMp);
    if (pret) setText(txtFields.at(23), *pret);
    // The status bar ends with the echo of the box being typed (the price's change wrote its
    // own), or with why the price is left empty; the keyboard stays where the user types.
    ecou(index);
    if (pret && pret->isEmpty()) scrie_indicatie(mesaj_pret_teren_lung());
  } else if (index == 23) {
    // A price never stands without its currency. Emptying the box comes back here once,
    // finds it empty and sets nothing more.
    if (Combo2->text().isEmpty()) {
      auto* pret = static_cast<ui::TextBox*>(txtFields.at(23));
      pret->setLocked(true);
      pret->setText(QString());
    }
  }
}

void RecordFieldSet::txtFields_GotFocus(int index) {
  ui::clearClipboard();
  for (ui::ListBox* l : List1) ui::setBackColor(l, VbColor(kFundalFereastra));
  ecou(index);
}

// The keys of a number box: a character goes on to the box's one check, which judges it
// with every other road in (and says why it refuses one); of the control keys Backspace
// and Ctrl+A (select all) work, the others (Enter, Ctrl+V ...) are dropped.
static int tasta_caseta_numar(int keyAscii) {
  if (keyAscii >= 32 || keyAscii == kBackspace || keyAscii == 1) return keyAscii;
  return 0;
}

void RecordFieldSet::txtFields_KeyPress(int index, int& keyAscii) {
  QWidget* w = txtFields.at(index);
  const ClasaCaractere clasa = clasa_controlului(ui::arrayName(QStringLiteral("txtFields"), index));
  if (clasa != ClasaCaractere::Text) {
    keyAscii = tasta_caseta_numar(keyAscii);
    return;
  }
  int caret = 0;
  if (auto* t = qobject_cast<QLineEdit*>(w)) caret = t->hasSelectedText() ? t->selectionStart() : t->cursorPosition();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) caret = m->textCursor().selectionStart();
  keyAscii = caracter_introdus(clasa, text(w), caret, keyAscii);
}

void RecordFieldSet::txtFields_LostFocus(int index) {
  QWidget* w = txtFields.at(index);
  ui::setBackColor(w, VbColor(kFundalFereastra));
  const QString t = text(w);
  // One refusal at a time: while its message is up and until the focus is back in its
  // box, a second box holding an apostrophe that loses the focus meanwhile says nothing,
  // so two such boxes cannot hand the focus and the message back and forth for ever.
  if (t.isEmpty() || !are_apostrof(t) || refuzInAsteptare_) return;
  refuzInAsteptare_ = true;
  platform::MsgBox(kMesajApostrof, platform::vbOKOnly | platform::vbCritical, QStringLiteral("STOP"));
  QPointer<QWidget> caseta = w;
  QTimer::singleShot(0, this, [this, caseta] {
    if (caseta && caseta->isVisible() && caseta->isEnabled()) ui::leaveKeyboardAt(caseta, ui::TextInBox::AsLeft);
    refuzInAsteptare_ = false;
  });
}

void RecordFieldSet::txtFields_MouseUp(int index) {
  QWidget* w = txtFields.at(index);
  const QString t = text(w);
  w->setToolTip(t.isEmpty() ? QString() : text_aplatizat(t));
}

void RecordFieldSet::Text1_Change() { scrie_indicatie(ecou_numar(Text1->text())); }
void RecordFieldSet::Text1_GotFocus() { scrie_indicatie(ecou_numar(Text1->text())); }

void RecordFieldSet::Text1_KeyPress(int& keyAscii) { keyAscii = tasta_caseta_numar(keyAscii); }

// ---- Currency choosers ----

void RecordFieldSet::alege_moneda(ui::ComboBox* alegere, int index) {
  if (alegere->listIndex() == index) return;
  alegere->setListIndex(index);  // an item runs the chooser's Click
  if (index >= 0) return;
  // No item runs no Click: the rule runs all the same, so the box is locked and emptied.
  if (alegere == Combo2)
    Combo2_Click();
  else
    Combo3_Click();
}

void RecordFieldSet::Combo2_Click() {
  const StareCasetaPret s = regula_alegere_moneda(Combo2->text(), false, setari_.valoareRand);
  auto* pret = static_cast<ui::TextBox*>(txtFields.at(23));
  pret->setLocked(s.blocata);
  pret->setText(s.text);
}

void RecordFieldSet::Combo3_Click() {
  const StareCasetaPret s = regula_alegere_moneda(Combo3->text(), true, setari_.valoareRand);
  auto* pretMp = static_cast<ui::TextBox*>(txtFields.at(3));
  pretMp->setLocked(s.blocata);
  pretMp->setText(s.text);
}

void RecordFieldSet::Combo2_KeyDown(int& keyCode, int) {
  if (keyCode == 46 || keyCode == 27) alege_moneda(Combo2, -1);
}

void RecordFieldSet::Combo3_KeyDown(int& keyCode, int) {
  if (keyCode == 46 || keyCode == 27) alege_moneda(Combo3, -1);
}

void RecordFieldSet::Combo2_KeyPress(int& keyAscii) {
  if (keyAscii == kApostrof) keyAscii = 0;
}

void RecordFieldSet::Combo3_KeyPress(int& keyAscii) {
  if (keyAscii == kApostrof) keyAscii = 0;
}
