#pragma once
// The date box: one text box with one reading of a date, a button that opens a calendar, and
// on request a check box in front of the date. It may hold no date (Null, shown empty).
// Change runs on every change of the value, from the user or from code; CloseUp when its
// calendar closes; Click when a day is picked in the calendar and when the user ticks or
// unticks the check box.
//
//   auto* zi = create<DatePicker>(Frame1, "DTPicker1");
//   zi->setValue(QDate(2026, 11, 3));     // shown "03/11/2026", whatever the system locale
//   connect(zi, &DatePicker::Change, ...);
//   std::optional<QDate> d = zi->value();  // nothing while Null
//
// Typing. A date is typed as it is written, day, month and year from the left, whichever way
// the box got the keyboard: a click on any part, Tab, Shift+Tab and Ctrl+A select the whole
// date, and what is typed replaces it: "03/11/2026", "5/9/2024", "04-10-2025", "12.10.2026",
// "03112026", "3/11/26". A part ends with its digits (two for the day and the month, or one no
// second digit can follow; four for the year) or with a separator ("/", "." or "-"); a
// separator right after a part its digits ended ends nothing more. The parts are joined by
// separators or typed as digits alone, never the two mixed, and there are three at most: a
// character that leaves these forms ("032/", "0311/", "5/91", "1/2/3/") refuses the typing at
// once with the message below, as an impossible digit does. The keys Left, Right,
// Home and End select a part of the date shown, as a drag of the mouse or a double click
// selects text: what is typed then replaces the selection. A character that has no place in
// the text (a letter, a second separator, a digit after a whole year) is refused with a beep
// and not shown. A digit that makes the date impossible (a day above 31, a month above 12, a
// day or month 00: "32", "13/13") refuses the typing at once with the message below, the
// text shown as typed: the characters after it are never read as another date. Backspace
// takes back the last character shown (the selection, when there is one).
// The date is taken when its year is typed whole at the end of the text, or when the typing
// ends: a key that is no part of it (Return, Tab, Shift+Tab, a function key, an arrow ...),
// in the box or in any other control of its window (the window layer asks otherKeyComing
// and shortcutComing), a press of the mouse anywhere in the box's window but on the box
// itself (a press there goes on with the typing, the caret where it lands), its menu, the
// keyboard moved away by code. A menu, a message or another window (the box's window in the
// notification area) that takes the keyboard a while leaves the typing as it is. The date is
// read from the text alone: the parts typed, a missing month or year from the date held
// (today's for an empty box), a two-digit year completed as the desktop completes it (00-29
// to 2000-2029, 30-99 to 1930-1999). Esc drops the typing (a date refused too) and does
// nothing else; the next Esc is the window's. A date that cannot be meant (no such day, a
// year before 1900 or after 2100) is refused with a message that says which dates are
// taken; the key or the press that ended the typing does nothing else (a window's command
// never runs on the date held before), and the keyboard comes back to the box with the
// typed text selected. A date taken, Tab and Shift+Tab leave the box, and what is typed next
// goes into the next control.
// Nothing else changes a date: no press, key, wheel or timer steps it (Up, Down, PageUp,
// PageDown and the wheel do nothing to it, and the wheel never gives it the keyboard).
// A text pasted (Ctrl+V, Shift+Insert, the box's menu "Lipire", a middle click with the X11
// selection) or dropped is read by the same rule, as its characters typed from the day
// (blanks around it aside), whatever part of the box was selected, and taken at once: the
// date it gives, or with the same message nothing at all (never a part of it). An input
// method's text is typed as the keys type it. The box's text is otherwise its own: a change
// the user makes to it by another road (Delete, Ctrl+X, Ctrl+U, an undo) is refused with a
// beep, and its menu greys those items.
// With the check box unticked the box holds no date and shows its last date greyed; a press
// on it (its text, its button) ticks it and does nothing else; from the keyboard Space ticks
// it, and a digit ticks it and is typed as the first of a date; other keys type nothing.
//
// The calendar is a plain Qt pop-up window (CalendarPopup, a QWidget with the window flag
// Qt::Popup, child of the box, made when first opened) holding a QCalendarWidget, opened by
// a press on the button or Alt+Down, a date being typed taken first; a text refused already
// (its message told) is dropped, and the calendar opens on the date held. Its arrows, PageUp,
// PageDown, Home and End move the day shown; a day clicked, or chosen with the keys and
// Return, is the value; Esc or a press outside closes it and keeps the date. It reads no
// typed date of its own: a character typed over it closes it and is typed into the box. The
// window layer's own rules for pop-ups reach it as any other. The button's arrow keeps the
// desktop's colours, whatever colours the window gives its text.
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <optional>

class QCalendarWidget;
class QToolButton;

namespace platform::ui {

class CalendarPopup;

class DatePicker : public QLineEdit {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* parent = nullptr);
  ~DatePicker() override;
  std::optional<QDate> value() const;
  // A date set from code replaces a date being typed; an invalid date has no effect.
  void setValue(std::optional<QDate> d);
  bool isNull() const { return null_; }
  // A check box in front of the date: unticked, the picker holds no date (value() is
  // Null) and shows its last date greyed; ticking it gives that date back. A user's tick
  // or untick runs Change, then Click; a date picked in the calendar ticks it.
  void setCheckBox(bool on);
  QCheckBox* checkBox() const { return check_; }
  // The calendar of the pop-up (the pop-up is its window()), made when first asked for.
  QCalendarWidget* calendarWidget();
  // Opens the calendar as the button does.
  void showCalendar();
  // Whether a date is being typed (the text shown is the user's, not yet the value).
  bool isTyping() const { return typing_; }
  // A key the window acts on before the box has it (a menu key, the key preview, Return
  // on the default button): a date being typed is taken first, unless the key is part of
  // it. False when the date was refused: the key is spent, the window must not act on it.
  bool keyComing(const QKeyEvent& e);
  // A press of the mouse coming to a control of the program: a date being typed in a box of
  // that control's window is taken first (a press on the box itself goes on with its
  // typing). False when the date was refused: the press (and its release) is spent.
  static bool pressComing(QWidget* receiver, const QMouseEvent& e);
  // A key coming to a control of the program (a function key, Alt or Ctrl with a letter,
  // Return on the default button ...): a date being typed in another box of that control's
  // window is taken first, Esc drops it. False when the date was refused, or Esc dropped it:
  // the key is spent.
  static bool otherKeyComing(QWidget* receiver, const QKeyEvent& e);
  // The same asked before Qt looks for a shortcut of the key (a button's Alt+letter, a
  // menu's): a date typed in another box of the window is taken. False when the key must
  // come as a key press instead (Esc, a date refused), where otherKeyComing spends it.
  static bool shortcutComing(QWidget* receiver, const QKeyEvent& e);
 signals:
  void Change();
  void CloseUp();
  void Click();
  void KeyDown(int& keyCode, int shift);
  void GotFocus();
  void LostFocus();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  friend class CalendarPopup;
  // Unticked with a check box: the box takes no typing, a press only ticks it.
  bool locked() const { return null_ && check_ != nullptr; }
  // The date the box shows while it holds none (greyed, with a check box) or holds.
  QDate shownDate() const;
  // The date typing completes from: the one held or shown, today's for an empty box.
  QDate heldForTyping() const;
  // The text and look of the box for its value (the typing over).
  void showValue();
  // A user's tick or untick of the check box.
  void tick(bool ticked);
  // A character typed (refused with a beep when it has no place in the text) and the last
  // one taken back.
  void typeCharacter(QChar c);
  void eraseTyped();
  // The typing marked on or off (the boxes typing now are known to pressComing).
  void setTyping(bool on);
  // The end of the typing: the date read from the text taken (true), or refused with the
  // message, the typed text selected (false).
  bool finishTyping();
  // The typing dropped: the value shown again.
  void dropTyping();
  // The date the text gives, or nothing when it cannot be meant (an empty text gives the
  // value held).
  std::optional<QDate> typedDate() const;
  // The message of a text that gives no date, then the keyboard back to the box with the
  // text selected.
  void refuse(const QString& text);
  // A text pasted or dropped: taken whole as a date, or refused whole with the message.
  void pasteDate(const QString& text);
  bool takesDrop(const QDropEvent* e) const;
  // Selects the part of the date under the caret (0 day, 1 month, 2 year) or next to it.
  void selectPart(int part);
  int partAtCaret() const;
  void placeChildren();
  // The pop-up's events: a day picked, the pop-up closed.
  void picked(const QDate& d);
  void calendarClosed();
  // A key typed over the calendar's days that types a character, which goes to the box.
  bool typesInTheBox(const QKeyEvent& e) const;
  void typeFromCalendar(const QKeyEvent& e);

  std::optional<QDate> value_;
  bool null_ = false;
  QDate shown_;  // the last date, shown greyed while Null with a check box
  QCheckBox* check_ = nullptr;
  QToolButton* button_ = nullptr;
  CalendarPopup* popup_ = nullptr;
  bool typing_ = false;
  bool refused_ = false;  // the text typed was refused with the message, and is shown as it was
};

}  // namespace platform::ui
