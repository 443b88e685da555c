// Where a dialog stands on the screen (under xcb in the window manager's frame): every kind the
// program opens over its windows, a message box, the grid's print preview, a report's preview,
// the printer set-up and the help window, has its frame, title bar included, on the screen, also
// under a window manager that places it by a rule of its own with its title bar above the screen
// (as icewm places the grid's preview at 1024x768).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <optional>

#include "grid_test_support.h"
#include "platform/msgbox.h"
#include "platform/report/printer_setup_dialog.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/help_window.h"
#include "platform/ui/input.h"
#include "support/modal_dialog.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// The window the dialogs are opened from: a list of clients in a grid.
class ClientsWindow : public ui::Form {
 public:
  ClientsWindow() {
    setObjectName("ClientsWindow");
    setCaption(QStringLiteral("Clienti"));
    TDBGrid1 = ui::create<platform::grid::DataGrid>(client(), "TDBGrid1");
    ui::move(TDBGrid1, 120, 120, 8000, 3000);
  }
  platform::grid::DataGrid* TDBGrid1 = nullptr;
};

// The list of the clients' names as a page report.
class ClientsReport : public platform::Report {
 public:
  ClientsReport() {
    caption = QString::fromUtf8("Listã clienti");
    reportWidth = 6000;
    platform::ReportControl name;
    name.kind = platform::ReportControlKind::TextBox;
    name.width = 5000;
    name.height = 288;
    name.dataField = QStringLiteral("nume");
    addSection(platform::ReportSectionKind::Detail, QStringLiteral("Detaliu"), 288).add(name);
    auto rows = std::make_shared<platform::TableRowSource>(QStringList{QStringLiteral("nume")});
    for (const char* n : {"POPESCU ION", "IONESCU MARIA", "GEORGESCU DAN"}) rows->addRow({QString::fromLatin1(n)});
    dataSource = rows;
  }
};

// A window of the program's own opened beside the clients (as the columns window is).
class ColumnsWindow : public ui::Form {
 public:
  ColumnsWindow() {
    setObjectName("ColumnsWindow");
    setCaption(QStringLiteral("Coloane vizibile"));
  }
};

class DialogFramesScreen : public grid_testing::GridTest {
 protected:
  DialogFramesScreen() {
    platform::setInstalledPrintersHook([] { return QStringList{QStringLiteral("Birou")}; });
    grid->hide();  // the fixture's own grid; the window's is the one printed
  }
  ~DialogFramesScreen() override {
    platform::setInstalledPrintersHook({});
    ui::unload<ColumnsWindow>();
    ui::unload<ClientsWindow>();
    ui::processEvents();
  }
  // The window on the screen of the size, shown with the keyboard, its grid on the clients.
  ClientsWindow& shownOn(QSize size) {
    ClientsWindow& w = ui::form<ClientsWindow>();
    for (QScreen* s : QGuiApplication::screens())
      if (s->geometry().size() == size) {
        w.setScreen(s);
        w.move(s->geometry().topLeft() + QPoint(200, 150));
      }
    ui::setWidth(&w, 9000);
    ui::setHeight(&w, 4500);
    w.show();
    ui::activate(&w);
    w.TDBGrid1->setDataSource(&data);
    bind();
    return w;
  }
};

}  // namespace

// Each kind of dialog opened over the window, under a window manager that puts the dialog's
// window at the top of the screen with its title bar above it (the run's own elsewhere): its
// frame stands on the screen with its title whole once it has settled.
TEST_F(DialogFramesScreen, EveryKindOfDialogHasItsFrameOnTheScreen) {
  QTemporaryDir dir;
  const QString page = dir.filePath(QStringLiteral("ajutor.html"));
  {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Ajutor Tarvexa</title></head><body><p>Oferte si cereri.</p></body></html>");
  }
  platform::PrinterSetupDialog setup;
  const struct {
    const char* name;
    std::function<void(ClientsWindow&)> open;  // returns once the dialog is closed
  } kinds[] = {
      {"a message box",
       [this](ClientsWindow&) {
         const MsgBoxScript::ShownOnScreen onScreen(boxes);
         platform::MsgBox(QString::fromUtf8("Nu existã nici o ofertã selectatã!"), platform::vbInformation,
                          QStringLiteral("INFO"));
       }},
      {"the grid's print preview", [](ClientsWindow& w) { w.TDBGrid1->printPreview(); }},
      {"a report's preview", [](ClientsWindow&) { std::make_shared<ClientsReport>()->showModal(); }},
      {"the printer set-up", [&setup](ClientsWindow& w) { EXPECT_FALSE(setup.showPrinter(&w)); }},
  };
  const QSize size = oneTestScreen(kSmallScreen);
  SCOPED_TRACE(screenName(size).toStdString());
  ClientsWindow& w = shownOn(size);
  ASSERT_TRUE(hasTheKeyboard(w));
  // Placed above once, then (as fluxbox finishing its frame) once more after the program's move.
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "placed above again after the program's move" : "placed above once");
    // The window activated again after the help window closed (a window manager's part).
    ui::activate(&w);
    ASSERT_TRUE(hasTheKeyboard(w));
    std::optional<DialogsPlacedAboveTheScreen> placed;
    if (windowManagerRuns()) {
      placed.emplace(again);
      ASSERT_TRUE(placed->inEffect());
    }
    int expectedPlaced = 0;
    // A dialog shown: where the window manager places it above again, the frame comes back
    // on; then settled, its frame and its title on the screen.
    const auto framedOnScreen = [&](QWidget& shown) {
      if (placed && again) {
        ASSERT_TRUE(waitUntil([&] { return placed->dialogsPlacedAgain() == expectedPlaced + 1; }))
            << "the window manager put it above again";
        waitUntil([&] { return static_cast<bool>(frameOnScreen(shown)); });
      }
      ASSERT_TRUE(settle(shown));
      EXPECT_TRUE(frameOnScreen(shown));
      EXPECT_TRUE(titleShownWhole(shown));
    };
    for (const auto& kind : kinds) {
      SCOPED_TRACE(kind.name);
      bool looked = false;
      whileModal([&] { kind.open(w); },
                 [&](QWidget* shown) {
                   looked = true;
                   framedOnScreen(*shown);
                 },
                 [](QWidget* shown) { return static_cast<bool>(settle(*shown)); });
      EXPECT_TRUE(looked);
      if (placed) {
        EXPECT_EQ(placed->dialogsPlaced(), ++expectedPlaced) << "the window manager put it above";
      }
      ASSERT_TRUE(hasTheKeyboard(w));
    }
    // The help window, which stays open beside the program's windows.
    SCOPED_TRACE("the help window");
    ASSERT_TRUE(ui::showHelpWindow(page, &w));
    QWidget* help = ui::helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(waitUntil([&] { return help->isVisible(); }));
    framedOnScreen(*help);
    if (testing::Test::HasFatalFailure()) return;
    if (placed) {
      EXPECT_EQ(placed->dialogsPlaced(), ++expectedPlaced) << "the window manager put it above";
    }
    if (!again) saveScreenshot(QStringLiteral("dialog-frames-%1").arg(screenName(size)));
    const QPointer<QWidget> closing = help;
    help->close();
    ASSERT_TRUE(waitUntil([&] { return closing.isNull() || !closing->isVisible(); }));
  }
}

// A dialog moved in its first moments on the screen: dragged by the user by its title bar (at
// 0.3 s, most of it below the screen), it stands where the user put it; put above the screen
// by the window manager of its own accord (at 0.8 s, as one that finishes framing it late on
// a busy machine), it comes back on the screen with its title whole. Under xcb, where a
// window manager frames and moves it.
TEST_F(DialogFramesScreen, ADialogTheUserMovesStaysWherePutOneTheWindowManagerMovesComesBack) {
  if (!windowManagerRuns()) GTEST_SKIP() << "a window manager frames and moves a dialog under xcb only";
  const QSize size = oneTestScreen(kSmallScreen);
  SCOPED_TRACE(screenName(size).toStdString());
  ClientsWindow& w = shownOn(size);
  ASSERT_TRUE(hasTheKeyboard(w));
  const struct {
    const char* move;
    int atMs;  // after its frame is first seen
    bool byTheUser;
  } moves[] = {{"dragged by the user", 300, true}, {"put above the screen by the window manager", 800, false}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.move);
    bool looked = false;
    whileModal(
        [&] {
          const MsgBoxScript::ShownOnScreen onScreen(boxes);
          platform::MsgBox(QString::fromUtf8("Nu existã nici o ofertã selectatã!"), platform::vbInformation,
                           QStringLiteral("INFO"));
        },
        [&](QWidget* shown) {
          looked = true;
          const std::optional<WindowSystemFrame> framed = windowSystemFrame(*shown);
          ASSERT_TRUE(framed && framed->framed) << "the window manager framed it";
          QElapsedTimer sinceFramed;
          sinceFramed.start();
          waitUntil([&] { return sinceFramed.elapsed() >= m.atMs; }, m.atMs + 5000);
          if (m.byTheUser) {
            const QRect screen = shown->screen()->geometry();
            const QPoint by(0, screen.bottom() - 6 - (framed->frame.top() + framed->extents.top() / 2));
            const std::optional<QRect> put = dragByTheTitleBar(*shown, by);
            ASSERT_TRUE(put) << "the title bar dragged";
            ASSERT_FALSE(screen.contains(*put)) << "dragged partly off the screen: " << put->y() << "+" << put->height() << " from " << framed->frame.y() << " by " << by.y() << " screen " << screen.height();
            // Past the moment a dialog's frame is kept on the screen.
            waitUntil([&] { return sinceFramed.elapsed() >= 2500; }, 5000);
            ASSERT_TRUE(settle(*shown));
            const std::optional<WindowSystemFrame> now = windowSystemFrame(*shown);
            ASSERT_TRUE(now);
            EXPECT_EQ(now->frame.topLeft(), put->topLeft()) << "pulled back from where the user put it";
          } else {
            ASSERT_TRUE(placedAboveTheScreenAgain(*shown));
            EXPECT_TRUE(waitUntil([&] { return static_cast<bool>(frameOnScreen(*shown)); }, 3000));
            ASSERT_TRUE(settle(*shown));
            EXPECT_TRUE(frameOnScreen(*shown));
            EXPECT_TRUE(titleShownWhole(*shown));
          }
        });
    EXPECT_TRUE(looked);
    ASSERT_TRUE(hasTheKeyboard(w));
  }
}

// A Form standing on its own, put above the screen by the window manager of its own accord
// once it is framed, soon (0.8 s) or late (3 s, a window manager on a busy machine): it comes
// back on the screen with its title whole, its size as its code gave it.
TEST_F(DialogFramesScreen, AWindowTheWindowManagerPutsAboveTheScreenLateComesBack) {
  if (!windowManagerRuns()) GTEST_SKIP() << "a window manager frames and moves a window under xcb only";
  // On the smaller screen, beside the clients.
  ClientsWindow& w = shownOn(oneTestScreen(kSmallScreen));
  ASSERT_TRUE(hasTheKeyboard(w));
  for (const int atMs : {800, 3000}) {
    SCOPED_TRACE("put above " + std::to_string(atMs) + " ms after it is framed");
    ColumnsWindow& f = ui::form<ColumnsWindow>();
    ui::setWidth(&f, 5000);
    ui::setHeight(&f, 4000);
    f.move(w.geometry().topLeft() + QPoint(100, 100));
    f.show();
    ASSERT_TRUE(waitUntil([&] {
      const std::optional<WindowSystemFrame> framed = windowSystemFrame(f);
      return framed && framed->framed;
    })) << "the window manager framed it";
    const QSize sized = f.size();
    QElapsedTimer sinceFramed;
    sinceFramed.start();
    waitUntil([&] { return sinceFramed.elapsed() >= atMs; }, atMs + 5000);
    ASSERT_TRUE(placedAboveTheScreenAgain(f));
    EXPECT_TRUE(waitUntil([&] { return static_cast<bool>(frameOnScreen(f)); }, 3000));
    ASSERT_TRUE(settle(f));
    EXPECT_TRUE(frameOnScreen(f));
    EXPECT_TRUE(titleShownWhole(f));
    EXPECT_EQ(f.size(), sized);
    ui::unload<ColumnsWindow>();
    ui::processEvents();
  }
}
