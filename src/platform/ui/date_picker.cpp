#include "platform/ui/date_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/msgbox.h"
#include "platform/ui/application_setup.h"
#include "platform/ui/form_manager.h"
#include "platform/ui/geometry.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/keyboard_placing.h"
#include "platform/ui/shell.h"

namespace platform::ui {

// The calendar of a date box: a plain Qt pop-up window (closed by Esc, by a press outside it,
// by a day picked), its calendar in the program's Romanian names. It reads no date of its
// own: Qt's date editor of the calendar (which reads digits typed over it as a date by the
// locale's rules) is off, and a character typed over the days closes the pop-up and is
// typed into the box, where the box's one reading of a date takes it.
class CalendarPopup : public QWidget {
 public:
  explicit CalendarPopup(DatePicker* box) : QWidget(box, Qt::Popup), box_(box) {
    setObjectName(QStringLiteral("CalendarPopup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    calendar = new QCalendarWidget(this);
    calendar->setLocale(calendarLocale());
    calendar->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    calendar->setDateEditEnabled(false);
    layout->addWidget(calendar);
    // The days' table: its keys move the day shown (the arrows, PageUp and PageDown, Home
    // and End), Return picks it; a character typed there goes to the box.
    for (QAbstractItemView* days : calendar->findChildren<QAbstractItemView*>()) days->installEventFilter(this);
    // A day clicked, or chosen with the keys and Return (or a double click), is the date.
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate d) { box_->picked(d); });
    connect(calendar, &QCalendarWidget::activated, this, [this](QDate d) { box_->picked(d); });
  }
  QCalendarWidget* calendar = nullptr;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && box_->typesInTheBox(*static_cast<QKeyEvent*>(e))) {
      box_->typeFromCalendar(*static_cast<QKeyEvent*>(e));
      return true;
    }
    return QWidget::eventFilter(obj, e);
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    if (box_->popup_ == this) box_->calendarClosed();
  }

 private:
  DatePicker* box_;
};

namespace {
// The parts of a date typed as it is written (see DatePicker): the digits of the day, the
// month and the year, the part the next digit goes to, and whether the last character
// ended a part by its digits (a separator right after it ends nothing more).
struct TypedParts {
  QString parts[3];
  int current = 0;
  bool endedByDigits = false;
  bool yearWhole() const { return parts[2].size() == 4; }
};
constexpr int kFirstDateYear = 1900;
constexpr int kLastDateYear = 2100;
const QString kShortDate = QStringLiteral("dd/MM/yyyy");

bool isDateSeparator(QChar c) { return c == u'/' || c == u'.' || c == u'-'; }
bool isDateDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Why the characters typed give no date's parts: one has no place in a date (a separator
// first or right after another, anything after a whole year, a character that is neither a
// digit nor a separator), a digit makes the date impossible (a day above 31, a month above
// 12, a day or month 00), or the text leaves the forms of a date: its parts joined by
// separators, or its digits alone, never the two mixed ("032/10", "5/91", "0311/26"), and
// three parts at most ("1/2/3/4").
enum class NoParts { NoPlace, Impossible, NoForm };

// The characters typed read as a date's parts, from the day; nothing when one of them has
// no place in a date, makes it impossible or leaves the forms of a date (`why` says which).
std::optional<TypedParts> readTypedParts(const QString& typed, NoParts* why = nullptr) {
  TypedParts t;
  const auto fails = [why](NoParts reason) -> std::optional<TypedParts> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  // How the parts are joined, known from the first end of a part that is followed.
  enum class Joined { NotYet, BySeparators, DigitsAlone } joined = Joined::NotYet;
  for (const QChar c : typed) {
    if (t.yearWhole()) return fails(NoParts::NoPlace);
    if (isDateSeparator(c)) {
      if (!t.endedByDigits && t.parts[t.current].isEmpty()) return fails(NoParts::NoPlace);
      // A separator in the digits alone, or after the year's digits (a fourth part).
      if (joined == Joined::DigitsAlone || (!t.endedByDigits && t.current == 2)) return fails(NoParts::NoForm);
      joined = Joined::BySeparators;
      // After a part its digits ended, the separator is that part's end, written out.
      if (t.endedByDigits) t.endedByDigits = false;
      else ++t.current;
      continue;
    }
    if (!isDateDigit(c)) return fails(NoParts::NoPlace);
    if (t.endedByDigits) {
      // The next part right after the one its digits ended: the digits alone.
      if (joined == Joined::BySeparators) return fails(NoParts::NoForm);
      joined = Joined::DigitsAlone;
    }
    t.endedByDigits = false;
    QString& part = t.parts[t.current];
    part += c;
    if (t.current == 2) continue;
    const int value = part.toInt();
    const int largest = t.current == 0 ? 31 : 12;
    if (value > largest || (part.size() == 2 && value == 0)) return fails(NoParts::Impossible);
    // A part ends when no digit can follow: two digits, or one that a second would take
    // beyond the part's largest value ("4" of a day, "2" of a month).
    if (part.size() == 2 || value * 10 > largest) {
      ++t.current;
      t.endedByDigits = true;
    }
  }
  return t;
}

// The date the parts give: a month or year not typed from the date held, a two-digit year
// completed as the desktop completes it; nothing when it cannot be meant (no such day, a
// year outside the years a date box takes).
std::optional<QDate> completedDate(const TypedParts& t, const QDate& held) {
  if (t.parts[0].isEmpty()) return std::nullopt;
  const int day = t.parts[0].toInt();
  const int month = t.parts[1].isEmpty() ? held.month() : t.parts[1].toInt();
  int year = held.year();
  if (!t.parts[2].isEmpty()) {
    year = t.parts[2].toInt();
    if (t.parts[2].size() == 2) year += year < 30 ? 2000 : 1900;
  }
  const QDate d(year, month, day);
  if (!d.isValid() || d.year() < kFirstDateYear || d.year() > kLastDateYear) return std::nullopt;
  return d;
}

// The date a text gives typed from the day over the date held, or nothing.
std::optional<QDate> dateOfText(const QString& text, const QDate& held) {
  const std::optional<TypedParts> t = readTypedParts(text);
  if (!t) return std::nullopt;
  return completedDate(*t, held);
}

// What a refused date is told: the text as the user gave it, and which dates are taken.
QString refusalText(const QString& typed) {
  QString shown = typed.simplified();
  if (shown.size() > 40) shown = shown.left(40) + QStringLiteral("...");
  return QStringLiteral("Data '") + shown +
         QStringLiteral("' nu poate fi primitã! Se primesc datele care existã, între 01/01/1900 si 31/12/2100, "
                        "scrise zi/lunã/an: 03/11/2026, 3.11.26 sau 03112026.");
}

// The character a key types into a date box (a digit, a separator, or another character
// the box refuses); none for a key that types nothing (Return, the arrows, Ctrl+A).
QChar typedCharacter(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString t = e.text();
  if (t.size() != 1 || !t[0].isPrint()) return {};
  return t[0];
}
bool erasesTyped(const QKeyEvent& e) {
  return e.key() == Qt::Key_Backspace && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
// A key that goes on with the typing: a character, Backspace, a paste (which reads its own
// text in place of the typed one), a modifier key pressed alone.
bool partOfTyping(const QKeyEvent& e) {
  return !typedCharacter(e).isNull() || erasesTyped(e) || e.matches(QKeySequence::Paste) || isModifierOnly(e.key());
}
// The keys that open the calendar: Alt+Down (and Alt+Up), as a drop-down list opens.
bool opensTheCalendar(const QKeyEvent& e) {
  return (e.key() == Qt::Key_Down || e.key() == Qt::Key_Up) && (e.modifiers() & Qt::AltModifier);
}
// The keys of a text box that would take characters out of the date or put back others.
bool changesTheText(const QKeyEvent& e) {
  const bool ctrl = e.modifiers() & Qt::ControlModifier;
  return e.matches(QKeySequence::Cut) || e.matches(QKeySequence::Delete) || e.matches(QKeySequence::Undo) ||
         e.matches(QKeySequence::Redo) || e.matches(QKeySequence::DeleteEndOfLine) ||
         e.matches(QKeySequence::DeleteStartOfWord) || e.matches(QKeySequence::DeleteEndOfWord) ||
         e.matches(QKeySequence::DeleteCompleteLine) || e.key() == Qt::Key_Delete ||
         (e.key() == Qt::Key_Backspace && !erasesTyped(e)) || (ctrl && (e.key() == Qt::Key_U || e.key() == Qt::Key_K));
}

// Runs the box's KeyDown for a key press. True when the handler dropped the key (it is
// then accepted) or the box went away: the box's own handling is skipped.
bool dateKeyDownDropped(DatePicker* box, QKeyEvent* e) {
  int code = keyCode(e);
  if (code == 0) return false;
  QPointer<DatePicker> guard = box;
  emit box->KeyDown(code, shiftState(e->modifiers()));
  if (!guard) return true;
  if (code == 0) {
    e->accept();
    return true;
  }
  return false;
}

// The boxes a date is being typed in (one, but for a box whose window lost the keyboard).
std::vector<QPointer<DatePicker>>& typingBoxes() {
  static std::vector<QPointer<DatePicker>> boxes;
  return boxes;
}
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QLineEdit(parent), value_(QDate::currentDate()), shown_(QDate::currentDate()) {
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("CalendarButton"));
  button_->setArrowType(Qt::DownArrow);
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setCursor(Qt::ArrowCursor);
  // The arrow in the desktop's colours: a window that writes its text in its own colour (the
  // reports' white on blue) does not paint it in that colour over the button's face.
  {
    QPalette p = button_->palette();
    const QPalette desktop = QApplication::palette(button_);
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Button})
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, role, desktop.color(group, role));
    button_->setPalette(p);
  }
  connect(button_, &QToolButton::pressed, this, [this] {
    // The press opens the calendar at once, as a drop-down list opens; an unticked box is
    // only ticked.
    button_->setDown(false);
    if (locked()) tick(true);
    else showCalendar();
  });
  // A text dragged onto the box is taken as a pasted date, always as a copy.
  setAcceptDrops(true);
  setDragEnabled(false);
  showValue();
}

DatePicker::~DatePicker() {
  setTyping(false);
  // A calendar still open goes without a CloseUp: the box and its window are going.
  if (popup_) {
    CalendarPopup* popup = popup_;
    popup_ = nullptr;
    delete popup;
  }
}

std::optional<QDate> DatePicker::value() const {
  if (null_) return std::nullopt;
  return value_;
}

QDate DatePicker::shownDate() const { return null_ ? shown_ : *value_; }

QDate DatePicker::heldForTyping() const {
  if (!null_ && value_) return *value_;
  if (check_ && shown_.isValid()) return shown_;
  return QDate::currentDate();
}

void DatePicker::setValue(std::optional<QDate> d) {
  if (d && !d->isValid()) return;
  const bool wasNull = null_;
  const std::optional<QDate> before = value_;
  if (d) {
    null_ = false;
    value_ = *d;
    shown_ = *d;
  } else {
    null_ = true;
  }
  showValue();
  if (wasNull != null_ || (!null_ && before != value_)) emit Change();
}

void DatePicker::showValue() {
  setTyping(false);
  QString shown;
  if (!null_) shown = value_->toString(kShortDate);
  // With a check box the last date stays in sight, greyed; without one the box is empty.
  else if (check_) shown = shown_.toString(kShortDate);
  if (text() != shown) setText(shown);
  if (check_) check_->setChecked(!null_);
  // The calendar opens on the date shown.
  if (popup_) {
    const QDate d = shownDate().isValid() ? shownDate() : QDate::currentDate();
    popup_->calendar->setSelectedDate(d);
    popup_->calendar->setCurrentPage(d.year(), d.month());
  }
  QPalette p = palette();
  const QColor ink = locked() ? p.color(QPalette::Disabled, QPalette::Text)
                              : QApplication::palette(this).color(QPalette::Active, QPalette::Text);
  if (p.color(QPalette::Active, QPalette::Text) != ink) {
    p.setColor(QPalette::Active, QPalette::Text, ink);
    p.setColor(QPalette::Inactive, QPalette::Text, ink);
    setPalette(p);
  }
}

void DatePicker::setCheckBox(bool on) {
  if (on == (check_ != nullptr)) return;
  setTyping(false);
  if (!on) {
    delete check_;
    check_ = nullptr;
  } else {
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("CheckBox"));
    check_->setFocusPolicy(Qt::NoFocus);
    check_->setCursor(Qt::ArrowCursor);
    // An empty box given a check box shows today greyed.
    if (null_) shown_ = QDate::currentDate();
    connect(check_, &QCheckBox::clicked, this, [this](bool ticked) {
      check_->setChecked(!null_);  // the tick follows the value, set by tick()
      tick(ticked);
    });
    check_->show();
  }
  placeChildren();
  showValue();
}

void DatePicker::tick(bool ticked) {
  QPointer<DatePicker> guard = this;
  setValue(ticked ? std::optional<QDate>(shown_.isValid() ? shown_ : QDate::currentDate()) : std::nullopt);
  if (guard) emit Click();
}

QCalendarWidget* DatePicker::calendarWidget() {
  if (!popup_) {
    popup_ = new CalendarPopup(this);
    showValue();
  }
  return popup_->calendar;
}

void DatePicker::showCalendar() {
  if (!isEnabled() || !isVisible() || isReadOnly() || locked()) return;
  // A text refused already is dropped: the calendar opens on the date held. Another typing
  // is taken first, or refused with the message.
  if (refused_) dropTyping();
  else if (typing_ && !finishTyping()) return;
  QCalendarWidget* calendar = calendarWidget();
  const QDate d = shownDate().isValid() ? shownDate() : QDate::currentDate();
  calendar->setSelectedDate(d);
  calendar->setCurrentPage(d.year(), d.month());
  popup_->adjustSize();
  // Below the box, or above it where the screen ends.
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
  QPoint at = mapToGlobal(QPoint(0, height()));
  const QSize size = popup_->sizeHint();
  if (!screen.isNull()) {
    if (at.y() + size.height() > screen.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
    at.setY(std::max(at.y(), screen.top()));
  }
  popup_->move(at);
  popup_->show();
  placeKeyboard(calendar, Qt::PopupFocusReason, Placing::Returned);
}

void DatePicker::picked(const QDate& d) {
  QPointer<DatePicker> guard = this;
  setValue(d);
  if (guard) emit Click();
  if (guard && popup_ && popup_->isVisible()) popup_->hide();
}

void DatePicker::calendarClosed() { emit CloseUp(); }

bool DatePicker::typesInTheBox(const QKeyEvent& e) const { return !typedCharacter(e).isNull(); }

void DatePicker::typeFromCalendar(const QKeyEvent& e) {
  QPointer<DatePicker> guard = this;
  if (popup_ && popup_->isVisible()) popup_->hide();
  if (!guard || !isVisible() || !isEnabled() || isReadOnly()) return;
  // The box has the keyboard, its whole date selected: the character starts a date typed
  // from the day, and comes to the box as its key (the window's key handling included).
  if (!hasFocus()) placeKeyboard(this, Qt::PopupFocusReason, Placing::Returned);
  if (!guard || !hasFocus()) return;
  if (!typing_) selectAll();
  QKeyEvent typed(QEvent::KeyPress, e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                  e.nativeModifiers(), e.text(), e.isAutoRepeat(), e.count());
  QApplication::sendEvent(this, &typed);
}

// Typing -------------------------------------------------------------------------------------

void DatePicker::setTyping(bool on) {
  auto& boxes = typingBoxes();
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [this](const QPointer<DatePicker>& b) { return !b || b == this; }),
              boxes.end());
  typing_ = on;
  refused_ = false;
  if (on) boxes.emplace_back(this);
}

std::optional<QDate> DatePicker::typedDate() const { return dateOfText(text(), heldForTyping()); }

void DatePicker::typeCharacter(QChar c) {
  if (isReadOnly() || locked()) return;
  if (!isDateDigit(c) && !isDateSeparator(c)) {
    beep();
    return;
  }
  // The character replaces the selection (the whole date once the box got the keyboard, the
  // part the keys chose) or goes in at the caret.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  QString typed = text();
  typed.replace(start, length, c);
  NoParts why = NoParts::NoPlace;
  const std::optional<TypedParts> t = readTypedParts(typed, &why);
  if (!t && why != NoParts::NoPlace) {
    // A digit that makes the date impossible ("32", "13/13"), a character that leaves the
    // forms of a date ("1/2/3/", "032/"): the typing is refused as it stands, named by the
    // message, never read on without it as another date.
    setText(typed);
    setTyping(true);
    refuse(typed);
    return;
  }
  if (!t) {
    beep();
    return;
  }
  setText(typed);
  setCursorPosition(start + 1);
  setTyping(true);
  // The year typed whole at the end of the text: the date taken at once. A date that cannot
  // be meant waits for the end of the typing, which refuses it.
  if (t->yearWhole() && start + 1 == typed.size()) {
    if (const std::optional<QDate> d = completedDate(*t, heldForTyping())) {
      QPointer<DatePicker> guard = this;
      setValue(*d);
      // The caret at the end, where Backspace takes back the last digit.
      if (guard) setCursorPosition(static_cast<int>(text().size()));
    }
  }
}

void DatePicker::eraseTyped() {
  if (isReadOnly() || locked()) return;
  const QString before = text();
  backspace();
  if (text() != before) setTyping(true);
}

bool DatePicker::finishTyping() {
  if (!typing_) return true;
  if (text().isEmpty()) {
    dropTyping();
    return true;
  }
  if (const std::optional<QDate> d = typedDate()) {
    setValue(*d);
    return true;
  }
  refuse(text());
  return false;
}

void DatePicker::dropTyping() { showValue(); }

void DatePicker::refuse(const QString& typed) {
  QPointer<DatePicker> guard = this;
  MsgBox(refusalText(typed), vbExclamation, QStringLiteral("INFO"));
  if (!guard || !typing_ || !isVisible() || !isEnabled()) return;
  refused_ = text() == typed;
  if (!hasFocus()) placeKeyboard(this, Qt::OtherFocusReason, Placing::Returned);
  selectAll();
}

void DatePicker::pasteDate(const QString& pasted) {
  if (isReadOnly() || locked()) return;
  const QString typed = pasted.trimmed();
  if (typed.isEmpty()) return;
  // Read alone, from the day, in place of whatever was typed: taken whole or refused whole.
  if (const std::optional<QDate> d = dateOfText(typed, heldForTyping())) {
    QPointer<DatePicker> guard = this;
    setValue(*d);
    if (guard && hasFocus()) selectAll();
    return;
  }
  QPointer<DatePicker> guard = this;
  MsgBox(refusalText(typed), vbExclamation, QStringLiteral("INFO"));
  if (!guard || !isVisible() || !isEnabled()) return;
  if (!hasFocus()) placeKeyboard(this, Qt::OtherFocusReason, Placing::Returned);
  selectAll();
}

bool DatePicker::keyComing(const QKeyEvent& e) {
  if (!typing_ || partOfTyping(e) || (refused_ && opensTheCalendar(e))) return true;
  if (e.key() == Qt::Key_Escape) {
    // Esc drops the typing (a date refused too) and does nothing else: the next Esc is the
    // window's.
    dropTyping();
    if (hasFocus()) selectAll();
    return false;
  }
  if (!finishTyping()) return false;
  if (hasFocus()) selectAll();
  return true;
}

namespace {
// The boxes a date is being typed in, in the window of a control, but the control itself.
std::vector<QPointer<DatePicker>> typingBesides(QWidget* receiver) {
  std::vector<QPointer<DatePicker>> found;
  if (!receiver) return found;
  for (const QPointer<DatePicker>& box : typingBoxes())
    if (box && box->isTyping() && box != receiver && box->window() == receiver->window()) found.push_back(box);
  return found;
}
}  // namespace

bool DatePicker::pressComing(QWidget* receiver, const QMouseEvent&) {
  for (const QPointer<DatePicker>& box : typingBesides(receiver)) {
    // A press on the box itself (its text, its check box) goes on with the typing; its button
    // takes the date typed before it opens the calendar (a text refused already is dropped).
    if (box && box->isAncestorOf(receiver) && (receiver != box->button_ || box->refused_)) continue;
    if (box && box->typing_ && !box->finishTyping()) return false;
  }
  return true;
}

bool DatePicker::otherKeyComing(QWidget* receiver, const QKeyEvent& e) {
  if (isModifierOnly(e.key())) return true;
  for (const QPointer<DatePicker>& box : typingBesides(receiver)) {
    if (!box || !box->typing_) continue;
    if (e.key() == Qt::Key_Escape) {
      box->dropTyping();
      return false;
    }
    if (!box->finishTyping()) return false;
  }
  return true;
}

bool DatePicker::shortcutComing(QWidget* receiver, const QKeyEvent& e) {
  if (isModifierOnly(e.key())) return true;
  for (const QPointer<DatePicker>& box : typingBesides(receiver)) {
    if (!box || !box->typing_) continue;
    // Esc, and a key that ends a date refused, come as a key press (otherKeyComing), spent.
    if (e.key() == Qt::Key_Escape || (!box->text().isEmpty() && !box->typedDate())) return false;
    box->finishTyping();
  }
  return true;
}

// Events -------------------------------------------------------------------------------------

bool DatePicker::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (typing_ && !partOfTyping(*k)) {
      // A key that may be a shortcut (a button's Alt+letter) acts on the date typed: taken
      // first, or, refused, kept from every shortcut: it comes to the box as a key press,
      // which refuses the date and is spent.
      if (k->key() == Qt::Key_Escape || (!text().isEmpty() && !typedDate())) {
        e->accept();
        return true;
      } else {
        finishTyping();
      }
    }
  }
  // Tab and Shift+Tab leave the box once the date typed is taken; refused, they are spent.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !keyComing(*k)) {
      e->accept();
      return true;
    }
  }
  return QLineEdit::event(e);
}

void DatePicker::keyPressEvent(QKeyEvent* e) {
  // What the key does (its KeyDown, the window's handling) acts on the date typed: taken
  // first, or refused and the key spent.
  if (!keyComing(*e)) {
    e->accept();
    return;
  }
  if (dateKeyDownDropped(this, e)) return;
  if (e->matches(QKeySequence::Paste)) {
    pasteDate(QGuiApplication::clipboard()->text());
    e->accept();
    return;
  }
  if (changesTheText(*e)) {
    beep();
    e->accept();
    return;
  }
  if (const QChar c = typedCharacter(*e); !c.isNull()) {
    if (locked()) {
      // An unticked box is ticked by Space or a digit, which then goes on as typed.
      if (c != u' ' && !isDateDigit(c)) {
        beep();
        e->accept();
        return;
      }
      QPointer<DatePicker> guard = this;
      tick(true);
      if (!guard || locked()) return e->accept();
      selectAll();
      if (c == u' ') return e->accept();
    }
    typeCharacter(c);
    e->accept();
    return;
  }
  if (erasesTyped(*e)) {
    eraseTyped();
    e->accept();
    return;
  }
  const bool plain = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  switch (e->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
      if (opensTheCalendar(*e)) showCalendar();
      e->accept();  // no step: a date changes only by what is typed or picked
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      e->accept();
      return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (plain && !text().isEmpty()) {
        const int at = partAtCaret();
        const int part = e->key() == Qt::Key_Home  ? 0
                         : e->key() == Qt::Key_End ? 2
                         : e->key() == Qt::Key_Left ? std::max(0, at - 1)
                                                    : std::min(2, hasSelectedText() ? at + 1 : at);
        selectPart(part);
        e->accept();
        return;
      }
      break;
    default:
      break;
  }
  // The text box's own keys (Ctrl+A, Ctrl+C, Shift with the arrows, Return and Esc handed on
  // to the window): none of them may change the text.
  const QString before = text();
  QLineEdit::keyPressEvent(e);
  if (text() != before) {
    setText(before);
    selectAll();
    beep();
  }
}

int DatePicker::partAtCaret() const {
  const int at = hasSelectedText() ? selectionStart() : cursorPosition();
  const QString t = text();
  int part = 0;
  for (int i = 0; i < at && i < t.size(); ++i)
    if (isDateSeparator(t[i])) ++part;
  return std::min(part, 2);
}

void DatePicker::selectPart(int part) {
  const QString t = text();
  int start = 0;
  for (int p = 0; p < part; ++p) {
    const int sep = static_cast<int>(std::find_if(t.begin() + start, t.end(), isDateSeparator) - t.begin());
    if (sep >= t.size()) break;
    start = sep + 1;
  }
  int end = start;
  while (end < t.size() && !isDateSeparator(t[end])) ++end;
  setSelection(start, end - start);
}

void DatePicker::inputMethodEvent(QInputMethodEvent* e) {
  // An input method's text is typed, character by character, as the keys type it.
  const QString committed = e->commitString();
  QPointer<DatePicker> guard = this;
  for (const QChar c : committed)
    if (guard) typeCharacter(c);
  e->accept();
}

void DatePicker::mousePressEvent(QMouseEvent* e) {
  // A press on the box goes on with a typing (a date refused too): the caret where it lands.
  if (locked()) {
    // An unticked box is ticked by a press on it, and nothing else.
    if (e->button() == Qt::LeftButton) tick(true);
    e->accept();
    return;
  }
  if (e->button() == Qt::MiddleButton) {
    e->accept();  // the paste comes with the release
    return;
  }
  QLineEdit::mousePressEvent(e);
}

void DatePicker::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) {
    // A middle click pastes the X11 selection as a date, wherever it lands in the text.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!locked() && clipboard->supportsSelection() && rect().contains(e->position().toPoint()))
      pasteDate(clipboard->text(QClipboard::Selection));
    e->accept();
    return;
  }
  QPointer<DatePicker> guard = this;
  QLineEdit::mouseReleaseEvent(e);
  // A click (no selection dragged) selects the whole date: typing starts at the day.
  if (guard && e->button() == Qt::LeftButton && hasFocus() && !typing_ && !hasSelectedText()) selectAll();
}

void DatePicker::mouseDoubleClickEvent(QMouseEvent* e) {
  if (locked() || e->button() != Qt::LeftButton) {
    e->accept();
    return;
  }
  QLineEdit::mouseDoubleClickEvent(e);
}

void DatePicker::wheelEvent(QWheelEvent* e) {
  // The wheel does nothing to a date; it goes on to what stands behind the box.
  e->ignore();
}

void DatePicker::contextMenuEvent(QContextMenuEvent* e) {
  e->accept();
  if (locked()) return;
  if (typing_ && !finishTyping()) return;
  // The text box's menu, its "Lipire" a pasted date; the items that would take characters
  // out of the text or put back others are off, a date being taken whole.
  QPointer<QMenu> menu = createStandardContextMenu();
  if (!menu) return;
  // An item is known by its caption (shortcut aside), translated as the text box has it.
  const auto is = [](const QAction* a, const char* caption) {
    return a->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", caption);
  };
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      a->setVisible(false);  // characters of its own (the Unicode control characters)
    } else if (is(a, "&Paste")) {
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this, [this] { pasteDate(QGuiApplication::clipboard()->text()); });
    } else if (is(a, "&Undo") || is(a, "&Redo") || is(a, "Cu&t") || is(a, "Delete")) {
      a->setEnabled(false);
    }
  }
  const QPoint at = e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : mapToGlobal(rect().center());
  menu->exec(at);
  delete menu.data();
}

bool DatePicker::takesDrop(const QDropEvent* e) const {
  return e->mimeData() && e->mimeData()->hasText() && !isReadOnly() && !locked() && isEnabled();
}
void DatePicker::dragEnterEvent(QDragEnterEvent* e) {
  if (!takesDrop(e)) return e->ignore();
  // Always a copy: a move would take the text from where it came even when it is refused.
  e->setDropAction(Qt::CopyAction);
  e->accept();
}
void DatePicker::dragMoveEvent(QDragMoveEvent* e) {
  if (!takesDrop(e)) return e->ignore();
  e->setDropAction(Qt::CopyAction);
  e->accept();
}
void DatePicker::dropEvent(QDropEvent* e) {
  if (!takesDrop(e)) return e->ignore();
  e->setDropAction(Qt::CopyAction);
  e->accept();
  pasteDate(e->mimeData()->text());
}

void DatePicker::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // The box got the keyboard: a date typed now starts at the day (after a click, once the
  // click is over). A typing the box kept while a pop-up or another window had the keyboard
  // goes on.
  if (!typing_ && e->reason() != Qt::MouseFocusReason) selectAll();
  emit GotFocus();
}

void DatePicker::focusOutEvent(QFocusEvent* e) {
  switch (e->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
      // A menu, a message or another window has the keyboard a while: the typing waits.
      break;
    case Qt::MouseFocusReason:
      // The press that took the keyboard comes next: pressComing ends the typing first.
      break;
    default:
      // The keyboard moved away by code: the date typed is taken, or refused once the
      // events of the move are over. In the main window back from the notification area
      // the keyboard comes back to the box (the window's layout run again as it is sized
      // moves it): the typing waits.
      if (typing_ && !keyboardComesBack(this)) {
        if (text().isEmpty() || typedDate()) {
          finishTyping();
        } else {
          QMetaObject::invokeMethod(
              this, [this] { if (typing_) refuse(text()); }, Qt::QueuedConnection);
        }
      }
      break;
  }
  QLineEdit::focusOutEvent(e);
  emit LostFocus();
}

void DatePicker::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  // A box disabled while a date is typed in it keeps the date typed when it gives one.
  if (e->type() == QEvent::EnabledChange && !isEnabled() && typing_) {
    if (const std::optional<QDate> d = typedDate()) setValue(*d);
    else dropTyping();
  }
}

void DatePicker::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  placeChildren();
}

void DatePicker::placeChildren() {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const int buttonWidth = std::max(16, std::min(height() - 2 * frame, 22));
  button_->setGeometry(width() - frame - buttonWidth, frame, buttonWidth, std::max(1, height() - 2 * frame));
  int left = 0;
  if (check_) {
    const QSize box = check_->sizeHint();
    check_->setGeometry(frame + 2, (height() - box.height()) / 2, box.width(), box.height());
    left = box.width() + 2;
  }
  setTextMargins(left, 0, buttonWidth, 0);
}

}  // namespace platform::ui
