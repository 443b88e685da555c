// The date box driven as users drive it: a press on an unticked box, the wheel, and seeded
// random sequences of every gesture a user makes on it, in a window with a default button,
// a key of the window and a menu key, each command reading the date box as it runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "support/msgbox_script.h"
#include "support/dates_meant.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

const QString kShort = QStringLiteral("dd/MM/yyyy");

// A window of the agency's kind: a box before the date, the date, a box after it (the rates
// typed after the date), "&Adaugare" its default button, F9 a key of the window (its key
// preview), F8 a key the window notes and leaves to its control, and F12 the key of a menu
// item. Each command notes the date box as it finds it.
class DateWindow : public ui::Form {
 public:
  DateWindow() {
    setObjectName("DateWindow");
    setKeyPreview(true);
    Text0 = ui::create<ui::TextBox>(client(), "Text0");
    DTPicker1 = ui::create<ui::DatePicker>(client(), "DTPicker1");
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    Command1 = ui::create<ui::CommandButton>(client(), "Command1");
    Command1->setText(QStringLiteral("&Adaugare"));
    ui::move(Text0, 120, 120, 2400, 330);
    ui::move(DTPicker1, 120, 600, 2400, 330);
    ui::move(Text1, 120, 1080, 2400, 330);
    ui::move(Command1, 120, 1560, 1500, 400);
    setDefaultButton(Command1);
    ui::MenuItem* operatii = addMenu("xxxoperatii", QStringLiteral("&Operatii"));
    xxxsalvare = operatii->addItem("xxxsalvare", QStringLiteral("&Salvare"), QKeySequence(Qt::Key_F12));
    QObject::connect(Command1, &ui::CommandButton::Click, this, [this] { ran("Adaugare"); });
    QObject::connect(xxxsalvare, &ui::MenuItem::Click, this, [this] { ran("F12"); });
    resize(420, 300);
  }
  void Form_KeyDown(int& keyCode, int) override {
    if (keyCode == 119) ran("F8");  // seen, and left to the control (a key the window only notes)
    if (keyCode != 120) return;  // F9
    keyCode = 0;
    ran("F9");
  }
  // A command as it ran: the value it read and what the box showed then.
  struct Command {
    QString name;
    std::optional<QDate> value;
    QString shown;
    bool typing = false;
  };
  std::vector<Command> commands;
  ui::TextBox* Text0;
  ui::DatePicker* DTPicker1;
  ui::TextBox* Text1;
  ui::CommandButton* Command1;
  ui::MenuItem* xxxsalvare;

 private:
  void ran(const char* name) {
    commands.push_back({QString::fromLatin1(name), DTPicker1->value(), DTPicker1->text(), DTPicker1->isTyping()});
  }
};

class DateBox : public ::testing::Test {
 protected:
  void SetUp() override {
    w = &ui::form<DateWindow>();
    w->show();
    ui::activate(w);
  }
  void TearDown() override {
    ui::unload<DateWindow>();
    ui::processEvents();
  }
  DateWindow* w = nullptr;
};

// A key held down a while, as a user leans on it: pressed on the keyboard, let go once the
// keyboard has repeated it twice.
void leanOnTheKey(int key) {
  struct Repeats : QObject {
    int key = 0;
    int presses = 0;
    bool eventFilter(QObject* obj, QEvent* e) override {
      if (e->type() == QEvent::KeyPress && obj->isWindowType() && static_cast<QKeyEvent*>(e)->key() == key) ++presses;
      return false;
    }
  } repeats;
  repeats.key = key;
  qApp->installEventFilter(&repeats);
  keyOnTheKeyboard(key, true);
  EXPECT_TRUE(waitUntil([&] { return repeats.presses >= 3; })) << "the keyboard repeats a key held down";
  keyOnTheKeyboard(key, false);
  qApp->removeEventFilter(&repeats);
  ui::processEvents();
}

}  // namespace

// A press on an unticked (Null) date box, on its text or its button, ticks it and does
// nothing else: the date it showed greyed is its value, reported once, no step of the date,
// no calendar; and the wheel over a date box does nothing to its date and does not give it
// the keyboard.
TEST_F(DateBox, APressOnAnUntickedBoxTicksItAndTheWheelDoesNothingOnScreen) {
  ui::DatePicker* zi = w->DTPicker1;
  for (QWidget* c : std::initializer_list<QWidget*>{w->Text0, zi, w->Text1, w->Command1}) c->show();
  zi->setCheckBox(true);
  const QDate shown(2026, 10, 12);
  int changes = 0, clicks = 0;
  QObject::connect(zi, &ui::DatePicker::Change, zi, [&] { ++changes; });
  QObject::connect(zi, &ui::DatePicker::Click, zi, [&] { ++clicks; });
  ASSERT_TRUE(hasTheKeyboard(*w));
  auto* button = zi->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"a click on the day", [&] { mouseClick(*zi, QPoint(zi->checkBox()->width() + 12, zi->height() / 2)); }},
      {"a click on the year", [&] { mouseClick(*zi, QPoint(button->x() - 8, zi->height() / 2)); }},
      {"a click on the button", [&] { mouseClick(*button); }},
      {"three quick clicks on the day", [&] {
         for (int i = 0; i < 3; ++i) mouseClick(*zi, QPoint(zi->checkBox()->width() + 12, zi->height() / 2));
       }},
  };
  for (const auto& [how, press] : presses) {
    SCOPED_TRACE(how);
    w->Text0->setFocus();
    zi->setValue(shown);
    zi->setValue(std::nullopt);
    ASSERT_TRUE(zi->isNull());
    ASSERT_EQ(zi->text().toStdString(), "12/10/2026") << "the last date, greyed";
    changes = clicks = 0;
    press();
    EXPECT_EQ(zi->value(), shown);
    EXPECT_EQ(zi->text().toStdString(), "12/10/2026");
    EXPECT_TRUE(zi->checkBox()->isChecked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(zi->calendarWidget()->window()->isVisible()) << "no calendar";
    // Typed next, a date goes into the box from the day.
    typeOnTheKeyboard("13/10/26{Tab}");
    EXPECT_EQ(zi->value(), QDate(2026, 10, 13));
    EXPECT_TRUE(w->Text1->hasFocus());
  }
  // The wheel over the box, ticked or not, with the keyboard elsewhere or in the box.
  for (const bool inTheBox : {false, true}) {
    for (const bool ticked : {true, false}) {
      SCOPED_TRACE(std::string(inTheBox ? "the box has the keyboard" : "the keyboard elsewhere") +
                   (ticked ? ", ticked" : ", unticked"));
      zi->setValue(shown);
      if (!ticked) zi->setValue(std::nullopt);
      QWidget* keyboard = inTheBox ? static_cast<QWidget*>(zi) : w->Text1;
      keyboard->setFocus();
      changes = 0;
      for (const int notches : {1, -1, 3, -5}) wheelOver(*zi, notches);
      EXPECT_EQ(changes, 0);
      EXPECT_EQ(zi->value(), ticked ? std::optional<QDate>(shown) : std::nullopt);
      EXPECT_EQ(zi->text().toStdString(), "12/10/2026");
      EXPECT_EQ(QApplication::focusWidget(), keyboard) << "the keyboard stays where it was";
    }
  }
}

// From the keyboard an unticked (Null) box with a check box is ticked by Space, with the date
// it showed greyed, and by a digit, which starts a date typed from the day; a letter ticks
// nothing. A click on a box holding a refused date goes on with the typing, no message again:
// the keys typed after it correct the date.
TEST_F(DateBox, TheKeyboardTicksAnUntickedBoxAndAClickGoesOnWithARefusedDateOnScreen) {
  for (QWidget* c : std::initializer_list<QWidget*>{w->Text0, w->DTPicker1, w->Text1, w->Command1}) c->show();
  ASSERT_TRUE(hasTheKeyboard(*w));
  ui::DatePicker* zi = w->DTPicker1;
  zi->setCheckBox(true);
  const QDate shown(2026, 10, 12);
  const struct {
    const char* keys;
    std::optional<QDate> date;
  } ticks[] = {{" ", shown}, {"7{Tab}", QDate(2026, 10, 7)}, {"25/12/2026", QDate(2026, 12, 25)}, {"a", std::nullopt}};
  for (const auto& t : ticks) {
    SCOPED_TRACE(t.keys);
    zi->setValue(shown);
    zi->setValue(std::nullopt);
    w->Text0->setFocus();
    typeOnTheKeyboard(QStringLiteral("{Tab}"));  // the keyboard reaches the unticked box
    ASSERT_TRUE(zi->hasFocus());
    typeOnTheKeyboard(QString::fromLatin1(t.keys));
    EXPECT_EQ(zi->value(), t.date);
    EXPECT_EQ(zi->checkBox()->isChecked(), t.date.has_value());
  }
  zi->setCheckBox(false);
  zi->setValue(shown);
  MsgBoxScript boxes;
  boxes.expect(dateRefusedMessage(QStringLiteral("31/11/2026")), platform::vbOK, "INFO");
  typeDateAfterClick(*zi, QStringLiteral("31/11/2026"));
  typeOnTheKeyboard(QStringLiteral("{Tab}"));
  ASSERT_EQ(boxes.pending(), 0);
  ASSERT_EQ(zi->selectedText().toStdString(), "31/11/2026");
  // A click on the day's second digit, and the day typed over.
  mouseClick(*zi, QPoint([&] {
                           for (int x = 0; x < zi->width(); ++x)
                             if (zi->cursorPositionAt(QPoint(x, zi->height() / 2)) == 2) return x;
                           return zi->width() / 2;
                         }(), zi->height() / 2));
  EXPECT_TRUE(zi->isTyping()) << "the typing goes on";
  typeOnTheKeyboard(QStringLiteral("{Backspace}0{Tab}"));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(zi->value(), QDate(2026, 11, 30));
  EXPECT_TRUE(w->Text1->hasFocus());
}

// A date refused ("00", its message told, the text left selected) brings no refusal back
// when the user turns to the box's own controls: a click on its calendar button or Alt+Down
// opens the calendar on the date held, the refused text dropped, and a date typed then goes
// into the box; a press on the check square unticks the box. A click inside the refused text
// goes on with the typing, the caret where it lands: "32/" typed there leaves the forms of a
// date ("032/0") and is refused at once, never read as 03/02/2000. F4 opens no calendar.
TEST_F(DateBox, AGestureOnTheBoxOfARefusedDateBringsNoRefusalBackOnScreen) {
  for (QWidget* c : std::initializer_list<QWidget*>{w->Text0, w->DTPicker1, w->Text1, w->Command1}) c->show();
  ASSERT_TRUE(hasTheKeyboard(*w));
  ui::DatePicker* zi = w->DTPicker1;
  zi->setCheckBox(true);
  auto* button = zi->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  QWidget* popup = zi->calendarWidget()->window();
  const QDate held(2026, 12, 15);
  // Where a click puts the caret before the character at `position`.
  const auto caretAt = [&](int position) {
    for (int x = 0; x < zi->width(); ++x)
      if (zi->cursorPositionAt(QPoint(x, zi->height() / 2)) == position) return QPoint(x, zi->height() / 2);
    return QPoint(zi->width() / 2, zi->height() / 2);
  };
  MsgBoxScript boxes;
  const struct {
    const char* gesture;
    std::function<void()> give;
    bool calendar;                  // the calendar opens on the date held
    std::optional<QDate> value;     // the box's date afterwards
    const char* refusedAgain = nullptr;  // the text of the one refusal the gesture's keys give
  } gestures[] = {
      {"a click on the calendar's button", [&] { mouseClick(*button); }, true, held},
      {"Alt+Down", [&] { tapOnTheKeyboard(Qt::Key_Down, Qt::AltModifier); }, true, held},
      {"a click at the end of the text, then the calendar's button", [&] {
         mouseClick(*zi, caretAt(2));
         mouseClick(*button);
       },
       true, held},
      {"a press on the check square", [&] { mouseClick(*zi->checkBox()); }, false, std::nullopt},
      {"a click inside the text, then \"32/\"", [&] {
         mouseClick(*zi, caretAt(1));
         typeOnTheKeyboard(QStringLiteral("32/"));
       },
       false, held, "032/0"},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.gesture);
    zi->setValue(held);
    w->Text0->setFocus();
    ui::processEvents();
    boxes.expect(dateRefusedMessage(QStringLiteral("00")), platform::vbOK, "INFO");
    typeDateAfterClick(*zi, QStringLiteral("00"));
    ASSERT_EQ(boxes.pending(), 0);
    ASSERT_EQ(zi->selectedText().toStdString(), "00");
    if (g.refusedAgain) boxes.expect(dateRefusedMessage(QString::fromLatin1(g.refusedAgain)), platform::vbOK, "INFO");
    g.give();  // a message not expected fails the test
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(zi->value(), g.value);
    if (g.refusedAgain) {
      EXPECT_EQ(zi->selectedText().toStdString(), g.refusedAgain);
      typeOnTheKeyboard(QStringLiteral("{Esc}"));
    }
    EXPECT_FALSE(zi->isTyping());
    EXPECT_EQ(zi->text().toStdString(), "15/12/2026") << "the date held shown";
    EXPECT_EQ(popup->isVisible(), g.calendar);
    if (!g.calendar) continue;
    ASSERT_TRUE(waitUntil([&] { return popup->windowHandle() && popup->windowHandle()->isExposed(); }));
    EXPECT_EQ(zi->calendarWidget()->selectedDate(), held);
    typeOnTheKeyboard(QStringLiteral("20/12/2026"));
    EXPECT_TRUE(waitUntil([&] { return !popup->isVisible(); }));
    EXPECT_EQ(zi->value(), QDate(2026, 12, 20)) << "typed over the calendar, into the box";
  }
  SCOPED_TRACE("F4");
  zi->setValue(held);
  zi->setFocus();
  const size_t commands = w->commands.size();
  tapOnTheKeyboard(Qt::Key_F4);
  ui::processEvents();
  EXPECT_FALSE(popup->isVisible()) << "F4 opened the calendar";
  EXPECT_EQ(zi->value(), held);
  EXPECT_EQ(w->commands.size(), commands);
}

// The calendar pop-up reads no date of its own: a date typed while it is open goes to the box
// and is read there, from the day, as typed into the box ("29.02.2028" taken whole at its
// year, "3.11.26" completed at Return, "31.11.2026" refused with its message); its arrows,
// PageUp, PageDown, Home and End move its day and Return picks it; Esc closes it with the date
// held. The Return that picks a day runs nothing more of the window's; the Return that ends a
// typing runs "&Adaugare" on the date typed.
TEST_F(DateBox, TheCalendarReadsNoDateOfItsOwnOnScreen) {
  for (QWidget* c : std::initializer_list<QWidget*>{w->Text0, w->DTPicker1, w->Text1, w->Command1}) c->show();
  ASSERT_TRUE(hasTheKeyboard(*w));
  ui::DatePicker* zi = w->DTPicker1;
  auto* button = zi->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  const QDate held(2026, 12, 15);  // a Tuesday
  struct Case {
    const char* keys;
    QDate date;                    // the box's date after them
    const char* refused = nullptr;  // the text a refusal names
    bool adaugare = false;         // "&Adaugare" ran, on that date
  };
  const Case cases[] = {
      {"29.02.2028", QDate(2028, 2, 29)},
      {"3.11.26{Return}", QDate(2026, 11, 3), nullptr, true},
      {"31.11.2026{Return}", held, "31.11.2026"},
      {"32", held, "32"},
      {"{Right}{Right}{Down}{Return}", held.addDays(9)},
      {"{Left}{Up}{Return}", held.addDays(-8)},
      {"{PageDown}{Return}", held.addMonths(1)},
      {"{PageUp}{PageUp}{Return}", held.addMonths(-2)},
      {"{Home}{Return}", QDate(2026, 12, 1)},
      {"{End}{Return}", QDate(2026, 12, 31)},
      {"{Return}", held},
      {"{Right}{Esc}", held},
  };
  MsgBoxScript boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    zi->setValue(held);
    w->Text0->setFocus();
    ui::processEvents();
    const size_t commands = w->commands.size();
    mouseClick(*button);
    QWidget* popup = zi->calendarWidget()->window();
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible() && popup->windowHandle() && popup->windowHandle()->isExposed(); }))
        << "the calendar opened";
    ASSERT_TRUE(settle(*popup));
    if (c.refused) boxes.expect(dateRefusedMessage(QString::fromLatin1(c.refused)), platform::vbOK, "INFO");
    typeOnTheKeyboard(QString::fromLatin1(c.keys));
    EXPECT_EQ(boxes.pending(), 0) << "the refusal told";
    EXPECT_TRUE(waitUntil([&] { return !popup->isVisible(); })) << "the calendar closed";
    EXPECT_EQ(zi->value(), c.date);
    if (c.refused) {
      EXPECT_EQ(zi->selectedText().toStdString(), c.refused) << "the typed text selected in the box";
      typeOnTheKeyboard(QStringLiteral("{Esc}"));
    }
    EXPECT_FALSE(zi->isTyping());
    EXPECT_EQ(zi->text().toStdString(), c.date.toString(kShort).toStdString());
    ASSERT_EQ(w->commands.size(), commands + (c.adaugare ? 1 : 0)) << "\"&Adaugare\" ran only for a Return ending a typing";
    if (c.adaugare) {
      EXPECT_EQ(w->commands.back().name.toStdString(), "Adaugare");
      EXPECT_EQ(w->commands.back().value, c.date);
    }
  }
}

// A date typed in the box is taken when code moves the keyboard away. Left pending while
// another control has the keyboard (the window activated again gave it to the next control),
// a key that runs a command from that control
// (F9 of the window, F12 of its menu, Alt+A and Return for "&Adaugare") first takes the date
// typed, or refuses it with its message and runs nothing; Esc drops it and does nothing else;
// a second Esc is the window's.
TEST_F(DateBox, AKeyFromAnotherControlEndsADateTypedInTheBoxOnScreen) {
  for (QWidget* c : std::initializer_list<QWidget*>{w->Text0, w->DTPicker1, w->Text1, w->Command1}) c->show();
  ASSERT_TRUE(hasTheKeyboard(*w));
  ui::DatePicker* zi = w->DTPicker1;
  const QDate held(2026, 12, 15);
  struct Key {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* command;
  };
  const Key keys[] = {{"F9", Qt::Key_F9, Qt::NoModifier, "F9"},
                      {"F12", Qt::Key_F12, Qt::NoModifier, "F12"},
                      {"Alt+A", Qt::Key_A, Qt::AltModifier, "Adaugare"},
                      {"Return", Qt::Key_Return, Qt::NoModifier, "Adaugare"}};
  MsgBoxScript boxes;
  int escapes = 0;
  struct EscSeen : QObject {
    int* count;
    bool eventFilter(QObject* obj, QEvent* e) override {
      if (e->type() == QEvent::KeyPress && obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow() &&
          static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        ++*count;
      return false;
    }
  } escSeen;
  escSeen.count = &escapes;
  const auto pending = [&](const QString& typed) {
    zi->setValue(held);
    typeDateAfterClick(*zi, typed);
    // The window activated again gives the keyboard to the next control, the typing kept.
    w->Text1->setFocus(Qt::ActiveWindowFocusReason);
    ui::processEvents();
    ASSERT_TRUE(zi->isTyping());
    ASSERT_TRUE(w->Text1->hasFocus());
  };
  {
    // A key the window notes, left to a control that does not take it (handed on to the
    // controls around it): the window sees it once.
    SCOPED_TRACE("F8 on the button");
    w->Command1->setFocus();
    const size_t before = w->commands.size();
    tapOnTheKeyboard(Qt::Key_F8);
    EXPECT_EQ(w->commands.size(), before + 1);
  }
  {
    SCOPED_TRACE("the keyboard moved away by code");
    zi->setValue(held);
    typeDateAfterClick(*zi, QStringLiteral("1/1"));
    w->Text1->setFocus(Qt::OtherFocusReason);
    ui::processEvents();
    EXPECT_FALSE(zi->isTyping());
    EXPECT_EQ(zi->value(), QDate(2026, 1, 1)) << "the date typed taken";
  }
  for (const Key& k : keys) {
    SCOPED_TRACE(k.name);
    pending(QStringLiteral("1/1"));
    size_t before = w->commands.size();
    tapOnTheKeyboard(k.key, k.modifiers);
    // A button's Alt+letter clicks it a moment later, as its press is shown.
    EXPECT_TRUE(waitUntil([&] { return w->commands.size() > before; }));
    ASSERT_TRUE(settle(*w));
    ASSERT_EQ(w->commands.size(), before + 1) << "the command ran once";
    EXPECT_EQ(w->commands.back().name.toStdString(), k.command);
    EXPECT_EQ(w->commands.back().value, QDate(2026, 1, 1)) << "on the date typed";
    EXPECT_FALSE(w->commands.back().typing);
    pending(QStringLiteral("31/11"));
    before = w->commands.size();
    boxes.expect(dateRefusedMessage(QStringLiteral("31/11")), platform::vbOK, "INFO");
    tapOnTheKeyboard(k.key, k.modifiers);
    ASSERT_TRUE(settle(*w));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(w->commands.size(), before) << "a command ran on a date refused";
    EXPECT_EQ(zi->value(), held);
    EXPECT_TRUE(zi->hasFocus()) << "the keyboard back in the box";
    EXPECT_EQ(zi->selectedText().toStdString(), "31/11");
    typeOnTheKeyboard(QStringLiteral("{Esc}"));
  }
  SCOPED_TRACE("Esc");
  qApp->installEventFilter(&escSeen);
  pending(QStringLiteral("1/1"));
  escapes = 0;
  tapOnTheKeyboard(Qt::Key_Escape);
  EXPECT_FALSE(zi->isTyping());
  EXPECT_EQ(zi->value(), held);
  EXPECT_EQ(zi->text().toStdString(), "15/12/2026");
  tapOnTheKeyboard(Qt::Key_Escape);
  qApp->removeEventFilter(&escSeen);
  EXPECT_EQ(escapes, 1) << "the first Esc dropped the typing alone, the second is the window's";
}

// Seeded random sequences of the gestures a user makes on a date box and around it: clicks on
// any part of it, on its button, on the boxes around it and on "&Adaugare"; digits (the
// impossible ones too), separators, a letter; Tab, Shift+Tab, Backspace, Delete, the arrows,
// Home, End, PageUp, Ctrl+A, a date pasted, the wheel, Return, F9, F12, Alt+A, Esc; keys held
// down; the calendar opened and a day picked with its arrows and Return, a date typed over it,
// or left by Esc; the window minimised away and back mid-typing. After every gesture:
// - every command that ran, ran once for its key, on a date taken (never a text being typed)
//   that the user meant, judged from the keys pressed and the days picked, not from the text
//   shown: one typed whole or completed, picked in the calendar, pasted, or the one held;
// - the date changed only to such a date;
// - a message is the refusal of the text the box then shows selected, the keyboard back in
//   the box, no command run after it;
// - Tab and Shift+Tab left the box for the next and the previous box, and what is typed next
//   goes there; Backspace took back the last character shown.
// A failing sequence is printed with its seed, to be replayed. TX_GESTURE_SEED, and
// TX_GESTURE_FIRST and TX_GESTURE_SEQUENCES (a sequence number and how many from it), run
// others by hand (thousands, as a benchmark runs); TX_GESTURE_PRINT prints each gesture made.
TEST_F(DateBox, RandomGesturesRunEveryCommandOnADateMeantOnScreen) {
  for (QWidget* c : std::initializer_list<QWidget*>{w->Text0, w->DTPicker1, w->Text1, w->Command1}) c->show();
  ASSERT_TRUE(hasTheKeyboard(*w));
  ui::DatePicker* zi = w->DTPicker1;
  auto* button = zi->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  const auto fromEnvironment = [](const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
  };
  const unsigned seed = fromEnvironment("TX_GESTURE_SEED", 20261214);
  const unsigned first = fromEnvironment("TX_GESTURE_FIRST", 0);
  const unsigned sequences = fromEnvironment("TX_GESTURE_SEQUENCES", 150);
  const bool print = std::getenv("TX_GESTURE_PRINT") != nullptr;  // each gesture as it is made

  // The message boxes, answered OK, each noted with its whole text.
  QStringList messages;
  platform::setMessageBoxHook([&](const platform::MessageBoxCall& call) {
    messages << call.text + QStringLiteral(" [") + call.title + u']';
    return platform::vbOK;
  });
  int beeps = 0;
  ui::setBeepHook([&] { ++beeps; });
  struct Hooks {
    ~Hooks() {
      platform::setMessageBoxHook({});
      ui::setBeepHook({});
    }
  } hooks;

  const QString pastes[] = {"03/11/2026", "5/9/24", "31/11/2026", "abc", " 12.10.26\n", "01/01/2101", "20112026"};
  const QString characters = QStringLiteral("0123456789012345678901234567890123456789/./-/a");
  // Dates typed over the open calendar, as users write them, some that cannot be.
  const QString overTheCalendar[] = {"29.02.2028", "31.11.2026", "3.11.26", "15/1", "7-3-2025", "32/12", "13/13/2026", "0311"};
  const std::vector<std::pair<const char*, int>> keys = {
      {"{Tab}", Qt::Key_Tab},     {"{Shift+Tab}", Qt::Key_Backtab}, {"{Backspace}", Qt::Key_Backspace},
      {"{Backspace}", Qt::Key_Backspace}, {"{Delete}", Qt::Key_Delete}, {"{Left}", Qt::Key_Left},
      {"{Right}", Qt::Key_Right}, {"{Home}", Qt::Key_Home},         {"{End}", Qt::Key_End},
      {"{Up}", Qt::Key_Up},       {"{Down}", Qt::Key_Down},         {"{PageUp}", Qt::Key_PageUp},
      {"{Ctrl+A}", Qt::Key_A},    {"{Return}", Qt::Key_Return},     {"{Return}", Qt::Key_Return},
      {"{F9}", Qt::Key_F9},       {"{F12}", Qt::Key_F12},           {"{Esc}", Qt::Key_Escape}};
  const int heldKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return};
  const std::pair<const char*, int> calendarKeys[] = {{"{Left}", Qt::Key_Left},     {"{Right}", Qt::Key_Right},
                                                      {"{Up}", Qt::Key_Up},         {"{Down}", Qt::Key_Down},
                                                      {"{PageUp}", Qt::Key_PageUp}, {"{PageDown}", Qt::Key_PageDown},
                                                      {"{Home}", Qt::Key_Home},     {"{End}", Qt::Key_End}};

  for (unsigned n = first; n < first + sequences; ++n) {
    SCOPED_TRACE(::testing::Message() << "TX_GESTURE_SEED=" << seed << " TX_GESTURE_FIRST=" << n);
    std::mt19937 random(seed + n);
    const auto below = [&](int k) { return static_cast<int>(random() % static_cast<unsigned>(k)); };
    const QDate held = QDate(2026, 12, 15).addDays(-below(400));
    QStringList gestures;  // the sequence so far, as it is printed
    std::string failure;
    const auto fail = [&](const std::string& what) {
      if (failure.empty()) failure = what;
    };
    w->Text0->setText(QString());
    w->Text1->setText(QString());
    zi->setValue(held);
    w->Text0->setFocus();
    ui::processEvents();
    messages.clear();
    DatesMeant meant(held);
    const int length = 10 + below(16);
    for (int g = 0; g < length && failure.empty(); ++g) {
      // What the user sees before the gesture.
      QWidget* focus = QApplication::focusWidget();
      const bool inTheBox = focus == zi;
      const QString shownBefore = zi->text();
      const std::optional<QDate> valueBefore = zi->value();
      const QDate base = valueBefore.value_or(held);
      const bool typingBefore = zi->isTyping();
      const bool caretAtTheEnd = !zi->hasSelectedText() && zi->cursorPosition() == shownBefore.size();
      const size_t commandsBefore = w->commands.size();
      messages.clear();
      beeps = 0;
      QString gesture;
      QString pasted;
      QChar typed;
      int key = 0;
      int commandKeys = 0;  // the keys of the gesture that run a command of the window
      bool typesInTheBox = inTheBox;  // the characters of the gesture go to the box
      qsizetype toldAt = 0;          // the messages told by a character, each checked then
      bool refused = false;
      bool overTheOpenCalendar = false;  // the character comes while the calendar is open
      const auto typeCharacter = [&](QChar c) {
        // A date starts afresh over the whole text selected; it goes on at the end of a typing;
        // elsewhere (a part chosen, the caret put in the text) the keys no longer tell it.
        // Over the open calendar a date starts afresh too (unless a typing goes on).
        const bool typingBefore = zi->isTyping();
        const bool fresh = zi->text().isEmpty() || (zi->hasSelectedText() && zi->selectedText() == zi->text()) ||
                           (overTheOpenCalendar && !typingBefore);
        const bool atTheEnd =
            fresh || (zi->isTyping() && !zi->hasSelectedText() && zi->cursorPosition() == zi->text().size());
        const QString textBefore = zi->text();
        const int beepsBefore = beeps;
        tapOnTheKeyboard(c.isLetter() ? c.toUpper().unicode() : c.unicode());
        // A digit that makes the date impossible, a character that leaves the forms of a
        // date, is told at once, naming the text typed, the character in it.
        for (; toldAt < messages.size(); ++toldAt) {
          refused = true;
          if (messages[toldAt] != dateRefusedMessage(zi->text()) + QStringLiteral(" [INFO]") || !zi->text().contains(c))
            fail("a message \"" + messages[toldAt].toStdString() + "\" when \"" + zi->text().toStdString() +
                 "\" was refused at \"" + QString(c).toStdString() + "\"");
        }
        // The first character typed over the open calendar replaces the whole date, wherever
        // the caret stood: the box shows it alone (never put in at the caret, nor lost).
        if (overTheOpenCalendar && !typingBefore && zi->text() != QString(c))
          fail("\"" + QString(c).toStdString() + "\" typed over the calendar left the box showing \"" +
               zi->text().toStdString() + "\" (it showed \"" + textBefore.toStdString() + "\")");
        if (beeps > beepsBefore && zi->text() == textBefore) {  // refused, shown nowhere
          // A digit typed over the open calendar starts a date in the box: never lost.
          if (overTheOpenCalendar && c.isDigit())
            fail("\"" + QString(c).toStdString() + "\" typed over the calendar was lost, the box showing \"" +
                 textBefore.toStdString() + "\"");
          return;
        }
        if (!atTheEnd) meant.lostTrack();
        meant.typed(c, fresh, zi->value().value_or(base));
      };
      const int kind = below(1000);
      if (kind < 380) {
        typed = characters[below(static_cast<int>(characters.size()))];
        gesture = typed;
        if (inTheBox) {
          typeCharacter(typed);
        } else {
          tapOnTheKeyboard(typed.isLetter() ? typed.toUpper().unicode() : typed.unicode());
        }
      } else if (kind < 740) {
        const auto& [name, k] = keys[static_cast<size_t>(below(static_cast<int>(keys.size())))];
        gesture = QString::fromLatin1(name);
        key = k;
        if (key == Qt::Key_F9 || key == Qt::Key_F12 || key == Qt::Key_Return) commandKeys = 1;
        typeOnTheKeyboard(gesture);
        if (inTheBox && key == Qt::Key_Backspace) {
          if (zi->text().isEmpty()) meant.typed(u' ', true, base), meant.erased(base);  // nothing left
          else if (typingBefore && caretAtTheEnd) meant.erased(base);
          else meant.lostTrack();
        }
        if (inTheBox && typingBefore && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End))
          meant.lostTrack();
      } else if (kind < 760) {
        gesture = QStringLiteral("{Alt+A}");
        commandKeys = 1;
        tapOnTheKeyboard(Qt::Key_A, Qt::AltModifier);
        // "&Adaugare" is clicked a moment later, as its press is shown (or the date refused).
        if (!waitUntil([&] { return w->commands.size() > commandsBefore || !messages.isEmpty(); }))
          fail("Alt+A did nothing");
      } else if (kind < 800) {
        const int at = below(11);
        gesture = QStringLiteral("{click on the date at %1}").arg(at);
        QPoint place;
        for (int x = 0; x < zi->width() && place.isNull(); ++x)
          if (zi->cursorPositionAt(QPoint(x, zi->height() / 2)) == at) place = QPoint(x, zi->height() / 2);
        if (place.isNull()) place = QPoint(zi->width() / 2, zi->height() / 2);
        mouseClick(*zi, place);
        // A click in a typing puts the caret where it lands.
        if (zi->isTyping()) meant.lostTrack();
      } else if (kind < 840) {
        pasted = pastes[below(static_cast<int>(std::size(pastes)))];
        gesture = QStringLiteral("{paste \"%1\"}").arg(pasted.trimmed());
        QApplication::clipboard()->setText(pasted);
        typeOnTheKeyboard(QStringLiteral("{Ctrl+V}"));
        if (inTheBox) meant.pasted(pasted, base);
      } else if (kind < 880) {
        QWidget* other = below(2) == 0 ? static_cast<QWidget*>(w->Text0) : w->Text1;
        gesture = QStringLiteral("{click on %1}").arg(other->objectName());
        mouseClick(*other);
      } else if (kind < 900) {
        gesture = QStringLiteral("{click on Adaugare}");
        commandKeys = 1;
        mouseClick(*w->Command1);
      } else if (kind < 915) {
        gesture = QStringLiteral("{wheel}");
        wheelOver(*zi, below(2) == 0 ? 1 : -2);
      } else if (kind < 975) {
        // The calendar: a day picked with its keys and Return, a date typed over it, or Esc.
        mouseClick(*button);
        QWidget* popup = zi->calendarWidget()->window();
        const int how = below(3);
        gesture = QStringLiteral("{calendar");
        if (popup->isVisible()) {
          if (!waitUntil([&] { return popup->windowHandle() && popup->windowHandle()->isExposed(); }))
            fail("the calendar did not come up");
          QDate day = zi->value().value_or(QDate::currentDate());
          if (how == 0) {
            for (int k = below(4); k >= 0; --k) {
              const auto& [name, calendarKey] = calendarKeys[below(static_cast<int>(std::size(calendarKeys)))];
              gesture += QString::fromLatin1(name);
              tapOnTheKeyboard(calendarKey);
              switch (calendarKey) {
                case Qt::Key_Left: day = day.addDays(-1); break;
                case Qt::Key_Right: day = day.addDays(1); break;
                case Qt::Key_Up: day = day.addDays(-7); break;
                case Qt::Key_Down: day = day.addDays(7); break;
                case Qt::Key_PageUp: day = day.addMonths(-1); break;
                case Qt::Key_PageDown: day = day.addMonths(1); break;
                case Qt::Key_Home: day = QDate(day.year(), day.month(), 1); break;
                default: day = QDate(day.year(), day.month(), day.daysInMonth()); break;
              }
            }
            gesture += QStringLiteral("{Return}");
            meant.picked(day);
            tapOnTheKeyboard(Qt::Key_Return);
          } else if (how == 1) {
            const QString date = overTheCalendar[below(static_cast<int>(std::size(overTheCalendar)))];
            gesture += QStringLiteral(" \"%1\"").arg(date);
            typesInTheBox = true;
            overTheOpenCalendar = true;
            for (const QChar c : date) {
              typeCharacter(c);
              overTheOpenCalendar = false;
            }
          } else {
            gesture += QStringLiteral("{Esc}");
            // Esc pressed and let go; the release of a key that closed a pop-up may reach no
            // window of the program under X11 (its grab of the keyboard ends with the press).
            keyOnTheKeyboard(Qt::Key_Escape, true);
            keyOnTheKeyboard(Qt::Key_Escape, false);
          }
          if (!waitUntil([&] { return !popup->isVisible(); })) fail("the calendar stayed open");
          ui::processEvents();
        }
        gesture += u'}';
      } else if (kind < 990) {
        // The window minimised away and brought back, as the main window goes into the
        // notification area and comes back: a typing goes on.
        gesture = QStringLiteral("{minimised and back}");
        w->setState(ui::vbMinimized);
        w->hide();
        ui::processEvents();
        w->setState(ui::vbNormal);
        w->show();
        ui::activate(w);
        if (!hasTheKeyboard(*w)) fail("the window came back without the keyboard");
        if (QApplication::focusWidget() != focus) fail("the keyboard came back elsewhere");
        if (zi->isTyping() != typingBefore || zi->text() != shownBefore) fail("the typing went with the window");
      } else {
        key = heldKeys[below(static_cast<int>(std::size(heldKeys)))];
        gesture = QStringLiteral("{%1 held}").arg(key == Qt::Key_Up ? "Up" : key == Qt::Key_Down ? "Down" : "Return");
        leanOnTheKey(key);
      }
      gestures << gesture;
      if (print) fprintf(stderr, "%s %s -> \"%s\"\n", qPrintable(zi->value() ? zi->value()->toString(kShort) : QString()),
                         qPrintable(gesture), qPrintable(zi->text()));
      const std::string at = " at " + gesture.toStdString();
      // The typing no longer told by the keys is read from the text shown.
      meant.shown(zi->text(), zi->value().value_or(base));

      // Every command ran once for its key, on a date taken that the user meant.
      const bool held = gesture.endsWith(QStringLiteral(" held}"));
      if (!held && w->commands.size() > commandsBefore + static_cast<size_t>(commandKeys))
        fail(std::to_string(w->commands.size() - commandsBefore) + " commands ran" + at);
      for (size_t c = commandsBefore; c < w->commands.size(); ++c) {
        const DateWindow::Command& cmd = w->commands[c];
        if (cmd.typing || !cmd.value || cmd.shown != cmd.value->toString(kShort) || !meant.allows(cmd.value))
          fail(cmd.name.toStdString() + " ran on " + (cmd.value ? cmd.value->toString(kShort).toStdString() : "no date") +
               " while the box showed \"" + cmd.shown.toStdString() + "\"; the dates meant: " + meant.listed() + at);
      }
      // The messages: each the refusal of the text the box shows selected, or of the text
      // pasted; the keyboard back in the box; no command after it.
      for (const QString& m : messages.mid(toldAt)) {
        const QString named = pasted.isEmpty() ? zi->text() : pasted.trimmed();
        if (m != dateRefusedMessage(named) + QStringLiteral(" [INFO]"))
          fail("a message \"" + m.toStdString() + "\" where the refusal of \"" + named.toStdString() + "\" was due" + at);
        refused = true;
      }
      // One message for a gesture (a key held down comes again with each repeat: answered at
      // once here, each repeat finds the date still refused), a date typed over the calendar
      // aside (each impossible digit of it is told).
      if (messages.size() > 1 && !held && !gesture.startsWith(QStringLiteral("{calendar")))
        fail(std::to_string(messages.size()) + " messages" + at);
      // (A date typed over the calendar goes on after its refusal: its characters after it
      // start another.)
      if (refused && !gesture.startsWith(QStringLiteral("{calendar"))) {
        if (QApplication::focusWidget() != zi) fail("the keyboard did not come back to the box after the refusal" + at);
        if (pasted.isEmpty() && zi->selectedText() != zi->text())
          fail("after the refusal the box shows \"" + zi->text().toStdString() + "\", \"" +
               zi->selectedText().toStdString() + "\" selected" + at);
        if (!pasted.isEmpty() && zi->text() != shownBefore) fail("a refused paste changed the text" + at);
        if (w->commands.size() != commandsBefore) fail("a command ran after the refusal" + at);
      }
      // The date changed only to a date meant, shown once taken.
      const std::optional<QDate> valueAfter = zi->value();
      if (valueAfter != valueBefore) {
        if (!valueAfter) fail("the date went Null" + at);
        else if (!zi->isTyping() && zi->text() != valueAfter->toString(kShort))
          fail("the date " + valueAfter->toString(kShort).toStdString() + " taken while the box shows \"" +
               zi->text().toStdString() + "\"" + at);
        else if (!meant.allows(valueAfter))
          fail("the date became " + valueAfter->toString(kShort).toStdString() + "; the dates meant: " + meant.listed() + at);
        else if (!typesInTheBox && pasted.isEmpty() && !gesture.startsWith(QStringLiteral("{calendar")) && !typingBefore)
          fail("the date moved from " + valueBefore->toString(kShort).toStdString() + " with nothing typed" + at);
      }
      // Tab and Shift+Tab left the box, a date taken; what is typed next goes there.
      if (inTheBox && !refused && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        QWidget* next = key == Qt::Key_Tab ? static_cast<QWidget*>(w->Text1) : w->Text0;
        if (QApplication::focusWidget() != next)
          fail("the keyboard stayed on " + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                          : std::string("nothing")) + at);
      }
      if (!typed.isNull() && (focus == w->Text0 || focus == w->Text1)) {
        if (!static_cast<ui::TextBox*>(focus)->text().contains(typed) || zi->text() != shownBefore)
          fail("\"" + QString(typed).toStdString() + "\" did not go into " + focus->objectName().toStdString() + at);
      }
      // Backspace took back the last character shown.
      if (inTheBox && key == Qt::Key_Backspace && caretAtTheEnd && !shownBefore.isEmpty() &&
          zi->text() != shownBefore.chopped(1))
        fail("Backspace left \"" + zi->text().toStdString() + "\" of \"" + shownBefore.toStdString() + "\"" + at);
    }
    if (!failure.empty()) {
      ADD_FAILURE() << failure << "\nreplay: TX_GESTURE_SEED=" << seed << " TX_GESTURE_FIRST=" << n
                    << " TX_GESTURE_SEQUENCES=1 (from " << held.toString(kShort).toStdString()
                    << "): " << gestures.join(u' ').toStdString();
      break;
    }
    // The typing left over is dropped, the calendar closed, before the next sequence.
    if (zi->isTyping()) {
      zi->setFocus();
      typeOnTheKeyboard(QStringLiteral("{Esc}"));
    }
  }
}
