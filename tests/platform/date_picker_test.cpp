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
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

const QString kShort = QStringLiteral("dd/MM/yyyy");

// A window of the agency's kind: a box before the date, the date, a box after it (the rates
// typed after the date), "&Adaugare" its default button, F9 a key of the window (its key
// preview) and F12 the key of a menu item. Each command notes the date box as it finds it.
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
void holdOnTheKeyboard(int key) {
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

// Seeded random sequences of the gestures a user makes on a date box and around it: clicks on
// any part of it, on its button, on the boxes around it and on "&Adaugare"; digits,
// separators, a letter; Tab, Shift+Tab, Backspace, Delete, the arrows, Home, End, PageUp,
// Ctrl+A, a date pasted, the wheel, Return, F9, F12, Esc; keys held down. After every gesture:
// - every command that ran read the date the box showed then, a date taken, never a text
//   being typed;
// - the date changed only by what was typed or pasted: a gesture that types nothing leaves it
//   as it was unless it ended a typing, and then the date is the one the text shown meant (a
//   refused date named by its message, the keyboard back in the box with the text selected);
// - Tab and Shift+Tab left the box for the next and the previous box, and what is typed next
//   goes there; Backspace took back the last character shown.
// A failing sequence is printed with its seed, to be replayed. TX_GESTURE_SEED, and
// TX_GESTURE_FIRST and TX_GESTURE_SEQUENCES (a sequence number and how many from it), run
// others by hand (thousands, as a benchmark runs); TX_GESTURE_PRINT prints each gesture made.
TEST_F(DateBox, RandomGesturesRunEveryCommandOnTheDateShownOnScreen) {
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
  const unsigned sequences = fromEnvironment("TX_GESTURE_SEQUENCES", 300);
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
  const std::vector<std::pair<const char*, int>> keys = {
      {"{Tab}", Qt::Key_Tab},     {"{Shift+Tab}", Qt::Key_Backtab}, {"{Backspace}", Qt::Key_Backspace},
      {"{Backspace}", Qt::Key_Backspace}, {"{Delete}", Qt::Key_Delete}, {"{Left}", Qt::Key_Left},
      {"{Right}", Qt::Key_Right}, {"{Home}", Qt::Key_Home},         {"{End}", Qt::Key_End},
      {"{Up}", Qt::Key_Up},       {"{Down}", Qt::Key_Down},         {"{PageUp}", Qt::Key_PageUp},
      {"{Ctrl+A}", Qt::Key_A},    {"{Return}", Qt::Key_Return},     {"{Return}", Qt::Key_Return},
      {"{F9}", Qt::Key_F9},       {"{F12}", Qt::Key_F12},           {"{Esc}", Qt::Key_Escape}};
  const int heldKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return};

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
    const int length = 10 + below(16);
    for (int g = 0; g < length && failure.empty(); ++g) {
      // What the user sees before the gesture.
      QWidget* focus = QApplication::focusWidget();
      const bool inTheBox = focus == zi;
      const QString shownBefore = zi->text();
      const std::optional<QDate> valueBefore = zi->value();
      const bool typingBefore = zi->isTyping();
      const bool caretAtTheEnd = !zi->hasSelectedText() && zi->cursorPosition() == shownBefore.size();
      const size_t commandsBefore = w->commands.size();
      messages.clear();
      beeps = 0;
      QString gesture;
      QString pasted;
      QChar typed;
      int key = 0;
      bool endsTyping = true;  // a gesture that ends a typing in the box (a key or a press)
      const int kind = below(1000);
      if (kind < 400) {
        typed = characters[below(static_cast<int>(characters.size()))];
        gesture = typed;
        endsTyping = false;
        tapOnTheKeyboard(typed.isLetter() ? typed.toUpper().unicode() : typed.unicode());
      } else if (kind < 780) {
        const auto& [name, k] = keys[static_cast<size_t>(below(static_cast<int>(keys.size())))];
        gesture = QString::fromLatin1(name);
        key = k;
        if (key == Qt::Key_Backspace) endsTyping = false;
        typeOnTheKeyboard(gesture);
      } else if (kind < 830) {
        const int at = below(11);
        gesture = QStringLiteral("{click on the date at %1}").arg(at);
        QPoint place;
        for (int x = 0; x < zi->width() && place.isNull(); ++x)
          if (zi->cursorPositionAt(QPoint(x, zi->height() / 2)) == at) place = QPoint(x, zi->height() / 2);
        if (place.isNull()) place = QPoint(zi->width() / 2, zi->height() / 2);
        mouseClick(*zi, place);
      } else if (kind < 870) {
        pasted = pastes[below(static_cast<int>(std::size(pastes)))];
        gesture = QStringLiteral("{paste \"%1\"}").arg(pasted.trimmed());
        endsTyping = false;
        QApplication::clipboard()->setText(pasted);
        typeOnTheKeyboard(QStringLiteral("{Ctrl+V}"));
      } else if (kind < 910) {
        QWidget* other = below(2) == 0 ? static_cast<QWidget*>(w->Text0) : w->Text1;
        gesture = QStringLiteral("{click on %1}").arg(other->objectName());
        mouseClick(*other);
      } else if (kind < 940) {
        gesture = QStringLiteral("{click on Adaugare}");
        mouseClick(*w->Command1);
      } else if (kind < 965) {
        gesture = QStringLiteral("{wheel}");
        endsTyping = false;
        wheelOver(*zi, below(2) == 0 ? 1 : -2);
      } else if (kind < 994) {
        gesture = QStringLiteral("{calendar, Esc}");
        mouseClick(*button);
        QWidget* popup = zi->calendarWidget()->window();
        if (popup->isVisible()) {
          if (!waitUntil([&] { return popup->windowHandle() && popup->windowHandle()->isExposed(); }))
            fail("the calendar did not come up");
          // Esc pressed and let go; the release of a key that closed a pop-up may reach no
          // window of the program under X11 (its grab of the keyboard ends with the press).
          keyOnTheKeyboard(Qt::Key_Escape, true);
          keyOnTheKeyboard(Qt::Key_Escape, false);
          if (!waitUntil([&] { return !popup->isVisible(); })) fail("Esc left the calendar open");
          ui::processEvents();
        }
      } else {
        key = heldKeys[below(static_cast<int>(std::size(heldKeys)))];
        gesture = QStringLiteral("{%1 held}").arg(key == Qt::Key_Up ? "Up" : key == Qt::Key_Down ? "Down" : "Return");
        holdOnTheKeyboard(key);
      }
      gestures << gesture;
      if (print) fprintf(stderr, "%s %s -> \"%s\"\n", qPrintable(zi->value() ? zi->value()->toString(kShort) : QString()),
                         qPrintable(gesture), qPrintable(zi->text()));
      const std::string at = " at " + gesture.toStdString();

      // Every command ran on the date shown, a date taken.
      for (size_t c = commandsBefore; c < w->commands.size(); ++c) {
        const DateWindow::Command& cmd = w->commands[c];
        if (cmd.typing || !cmd.value || cmd.shown != cmd.value->toString(kShort))
          fail(cmd.name.toStdString() + " ran on " + (cmd.value ? cmd.value->toString(kShort).toStdString() : "no date") +
               " while the box showed \"" + cmd.shown.toStdString() + "\"" + at);
      }
      // The messages: each a refused date, its whole text naming what the box showed or what
      // was pasted; after it the keyboard back in the box with that text selected.
      QString refused;
      for (const QString& m : messages) {
        const QString named = pasted.isEmpty() ? shownBefore : pasted.trimmed();
        if (m != dateRefusedMessage(named) + QStringLiteral(" [INFO]"))
          fail("a message \"" + m.toStdString() + "\" where the refusal of \"" + named.toStdString() + "\" was due" + at);
        refused = named;
      }
      // One message for a key (a key held down comes again with each repeat: answered at
      // once here, each repeat finds the date still refused; on the screen the repeats go to
      // the message box standing over the window).
      if (messages.size() > 1 && !gesture.endsWith(QStringLiteral(" held}")))
        fail(std::to_string(messages.size()) + " messages" + at);
      if (!refused.isEmpty()) {
        if (QApplication::focusWidget() != zi) fail("the keyboard did not come back to the box after the refusal" + at);
        if (!pasted.isEmpty()) {
          if (zi->text() != shownBefore) fail("a refused paste changed the text" + at);
        } else if (zi->text() != shownBefore || zi->selectedText() != shownBefore) {
          fail("after the refusal the box shows \"" + zi->text().toStdString() + "\", \"" +
               zi->selectedText().toStdString() + "\" selected, not the text typed \"" + shownBefore.toStdString() + "\"" + at);
        }
        if (w->commands.size() != commandsBefore) fail("a command ran after the refusal" + at);
      }
      // The date changed only by what was typed or pasted.
      const std::optional<QDate> valueAfter = zi->value();
      if (valueAfter != valueBefore) {
        if (!valueAfter) {
          fail("the date went Null" + at);
        } else if (zi->isTyping() || zi->text() != valueAfter->toString(kShort)) {
          fail("the date " + valueAfter->toString(kShort).toStdString() + " taken while the box shows \"" +
               zi->text().toStdString() + "\"" + at);
        } else if (!pasted.isEmpty()) {
          const DateAsTyped r = dateAsAUserMeantIt(pasted.trimmed(), *valueBefore);
          if (r.known && r.date != valueAfter) fail("the paste gave " + valueAfter->toString(kShort).toStdString() + at);
        } else if (!typed.isNull()) {
          if (!inTheBox) fail("a key typed in another box changed the date" + at);
        } else if (!typingBefore || !endsTyping) {
          fail("the date moved from " + valueBefore->toString(kShort).toStdString() + " to " +
               valueAfter->toString(kShort).toStdString() + " with nothing typed" + at);
        } else {
          const DateAsTyped r = dateAsAUserMeantIt(shownBefore, *valueBefore);
          if (r.known && r.date != valueAfter)
            fail("\"" + shownBefore.toStdString() + "\" was taken as " + valueAfter->toString(kShort).toStdString() + at);
        }
      } else if (typingBefore && endsTyping && refused.isEmpty() && !zi->isTyping() && key != Qt::Key_Escape) {
        // A typing ended without a message: the text meant the date held, or nothing.
        const DateAsTyped r = dateAsAUserMeantIt(shownBefore, *valueBefore);
        if (r.known && !shownBefore.isEmpty() && r.date != valueBefore)
          fail("\"" + shownBefore.toStdString() + "\" was dropped" + at);
      }
      // Tab and Shift+Tab left the box, a date taken; what is typed next goes there.
      if (inTheBox && refused.isEmpty() && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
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
