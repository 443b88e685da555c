// Controls: values set from code run the events a user's change runs; key filters; list
// ticks; the date picker's Null; status bar, toolbar and timers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>
#include <QMouseEvent>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/shell.h"
#include "platform/ui/timer.h"
#include "support/missing_names.h"
#include "support/msgbox_script.h"
#include "support/screen_check.h"
#include "support/text_roads.h"
#include "support/wait_until.h"

namespace ui = platform::ui;

namespace {
class Panel : public ui::Form {
 public:
  Panel() { setObjectName("Panel"); }
};

class UiControls : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = &ui::form<Panel>();
    panel->show();
    ui::activate(panel);
  }
  void TearDown() override {
    ui::unload<Panel>();
    ui::processEvents();
  }
  Panel* panel = nullptr;
};
}  // namespace

TEST_F(UiControls, ACheckBoxSetFromCodeRunsItsClickOncePerChange) {
  auto* check = ui::create<ui::CheckBox>(panel->client(), "Check3(1)");
  int clicks = 0;
  QObject::connect(check, &ui::CheckBox::Click, [&] { ++clicks; });
  struct Step {
    int value, clicksAfter;
  };
  for (const Step& s : {Step{1, 1}, Step{1, 1}, Step{0, 2}, Step{2, 3}, Step{0, 4}, Step{7, 4}}) {
    check->setValue(s.value);
    EXPECT_EQ(clicks, s.clicksAfter) << "value " << s.value;
  }
  EXPECT_EQ(check->value(), 0);
  check->show();
  EXPECT_TRUE(ui::click(check));
  EXPECT_EQ(check->value(), 1);
  EXPECT_EQ(clicks, 5);
  check->setEnabled(false);
  EXPECT_FALSE(ui::click(check));
  EXPECT_EQ(clicks, 5);
}

TEST_F(UiControls, AHandlerThatTicksItsOwnCheckBoxDoesNotLoop) {
  // The ticking rule of a row may untick the box it was called for.
  auto* check = ui::create<ui::CheckBox>(panel->client(), "Check1");
  int clicks = 0;
  QObject::connect(check, &ui::CheckBox::Click, [&] {
    ++clicks;
    if (check->value() == 1) check->setValue(0);
  });
  check->setValue(1);
  EXPECT_EQ(check->value(), 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiControls, OptionButtonsRunClickWhenSelectedAndCanAllBeCleared) {
  std::vector<std::string> clicks;
  ui::OptionButton* opt[3];
  for (int i = 0; i < 3; ++i) {
    opt[i] = ui::create<ui::OptionButton>(panel->client(), ui::arrayName("Option", i));
    QObject::connect(opt[i], &ui::OptionButton::Click, [&clicks, i] { clicks.push_back("Option" + std::to_string(i)); });
  }
  opt[0]->setValue(true);
  opt[2]->setValue(true);
  opt[2]->setValue(true);
  EXPECT_FALSE(opt[0]->value());
  opt[2]->setValue(false);
  EXPECT_FALSE(opt[0]->value() || opt[1]->value() || opt[2]->value());
  opt[2]->setValue(true);
  opt[1]->show();
  ui::click(opt[1]);
  ui::click(opt[1]);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Option0", "Option2", "Option2", "Option1"}));
}

TEST_F(UiControls, TextBoxChangeAndKeyFilters) {
  auto* text = ui::create<ui::TextBox>(panel->client(), "txtFields(6)");
  int changes = 0;
  QObject::connect(text, &ui::TextBox::Change, [&] { ++changes; });
  QObject::connect(text, &ui::TextBox::KeyPress, [](int& key) {
    if (key == '\'') key = 0;                         // refused
    else if (key >= 'a' && key <= 'z') key -= 32;    // stored in upper case
  });
  QObject::connect(text, &ui::TextBox::KeyDown, [](int& code, int shift) {
    if (code == 46 && shift == 0) code = 0;  // Delete does nothing here
  });
  text->setText("x");
  EXPECT_EQ(changes, 1);
  text->setText("x");
  EXPECT_EQ(changes, 1) << "the same text is no change";
  text->setText("");
  EXPECT_EQ(changes, 2);
  ui::typeText(text, "ab'c");
  EXPECT_EQ(text->text(), QString("ABC"));
  EXPECT_EQ(changes, 5);
  text->setCursorPosition(0);
  ui::pressKey(text, Qt::Key_Delete);
  EXPECT_EQ(text->text(), QString("ABC"));
  ui::pressKey(text, Qt::Key_Backspace);
  text->setCursorPosition(3);
  ui::pressKey(text, Qt::Key_Backspace);
  EXPECT_EQ(text->text(), QString("AB"));
}

// A box's edit rule judges every change the user makes, whatever road brought it, and a
// change it refuses does not happen at all; text set from code is not judged.
TEST_F(UiControls, ATextBoxEditRuleJudgesEveryRoadIn) {
  using testing_support::Road;
  auto* box = ui::create<ui::TextBox>(panel->client(), "Text1");
  ui::move(box, 100, 100, 3000, 330);
  box->show();
  QStringList refused;
  box->setEditRule([](const ui::TextChange& c) -> ui::ChangeVerdict {
    QString out;
    for (QChar ch : c.inserted) {
      if (ch == u',') ch = u'.';
      if (!ch.isDigit() && ch != u'.') return {std::nullopt, QStringLiteral("numai cifre")};
      out += ch;
    }
    return {out, {}};
  });
  QObject::connect(box, &ui::TextBox::EditRefused, [&](const QString& why) { refused << why; });
  int roads = 0;
  for (Road road : testing_support::kRoads) {
    if (!testing_support::roadAvailable(road)) continue;
    SCOPED_TRACE(testing_support::roadName(road));
    ++roads;
    box->setText(QStringLiteral("7"));
    refused.clear();
    ASSERT_TRUE(testing_support::enterText(box, QStringLiteral("12,5"), road));
    EXPECT_EQ(box->text(), QStringLiteral("12.5")) << "rewritten as the rule says";
    ASSERT_TRUE(testing_support::enterText(box, QStringLiteral("4-5"), road));
    if (road == Road::Typed) {
      // Typed, each key is a change of its own: the minus alone is refused.
      EXPECT_EQ(box->text(), QStringLiteral("45"));
    } else {
      EXPECT_EQ(box->text(), road == Road::MiddleClick || road == Road::Drop ? QString() : QStringLiteral("12.5"))
          << "refused whole, never a part of it";
    }
    EXPECT_EQ(refused, QStringList{QStringLiteral("numai cifre")});
  }
  EXPECT_GE(roads, 5);
  // Undo goes back to what the box held, through the rule too.
  box->setText(QStringLiteral("7"));
  ASSERT_TRUE(testing_support::enterText(box, QStringLiteral("12"), Road::ShiftInsert));
  ASSERT_TRUE(testing_support::enterText(box, QStringLiteral("x"), Road::ShiftInsert));
  ui::pressKey(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("7"));
  // Set from code, any text stays as set.
  box->setText(QStringLiteral("a-b"));
  EXPECT_EQ(box->text(), QStringLiteral("a-b"));
  // A drop is a copy: a move would take the text from where it came.
  QMimeData mime;
  mime.setText(QStringLiteral("3"));
  QDropEvent drop(QPointF(box->rect().center()), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(box, &drop);
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  if (const std::string missing = testing_support::missingRoads(); !missing.empty()) GTEST_SKIP() << missing;
}

TEST_F(UiControls, FocusEventsOfATextBox) {
  auto* a = ui::create<ui::TextBox>(panel->client(), "Text1");
  auto* b = ui::create<ui::TextBox>(panel->client(), "Text2");
  a->show();
  b->show();
  std::vector<std::string> seen;
  QObject::connect(a, &ui::TextBox::GotFocus, [&] { seen.push_back("a got"); });
  QObject::connect(a, &ui::TextBox::LostFocus, [&] { seen.push_back("a lost"); });
  QObject::connect(b, &ui::TextBox::GotFocus, [&] { seen.push_back("b got"); });
  a->setFocus();
  b->setFocus();
  EXPECT_EQ(seen, (std::vector<std::string>{"a got", "a lost", "b got"}));
}

TEST_F(UiControls, ListTicksRaiseItemCheckOncePerChangeAndAnUndoDoesNotLoop) {
  auto* list = ui::create<ui::ListBox>(panel->client(), "List1(3)");
  list->setCheckBoxes(true);
  for (const char* s : {"<ORICE>", "CENTRU", "NORD", "SUD"}) list->addItem(s);
  const double H = 1700, collapsed = 288;
  ui::setHeight(list, collapsed);
  std::vector<int> calls;
  // The list rules: a tick reaching a collapsed list expands it and is undone; "<ORICE>"
  // unticks every other item and keeps them unticked.
  QObject::connect(list, &ui::ListBox::ItemCheck, [&](int item) {
    calls.push_back(item);
    if (ui::height(list) != H) {
      ui::setHeight(list, H);
      list->setChecked(item, !list->isChecked(item));
    }
    if (list->isChecked(0))
      for (int i = 1; i < list->listCount(); ++i) list->setChecked(i, false);
  });
  list->setChecked(2, true);
  EXPECT_EQ(ui::height(list), H);
  EXPECT_FALSE(list->isChecked(2)) << "the first tick only opened the list";
  EXPECT_EQ(calls, (std::vector<int>{2, 2}));
  calls.clear();
  list->setChecked(2, true);
  list->setChecked(2, true);  // no change, no event
  list->setChecked(3, true);
  EXPECT_EQ(calls, (std::vector<int>{2, 3}));
  calls.clear();
  list->setChecked(0, true);
  EXPECT_EQ(calls, (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(list->isChecked(0));
  EXPECT_FALSE(list->isChecked(2) || list->isChecked(3));
  calls.clear();
  list->setChecked(1, true);
  EXPECT_FALSE(list->isChecked(1));
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
  // Changing an item's text is no tick change.
  calls.clear();
  list->item(2)->setText("VEST");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(list->list(2), QString("VEST"));
  list->setListIndex(-1);
  EXPECT_EQ(list->listIndex(), -1);
}

TEST_F(UiControls, ClearingAComboBoxSelectionEmptiesItsText) {
  auto* combo = ui::create<ui::ComboBox>(panel->client(), "Combo1(0)");
  combo->setEditable(true);
  int clicks = 0, changes = 0;
  QObject::connect(combo, &ui::ComboBox::Click, [&] { ++clicks; });
  QObject::connect(combo, &ui::ComboBox::Change, [&] { ++changes; });
  for (int i = 1; i <= 10; ++i) combo->addItem(QString::number(i));
  EXPECT_EQ(combo->listIndex(), -1) << "adding items selects none";
  EXPECT_EQ(combo->text(), QString());
  EXPECT_EQ(clicks, 0);
  combo->setListIndex(2);
  EXPECT_EQ(combo->text(), QString("3"));
  EXPECT_EQ(clicks, 1);
  combo->setListIndex(-1);
  EXPECT_EQ(combo->listIndex(), -1);
  EXPECT_EQ(combo->text(), QString());
  combo->setText("12");
  EXPECT_EQ(combo->text(), QString("12"));
  EXPECT_GE(changes, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControls, ADropDownListStartsWithoutSelection) {
  auto* combo = ui::create<ui::ComboBox>(panel->client(), "Combo2");
  int clicks = 0;
  QObject::connect(combo, &ui::ComboBox::Click, [&] { ++clicks; });
  combo->addItems({"LEI", "USD", "EURO"});
  EXPECT_EQ(combo->listIndex(), -1);
  combo->setText("USD");
  EXPECT_EQ(combo->listIndex(), 1);
  combo->setText("YEN");
  EXPECT_EQ(combo->listIndex(), 1) << "a text not in the list changes nothing";
  combo->setListIndex(-1);
  EXPECT_EQ(combo->text(), QString());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControls, ADatePickerCanHoldNoDate) {
  auto* picker = ui::create<ui::DatePicker>(panel->client(), "DTPicker1");
  int changes = 0;
  QObject::connect(picker, &ui::DatePicker::Change, [&] { ++changes; });
  picker->setValue(std::nullopt);
  EXPECT_FALSE(picker->value().has_value());
  EXPECT_TRUE(picker->text().trimmed().isEmpty());
  EXPECT_EQ(changes, 1);
  picker->setValue(std::nullopt);
  EXPECT_EQ(changes, 1);
  picker->setValue(QDate(2026, 12, 13));
  ASSERT_TRUE(picker->value().has_value());
  EXPECT_EQ(*picker->value(), QDate(2026, 12, 13));
  EXPECT_EQ(picker->text(), "13/12/2026");  // the short date, not the system locale's (German here)
  EXPECT_EQ(changes, 2);
  picker->setValue(QDate());
  EXPECT_EQ(*picker->value(), QDate(2026, 12, 13)) << "an invalid date has no effect";
  int keys = 0;
  QObject::connect(picker, &ui::DatePicker::KeyDown, [&](int& code, int) { keys += code; });
  ui::pressKey(picker, Qt::Key_Escape);
  EXPECT_EQ(keys, 27);

  // Its check box given or taken away leaves an empty picker empty, without a Change:
  // unticked with the box, a blank box without it.
  picker->setValue(std::nullopt);
  changes = 0;
  picker->setCheckBox(true);
  ASSERT_NE(picker->checkBox(), nullptr);
  EXPECT_FALSE(picker->value().has_value());
  EXPECT_FALSE(picker->checkBox()->isChecked());
  picker->setCheckBox(false);
  EXPECT_FALSE(picker->value().has_value());
  EXPECT_TRUE(picker->text().trimmed().isEmpty());
  EXPECT_EQ(changes, 0);
}

namespace {
// A press at one place of a control, the pointer dragged to another, let go there.
void mouseDrag(QWidget& control, QPoint from, QPoint to) {
  QWidget* top = control.window();
  QWindow* window = top->windowHandle();
  ASSERT_NE(window, nullptr);
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF local(control.mapTo(top, at));
    QMouseEvent e(type, local, local, top->mapToGlobal(local.toPoint()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  for (int step = 1; step <= 4; ++step)
    send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  ui::processEvents();
}

// Where a click on a date box's text puts the caret before the character at `position`.
QPoint caretPlace(QLineEdit& text, int position) {
  for (int x = 0; x < text.width(); ++x)
    if (text.cursorPositionAt(QPoint(x, text.height() / 2)) == position) return QPoint(x, text.height() / 2);
  ADD_FAILURE() << "no place for character " << position;
  return QPoint();
}

// The dates a date box reported as its value and the beeps heard, while it lives.
struct DateBoxWatch {
  explicit DateBoxWatch(ui::DatePicker* picker) {
    QObject::connect(picker, &ui::DatePicker::Change, &alive,
                     [this, picker] { reported << picker->value()->toString("dd/MM/yyyy"); });
    ui::setBeepHook([this] { ++beeps; });
  }
  ~DateBoxWatch() { ui::setBeepHook({}); }
  DateBoxWatch(const DateBoxWatch&) = delete;
  DateBoxWatch& operator=(const DateBoxWatch&) = delete;
  QStringList reported;
  int beeps = 0;
  QObject alive;
};
}  // namespace

// A date is typed as it is written, day, month and year from the left, whichever way the box
// got the keyboard, and taken whole or completed (the month and year held, a two-digit year);
// a date that cannot be meant is refused with a message when the typing ends, or at once at
// the digit that makes it impossible (a day above 31, a month above 12, 00) or at the
// character that leaves the forms a date is written in ("1/2/3/", "032/"), the box keeps
// its date and shows the typed text selected, to be typed again or dropped with Esc. A
// character that has no place in a date is refused with a beep. The keys are the keyboard's
// (the X server's under a window system).
TEST_F(UiControls, ADateIsTypedFromTheDayWhicheverWayTheBoxGotTheKeyboardOnScreen) {
  auto* before = ui::create<ui::TextBox>(panel->client(), "Text1");
  auto* picker = ui::create<ui::DatePicker>(panel->client(), "DTPicker1");
  auto* after = ui::create<ui::TextBox>(panel->client(), "Text2");
  ui::move(before, 120, 120, 2400, 330);
  ui::move(picker, 120, 600, 2400, 330);
  ui::move(after, 120, 1080, 2400, 330);
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(picker), static_cast<QWidget*>(after)})
    w->show();
  ASSERT_TRUE(testing_support::hasTheKeyboard(*panel));
  // The dates the box reported as its value.
  DateBoxWatch watch(picker);
  QStringList& reported = watch.reported;
  int& beeps = watch.beeps;
  testing_support::MsgBoxScript boxes;
  // The place of a character of "14/12/2026" in the text: a click there puts the caret before it.
  const auto at = [&](int position) { return caretPlace(*picker, position); };
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"a click on the day", [&] { testing_support::mouseClick(*picker, at(1)); }},
      {"a click on the month", [&] { testing_support::mouseClick(*picker, at(4)); }},
      {"a click on the year", [&] { testing_support::mouseClick(*picker, at(8)); }},
      {"a click at the end of the year", [&] { testing_support::mouseClick(*picker, at(10)); }},
      {"Tab", [&] { testing_support::tapOnTheKeyboard(Qt::Key_Tab); }},
      {"Shift+Tab", [&] {
         after->setFocus();
         testing_support::tapOnTheKeyboard(Qt::Key_Tab, Qt::ShiftModifier);
       }},
      {"Ctrl+A after a click on the month", [&] {
         testing_support::mouseClick(*picker, at(4));
         testing_support::tapOnTheKeyboard(Qt::Key_A, Qt::ControlModifier);
       }},
      {"a mouse drag over the whole date", [&] { mouseDrag(*picker, at(0), at(10)); }},
  };
  const QDate held(2026, 12, 14);
  struct Case {
    QString keys;
    QDate held;       // the date the box holds after them
    QString refused = {};  // the text the message names, when the date is refused
    bool beep = false;     // a character refused
    QDate before = {};     // a date typed whole, and so taken, before the one held at the end
  };
  // Typed whole, then Return; or completed, from the date held.
  const std::vector<Case> dates{
      {"03/11/2026{Return}", QDate(2026, 11, 3)},  {"5/9/2024{Return}", QDate(2024, 9, 5)},
      {"04-10-2025{Return}", QDate(2025, 10, 4)},  {"12.10.2026{Return}", QDate(2026, 10, 12)},
      {"13122026{Return}", QDate(2026, 12, 13)},   {"1/1/1900{Return}", QDate(1900, 1, 1)},
      {"31/12/2100{Return}", QDate(2100, 12, 31)}, {"20/11/26{Return}", QDate(2026, 11, 20)},
      {"5/9/51{Return}", QDate(1951, 9, 5)},       {"13/12{Return}", QDate(2026, 12, 13)},
      {"1/2/45{Return}", QDate(1945, 2, 1)},       {"9/10/29{Return}", QDate(2029, 10, 9)},
      {"5092024{Return}", QDate(2024, 9, 5)},      {"41226{Return}", QDate(2026, 12, 4)},
      {"7{Return}", QDate(2026, 12, 7)},           {"31/02/2026{Return}", held, "31/02/2026"},
      {"29/02/2025{Return}", held, "29/02/2025"},  {"03/11/1899{Return}", held, "03/11/1899"},
      {"03/11/2101{Return}", held, "03/11/2101"},  {"31/11/26{Return}", held, "31/11/26"},
  };
  // How the typing ends: with the parts typed so far, the others kept; Esc drops it. Tab
  // leaves the box with the date typed. Backspace takes back the last character shown; the
  // arrows, Home and End choose the part typed over.
  const std::vector<Case> endings{
      {"15{Tab}", QDate(2026, 12, 15)},
      {"3/4{Return}", QDate(2026, 4, 3)},
      {"03/1{Esc}", held},
      {"0{Return}", held, "0"},
      // A digit that makes the date impossible refuses the typing at once, as typed: the
      // characters after it never make another date of what is left.
      {"32", held, "32"},
      {"13/13", held, "13/13"},
      {"00", held, "00"},
      {"3/00", held, "3/00"},
      // A character that leaves the forms of a date (the parts joined by separators, or the
      // digits alone, three parts at most) refuses it at once, as typed.
      {"1/2/3/", held, "1/2/3/"},
      {"032/", held, "032/"},
      {"0311/", held, "0311/"},
      {"5/91", held, "5/91"},
      {"31/11/2026{Tab}", held, "31/11/2026"},
      {"03/11/20265", QDate(2026, 11, 3), QString(), true},
      {"03//11/2026", QDate(2026, 11, 3), QString(), true},
      {"03/1a1/2026", QDate(2026, 11, 3), QString(), true},
      {"03/12{Backspace}1/2026", QDate(2026, 11, 3)},
      {"03/11/2025{Backspace}{Backspace}26{Tab}", QDate(2026, 11, 3), QString(), false, QDate(2025, 11, 3)},
      {"03/11/2025{Backspace}6{Tab}", QDate(2026, 11, 3), QString(), false, QDate(2025, 11, 3)},
      {"{Right}11{Return}", QDate(2026, 11, 14)},
      {"{End}2025", QDate(2025, 12, 14)},
      {"{End}{Left}3{Tab}", QDate(2026, 3, 14)},
      {"{Up}{Down}{PageUp}{PageDown}{Return}", held},
  };
  const auto check = [&](const char* road, const std::function<void()>& enter, const Case& c) {
    SCOPED_TRACE(std::string(road) + " then \"" + c.keys.toStdString() + "\"");
    before->setFocus();
    picker->setValue(held);
    reported.clear();
    beeps = 0;
    enter();
    ASSERT_TRUE(picker->hasFocus());
    if (!c.refused.isEmpty()) boxes.expect(testing_support::dateRefusedMessage(c.refused), platform::vbOK, "INFO");
    testing_support::typeOnTheKeyboard(c.keys);
    EXPECT_EQ(boxes.pending(), 0) << "the date refused, with its message";
    const QString shown = c.held.toString("dd/MM/yyyy");
    EXPECT_EQ(picker->value().value_or(QDate()).toString("dd/MM/yyyy").toStdString(), shown.toStdString());
    if (!c.refused.isEmpty()) {
      // The keyboard back in the box, the typed text selected; Esc drops it.
      EXPECT_TRUE(picker->hasFocus());
      EXPECT_EQ(picker->text().toStdString(), c.refused.toStdString());
      EXPECT_EQ(picker->selectedText().toStdString(), c.refused.toStdString());
      testing_support::typeOnTheKeyboard("{Esc}");
    }
    EXPECT_EQ(picker->text().toStdString(), shown.toStdString());
    // No other date ever reported: a date refused or half typed is never the box's value.
    reported.removeDuplicates();
    QStringList typedWhole{shown};
    if (c.before.isValid()) typedWhole.prepend(c.before.toString("dd/MM/yyyy"));
    EXPECT_TRUE(reported.isEmpty() || reported == typedWhole) << reported.join(", ").toStdString();
    if (c.held != held) {
      EXPECT_FALSE(reported.isEmpty()) << "the date taken was reported";
    }
    EXPECT_EQ(beeps > 0, c.beep);
    // Left, the box keeps what it holds.
    after->setFocus();
    ui::processEvents();
    EXPECT_EQ(picker->value().value_or(QDate()).toString("dd/MM/yyyy").toStdString(), shown.toStdString());
    EXPECT_EQ(picker->text().toStdString(), shown.toStdString());
  };
  for (const auto& [road, enter] : roads)
    for (const Case& c : dates) check(road, enter, c);
  for (const Case& c : endings) check(roads[0].first, roads[0].second, c);
}

// A date pasted into a date box, or dropped on it, is read as the same characters typed: by
// Ctrl+V and Shift+Insert on the keyboard (after a click on the day, or with the whole text
// selected), the box's menu "Lipire", a middle click with the X11 selection, a drop. A text
// that is no date that can be meant is refused whole with a message, and the box keeps its
// date, also once the focus has left it.
TEST_F(UiControls, ADatePastedByAnyRoadIsTakenAsTypedOnScreen) {
  auto* picker = ui::create<ui::DatePicker>(panel->client(), "DTPicker1");
  auto* after = ui::create<ui::TextBox>(panel->client(), "Text2");
  ui::move(picker, 120, 120, 2400, 330);
  ui::move(after, 120, 600, 2400, 330);
  picker->show();
  after->show();
  ui::DatePicker* text = picker;
  ASSERT_TRUE(testing_support::hasTheKeyboard(*panel));
  DateBoxWatch watch(picker);
  testing_support::MsgBoxScript boxes;
  QClipboard* clipboard = QApplication::clipboard();
  // Where a click puts the caret before the character at `position` of "14/12/2026".
  const auto at = [&](int position) { return caretPlace(*text, position); };
  const auto dropOn = [&](const QString& t) {
    // As the window system delivers a drag: to the window, at the point under the pointer.
    QWindow* window = panel->windowHandle();
    const QPointF p(text->mapTo(panel, at(4)));
    QMimeData mime;
    mime.setText(t);
    QDragEnterEvent enter(p.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(p.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(p, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    EXPECT_TRUE(drop.isAccepted()) << "the box took the drop";
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "a copy, never a move";
    ui::processEvents();
  };
  using testing_support::Road;
  const std::pair<Road, std::function<void(const QString&)>> roads[] = {
      {Road::CtrlV, [&](const QString& t) {
         clipboard->setText(t);
         testing_support::mouseClick(*text, at(1));
         testing_support::tapOnTheKeyboard(Qt::Key_V, Qt::ControlModifier);
       }},
      {Road::ShiftInsert, [&](const QString& t) {
         clipboard->setText(t);
         testing_support::mouseClick(*text, at(8));
         testing_support::tapOnTheKeyboard(Qt::Key_A, Qt::ControlModifier);
         testing_support::tapOnTheKeyboard(Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {Road::ContextMenu, [&](const QString& t) {
         clipboard->setText(t);
         ASSERT_TRUE(testing_support::chooseContextMenuItem(text, QStringLiteral("Lipire")));
       }},
      {Road::MiddleClick, [&](const QString& t) {
         clipboard->setText(t, QClipboard::Selection);
         testing_support::mouseClick(*text, at(4), Qt::MiddleButton);
       }},
      {Road::Drop, dropOn},
  };
  const QDate held(2026, 12, 14);
  const std::pair<QString, QDate> texts[] = {
      {"03/11/2026", QDate(2026, 11, 3)}, {"5/9/2024", QDate(2024, 9, 5)},
      {"04-10-2025", QDate(2025, 10, 4)}, {"15.10.2026", QDate(2026, 10, 15)},
      {"20112026", QDate(2026, 11, 20)},  {" 08/10/2026\n", QDate(2026, 10, 8)},  // a grid's cell copied
      {"5/9", QDate(2026, 9, 5)},         // the year kept, as "5/9" typed and left
      {"03/12/1120", held},              {"31/02/2026", held},
      {"03/11/1899", held},              {"01/01/2101", held},
      {"abc", held},                     {"03/11/20265", held},  // never a part of it
      {"032/10", held},                  {"1/2/3/4", held},      // no form of a date
      {"0311/26", held},
  };
  int taken = 0;
  for (const auto& [road, enter] : roads) {
    if (!testing_support::roadAvailable(road)) continue;
    ++taken;
    for (const auto& [pasted, date] : texts) {
      SCOPED_TRACE(std::string(testing_support::roadName(road)) + " with \"" + pasted.toStdString() + "\"");
      after->setFocus();
      picker->setValue(held);
      ui::processEvents();
      watch.reported.clear();
      watch.beeps = 0;
      if (date == held) boxes.expect(testing_support::dateRefusedMessage(pasted.trimmed()), platform::vbOK, "INFO");
      enter(pasted);
      EXPECT_EQ(boxes.pending(), 0) << "a refusal is told";
      const QString shown = date.toString("dd/MM/yyyy");
      EXPECT_EQ(picker->value().value_or(QDate()).toString("dd/MM/yyyy").toStdString(), shown.toStdString());
      EXPECT_EQ(picker->text().toStdString(), shown.toStdString());
      watch.reported.removeDuplicates();
      EXPECT_EQ(watch.reported.join(", ").toStdString(), date == held ? std::string() : shown.toStdString())
          << "the one date the box reported";
      EXPECT_EQ(watch.beeps, 0) << "a refusal is told, not only heard";
      after->setFocus();
      ui::processEvents();
      EXPECT_EQ(picker->value().value_or(QDate()).toString("dd/MM/yyyy").toStdString(), shown.toStdString());
      EXPECT_EQ(picker->text().toStdString(), shown.toStdString());
    }
  }
  EXPECT_GE(taken, 4);
  // The keys that would take characters out of the text take nothing: the date stays whole.
  const std::pair<const char*, std::function<void()>> cuts[] = {
      {"Delete on the day", [&] {
         testing_support::mouseClick(*text, at(1));
         testing_support::tapOnTheKeyboard(Qt::Key_Delete);
       }},
      {"Ctrl+X on the whole text", [&] {
         testing_support::mouseClick(*text, at(4));
         testing_support::tapOnTheKeyboard(Qt::Key_A, Qt::ControlModifier);
         testing_support::tapOnTheKeyboard(Qt::Key_X, Qt::ControlModifier);
       }},
      {"Ctrl+U", [&] {
         testing_support::mouseClick(*text, at(4));
         testing_support::tapOnTheKeyboard(Qt::Key_U, Qt::ControlModifier);
       }},
  };
  for (const auto& [keys, press] : cuts) {
    SCOPED_TRACE(keys);
    after->setFocus();
    picker->setValue(held);
    watch.reported.clear();
    watch.beeps = 0;
    press();
    EXPECT_EQ(picker->text().toStdString(), "14/12/2026");
    EXPECT_EQ(picker->value(), held);
    EXPECT_TRUE(watch.reported.isEmpty());
    EXPECT_GT(watch.beeps, 0) << "refused, and heard";
  }
  if (const std::string missing = testing_support::missingRoads(); !missing.empty()) GTEST_SKIP() << missing;
}

TEST_F(UiControls, StatusBarPanelsAndToolBarButtonsAreNumberedFromOne) {
  auto* status = ui::create<ui::StatusBar>(panel, "StatusBar1");
  panel->setStatusBar(status);
  EXPECT_EQ(status->addPanel(6000.5, "gata"), 1);
  EXPECT_EQ(status->addPanel(3000), 2);
  status->setPanelWidth(2, 0.6 * 10000 - 10);
  EXPECT_DOUBLE_EQ(status->panelWidth(1), 6000.5);
  EXPECT_DOUBLE_EQ(status->panelWidth(2), 5990);
  status->setPanelText(2, "<ORICE>");
  EXPECT_EQ(status->panelText(2), QString("<ORICE>"));
  std::vector<int> clicked;
  QObject::connect(status, &ui::StatusBar::PanelClick, [&](int i) { clicked.push_back(i); });
  status->show();
  EXPECT_TRUE(ui::clickAt(status->panel(2)));
  EXPECT_TRUE(ui::clickAt(status->panel(1), QPoint(), Qt::RightButton));
  EXPECT_EQ(clicked, (std::vector<int>{2})) << "a left click on a panel names it";

  // Panels set wider than the bar are clipped by it: they never widen their window.
  panel->resize(400, 300);
  ui::processEvents();
  status->setPanelWidth(1, 0.55 * ui::width(panel));
  status->setPanelWidth(2, ui::width(status) - status->panelWidth(1) - 10);
  for (int pass = 0; pass < 3; ++pass) ui::processEvents();
  EXPECT_EQ(panel->width(), 400);
  EXPECT_LE(panel->minimumSizeHint().width(), 400);
  EXPECT_LE(status->panel(2)->geometry().right(), status->width());

  auto* bar = ui::create<ui::ToolBar>(panel, "asxToolbar2");
  panel->addToolBar(bar);
  std::vector<int> pressed;
  QObject::connect(bar, &ui::ToolBar::ButtonClick, [&](int i) { pressed.push_back(i); });
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(bar->addButton(QString("B%1").arg(i), "sfat"), i);
  bar->button(12)->setEnabled(false);
  bar->button(13)->trigger();
  bar->button(12)->trigger();
  EXPECT_EQ(pressed, (std::vector<int>{13}));
  EXPECT_EQ(bar->button(13)->toolTip(), QString("sfat"));
  EXPECT_EQ(bar->button(14), nullptr);

  auto* progress = ui::create<ui::ProgressBar>(panel->client(), "ProgressBar1");
  progress->setMaximum(14);
  progress->setValue(5);
  progress->setValue(20);
  EXPECT_EQ(progress->value(), 5) << "a value outside the range has no effect";
}

TEST_F(UiControls, AOneShotTimerTicksOnce) {
  auto* timer = ui::create<ui::Timer>(panel, "Timer1");
  int ticks = 0;
  QObject::connect(timer, &ui::Timer::Tick, [&] {
    ++ticks;
    timer->setEnabled(false);
  });
  timer->setInterval(5);
  EXPECT_EQ(ticks, 0);
  timer->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return ticks == 1; }));
  testing_support::letTimersTick(5);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timer->isEnabled());
  timer->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return ticks == 2; }));
  testing_support::letTimersTick(5);
  EXPECT_EQ(ticks, 2);
}

TEST_F(UiControls, ATimerWithoutIntervalOrStillInItsTickDoesNotTick) {
  auto* timer = ui::create<ui::Timer>(panel, "Timer2");
  int ticks = 0, depth = 0, maxDepth = 0;
  QObject::connect(timer, &ui::Timer::Tick, [&] {
    ++ticks;
    maxDepth = std::max(maxDepth, ++depth);
    if (ticks == 1) testing_support::letTimersTick(5, 5);  // a message box in the tick: the event loop runs
    timer->setEnabled(false);
    --depth;
  });
  timer->setEnabled(true);
  testing_support::letTimersTick(5);
  EXPECT_EQ(ticks, 0) << "interval 0";
  timer->setInterval(5);
  ASSERT_TRUE(testing_support::waitUntil([&] { return ticks == 1 && depth == 0; }));
  testing_support::letTimersTick(5);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(maxDepth, 1);
}

TEST_F(UiControls, ADatePickerReportsTheCloseOfItsCalendar) {
  auto* picker = ui::create<ui::DatePicker>(panel->client(), "Calendar1");
  int closes = 0;
  QObject::connect(picker, &ui::DatePicker::CloseUp, [&] { ++closes; });
  QWidget* popup = picker->calendarWidget()->window();
  popup->show();
  popup->hide();
  EXPECT_EQ(closes, 1);
}

TEST_F(UiControls, TimersOfAnUnloadedWindowStop) {
  auto* timer = ui::create<ui::Timer>(panel, "Timer3");
  int ticks = 0;
  QObject::connect(timer, &ui::Timer::Tick, [&] { ++ticks; });
  timer->setInterval(5);
  timer->setEnabled(true);
  panel->unload();
  testing_support::letTimersTick(5);
  EXPECT_EQ(ticks, 0);
}

TEST_F(UiControls, AWrongNameFailsLoudly) {
  auto* status = ui::create<ui::StatusBar>(panel, "StatusBar1");
  status->addPanel(1000);
  ui::create<ui::TextBox>(panel->client(), "Text1");
  testing_support::MissingNames missing;
  EXPECT_EQ(status->panel(3), nullptr);
  status->setPanelText(0, "x");
  EXPECT_EQ(ui::control<ui::TextBox>(panel, "Text2"), nullptr);
  EXPECT_EQ(ui::control<ui::CheckBox>(panel, "Text1"), nullptr) << "a name of another type";
  EXPECT_EQ(panel->menuItem("xinchide"), nullptr);
  ASSERT_EQ(missing.reports().size(), 5);
  EXPECT_EQ(missing.reports()[0], "no panel 3 in the status bar StatusBar1 (1 panels)");
  EXPECT_TRUE(missing.reports()[2].startsWith("no control \"Text2\""));
  // Asking whether a name is there reports nothing.
  EXPECT_EQ(ui::findControl<ui::TextBox>(panel, "Text2"), nullptr);
  EXPECT_EQ(panel->findMenuItem("xinchide"), nullptr);
  EXPECT_NE(ui::control<ui::TextBox>(panel, "Text1"), nullptr);
  EXPECT_EQ(missing.reports().size(), 5);
}

TEST_F(UiControls, AMultiLineTextBoxKeepsLinesAndItsLimit) {
  auto* notes = ui::create<ui::MultiLineTextBox>(panel->client(), "txtFields(22)");
  notes->show();
  int changes = 0;
  QObject::connect(notes, &ui::MultiLineTextBox::Change, [&] { ++changes; });
  QObject::connect(notes, &ui::MultiLineTextBox::KeyPress, [](int& k) {
    if (k == '\'') k = 0;  // a filter of the window
  });
  notes->setText("prima");
  EXPECT_EQ(changes, 1);
  notes->moveCursor(QTextCursor::End);
  ui::pressKey(notes, Qt::Key_Return);
  ui::typeText(notes, "a do'ua");
  EXPECT_EQ(notes->text(), "prima\na doua");
  notes->setLocked(true);
  ui::typeText(notes, "z");
  EXPECT_EQ(notes->text(), "prima\na doua");
}

TEST_F(UiControls, ListTicksStayWithTheirItemsThroughSortedInserts) {
  auto* list = ui::create<ui::ListBox>(panel->client(), "List1(5)");
  list->setCheckBoxes(true);
  for (const char* z : {"MILITARI", "TITAN"}) list->addItem(z);
  list->setSortingEnabled(true);
  list->setChecked(1, true);  // TITAN
  std::vector<int> checked;
  QObject::connect(list, &ui::ListBox::ItemCheck, [&](int i) { checked.push_back(i); });
  list->addItem("BERCENI");          // sorted in before both
  list->QListWidget::addItem("OTOPENI");  // Qt's own call
  list->addItem("CENTRU", 0);
  QStringList names, ticked;
  for (int i = 0; i < list->listCount(); ++i) {
    names << list->list(i);
    if (list->isChecked(i)) ticked << list->list(i);
  }
  EXPECT_EQ(names, (QStringList{"BERCENI", "CENTRU", "MILITARI", "OTOPENI", "TITAN"}));
  EXPECT_EQ(ticked, QStringList{"TITAN"});
  EXPECT_TRUE(checked.empty()) << "inserting ticks nothing";
  list->setChecked(3, true);
  EXPECT_EQ(checked, std::vector<int>{3});
  list->setSortingEnabled(false);
  list->removeItem(0);
  EXPECT_TRUE(list->isChecked(2));  // OTOPENI
  EXPECT_TRUE(list->isChecked(3));  // TITAN
  EXPECT_FALSE(list->isChecked(0));
}

// A click on an item of a list with check boxes ticks or unticks it once, on its name as on
// its square, and so does a double click (its second press is the double click's, which the
// square takes as nothing more); a right click, and a press on one item let go on another,
// tick nothing; Space ticks the current item; a right click chooses no item. Each gesture as
// the window system delivers it, the ItemCheck events counted.
TEST_F(UiControls, AClickOnAnItemsNameTicksItAsOnItsSquare) {
  auto* list = ui::create<ui::ListBox>(panel->client(), "List1(3)");
  list->setCheckBoxes(true);
  for (const char* z : {"<ORICE>", "BERCENI", "CENTRU", "MILITARI"}) list->addItem(z);
  ui::move(list, 120, 120, 3000, 1800);
  list->show();
  list->setFocus();
  std::vector<int> checks;
  QObject::connect(list, &ui::ListBox::ItemCheck, [&](int i) { checks.push_back(i); });
  // Mouse events on the list's window at points of its viewport.
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QWidget* top = list->window();
    const QPointF local(list->viewport()->mapTo(top, at));
    const QPointF global(top->mapToGlobal(local.toPoint()));
    QMouseEvent e(type, local, local, global, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(top->windowHandle(), &e);
    ui::processEvents();
  };
  const auto click = [&](QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonPress, at, button);
    send(QEvent::MouseButtonRelease, at, button);
  };
  const auto doubleClick = [&](QPoint at) {
    click(at);
    send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
  };
  const int centru = 2;
  const struct {
    const char* gesture;
    std::function<void()> give;
    int ticks;  // the changes of CENTRU's tick
  } cases[] = {
      {"a click on the name", [&] { click(testing_support::namePoint(*list, centru)); }, 1},
      {"a click on the square", [&] { click(testing_support::tickPoint(*list, centru)); }, 1},
      {"a double click on the name", [&] { doubleClick(testing_support::namePoint(*list, centru)); }, 1},
      {"a double click on the square", [&] { doubleClick(testing_support::tickPoint(*list, centru)); }, 1},
      {"a right click on the name", [&] { click(testing_support::namePoint(*list, centru), Qt::RightButton); }, 0},
      {"pressed on the name, let go on another item",
       [&] {
         send(QEvent::MouseButtonPress, testing_support::namePoint(*list, centru), Qt::LeftButton);
         send(QEvent::MouseButtonRelease, testing_support::namePoint(*list, centru + 1), Qt::LeftButton);
       },
       0},
      {"Space on the current item",
       [&] {
         list->setListIndex(centru);
         testing_support::keyboardKey(Qt::Key_Space);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gesture);
    const bool before = list->isChecked(centru);
    checks.clear();
    c.give();
    EXPECT_EQ(checks, std::vector<int>(c.ticks, centru));
    EXPECT_EQ(list->isChecked(centru), c.ticks % 2 == 1 ? !before : before);
    for (int i : {0, 1, 3}) EXPECT_FALSE(list->isChecked(i)) << list->list(i).toStdString();
  }
  // Only the left button chooses an item: a right click or a right double click leaves the
  // current item where the window put it.
  list->setListIndex(1);
  click(testing_support::namePoint(*list, centru), Qt::RightButton);
  send(QEvent::MouseButtonDblClick, testing_support::namePoint(*list, 3), Qt::RightButton);
  send(QEvent::MouseButtonRelease, testing_support::namePoint(*list, 3), Qt::RightButton);
  EXPECT_EQ(list->listIndex(), 1) << "a right click chose an item";
  click(testing_support::namePoint(*list, 3));
  EXPECT_EQ(list->listIndex(), 3) << "a left click chooses it";
}

TEST_F(UiControls, AnUnboundGridFilledRowByRow) {
  auto* grid = ui::create<ui::FlexGrid>(panel->client(), "MSHFlexGrid1");
  grid->resize(400, 200);
  grid->show();
  EXPECT_EQ(grid->rows(), 2);
  EXPECT_EQ(grid->cols(), 2);
  grid->setRows(1);
  grid->setTextMatrix(0, 0, "Imobil");
  grid->setTextMatrix(0, 1, "Ultimul cod");
  grid->setColWidth(0, 2666);
  EXPECT_NEAR(grid->colWidth(0), 2666, 15);
  grid->setColAlignment(1, 2);
  grid->addItem("APARTAMENT 2 camere\tA12");
  grid->addItem("TEREN\t");
  EXPECT_EQ(grid->rows(), 3);
  EXPECT_EQ(grid->textMatrix(1, 1), "A12");
  EXPECT_EQ(grid->textMatrix(2, 0), "TEREN");
  EXPECT_EQ(grid->item(1, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignBottom));
  int clicks = 0;
  QObject::connect(grid, &ui::FlexGrid::Click, [&] { ++clicks; });
  EXPECT_TRUE(ui::clickAt(grid->viewport(), grid->visualItemRect(grid->item(1, 1)).center()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid->text(), "A12");
  EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsSelectable) << "the heading row is fixed";
  grid->setRows(1);
  EXPECT_EQ(grid->rows(), 1);
  EXPECT_EQ(grid->textMatrix(0, 1), "Ultimul cod");
  grid->setRows(0);
  EXPECT_EQ(grid->rows(), 1) << "the heading stays";
}

TEST(FileList, NamesMatchingAPatternWithoutRegardToCase) {
  QTemporaryDir dir;
  for (const char* f : {"@12@1.jpg", "@12@2.GIF", "@12@3", "@121@1.jpg", "x@12@1.jpg", "@12@[1].bmp"}) {
    QFile file(dir.filePath(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QDir(dir.path()).mkdir("@12@dosar");
  platform::FileList File1;
  File1.setPath(dir.path());
  File1.setPattern("@12@*.*");
  QStringList got;
  for (int i = 0; i < File1.listCount(); ++i) got << File1.list(i);
  EXPECT_EQ(got, (QStringList{"@12@1.jpg", "@12@2.GIF", "@12@3", "@12@[1].bmp"}));
  EXPECT_EQ(platform::listFiles(dir.path(), "@12@?.JPG;*.gif"), (QStringList{"@12@1.jpg", "@12@2.GIF"}));
  EXPECT_EQ(platform::listFiles(dir.path(), "@12@[1].bmp"), QStringList{"@12@[1].bmp"});
  EXPECT_TRUE(platform::listFiles(dir.path() + "/lipsa", "*.*").isEmpty());
  // Refresh reads the folder again.
  QFile::remove(dir.filePath("@12@1.jpg"));
  File1.refresh();
  EXPECT_EQ(File1.listCount(), 3);
  EXPECT_EQ(File1.list(7), QString());
}
