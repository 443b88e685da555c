#pragma once
// Reading the screen: a window as a user sees it. A window is shown in the main window (the
// MDI frame), maximised on a screen of 1600x1000 or 1024x768 pixels (the test main gives the
// offscreen platform both); the events run until the window is still; then the checks read
// what a user sees: the sub-window maximised and on screen, each visible control inside its
// container and its window, no two visible sibling controls overlapping, the grid's
// whole rows with the current row among them, captions, status panels and toolbar
// buttons, texts that stand out and fit. A failure names the controls and their rectangles
// (x,y width x height, pixels in the window).
//
//   for (const QSize& size : testing_support::kTestScreens) {
//     SCOPED_TRACE(testing_support::screenName(size).toStdString());
//     testing_support::OnScreen screen(size);        // the main window opens there, maximised
//     Form1& f = ...;                                // the window shown as the program shows it
//     ASSERT_TRUE(testing_support::settle(f));
//     EXPECT_TRUE(testing_support::shownMaximised(f));
//     EXPECT_TRUE(testing_support::controlsInside(f, {"Frame0"}));
//     EXPECT_TRUE(testing_support::noOverlaps(f));
//     EXPECT_TRUE(testing_support::currentRowShown(*f.TDBGrid1));
//     EXPECT_EQ(testing_support::shownColumns(*f.TDBGrid1).first(), "data");
//   }
#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractButton;
class QListWidget;
class QScreen;
class QWidget;

namespace platform::grid {
class DataGrid;
}
namespace platform::ui {
class Form;
class StatusBar;
class ToolBar;
}  // namespace platform::ui

namespace testing_support {


// The screens of the screen tests. The offscreen platform has both; under a window system
// (Xvfb on the xcb platform) the test main keeps those its screens have, so that a run
// per screen size covers both.
inline const QSize kLargeScreen(1600, 1000);
inline const QSize kSmallScreen(1024, 768);
inline QList<QSize> kTestScreens{kLargeScreen, kSmallScreen};
// The screen of a test that looks at one size: that size, or the one the window system has.
inline QSize oneTestScreen(QSize preferred) {
  return kTestScreens.isEmpty() || kTestScreens.contains(preferred) ? preferred : kTestScreens.first();
}
// "1600x1000": the name of the platform's screen of that size, for SCOPED_TRACE.
QString screenName(QSize size);

// For its lifetime the main window stands on the screen of that size: one loaded now moves
// there, one created meanwhile opens there, and a maximised one fills it;
// ui::screenWidth()/screenHeight() report it. The main window is maximised and shown by the
// program (the login) or by the test. A platform without that screen fails the test.
class OnScreen {
 public:
  explicit OnScreen(QSize size);
  ~OnScreen();
  OnScreen(const OnScreen&) = delete;
  OnScreen& operator=(const OnScreen&) = delete;
  QScreen* screen() const { return screen_; }

 private:
  QScreen* screen_ = nullptr;
};

// Runs the events (waitUntil) until the window and every widget in it have kept their
// place, size and visibility for quietMs; fails when they still change after timeoutMs.
::testing::AssertionResult settle(const QWidget& window, int quietMs = 300, int timeoutMs = 5000);

// The window as the user finds it in the main window: shown, the active child, maximised,
// its sub-window filling the main window's client area, the main window maximised on its
// screen (the window within it, its frame on it as frameOnScreen sees it: a maximised
// window's border that the window manager pushes off the screen left out).
::testing::AssertionResult shownMaximised(const platform::ui::Form& f);

// Every visible control of the window (a widget named by the program) lies inside its
// container and inside the window. mayExtend names controls that reach beyond their
// container on purpose (a panel wider than the window); what they hold is still checked
// against the window.
::testing::AssertionResult controlsInside(const platform::ui::Form& f, const QStringList& mayExtend = {});

// No two visible controls with the same container overlap, and none covers the caption
// its frame draws. allowed: pairs of control names that overlap on purpose (either order;
// a frame's name with a control's for its caption); of such a pair, one may hide the
// other's caption whole, never part of it.
using Overlaps = QList<QPair<QString, QString>>;
::testing::AssertionResult noOverlaps(const platform::ui::Form& f, const Overlaps& allowed = {});

// A top-level window of the program as a user finds it, once it has settled: its frame on
// the screen with its title whole, every visible control inside its container and the
// window (mayExtend as for controlsInside), none overlapping (allowed as for noOverlaps),
// and the keyboard its own. Each failure is the test's, named after the window.
void expectWindowAsShown(const platform::ui::Form& f, const QStringList& mayExtend = {},
                         const Overlaps& allowed = {});

// The grid is visible with room for rows, and its current row is shown whole.
::testing::AssertionResult currentRowShown(const platform::grid::DataGrid& grid);
// The rows shown whole, as recordset positions (empty without any).
QList<int> shownRows(const platform::grid::DataGrid& grid);
// The captions of the columns a user sees (shown and wider than nothing), left to right.
QStringList shownColumns(const platform::grid::DataGrid& grid);
// The text a cell shows (formats and value items applied), by the column's caption.
QString shownCell(const platform::grid::DataGrid& grid, int row, const QString& column);
// Where the letters of a cell stand as the grid paints it on the screen: the pixels between
// the cell's left edge and its first letter, and between its last letter and its right
// edge; nothing when the cell is not shown or shows no letter.
struct ShownTextPlace {
  int fromLeft = 0;
  int fromRight = 0;
};
std::optional<ShownTextPlace> shownTextPlace(const platform::grid::DataGrid& grid, int row, const QString& column);
// The caption bar above the grid's headings as shown (empty when it is not).
QString shownCaption(const platform::grid::DataGrid& grid);

// The texts of the status bar's panels, from panel 1; empty when the bar is not shown.
QStringList statusTexts(const platform::ui::StatusBar& bar);
// The toolbar's buttons a user sees, in order: each caption (its tool tip when it has
// none), "(greyed) " in front of a disabled one; empty when the bar is not shown.
QStringList shownButtons(const platform::ui::ToolBar& bar);

// The painted text of a control stands out from its background: the control (for a check
// box or option button, the part beside its square; for a push button, its caption's box
// on the button's face; for a tool button, its face inside its edges, with its arrow) is
// drawn and its text pixels must differ clearly from the background's colour.
::testing::AssertionResult textReadable(const QWidget& control);

// A check box's or option button's square is seen: it stands out from the background
// around it (contrast 2 or more, its edge all round at least), and when ticked its tick
// stands out from the square's inside.
::testing::AssertionResult squareReadable(const QAbstractButton& box);

// The control's text is shown whole: a label's or button's caption fits beside its
// picture or square, every item of a combo box fits its text area.
::testing::AssertionResult textShownWhole(const QWidget& control);
// A list shows whole items only: no item is cut by the list's lower edge.
::testing::AssertionResult wholeItemsShown(const QListWidget& list);

// Writes the picture of the main window's screen (the main window and the program's other
// windows shown there) to dir/name.png when the environment variable TARVEXA_SCREENSHOTS
// names a folder (for looking at a test's screen); nothing otherwise. Under xcb it is the
// X server's screen, with the window manager's frames and every window on it (without a
// main window, the screen of the active window, under xcb only).
void saveScreenshot(const QString& name);

}  // namespace testing_support
