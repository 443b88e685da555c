// The frames of the program's windows as a user meets them in the running program on the
// screens of 1600x1000 and 1024x768: each window of a fixed border (the rate register, the
// two report windows, the sort window, the list editor and the last-codes window) offers
// minimising and closing only, as the window manager announces it, and a double click on its
// title bar leaves its size as it was; each window, message box and preview shows the
// program's house as its icon, as the main window does; a window minimised by its own button
// comes back ready to type, in the box worked in.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <functional>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/record_field_set.h"
#include "data/sort_window.h"
#include "lists/list_editor_window.h"
#include "offers/last_codes_window.h"
#include "offers/offers_window.h"
#include "platform/report/report_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "support/modal_dialog.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

using WindowFramesInTheProgram = ProgramScreenTest;

// The window shows the icon the main window shows (the program's house), in its frame as
// the window system holds it under xcb.
::testing::AssertionResult showsTheProgramsIcon(const QWidget& window) {
  const QWidget* top = window.window();
  const QImage house = ui::form<MDIForm1>().windowIcon().pixmap(32).toImage();
  if (house.isNull()) return ::testing::AssertionFailure() << "the main window has no icon";
  if (top->windowIcon().pixmap(32).toImage() != house)
    return ::testing::AssertionFailure() << "\"" << top->windowTitle().toStdString() << "\" has another icon";
  if (const std::optional<QString> shown = windowSystemProperty(*top, QStringLiteral("_NET_WM_ICON"))) {
    if (*shown != *windowSystemProperty(ui::form<MDIForm1>(), QStringLiteral("_NET_WM_ICON")))
      return ::testing::AssertionFailure() << "the window system shows another icon for \""
                                           << top->windowTitle().toStdString() << "\"";
  }
  return ::testing::AssertionSuccess();
}

// A window of a fixed border, opened and closed as a user does.
struct FixedWindow {
  const char* form;
  const char* name;
  std::function<ui::Form*(MDIForm1&)> open;
  std::function<void(ui::Form&)> close;
  // The key of the main window that shows it too (none: 0).
  int key = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Form1& offersWindow(MDIForm1& main) {
  if (!ui::isLoaded<Form1>() || !ui::form<Form1>().isVisible()) {
    EXPECT_TRUE(ui::chooseMenuItem(main.xxvz));  // "&Oferte"
  }
  Form1& f1 = ui::form<Form1>();
  EXPECT_TRUE(settle(f1));
  return f1;
}

template <class F>
ui::Form* shown() {
  EXPECT_TRUE(waitUntil([] { return ui::isLoaded<F>() && ui::form<F>().isVisible(); }));
  return ui::isLoaded<F>() ? &ui::form<F>() : nullptr;
}

template <class F>
void closedBy(ui::CommandButton* exit) {
  EXPECT_TRUE(ui::click(exit));
  EXPECT_TRUE(waitUntil([] { return !ui::isLoaded<F>(); }));
}

const std::vector<FixedWindow>& fixedWindows() {
  static const std::vector<FixedWindow> windows = {
      {"Form4", "Evidentã curs valutar",
       [](MDIForm1& m) {
         EXPECT_TRUE(ui::chooseMenuItem(m.xxxcurs));  // "Curs &valutar"
         return shown<Form4>();
       },
       [](ui::Form& f) { closedBy<Form4>(static_cast<Form4&>(f).Command55); }, Qt::Key_V, Qt::AltModifier},
      {"Form13", "Raport periodic",
       [](MDIForm1& m) {
         EXPECT_TRUE(ui::chooseMenuItem(m.xxxperxxx));  // F6
         return shown<Form13>();
       },
       [](ui::Form& f) { closedBy<Form13>(static_cast<Form13&>(f).Command2); }, Qt::Key_F6},  // "&Iesire"
      {"Form99", "Listã OFERTE TRANZACTIONATE grupatã pe agenti",
       [](MDIForm1& m) {
         EXPECT_TRUE(ui::chooseMenuItem(m.xxxrapgrpeagenti));  // F7
         return shown<Form99>();
       },
       [](ui::Form& f) { closedBy<Form99>(static_cast<Form99&>(f).Command2); }, Qt::Key_F7},  // "&Iesire"
      {"Form3", "Accesare listã 'STRADA'",
       [](MDIForm1& m) {
         EXPECT_TRUE(ui::chooseMenuItem(offersWindow(m).findMenuItem("xxxstrk2")));  // "6. Strada"
         return shown<Form3>();
       },
       [](ui::Form& f) { closedBy<Form3>(static_cast<Form3&>(f).Command2); }},  // "&Iesire"
      {"Form6", "Ultimul COD introdus",
       [](MDIForm1& m) {
         Form1& f1 = offersWindow(m);
         mouseClick(*f1.Combo1.at(2));  // the code box, then "Operatii speciale [F1]" of the toolbar
         f1.asxToolbar2->button(8)->trigger();
         return shown<Form6>();
       },
       [](ui::Form& f) { closedBy<Form6>(static_cast<Form6&>(f).Command1); }},  // "&Iesire"
      {"Form8", "Criterii de sortare",
       [](MDIForm1& m) {
         EXPECT_TRUE(ui::chooseMenuItem(offersWindow(m).xxxsortx));  // "Sortare"
         return shown<Form8>();
       },
       [](ui::Form&) {
         EXPECT_TRUE(ui::unload<Form8>());
       }},
  };
  return windows;
}

}  // namespace

// Each window of a fixed border can be minimised and closed, and neither resized nor
// maximised: the window manager offers no more, and a double click on the title bar (its
// maximise) leaves the window as it was. Its icon is the program's.
TEST_F(WindowFramesInTheProgram, AWindowOfAFixedBorderIsNeitherResizedNorMaximised) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    for (const FixedWindow& w : fixedWindows()) {
      SCOPED_TRACE(w.name);
      ui::Form* f = w.open(program.main());
      ASSERT_NE(f, nullptr);
      ASSERT_TRUE(settle(*f));
      EXPECT_EQ(f->caption().toStdString(), w.name);
      EXPECT_TRUE(frameOnScreen(*f));
      EXPECT_EQ(titleBarActions(*f), QStringList({"minimise", "close"}));
      EXPECT_TRUE(showsTheProgramsIcon(*f));
      saveScreenshot(QStringLiteral("fixed-border-%1-%2").arg(w.form, screenName(size)));
      const QSize before = f->size();
      if (windowSystemFrame(*f)) {  // the window manager's title bar under xcb
        ASSERT_TRUE(doubleClickTitleBar(*f));
        ASSERT_TRUE(settle(*f));
        EXPECT_EQ(f->size(), before) << "a double click on the title bar sized the window";
        EXPECT_FALSE(windowSystemProperty(*f, QStringLiteral("_NET_WM_STATE"))->contains("MAXIMIZED"));
        saveScreenshot(QStringLiteral("fixed-border-%1-%2-double-click").arg(w.form, screenName(size)));
      }
      w.close(*f);
    }
  }
}

// A message box and a print preview show the program's house, as the main window does.
TEST_F(WindowFramesInTheProgram, AMessageBoxAndAPreviewShowTheProgramsIcon) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    EXPECT_TRUE(showsTheProgramsIcon(program.main()));
    const FixedWindow& registru = fixedWindows().front();  // the rate register
    ui::Form* shownRegister = registru.open(program.main());
    ASSERT_NE(shownRegister, nullptr);
    auto& f = static_cast<Form4&>(*shownRegister);
    ASSERT_TRUE(settle(f));
    {
      const MsgBoxScript::ShownOnScreen onScreen(boxes);
      // Enter ("&Adaugare") with no rate typed: its refusal.
      ASSERT_TRUE(hasTheKeyboard(f));
      whileModal([&] { keyboardKey(Qt::Key_Return); },
                 [&](QWidget* box) {
                   ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
                   EXPECT_TRUE(showsTheProgramsIcon(*box));
                   saveScreenshot(QStringLiteral("message-box-icon-%1").arg(screenName(size)));
                 },
                 [](QWidget* box) { return static_cast<bool>(settle(*box)); });
    }
    whileModal([&] { EXPECT_TRUE(ui::chooseMenuItem(f.zzzprintxxs)); },  // "Printare tabel"
               [&](QWidget* preview) {
                 ASSERT_NE(qobject_cast<platform::ReportWindow*>(preview), nullptr);
                 EXPECT_TRUE(showsTheProgramsIcon(*preview));
                 saveScreenshot(QStringLiteral("preview-icon-%1").arg(screenName(size)));
               },
               [](QWidget* preview) { return static_cast<bool>(settle(*preview)); });
    registru.close(f);
  }
}

// The rate register and both report windows, each minimised by its own title bar's button
// (the X server's mouse under xcb; elsewhere as the window manager reports a minimise), come
// back by the command that shows them, normal and active with the keyboard, where they stood:
// the main window's menu item and its key (Alt+V "Curs &valutar", F6, F7), the user turned to
// the main window first; closed then, each leaves "&Utilitãti" enabled on the main window.
TEST_F(WindowFramesInTheProgram, AWindowMinimisedByItsOwnButtonComesBackByItsCommand) {
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    for (const FixedWindow& w : fixedWindows()) {
      // The windows the main window's commands show (the others stand over the offers window,
      // kept above it, and a window manager minimises them with it).
      if (w.key == 0) continue;
      SCOPED_TRACE(w.name);
      ASSERT_TRUE(activateFromTheTaskBar(m));
      ui::Form* f = w.open(m);
      ASSERT_NE(f, nullptr);
      ASSERT_TRUE(settle(*f));
      const QPoint stood = f->frameGeometry().topLeft();
      const auto minimisedByItsButton = [&] {
        if (xServer) {
          ASSERT_TRUE(pressFrameMinimise(*f));
        } else {
          ASSERT_TRUE(minimiseByTheWindowManager(*f, MinimiseRequest::NetWmState));
        }
        ASSERT_TRUE(waitUntil([&] { return f->isMinimized(); })) << "minimised by its button";
      };
      const auto backAsShown = [&](const char* road) {
        SCOPED_TRACE(road);
        EXPECT_TRUE(waitUntil([&] { return !f->isMinimized(); })) << "back from minimised";
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(hasTheKeyboard(*f));
        EXPECT_TRUE(frameOnScreen(*f));
        EXPECT_EQ(f->frameGeometry().topLeft(), stood) << "where it stood";
      };
      // The user turns to the main window (the window it was opened from) and gives the
      // command again.
      minimisedByItsButton();
      ASSERT_TRUE(activateFromTheTaskBar(m));
      EXPECT_EQ(w.open(m), f) << "the same window";
      backAsShown("its menu item");
      if (w.key != 0) {
        minimisedByItsButton();
        ASSERT_TRUE(activateFromTheTaskBar(m));
        tapOnTheKeyboard(w.key, w.modifiers);
        backAsShown("its key");
      }
      w.close(*f);
      ASSERT_TRUE(settle(m));
      EXPECT_TRUE(m.xxxutilxxxw->isEnabled()) << "\"&Utilitãti\" enabled again";
    }
  }
}

// The offers window and the browser, each with a box worked in (Client typed into, a date half
// typed in Data, the browser's Client criterion typed into), minimised inside the main window by
// their own button (in the main window's menu bar while the child is maximised there) and
// restored by the restore button of their title bar, the X server's mouse under xcb: the window
// is back maximised, as it stood, the keyboard in that box whatever the window's own steps did
// as it came back (its layout), no other box looking worked in, and the keys typed next go on
// there.
TEST_F(WindowFramesInTheProgram, AChildWindowRestoredInsideTheMainWindowHasTheKeyboardInTheBoxWorkedIn) {
  const QDate zi(2027, 1, 1);
  ASSERT_EQ(folder.open().execute("insert into valute (data, usd, euro) values (?, 4.5, 5.1)", {zi}), 1);
  // The offers window with a code in Cod, as after a record added (the box the window's layout
  // asks for as it comes back).
  const auto offers = [](MDIForm1& m) -> ui::Form& {
    Form1& f = offersWindow(m);
    f.Combo1[2]->setText(QStringLiteral("IS-123"));
    return f;
  };
  const auto browser = [](MDIForm1& m) -> ui::Form& {
    EXPECT_TRUE(ui::chooseMenuItem(m.xxxrap));  // "Raport cãutãri si corelatii": the criteria
    Form2& b = ui::form<Form2>();
    EXPECT_TRUE(settle(b));
    return b;
  };
  const auto client = [](ui::Form&) -> QWidget* { return ui::form<Form1>().Campuri->txtFields.at(0); };
  const auto data = [](ui::Form&) -> QWidget* { return ui::form<Form1>().DTPicker1; };
  const auto clientCriterion = [](ui::Form&) -> QWidget* { return ui::form<Form2>().Text0.at(0); };
  const struct {
    const char* name;
    std::function<ui::Form&(MDIForm1&)> open;
    std::function<QWidget*(ui::Form&)> box;
    std::function<void(ui::Form&)> startTyping;  // where the user starts
    const char* typed;
    const char* typedBack;
  } cases[] = {
      {"the offers window, Client", offers, client, [&](ui::Form& f) { clickOnTheControl(*client(f)); }, "ab", "cd"},
      {"the offers window, a date typed in Data", offers, data,
       [&](ui::Form&) { typeDateAfterClick(*ui::form<Form1>().DTPicker1, QString()); }, "1/1", "1/1/2027"},
      {"the browser, the Client criterion", browser, clientCriterion,
       [](ui::Form&) {
         QWidget& criterion = *ui::form<Form2>().Check1.at(0);  // on its square
         clickOnTheControl(criterion, QPoint(criterion.height() / 2, criterion.height() / 2));
       },
       "po", "p"},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      ui::Form& f = c.open(m);
      ASSERT_TRUE(hasTheKeyboard(m));
      QWidget& box = *c.box(f);
      c.startTyping(f);
      typeOnTheKeyboard(QString::fromLatin1(c.typed));
      ASSERT_EQ(QApplication::focusWidget(), &box) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
      const auto textOf = [&box] {
        if (auto* e = qobject_cast<QLineEdit*>(&box)) return e->text();
        return QString();
      };
      const QString shown = textOf();
      ASSERT_TRUE(shownMaximised(f));
      ASSERT_TRUE(clickChildFrameButton(f, ChildFrameButton::Minimise));
      ASSERT_TRUE(settle(m));
      ASSERT_TRUE(clickChildFrameButton(f, ChildFrameButton::Restore));
      ASSERT_TRUE(settle(m));
      EXPECT_TRUE(shownMaximised(f)) << "back as it stood, filling the main window";
      EXPECT_TRUE(hasTheKeyboard(m));
      EXPECT_EQ(ui::activeForm(), &f);
      EXPECT_EQ(QApplication::focusWidget(), &box) << "the keyboard back in the box worked in, not in "
                                                   << (QApplication::focusWidget()
                                                           ? QApplication::focusWidget()->objectName().toStdString()
                                                           : std::string("none"));
      // No other box of the window looks worked in: none holds its text selected.
      for (const QLineEdit* other : f.findChildren<QLineEdit*>()) {
        if (other == &box || box.isAncestorOf(other) || !other->isVisible() || !other->hasSelectedText()) continue;
        const QWidget* named = other;
        while (named != nullptr && named->objectName().isEmpty()) named = named->parentWidget();
        ADD_FAILURE() << (named ? named->objectName().toStdString() : std::string("a box")) << " holds \""
                      << other->selectedText().toStdString() << "\" selected, the keyboard elsewhere";
      }
      typeOnTheKeyboard(QString::fromLatin1(c.typedBack));
      if (auto* date = qobject_cast<ui::DatePicker*>(&box)) {
        // The press on the minimise button took the date half typed, as any press in the
        // window does; the date typed next is the box's.
        EXPECT_EQ(date->value(), zi) << "the date typed in Data";
      } else {
        EXPECT_EQ(textOf().toStdString(), shown.toStdString() + c.typedBack) << "the keys typed next go on in the box";
      }
      saveScreenshot(QStringLiteral("child-restored-%1").arg(screenName(size)));
      f.hide();
      ASSERT_TRUE(settle(m));
    }
  }
}
