// A key held down on a pop-up (a date box's calendar, a drop-down list, a menu of the menu
// bar) as a user leans on it, on the screens of 1600x1000 and 1024x768 (under xcb with the
// window manager and the X server's keyboard): the key that closes the pop-up is spent
// there until it is really up, so the window under it never acts on its repeats or its
// release: its default button does not run, its Esc is not seen, the control that has the
// keyboard back takes nothing, and the pop-up does not come back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <functional>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/msgbox.h"
#include "platform/ui/menu.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/timer.h"
#include "support/key_bursts.h"
#include "support/msgbox_script.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// A window as the rate register is: its keys seen before its controls (Esc counted where the
// register would close), "&Adaugare" its default button, a date box with its calendar, a
// drop-down list, a check box and a menu "&Curs" whose item "&Adauga curs" is counted.
class PopupWindow : public ui::Form {
 public:
  PopupWindow() {
    setObjectName("PopupWindow");
    setCaption(QStringLiteral("Evidenta curs valutar"));
    setKeyPreview(true);
    Calendar1 = ui::create<ui::DatePicker>(client(), "Calendar1");
    ui::move(Calendar1, 150, 300, 2400, 330);
    Calendar1->setValue(QDate(2026, 12, 15));
    Combo1 = ui::create<ui::ComboBox>(client(), "Combo1");
    for (const char* valuta : {"USD", "EURO", "LEI"}) Combo1->addItem(QString::fromLatin1(valuta));
    Combo1->setListIndex(0);
    ui::move(Combo1, 150, 900, 2400, 330);
    Check1 = ui::create<ui::CheckBox>(client(), "Check1");
    Check1->setText(QStringLiteral("Pret [Euro]"));
    ui::move(Check1, 150, 1500, 2400, 300);
    Command1 = ui::create<ui::CommandButton>(client(), "Command1");
    Command1->setText(QStringLiteral("&Adaugare"));
    ui::move(Command1, 150, 2100, 1740, 375);
    setDefaultButton(Command1);
    connect(Command1, &ui::CommandButton::Click, this, [this] { ++adaugari; });
    ui::MenuItem* curs = addMenu("mnuCurs", QStringLiteral("&Curs"));
    connect(curs->addItem("mnuAdauga", QStringLiteral("&Adauga curs")), &ui::MenuItem::Click, this,
            [this] { ++alegeri; });
    curs->addItem("mnuSterge", QStringLiteral("&Sterge curs"));
  }
  void Form_KeyDown(int& code, int) override {
    if (code == 27) ++escapes;
  }
  ui::DatePicker* Calendar1 = nullptr;
  ui::ComboBox* Combo1 = nullptr;
  ui::CheckBox* Check1 = nullptr;
  ui::CommandButton* Command1 = nullptr;
  int adaugari = 0;  // "&Adaugare" ran
  int escapes = 0;   // the window saw Esc
  int alegeri = 0;   // "&Adauga curs" chosen
};

PopupWindow& popupWindowOn(QSize size) {
  PopupWindow& w = ui::form<PopupWindow>();
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().size() == size) {
      w.setScreen(s);
      w.move(s->geometry().topLeft() + QPoint(200, 150));
    }
  ui::setWidth(&w, 6000);
  ui::setHeight(&w, 4200);
  w.show();
  ui::activate(&w);
  return w;
}

// Counts the showings of a pop-up window.
class Showings : public QObject {
 public:
  explicit Showings(QWidget* popup) : popup_(popup) { popup->installEventFilter(this); }
  ~Showings() override {
    if (popup_) popup_->removeEventFilter(this);
  }
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) ++count;
    return false;
  }

 private:
  QPointer<QWidget> popup_;
};

class HeldKeysScreen : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::unload<PopupWindow>();
    ui::processEvents();
  }
};

const char* keyName(int key) {
  switch (key) {
    case Qt::Key_Space: return "Space";
    case Qt::Key_Return: return "Return";
    default: return "Esc";
  }
}

}  // namespace

// The calendar of the date box and the drop-down list, each opened by Alt+Down in the
// keyboard, and the menu "&Curs" opened by Alt+C, left by Space, Return or Esc held down
// 1.5 s (the keyboard repeats it meanwhile): the pop-up closed once (Return took the day or
// the item shown under the keyboard, Esc nothing), and nothing more: the window's
// "&Adaugare" and Esc never ran, the check box keeps its tick, the pop-up stays closed, the
// keyboard back on the control that had it.
TEST_F(HeldKeysScreen, AKeyHeldOnAPopUpIsSpentThere) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    PopupWindow& w = popupWindowOn(size);
    ASSERT_TRUE(hasTheKeyboard(w));
    const struct {
      const char* name;
      QWidget* control;  // has the keyboard when the pop-up opens, and again after
      std::function<void()> open;
      std::function<QWidget*()> popup;
    } popups[] = {
        {"the calendar", w.Calendar1,
         [&] { mouseClick(*w.Calendar1, QPoint(w.Calendar1->width() - 6, w.Calendar1->height() / 2)); },
         [&] { return w.Calendar1->calendarWidget()->window(); }},
        {"the drop-down list", w.Combo1, [] { tapOnTheKeyboard(Qt::Key_Down, Qt::AltModifier); },
         [&] { return w.Combo1->view()->window(); }},
        {"the menu", w.Check1, [] { tapOnTheKeyboard(Qt::Key_C, Qt::AltModifier); },
         [&] { return static_cast<QWidget*>(w.findMenuItem("mnuCurs")->subMenu()); }},
    };
    // Esc tapped: pressed and let go (its release may go with the pop-up it closes).
    const auto escape = [] {
      keyOnTheKeyboard(Qt::Key_Escape, true);
      keyOnTheKeyboard(Qt::Key_Escape, false);
      ui::processEvents();
    };
    for (const auto& p : popups)
      for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(std::string(p.name) + ", " + keyName(key) + " held");
        p.control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(settle(w));
        ASSERT_TRUE(hasTheKeyboard(w));
        const int tick = w.Check1->value();
        const int adaugari = w.adaugari, escapes = w.escapes, alegeri = w.alegeri;
        p.open();
        QWidget* popup = p.popup();
        ASSERT_TRUE(waitUntil([&] { return popup->isVisible() && popup->windowHandle()->isExposed(); }))
            << p.name << " opened";
        ASSERT_TRUE(settle(*popup));
        Showings shown(popup);
        holdOnTheKeyboard(key);
        ASSERT_TRUE(settle(w));
        // A pop-up Space leaves open (the calendar) is closed by Esc, tapped (the first one
        // may end what Space began in it).
        for (int tap = 0; tap < 3 && popup->isVisible(); ++tap) {
          escape();
          waitUntil([&] { return !popup->isVisible(); }, 1000);
        }
        ASSERT_FALSE(popup->isVisible());
        ASSERT_TRUE(settle(w));
        EXPECT_EQ(shown.count, 0) << p.name << " came back";
        EXPECT_EQ(w.adaugari, adaugari) << "\"Adaugare\" ran";
        EXPECT_EQ(w.escapes, escapes) << "the window saw Esc";
        EXPECT_EQ(w.Check1->value(), tick) << "the check box took the key";
        if (p.control == w.Check1 && key != Qt::Key_Space) {
          EXPECT_EQ(w.alegeri, alegeri + (key == Qt::Key_Return ? 1 : 0)) << "\"Adauga curs\" chosen";
        }
        EXPECT_LE(w.alegeri, alegeri + 1) << "\"Adauga curs\" chosen again";
        EXPECT_EQ(w.Calendar1->value(), QDate(2026, 12, 15));
        EXPECT_EQ(w.Combo1->text().toStdString(), "USD");
        // Esc on a menu leaves the menu bar with the keyboard, as a desktop does: a second
        // Esc gives it back.
        if (w.menuBar()->hasFocus()) escape();
        EXPECT_TRUE(waitUntil([&] { return p.control->hasFocus(); }))
            << "the keyboard back on " << p.control->objectName().toStdString();
      }
    ui::unload<PopupWindow>();
  }
}


namespace {

// A window as the detail window is: "&Stergere" asks its question before it deletes, F5 opens
// the search window (whose own F5 asks its question), a text box of the agent's notes.
class SearchWindow : public ui::Form {
 public:
  SearchWindow() {
    setObjectName("SearchWindow");
    setCaption(QStringLiteral("Raport cautari"));
    setKeyPreview(true);
    ui::setWidth(this, 5000);
    ui::setHeight(this, 3000);
  }
  void Form_KeyDown(int& code, int) override {
    if (code != 116) return;  // F5: the search, which asks first without a criterion
    code = 0;
    ++intrebari;
    platform::MsgBox(QStringLiteral("Nu existã nici un criteriu de cãutare selectat!"), platform::vbYesNo | platform::vbQuestion,
                     QStringLiteral("INFO"));
  }
  int intrebari = 0;
};

class DeleteWindow : public ui::Form {
 public:
  DeleteWindow() {
    setObjectName("DeleteWindow");
    setCaption(QStringLiteral("Detaliere date"));
    setKeyPreview(true);
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    ui::move(Text1, 150, 300, 3600, 330);
    Command4 = ui::create<ui::CommandButton>(client(), "Command4");
    Command4->setText(QStringLiteral("&Stergere"));
    ui::move(Command4, 150, 900, 1740, 375);
    connect(Command4, &ui::CommandButton::Click, this, [this] {
      if (platform::MsgBox(QStringLiteral("Confirmati stergerea ofertei cu codul 'A173'?"), platform::vbYesNo,
                           QStringLiteral("INFO")) == platform::vbYes)
        ++stergeri;
    });
  }
  void Form_KeyDown(int& code, int) override {
    if (code != 116) return;  // F5
    code = 0;
    SearchWindow& s = ui::form<SearchWindow>();
    s.show();
  }
  ui::TextBox* Text1 = nullptr;
  ui::CommandButton* Command4 = nullptr;
  int stergeri = 0;
};

// A panel of commands as the agency's windows have them: "&Adaugare" its default button, the
// menu items "&Salvare" (F9) and "&Sterge" (Ctrl+D), F8 seen by the window before its
// controls (its key preview); each command counted as it runs.
class CommandsWindow : public ui::Form {
 public:
  CommandsWindow() {
    setObjectName("CommandsWindow");
    setCaption(QStringLiteral("Evidenta curs valutar"));
    setKeyPreview(true);
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    ui::move(Text1, 150, 300, 3600, 330);
    Command1 = ui::create<ui::CommandButton>(client(), "Command1");
    Command1->setText(QStringLiteral("&Adaugare"));
    ui::move(Command1, 150, 900, 1740, 375);
    setDefaultButton(Command1);
    connect(Command1, &ui::CommandButton::Click, this, [this] { ++ran[QStringLiteral("Adaugare")]; });
    ui::MenuItem* operatii = addMenu("xxxoperatii", QStringLiteral("&Operatii"));
    connect(operatii->addItem("xxxsalvare", QStringLiteral("&Salvare"), QKeySequence(Qt::Key_F9)), &ui::MenuItem::Click,
            this, [this] { ++ran[QStringLiteral("Salvare")]; });
    connect(operatii->addItem("xxxsterge", QStringLiteral("S&terge"), QKeySequence(Qt::CTRL | Qt::Key_D)),
            &ui::MenuItem::Click, this, [this] { ++ran[QStringLiteral("Sterge")]; });
    ui::setWidth(this, 5000);
    ui::setHeight(this, 3000);
  }
  void Form_KeyDown(int& code, int) override {
    if (code != 119) return;  // F8
    code = 0;
    ++ran[QStringLiteral("F8")];
  }
  ui::TextBox* Text1 = nullptr;
  ui::CommandButton* Command1 = nullptr;
  QMap<QString, int> ran;
};

class HeldKeysOpening : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::unload<SearchWindow>();
    ui::unload<DeleteWindow>();
    ui::unload<CommandsWindow>();
    ui::processEvents();
  }
};

}  // namespace

// A command's key held a little long (1.5 s, the keyboard repeating it meanwhile) runs its
// command once, however the window gives the key to it: F9 and Ctrl+D of its menu, F8 of the
// window, Alt+A and Return of "&Adaugare"; the repeats run nothing, and nothing is typed into
// the text box that has the keyboard. Two presses of the key given close together while the
// program is busy are two presses, each running the command.
TEST_F(HeldKeysOpening, ACommandKeyRunsItsCommandOncePerPressOnScreen) {
  CommandsWindow& w = ui::form<CommandsWindow>();
  w.show();
  ui::activate(&w);
  ASSERT_TRUE(hasTheKeyboard(w));
  const struct {
    const char* command;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool tappedTwice;  // (a button's Alt+letter clicks it a moment later, once for a pair)
  } keys[] = {{"Salvare", Qt::Key_F9, Qt::NoModifier, true},
              {"Sterge", Qt::Key_D, Qt::ControlModifier, true},
              {"F8", Qt::Key_F8, Qt::NoModifier, true},
              {"Adaugare", Qt::Key_A, Qt::AltModifier, false},
              {"Adaugare", Qt::Key_Return, Qt::NoModifier, true}};
  const std::pair<Qt::KeyboardModifier, int> modifierKeys[] = {{Qt::ControlModifier, Qt::Key_Control},
                                                               {Qt::AltModifier, Qt::Key_Alt}};
  for (const auto& k : keys) {
    SCOPED_TRACE(QKeySequence(QKeyCombination(k.modifiers, Qt::Key(k.key))).toString().toStdString() + " held");
    w.Text1->setText(QString());
    w.Text1->setFocus();
    ASSERT_TRUE(settle(w));
    w.ran.clear();
    for (const auto& [modifier, key] : modifierKeys)
      if (k.modifiers & modifier) keyOnTheKeyboard(key, true);
    holdOnTheKeyboard(k.key);
    for (const auto& [modifier, key] : modifierKeys)
      if (k.modifiers & modifier) keyOnTheKeyboard(key, false);
    // A button's Alt+letter clicks it a moment after its press.
    waitUntil([&] { return w.ran.value(QString::fromLatin1(k.command)) > 0; });
    ASSERT_TRUE(settle(w));
    EXPECT_EQ(w.ran.value(QString::fromLatin1(k.command)), 1) << "the command ran on the key's repeats";
    EXPECT_EQ(w.ran.size(), 1);
    EXPECT_EQ(w.Text1->text().toStdString(), "");
    if (!k.tappedTwice) continue;
    SCOPED_TRACE("pressed twice");
    w.ran.clear();
    for (const auto& [modifier, key] : modifierKeys)
      if (k.modifiers & modifier) keyOnTheKeyboard(key, true);
    tapsWhileBusy(k.key, 2, 30);
    for (const auto& [modifier, key] : modifierKeys)
      if (k.modifiers & modifier) keyOnTheKeyboard(key, false);
    ASSERT_TRUE(settle(w));
    EXPECT_EQ(w.ran.value(QString::fromLatin1(k.command)), 2) << "a press taken for a repeat";
  }
}

// A key held down 1.5 s that opens a question or a window is spent there until it is up: the
// question "Confirmati stergerea ...?" of "&Stergere" pressed by Return, by Space or by
// Alt+S stays open, unanswered by the key's repeats, and nothing is deleted; F5 held opens the
// search window and its own F5 never runs. The next press of the key is taken at once, also
// when its release went to another program; and the keyboard still repeats a key held in a
// text box right after (Backspace held takes back most of 20 characters).
TEST_F(HeldKeysOpening, AKeyHeldWhenAWindowOpensIsSpentThereOnScreen) {
  MsgBoxScript boxes;
  MsgBoxScript::ShownOnScreen onScreen(boxes);
  DeleteWindow& w = ui::form<DeleteWindow>();
  w.show();
  ui::activate(&w);
  ASSERT_TRUE(hasTheKeyboard(w));
  const QString question = QStringLiteral("Confirmati stergerea ofertei cu codul 'A173'?");
  const struct {
    const char* road;
    int key;
    Qt::KeyboardModifiers modifiers;
  } roads[] = {
      {"Return on the button", Qt::Key_Return, Qt::NoModifier},
      {"Space on the button", Qt::Key_Space, Qt::NoModifier},
      {"Alt+S", Qt::Key_S, Qt::AltModifier},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    w.Command4->setFocus();
    ASSERT_TRUE(settle(w));
    ASSERT_TRUE(hasTheKeyboard(w));
    const QuestionUnderAHeldKey q = questionUnderAHeldKey(r.key, r.modifiers);
    EXPECT_EQ(q.shown, QStringList{question});
    EXPECT_TRUE(q.leftOpen) << "the question was answered by the key held";
    EXPECT_EQ(w.stergeri, 0);
    ASSERT_TRUE(hasTheKeyboard(w));
  }
  {
    SCOPED_TRACE("F5 held");
    w.Text1->setFocus();
    // The search window's question, were it asked by the key held, is seen and closed.
    EXPECT_EQ(questionUnderAHeldKey(Qt::Key_F5).shown, QStringList()) << "the search asked on the F5 that opened it";
    ASSERT_TRUE(ui::isLoaded<SearchWindow>());
    SearchWindow& s = ui::form<SearchWindow>();
    ASSERT_TRUE(settle(s));
    EXPECT_EQ(s.intrebari, 0) << "the search ran on the F5 that opened its window";
    // Let go while another program had the keyboard, F5 pressed again is the user's: its
    // question comes at once.
    s.unload();
    ui::activate(&w);
    ASSERT_TRUE(hasTheKeyboard(w));
    keyOnTheKeyboard(Qt::Key_F5, true);
    ASSERT_TRUE(waitUntil([&] { return ui::isLoaded<SearchWindow>() && ui::form<SearchWindow>().isVisible(); }));
    SearchWindow& again = ui::form<SearchWindow>();
    ASSERT_TRUE(hasTheKeyboard(again));
    letGoWhereTheProgramDoesNotHearIt(Qt::Key_F5);
    ASSERT_TRUE(hasTheKeyboard(again));
    EXPECT_EQ(messageBoxesLeftByKey(again, Qt::Key_F5, Qt::Key_Escape),
              QStringList{QStringLiteral("Nu existã nici un criteriu de cãutare selectat!")});
    EXPECT_EQ(again.intrebari, 1);
    again.unload();
  }
  {
    // A tool tip and a window shown without the keyboard while the key is held spend nothing.
    SCOPED_TRACE("Backspace held in a text box, a tool tip and a window shown without the keyboard meanwhile");
    ui::activate(&w);
    ASSERT_TRUE(hasTheKeyboard(w));
    w.Text1->setText(QStringLiteral("Popescu Ion, Tomis 12"));
    w.Text1->setFocus();
    w.Text1->setCursorPosition(static_cast<int>(w.Text1->text().size()));
    QWidget beside;
    beside.setObjectName(QStringLiteral("Beside"));
    beside.setAttribute(Qt::WA_ShowWithoutActivating);
    beside.resize(240, 120);
    beside.move(w.frameGeometry().topRight() + QPoint(20, 0));
    QTimer::singleShot(150, &w, [&] { QToolTip::showText(w.Text1->mapToGlobal(QPoint(4, 4)), "Popescu Ion", w.Text1); });
    // (The offscreen platform gives the keyboard to every window it shows.)
    if (windowManagerRuns()) QTimer::singleShot(300, &w, [&] { beside.show(); });
    holdOnTheKeyboard(Qt::Key_Backspace);
    EXPECT_EQ(beside.isVisible(), windowManagerRuns());
    EXPECT_TRUE(w.Text1->hasFocus());
    EXPECT_LT(w.Text1->text().size(), 10) << "left \"" << w.Text1->text().toStdString() << "\"";
    QToolTip::hideText();
    beside.hide();
  }
}

namespace {

// The main window and its child as the offers window stands under a window of the program that
// disabled it (the list editor over its list): a key typed as that window closes waits until
// the child is enabled again, which the closing window's step put off to a timer does (its
// unload); the step also asks for the child's other box.
class WaitingFrame : public ui::MdiForm {};
class WaitingChild : public ui::MdiChildForm {
 public:
  WaitingChild() {
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    Text2 = ui::create<ui::TextBox>(client(), "Text2");
    ui::move(Text2, 0, 600, 2000, 300);
    Step = ui::create<ui::Timer>(this, "Step");
    Step->setInterval(1000);
    connect(Step, &ui::Timer::Tick, this, [this] {
      Step->setEnabled(false);
      setEnabled(true);
      ui::leaveKeyboardAt(Text2);
      ++ticks;
    });
  }
  ui::TextBox* Text1;
  ui::TextBox* Text2;
  ui::Timer* Step;
  int ticks = 0;
};

}  // namespace

// The user's key counts from the moment it reaches the program, also while it waits for its
// window: the step put off to a timer started before it runs after it and places nothing; the
// key reaches the box that had the keyboard, not the one the step asked for.
TEST_F(HeldKeysOpening, AKeyWaitingForItsWindowIsThePressAStepPutOffGivesWayToOnScreen) {
  WaitingFrame& frame = ui::form<WaitingFrame>();
  frame.show();
  ui::activate(&frame);
  WaitingChild& child = ui::form<WaitingChild>();
  child.show();
  ui::activate(&child);
  ui::leaveKeyboardAt(child.Text1);
  ui::processEvents();
  ASSERT_TRUE(waitUntil([&] { return child.Text1->hasFocus() && QApplication::activeWindow() == &frame; }));
  // The user types once the window system has given the window the keyboard (a window
  // manager on a busy machine gives it some time after the program asked).
  ASSERT_TRUE(hasTheKeyboard(frame));
  ASSERT_TRUE(child.Text1->hasFocus());
  child.setEnabled(false);
  child.Step->setEnabled(true);
  tapOnTheKeyboard(Qt::Key_5);
  ASSERT_EQ(child.ticks, 0) << "the key came after the step";
  ASSERT_TRUE(waitUntil([&] { return child.ticks == 1; }));
  ui::processEvents();
  EXPECT_EQ(child.Text1->text().toStdString(), "5");
  EXPECT_EQ(child.Text2->text().toStdString(), "");
  EXPECT_TRUE(child.Text1->hasFocus());
  ui::unload<WaitingChild>();
  ui::unload<WaitingFrame>();
}
