// Where the keys go that a user types on without waiting, or after a moment's pause (the first key
// 0.2 to 1 s after the gesture, past every step the program puts off to its timers), on the offers
// window's roads in the running program: the rate register opened over the window and closed by
// each of its ways, brought back by the program's icon in the notification area (the main window
// shown or hidden), the main window maximised under it by the window manager, a question brought
// back by the icon while it waits for its answer, Enter on the day,
// Ctrl+D, "Adãugare" by the mouse, the window restored inside the main window. Each key reaches, in
// order, the box the gesture sends it to; none reaches the window the gesture covered or the one it
// closed, none is lost (every key's press is counted in). Each box is read, and the rows stored
// afterwards are read back with the agency's values: their day, code and prices. The paces and what
// the tables share: tests/support/keyboard_roads.h.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

#include "support/key_bursts.h"
#include "support/keyboard_roads.h"
#include "support/window_frames.h"
#include "support/window_managers.h"

using keyboard_roads::KeyboardRoadsInTheProgram;

namespace {

using namespace keyboard_roads;

// ---- The register opened and closed over the offers window ----

// Opened by its key or its toolbar button: the rate typed at once goes into its USD box.
// Opened by the offers window's toolbar button (a click in "Client" before) or by the browser's
// key (Ctrl+M): the rate typed at once goes into its USD box, nothing into the window under it.
void registerOpened(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool byItsButton) {
  QWidget* under = nullptr;
  if (byItsButton) {
    Form1& f = t.offers(m);
    under = t.client(f);
    RecordFieldSet::setText(under, QString());
    clickOnTheControl(*under);
    QWidget* button = rateRegisterButton(f);  // "Curs valutar"
    ASSERT_NE(button, nullptr);
    clickAndTypeOn(*button, "4.69", p.ms, p.pause);
  } else {
    Form2& b = t.browser(m);
    t.onRow(b, "P3");
    typeOnRightAway("{Ctrl+M}4.69", p.ms, p.pause);  // "Curs valutar"
  }
  ASSERT_TRUE(ui::isLoaded<Form4>());
  Form4& r = ui::form<Form4>();
  EXPECT_TRUE(settle(r));
  EXPECT_EQ(str(r.Text1->text()), "4.69");
  EXPECT_TRUE(hasKeys(r.Text1)) << keyboardOn();
  if (under != nullptr) {
    EXPECT_EQ(str(RecordFieldSet::text(under)), "") << "nothing reached the offers window";
  }
  ASSERT_TRUE(ui::click(r.Command55));  // "&Iesire"
  t.registerGone();
  if (!byItsButton) {
    Form2& b = ui::form<Form2>();
    t.browserBack(b);
    platform::db::Recordset& rs = b.Data1->recordset();
    EXPECT_EQ(str(rs.value(QStringLiteral("cod")).toString()), "P3") << "nothing moved the browser's grid";
  }
}

// Enter on the day typed in "Data": the day reloaded, "Cod" gets the keyboard with the code it
// still holds selected, and the next code typed at once replaces it.
void enterOnTheDay(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  Form1& f = t.offers(m);
  f.Combo1[2]->setText("IS-123");
  const QDate today = QDate::currentDate();
  typeDateAfterClick(*f.DTPicker1, today.toString("ddMMyyyy"));
  typeOnRightAway("{Return}is-130", p.ms, p.pause);
  t.settled(f);
  EXPECT_EQ(str(f.Combo1[2]->text()), "is-130");
  EXPECT_TRUE(hasKeys(f.Combo1[2])) << keyboardOn();
  EXPECT_EQ(f.DTPicker1->value(), today);
}

// A new offer stored today under the code, its row the grid's current one.
void storedOnTheGrid(KeyboardRoadsInTheProgram& t, Form1& f, const QString& cod) {
  t.today(f);
  t.fill(f, cod);
  tapOnTheKeyboard(Qt::Key_F9);
  t.settled(f);
  platform::db::Recordset& rs = f.Data4->recordset();
  rs.moveFirst();
  ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
  ASSERT_TRUE(f.TDBGrid1->isVisible());
}

// The row of the code deleted, the keyboard in "Data" with "1512" typed there, whole: Return
// takes the 15th of December.
void deletedAndTheDayTyped(KeyboardRoadsInTheProgram& t, Form1& f, const QString& cod) {
  t.settled(f);
  EXPECT_EQ(scalar(t.folder, "select count(*) from vanzari where cod = ?", {cod}).toInt(), 0);
  EXPECT_TRUE(hasKeys(f.DTPicker1)) << keyboardOn();
  EXPECT_EQ(str(f.DTPicker1->text()), "1512");
  tapOnTheKeyboard(Qt::Key_Return);
  t.settled(f);
  EXPECT_EQ(f.DTPicker1->value(), QDate(QDate::currentDate().year(), 12, 15));
}

// Ctrl+D on the grid's row, its question answered Return: the row deleted, the keyboard in
// "Data", where the next day typed at once goes whole.
void deleteThenTypeTheDay(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("S%1%2").arg(p.tag()).arg(t.screen);
  ASSERT_NO_FATAL_FAILURE(storedOnTheGrid(t, f, cod));
  {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    EXPECT_EQ(askAndTypeOn(p, "{Ctrl+D}", "{Return}", "1512"),
              QStringList{"Confirmati stergerea ofertei cu codul '" + cod + "'?"});
  }
  deletedAndTheDayTyped(t, f, cod);
}

// "Adãugare" by the toolbar's button or its menu item chosen with the mouse: the panel's reset
// asks for "Data", the add for "Cod"; the next code typed at once goes whole into "Cod".
void addByTheMouse(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool toolbar) {
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("%1%2%3").arg(toolbar ? "T" : "N").arg(p.tag()).arg(t.screen);
  t.fill(f, cod);
  const QString next = QStringLiteral("%1x%2%3").arg(toolbar ? "t" : "n").arg(p.tag().toLower()).arg(t.screen.toLower());
  if (toolbar) {
    QWidget* button = f.asxToolbar2->widgetForAction(f.asxToolbar2->button(1));  // "Adãugare"
    ASSERT_NE(button, nullptr);
    clickAndTypeOn(*button, next, p.ms, p.pause);
  } else {
    commandAndTypeOn([&] { ui::chooseMenuItem(f.xxxada); }, next, p.ms, p.pause);
  }
  t.settled(f);
  EXPECT_EQ(str(f.Combo1[2]->text()), str(next));
  EXPECT_TRUE(hasKeys(f.Combo1[2])) << keyboardOn();
  EXPECT_EQ(f.DTPicker1->value(), QDate::currentDate());
  t.expectStored(cod, QDate::currentDate(), kUsdToday, kEuroToday);
}

// The offers window minimised inside the main window by its own button, "12" typed in "Client"
// before, and restored by the restore button of its title bar (the X server's mouse under xcb):
// the keys typed on go on in "Client", caret and text as left, no other box of the window
// looking worked in (its text selected); F9 stores them.
void offersWindowRestored(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("B%1%2").arg(p.tag()).arg(t.screen);
  t.fill(f, cod);
  QWidget* client = t.client(f);
  RecordFieldSet::setText(client, QString());
  clickOnTheControl(*client);
  typeOnTheKeyboard("12");
  ASSERT_TRUE(clickChildFrameButton(f, ChildFrameButton::Minimise));
  ASSERT_TRUE(settle(m));
  commandAndTypeOn([&] { EXPECT_TRUE(clickChildFrameButton(f, ChildFrameButton::Restore)); }, "34", p.ms, p.pause);
  t.settled(f);
  EXPECT_EQ(str(RecordFieldSet::text(client)), "1234");
  EXPECT_TRUE(hasKeys(client)) << keyboardOn();
  for (const QLineEdit* other : f.findChildren<QLineEdit*>())
    EXPECT_FALSE(other != client && other->isVisible() && other->hasSelectedText())
        << controlName(other) << " holds \"" << str(other->selectedText()) << "\" selected";
  tapOnTheKeyboard(Qt::Key_F9);
  t.settled(f);
  t.expectStored(cod, QDate::currentDate(), kUsdToday, kEuroToday, "1234");
}

// The program's icon in the notification area: once into it and back, the icon stays there
// from now on.
void iconInTheNotificationArea(KeyboardRoadsInTheProgram& t, MDIForm1& m) {
  ASSERT_NE(t.tray, nullptr);
  if (m.tray->isAdded()) return;
  ASSERT_TRUE(t.tray->mainWindowInto(m));
  t.tray->pressTheIcon(m);
  ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
  ASSERT_TRUE(settle(m));
}

// The register opened over the offers window by its toolbar button ("12" typed in "Client"
// before), a rate typed in it, minimised by its own button; the program's icon pressed with the
// main window shown, or after the main window went into the notification area, the window
// manager standing still a moment from the press or not, or with the main window shown behind
// another program that has the keyboard and the window manager standing still a moment from
// the press (a busy machine: it maps and activates the windows and reports their states late,
// after the keys): the register comes back on top with the keyboard in its
// rate box, where the keys typed on go; "Client" keeps what was typed there. The register's Esc
// gives "Client" the keyboard back; F9 stores the offer.
enum class TrayPress { MainWindowShown, MainWindowAway, MainWindowAwayWindowManagerLate, WindowManagerLate };
void trayBringsTheRegisterBack(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, TrayPress how) {
  const bool mainWindowAway = how == TrayPress::MainWindowAway || how == TrayPress::MainWindowAwayWindowManagerLate;
  const bool windowManagerLate = how == TrayPress::WindowManagerLate || how == TrayPress::MainWindowAwayWindowManagerLate;
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  ASSERT_NO_FATAL_FAILURE(iconInTheNotificationArea(t, m));
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("Y%1%2%3")
                          .arg(how == TrayPress::MainWindowAway                    ? 'H'
                               : how == TrayPress::MainWindowAwayWindowManagerLate ? 'K'
                               : how == TrayPress::WindowManagerLate               ? 'L'
                                                                                   : 'S')
                          .arg(p.tag())
                          .arg(t.screen);
  t.fill(f, cod);
  QWidget* client = t.client(f);
  RecordFieldSet::setText(client, QString());
  clickOnTheControl(*client);
  typeOnTheKeyboard("12");
  Form4* opened = registerByTheToolbarButton(f);
  ASSERT_NE(opened, nullptr);
  Form4& r = *opened;
  ASSERT_TRUE(hasKeys(r.Text1)) << keyboardOn();
  typeOnTheKeyboard("{Ctrl+A}4.7");
  if (xServer) {
    ASSERT_TRUE(pressFrameMinimise(r));
  } else {
    ASSERT_TRUE(minimiseByTheWindowManager(r, MinimiseRequest::NetWmState));
  }
  ASSERT_TRUE(waitUntil([&] { return r.isMinimized(); }));
  if (mainWindowAway) {
    if (xServer) {
      ASSERT_TRUE(pressFrameMinimise(m));
    } else {
      ASSERT_TRUE(t.tray->mainWindowInto(m));
    }
    ASSERT_TRUE(waitUntil([&] { return !m.isVisible(); })) << "the main window went into the notification area";
  }
  {
    // The user turned to another program before pressing the icon: the keyboard is not the
    // program's until it takes it back.
    std::optional<AnotherProgram> other;
    if (how == TrayPress::WindowManagerLate) other.emplace();
    std::optional<WindowManagerStopped> still;
    pressAndTypeOn(
        [&] {
          if (windowManagerLate && windowManagerRuns()) still.emplace(600);
          t.tray->pressTheIcon(m);
        },
        "5", p.ms, p.pause);
  }
  ASSERT_TRUE(waitUntil([&] { return m.isVisible() && !r.isMinimized(); }));
  EXPECT_TRUE(settle(r));
  EXPECT_EQ(str(r.Text1->text()), "4.75");
  EXPECT_TRUE(hasKeys(r.Text1)) << keyboardOn();
  EXPECT_EQ(str(RecordFieldSet::text(client)), "12") << "nothing reached the offers window under the register";
  tapOnTheKeyboard(Qt::Key_Escape);
  t.registerGone();
  t.settled(f);
  EXPECT_TRUE(hasKeys(client)) << keyboardOn();
  tapOnTheKeyboard(Qt::Key_F9);
  t.settled(f);
  t.expectStored(cod, QDate::currentDate(), kUsdToday, kEuroToday, "12");
}

// Ctrl+D on the offers window's row asks its question, and the main window goes into the
// notification area while the box waits for its answer (minimised by the button of its frame,
// the box with it); the program's icon pressed, the window manager standing still a moment
// from the press (a busy machine: it maps and activates the windows after the keys), and the
// answer typed at once with the day after it, or after a pause: Return answers the box that
// comes back over the main window, the row is deleted, and the day goes whole into "Data".
void trayBringsTheQuestionBack(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  ASSERT_NO_FATAL_FAILURE(iconInTheNotificationArea(t, m));
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("G%1%2").arg(p.tag()).arg(t.screen);
  ASSERT_NO_FATAL_FAILURE(storedOnTheGrid(t, f, cod));
  {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    std::optional<WindowManagerStopped> still;
    const QString asked = askThenPressAndTypeOn(
        Qt::Key_D, Qt::ControlModifier,
        [&] {
          if (xServer) {
            EXPECT_TRUE(pressFrameMinimise(m));
          } else {
            EXPECT_TRUE(t.tray->mainWindowInto(m));
          }
          EXPECT_TRUE(waitUntil([&] { return !m.isVisible(); })) << "the main window went into the notification area";
        },
        [&] {
          if (windowManagerRuns()) still.emplace(600);
          t.tray->pressTheIcon(m);
        },
        "{Return}1512", p.ms, p.pause);
    EXPECT_EQ(str(asked), str("Confirmati stergerea ofertei cu codul '" + cod + "'?"));
  }
  ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
  deletedAndTheDayTyped(t, f, cod);
}

// "12" typed in "Client" of the offers window, and the register opened over it by its toolbar
// button and a rate typed in it, or not; the window manager then maximises the main window, or
// gives it back its own size, of its own accord (a double click on its title bar, or a busy
// window manager carrying out late a maximise asked as the windows came back): the offers
// window's layout runs on the new size, and the keys typed on go on where the user was typing,
// in the register's rate box, none into the offers window under it, or in "Client", caret and
// text as left ("Cod" keeps its code). The register's Esc gives "Client" the keyboard back; F9
// stores the offer.
void mainWindowResized(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool underTheRegister) {
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("%1%2%3").arg(underTheRegister ? 'Z' : 'W').arg(p.tag()).arg(t.screen);
  t.fill(f, cod);
  QWidget* client = t.client(f);
  RecordFieldSet::setText(client, QString());
  clickOnTheControl(*client);
  typeOnTheKeyboard("12");
  Form4* r = nullptr;
  if (underTheRegister) {
    r = registerByTheToolbarButton(f);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(hasKeys(r->Text1)) << keyboardOn();
    typeOnTheKeyboard("{Ctrl+A}4.7");
  }
  const QSize before = f.size();
  const bool maximised = !m.isMaximized();
  commandAndTypeOn([&] { EXPECT_TRUE(maximiseByTheWindowManager(m, maximised)); }, "5", p.ms, p.pause);
  ASSERT_TRUE(waitUntil([&] { return f.size() != before; })) << "the offers window took the main window's new size";
  if (r != nullptr) {
    EXPECT_TRUE(settle(*r));
    EXPECT_EQ(str(r->Text1->text()), "4.75");
    EXPECT_TRUE(hasKeys(r->Text1)) << keyboardOn();
    EXPECT_EQ(str(RecordFieldSet::text(client)), "12") << "nothing reached the offers window under the register";
    tapOnTheKeyboard(Qt::Key_Escape);
    t.registerGone();
  }
  t.settled(f);
  EXPECT_TRUE(hasKeys(client)) << keyboardOn();
  EXPECT_EQ(str(f.Combo1[2]->text()), str(cod));
  const QString typed = underTheRegister ? QStringLiteral("12") : QStringLiteral("125");
  EXPECT_EQ(str(RecordFieldSet::text(client)), str(typed));
  tapOnTheKeyboard(Qt::Key_F9);
  t.settled(f);
  t.expectStored(cod, QDate::currentDate(), kUsdToday, kEuroToday, typed);
}

const Road kRoads[] = {
    {"TheRegisterOpenedByItsKey", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { registerOpened(t, m, p, false); }},
    {"TheRegisterOpenedByItsToolbarButton",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { registerOpened(t, m, p, true); }},
    {"TheRegisterClosedByItsButton",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { registerClosed(t, m, p, {"its button", 'B'}); }},
    {"TheRegisterClosedByIesire", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { registerClosed(t, m, p, {"Alt+I", 'A'}); }},
    {"TheRegisterClosedByEsc", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { registerClosed(t, m, p, {"Esc", 'E'}); }},
    {"EnterOnTheDayTyped", enterOnTheDay},
    {"DeletingARowThenTypingTheDay", deleteThenTypeTheDay, false, true},
    {"AddingByTheToolbarsButton", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { addByTheMouse(t, m, p, true); }},
    {"AddingByTheMenuChosenWithTheMouse",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { addByTheMouse(t, m, p, false); }},
    {"TheOffersWindowRestoredInsideTheMainWindow", offersWindowRestored},
    {"TheMainWindowMaximisedByTheWindowManager",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { mainWindowResized(t, m, p, false); }},
    {"TheMainWindowMaximisedByTheWindowManagerUnderTheRegister",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { mainWindowResized(t, m, p, true); }},
    {"TheTrayIconBringingTheRegisterBackOverTheMainWindowShown",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
       trayBringsTheRegisterBack(t, m, p, TrayPress::MainWindowShown);
     },
     true},
    {"TheTrayIconBringingTheRegisterBackWithTheMainWindowHidden",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
       trayBringsTheRegisterBack(t, m, p, TrayPress::MainWindowAway);
     },
     true},
    {"TheTrayIconBringingTheRegisterBackWithTheMainWindowHiddenAndTheWindowManagerLate",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
       trayBringsTheRegisterBack(t, m, p, TrayPress::MainWindowAwayWindowManagerLate);
     },
     true},
    {"TheTrayIconBringingAQuestionBackWithTheWindowManagerLate", trayBringsTheQuestionBack, true},
    {"TheTrayIconBringingTheRegisterBackFromAnotherProgramWithTheWindowManagerLate",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
       trayBringsTheRegisterBack(t, m, p, TrayPress::WindowManagerLate);
     },
     true},
};

}  // namespace

TEST_P(KeyboardRoadsInTheProgram, KeysTypedOnReachTheBoxTheGestureSendsThemTo) { runRoad(*this, kRoads[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(EveryRoad, KeyboardRoadsInTheProgram,
                         ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kRoads[info.param].name); });
