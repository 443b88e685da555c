/*
 * Lets a test judge a window by what is laid out and painted instead of by the program's data. A
 * test picks a screen with OnScreen and waits in settle until the layout stays still. Only then
 * does it call the checks, since these measure the window as it stands at that moment. The layout
 * checks gather the named controls and compare rectangles. The colour checks draw a widget into an
 * image, take the commonest colour as its background and count the pixels that contrast with it.
 * Apart from the screen that OnScreen hands to the ui layer, nothing is kept between calls.
 */
#include "support/screen_read.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"
#include "support/window_frames.h"
#include "support/window_system.h"

namespace ui = platform::ui;

namespace testing_support {

namespace {

// A widget the program named (ui::create): not Qt's own parts of a control, not the
// window's client area.
bool isControl(const QWidget* w, const ui::Form& f) {
  // The owner is compared as well as the name, so a named widget that belongs to another form
  // nested in this one is left to that form's own checks.
  const QString n = w->objectName();
  if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || n == QLatin1String("client")) return false;
  return ui::owningForm(w) == &f;
}

// The search goes down through all levels, so a frame and the controls it holds are both listed.
// isVisible() is also false for a control whose container is hidden, which keeps the contents of a
// hidden frame out.
QList<QWidget*> visibleControls(const ui::Form& f) {
  QList<QWidget*> out;
  for (QWidget* w : f.findChildren<QWidget*>())
    if (w->isVisible() && isControl(w, f)) out << w;
  return out;
}

// The rectangle of a widget in the window's pixels.
QRect inWindow(const QWidget* w, const ui::Form& f) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); }

// Place, size and visibility of everything in the top-level window around `window`.
QByteArray layoutSignature(const QWidget& window) {
  // The signature starts from the top-level window even when `window` is an MDI child, so a main
  // window that is still moving or resizing counts as a change too.
  const QWidget* top = window.window();
  QByteArray out;
  auto add = [&](const QWidget* w) {
    // A hidden widget adds nothing, so showing or hiding one changes the signature even when
    // nothing moves.
    if (!w->isVisible()) return;
    const QPoint p = w->mapTo(top, QPoint(0, 0));
    out += nameOf(w).toUtf8() + ' ' + QByteArray::number(p.x()) + ',' + QByteArray::number(p.y()) + ' ' +
           QByteArray::number(w->width()) + 'x' + QByteArray::number(w->height()) + ';';
  };
  // The window state stands beside the rectangle, so a change between normal and maximised is
  // noticed even at the same size. A window at 0,0 of 1024x768 in the normal state begins "0,0
  // 1024x768 0;".
  out += QByteArray::number(top->x()) + ',' + QByteArray::number(top->y()) + ' ' +
         QByteArray::number(top->width()) + 'x' + QByteArray::number(top->height()) + ' ' +
         QByteArray::number(static_cast<int>(top->windowState())) + ';';
  add(top);
  for (const QWidget* w : top->findChildren<QWidget*>()) add(w);
  return out;
}

// Where a frame draws its caption, or an empty rectangle when it draws none there.
QRect drawnCaption(const QGroupBox* box) {
  if (box->title().isEmpty()) return {};
  // QGroupBox keeps its own initStyleOption protected, so the option is filled by hand. Title,
  // alignment and flatness must match the real box, because the style works out the label's
  // rectangle from them.
  QStyleOptionGroupBox opt;
  opt.initFrom(box);
  opt.text = box->title();
  opt.lineWidth = 1;
  opt.textAlignment = box->alignment();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
  const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
  if (label.isEmpty()) return {};
  // The frame alone, without what it holds: does it draw anything in the caption's place?
  QPixmap alone(box->size());
  // Starting from transparent lets the later alpha test tell pixels the frame painted from those
  // it left alone.
  alone.fill(Qt::transparent);
  // DrawChildren is missing from the flags on purpose: with it, a control lying over the caption
  // would be taken for the caption's own text. render() is not const, hence the cast.
  const_cast<QGroupBox*>(box)->render(&alone, QPoint(), QRegion(label), QWidget::DrawWindowBackground);
  const QImage image = alone.toImage();
  const QRect area = label.intersected(image.rect());
  // The text: the pixels that differ from the area's most common colour (its background,
  // or nothing drawn), when they make more than a line.
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  if (counts.empty()) return {};
  // The background is a key already in the map, so looking it up inside the loop adds no entry to
  // the map being walked. On a tie the lower colour value stays.
  QRgb background = counts.begin()->first;
  for (const auto& [c, n] : counts)
    if (n > counts[background]) background = c;
  // Starts as a null rectangle and grows by one pixel at a time, ending as the bounding box of the
  // text.
  QRect drawn;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background && qAlpha(image.pixel(x, y)) != 0) drawn |= QRect(x, y, 1, 1);
  // A frame line of one or two pixels in height is not taken for text: a box of 60x1 gives an
  // empty result, one of 60x9 is returned.
  return drawn.height() >= 3 ? drawn : QRect();
}

// Relative luminance of a colour (0 black .. 1 white).
double luminance(QRgb c) {
  // A channel is brought from its stored 0..255 value to linear light before weighting; the dark
  // end uses a straight line, the rest a power curve. The three weights add up to 1, so white
  // gives 1. Alpha plays no part.
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The order of the two colours does not matter, since the lighter one goes on top. Equal colours
// give 1, and black against white gives (1 + 0.05) / (0 + 0.05) = 21. The checks below take 2 as
// standing out. The 0.05 also keeps the division from zero when one colour is black.
double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

QString screenName(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// ---- The screen ----

OnScreen::OnScreen(QSize size) {
  // The match is on the exact size in pixels. When several screens have it, the last one listed is
  // taken.
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().size() == size) screen_ = s;
  // ADD_FAILURE marks the test as failed but does not stop it. The object then exists with a null
  // screen(), and the ui layer's choice of screen is left as it was.
  if (!screen_) {
    ADD_FAILURE() << "the platform has no screen of " << screenName(size).toStdString()
                  << " (the test main gives the offscreen platform one)";
    return;
  }
  ui::setMainWindowScreenForTests(screen_);
  // The events run once here, so that what the change of screen has queued is handled before the
  // test goes on.
  ui::processEvents();
}

// Clears the choice instead of restoring an earlier one, so the lifetimes of two of these objects
// must not overlap: the first to end would take the screen away from the other.
OnScreen::~OnScreen() { ui::setMainWindowScreenForTests(nullptr); }

::testing::AssertionResult settle(const QWidget& window, int quietMs, int timeoutMs) {
  // Running the events may delete the window. The pointer then turns null, and from there on
  // `window` must not be touched.
  const QPointer<const QWidget> guard(&window);
  QByteArray last = layoutSignature(window);
  // The quiet is counted by a timer of the event loop, not by the clock: on a busy machine
  // the test may get no processor for longer than the quiet, and the window's own timers that
  // fell due meanwhile (a day's layout, a row's loading) must run, before the window counts
  // as settled. They fall due before the probe, so they run first, in the same pass.
  QTimer probe;
  probe.setSingleShot(true);
  // A coarse timer may fire some per cent early or late; a precise one keeps the quiet period to
  // its milliseconds.
  probe.setTimerType(Qt::PreciseTimer);
  bool quiet = false;
  QObject::connect(&probe, &QTimer::timeout, [&quiet] { quiet = true; });
  probe.start(quietMs);
  // Each change seen restarts the probe, so success needs one unbroken quiet period. With quietMs
  // 300 and a last change seen 250 ms after the start, the earliest success is at about 550 ms. A
  // timeoutMs shorter than quietMs leaves no time to succeed.
  const bool ok = waitUntil(
      [&] {
        // Ends the wait at once when the window is gone; the test of guard after the wait turns
        // this into a failure.
        if (!guard) return true;
        const QByteArray now = layoutSignature(*guard);
        // Compared before `quiet` is answered, so a change that arrives together with the probe's
        // timeout still cancels it and starts a new period.
        if (now != last) {
          last = now;
          quiet = false;
          probe.start(quietMs);
        }
        return quiet;
      },
      timeoutMs);
  // This must stay ahead of the next check, whose message reads the window's name.
  if (!guard) return ::testing::AssertionFailure() << "the window was destroyed while it settled";
  if (!ok)
    return ::testing::AssertionFailure() << nameOf(&window).toStdString() << " kept changing for " << timeoutMs
                                         << " ms: " << last.left(600).toStdString();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult shownMaximised(const ui::Form& f) {
  // The checks run from the outside in and stop at the first failure. The order matters, because
  // later ones use the main window and the sub-window that earlier ones have found to exist.
  const std::string name = nameOf(&f).toStdString();
  ui::MdiForm* frame = ui::mdiFrame();
  if (!frame) return ::testing::AssertionFailure() << "no main window is loaded";
  // Both answers are needed: visible() is the form's own property, while isVisible() is Qt's view
  // and is false as well when a parent is hidden.
  if (!f.visible() || !f.isVisible())
    return ::testing::AssertionFailure() << name << " is not shown (Visible " << f.visible() << ", on screen "
                                         << f.isVisible() << ")";
  QMdiSubWindow* sub = f.subWindow();
  if (!sub) return ::testing::AssertionFailure() << name << " has no sub-window in the main window";
  if (frame->activeChild() != &f) {
    const ui::Form* other = frame->activeChild();
    return ::testing::AssertionFailure() << name << " is not the active child; the active one is "
                                         << (other ? nameOf(other).toStdString() : std::string("none"));
  }
  // The form's state and the sub-window's must agree; one of them saying maximised is not enough.
  if (f.state() != ui::vbMaximized || !sub->isMaximized())
    return ::testing::AssertionFailure() << name << " is not maximised (state " << f.state() << ", frame "
                                         << rectText(sub->geometry()).toStdString() << ")";
  const QWidget* viewport = frame->mdiArea()->viewport();
  // The sub-window's geometry is counted from the viewport it lies in, and the viewport's rect
  // starts at 0,0, so the two can be compared directly. They must be equal: one pixel short on one
  // side fails.
  if (sub->geometry() != viewport->rect())
    return ::testing::AssertionFailure() << name << "'s frame " << rectText(sub->geometry()).toStdString()
                                         << " does not fill the main window's client area "
                                         << rectText(viewport->rect()).toStdString();
  if (f.width() <= 0 || f.height() <= 0)
    return ::testing::AssertionFailure() << name << " has no room: " << rectText(f.geometry()).toStdString();
  QScreen* screen = frame->screen();
  if (!(frame->windowState() & Qt::WindowMaximized))
    return ::testing::AssertionFailure() << "the main window is not maximised: "
                                         << rectText(frame->frameGeometry()).toStdString();
  // geometry() leaves out the window manager's frame. A window exactly as large as its screen
  // passes, since contains() accepts shared edges. Without a known screen this check is skipped.
  if (screen && !screen->geometry().contains(frame->geometry()))
    return ::testing::AssertionFailure() << "the main window " << rectText(frame->geometry()).toStdString()
                                         << " is not inside its screen "
                                         << rectText(screen->geometry()).toStdString();
  // Its frame on the screen, but for the border a window manager may push off the screen
  // around a maximised window (icewm's stands at -5,-5), which leaves the window itself
  // filling the screen.
  if (const ::testing::AssertionResult onScreen = frameOnScreen(*frame); !onScreen)
    return ::testing::AssertionFailure() << "the main window: " << onScreen.message();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult controlsInside(const ui::Form& f, const QStringList& mayExtend) {
  // Faults are collected instead of returned one by one, so a single run names every control that
  // is out of place.
  QStringList faults;
  const QRect window = f.rect();
  for (QWidget* c : visibleControls(f)) {
    // A control named in mayExtend is spared both tests. The controls it holds are not: they are
    // measured against it and against the window.
    const bool extends = mayExtend.contains(c->objectName());
    const QWidget* parent = c->parentWidget();
    if (!extends && parent && !parent->rect().contains(c->geometry()))
      faults << QStringLiteral("%1 (%2) beyond its container %3 (%4)")
                    .arg(nameOf(c), rectText(c->geometry()), nameOf(parent), rectText(parent->rect()));
    // The container test alone is not enough, because the container itself may reach beyond the
    // window. In a panel 1200 px wide at the left of a 1024 px window, a control 50 px wide at x
    // 1100 lies inside the panel but outside the window.
    const QRect r = inWindow(c, f);
    if (!extends && !window.contains(r))
      faults << QStringLiteral("%1 (%2 in the window) beyond the window (%3)")
                    .arg(nameOf(c), rectText(r), rectText(window));
  }
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nameOf(&f).toStdString() << ": "
                                       << faults.join(QStringLiteral("; ")).toStdString();
}

::testing::AssertionResult noOverlaps(const ui::Form& f, const Overlaps& allowed) {
  // Pairs are matched on the object names, not on the longer texts that nameOf puts in the
  // messages, and count in either order.
  auto isAllowed = [&](const QString& a, const QString& b) {
    for (const auto& p : allowed)
      if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
    return false;
  };
  // Controls are grouped by direct parent because their geometry() is counted from it: only
  // siblings have comparable rectangles. The map is ordered by pointer, so the order of the faults
  // in the message may differ from run to run.
  std::map<const QWidget*, QList<QWidget*>> byParent;
  for (QWidget* c : visibleControls(f)) byParent[c->parentWidget()] << c;
  QStringList faults;
  for (const auto& [parent, controls] : byParent) {
    for (qsizetype i = 0; i < controls.size(); ++i) {
      // Starting at i + 1 compares each pair once and no control with itself.
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        const QWidget* a = controls[i];
        const QWidget* b = controls[j];
        const QRect common = a->geometry().intersected(b->geometry());
        // Touching edges are no overlap: a control at x 0 with width 100 ends at pixel 99, and its
        // neighbour may start at 100.
        if (common.isEmpty()) continue;
        if (isAllowed(a->objectName(), b->objectName())) {
          // Frames that overlap on purpose: one may hide the other's caption, not half of it.
          for (const auto& [frame, over] : {std::pair{a, b}, std::pair{b, a}}) {
            // An allowed pair is looked at both ways round, since either of the two may be the
            // frame. A widget that is no group box yields an empty caption and passes.
            const auto* box = qobject_cast<const QGroupBox*>(frame);
            const QRect caption = box ? drawnCaption(box).translated(box->pos()) : QRect();
            // Touched but not contained means partly covered. For a caption from x 10 to 69, a
            // sibling of sufficient height covering x 0 to 199 hides it whole and passes, while
            // one that starts at x 40 cuts it and is a fault.
            if (!caption.isEmpty() && over->geometry().intersects(caption) && !over->geometry().contains(caption))
              faults << QStringLiteral("the caption of %1 \"%2\" (%3) is partly covered by %4 (%5)")
                            .arg(nameOf(box), box->title(), rectText(caption), nameOf(over),
                                 rectText(over->geometry()));
          }
          continue;
        }
        faults << QStringLiteral("%1 (%2) and %3 (%4) overlap in %5")
                      .arg(nameOf(a), rectText(a->geometry()), nameOf(b), rectText(b->geometry()),
                           parent ? nameOf(parent) : QStringLiteral("?"));
      }
    }
    // A frame's caption is not drawn over or under what the frame holds.
    const auto* box = qobject_cast<const QGroupBox*>(parent);
    const QRect caption = box ? drawnCaption(box) : QRect();
    // A caption that is not empty also proves that box is not null, which the loop below relies
    // on.
    if (caption.isEmpty()) continue;
    for (const QWidget* c : controls)
      if (c->geometry().intersects(caption) && !isAllowed(box->objectName(), c->objectName()))
        faults << QStringLiteral("the caption of %1 \"%2\" (%3) and %4 (%5) overlap")
                      .arg(nameOf(box), box->title(), rectText(caption), nameOf(c), rectText(c->geometry()));
  }
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nameOf(&f).toStdString() << ": "
                                       << faults.join(QStringLiteral("; ")).toStdString();
}

void expectWindowAsShown(const ui::Form& f, const QStringList& mayExtend, const Overlaps& allowed) {
  // Puts the window's name and caption into each failure below, so that a test which opens several
  // windows shows which one failed.
  SCOPED_TRACE(nameOf(&f).toStdString() + " \"" + f.caption().toStdString() + "\"");
  // In a void function ASSERT leaves only this function: the calling test goes on. The remaining
  // checks would say nothing useful about a hidden window.
  ASSERT_TRUE(f.isVisible());
  // An EXPECT, so that a window which keeps changing is still measured and its other faults are
  // reported too.
  EXPECT_TRUE(settle(f));
  // A window manager on a busy machine may carry out the program's placing of the frame some
  // time after the program's events have settled: the frame is judged once it has (a frame
  // that never comes on the screen fails).
  waitUntil([&] { return static_cast<bool>(frameOnScreen(f)); }, 5000);
  // The result of the wait above is dropped; asking again here gives the failure its message.
  EXPECT_TRUE(frameOnScreen(f));
  EXPECT_TRUE(titleShownWhole(f));
  EXPECT_TRUE(controlsInside(f, mayExtend));
  EXPECT_TRUE(noOverlaps(f, allowed));
  EXPECT_TRUE(hasTheKeyboard(f));
}

// ---- Grids ----

QList<int> shownRows(const platform::grid::DataGrid& grid) {
  QList<int> out;
  const QTableView* view = grid.view();
  if (!grid.isVisible() || !view || !view->model()) return out;
  const int height = view->viewport()->height();
  const int rows = view->model()->rowCount();
  // rowAt gives -1 when no row lies at the top edge, as in an empty grid. Otherwise this row may
  // be cut by the top edge; the loop decides whether it counts.
  int first = view->rowAt(0);
  if (first < 0) return out;
  for (int r = first; r < rows; ++r) {
    if (view->isRowHidden(r)) continue;
    const int top = view->rowViewportPosition(r);
    // Positions grow downwards, so the first row that starts below the viewport ends the search,
    // and a long grid is not walked to its end.
    if (top >= height) break;
    // Both edges must fit. With a viewport 100 px high, rows of 20 px and the view scrolled by 10
    // px, row 0 starts at -10 and is left out, rows 1 to 4 are whole, and row 5 runs from 90 to
    // 110 and is left out.
    if (top >= 0 && top + view->rowHeight(r) <= height) out << r;
  }
  return out;
}

::testing::AssertionResult currentRowShown(const platform::grid::DataGrid& grid) {
  const std::string name = nameOf(&grid).toStdString();
  // The message also tells whether the grid is visible to its parent, which separates a hidden
  // grid from one inside a hidden container.
  if (!grid.isVisible())
    return ::testing::AssertionFailure() << name << " is not shown (" << rectText(grid.geometry()).toStdString()
                                         << ", Visible " << grid.isVisibleTo(grid.parentWidget()) << ")";
  const QTableView* view = grid.view();
  const QRect viewport = view->viewport()->geometry();
  // Asked first, so that a grid too low for even one row is reported as such and not as one
  // scrolled to the wrong place.
  const int rowHeight = view->verticalHeader()->defaultSectionSize();
  if (viewport.height() < rowHeight)
    return ::testing::AssertionFailure() << name << " has no room for a row: grid "
                                         << rectText(grid.geometry()).toStdString() << ", rows area "
                                         << rectText(viewport).toStdString() << ", row height " << rowHeight;
  const int current = grid.row();
  if (current < 0) return ::testing::AssertionFailure() << name << " has no current row (" << grid.rowCount() << " rows)";
  // This relies on row() counting from 0 as the view's model does, since shownRows returns the
  // model's row numbers.
  const QList<int> rows = shownRows(grid);
  if (rows.contains(current)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << "'s current row " << current << " of " << grid.rowCount()
                                       << " is off-screen; rows shown whole: "
                                       << (rows.isEmpty() ? std::string("none")
                                                          : std::to_string(rows.first()) + ".." +
                                                                std::to_string(rows.last()));
}

QStringList shownColumns(const platform::grid::DataGrid& grid) {
  QStringList out;
  const QHeaderView* header = grid.view()->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    // The header is walked in the order on the screen, but sizes, hiding and the grid's columns go
    // by the logical index. When the third column has been moved to the front, visual 0 gives
    // logical 2.
    const int logical = header->logicalIndex(visual);
    // Only hiding and width decide. Sideways scrolling is not looked at, so a column scrolled out
    // of view is listed as well.
    if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0) continue;
    if (const platform::grid::Column* c = grid.column(logical)) out << c->caption();
  }
  return out;
}

QString shownCell(const platform::grid::DataGrid& grid, int row, const QString& column) {
  const platform::grid::Column* c = grid.column(column);
  if (!c) {
    ADD_FAILURE() << nameOf(&grid).toStdString() << " has no column " << column.toStdString();
    // The test goes on after the failure, with an empty text in place of the cell's.
    return QString();
  }
  // The text is asked of the grid and not read from pixels, so the row need not be scrolled into
  // view.
  return grid.cellLook(row, c->index()).text;
}

std::optional<ShownTextPlace> shownTextPlace(const platform::grid::DataGrid& grid, int row, const QString& column) {
  const platform::grid::Column* c = grid.column(column);
  // A wrong column name is a mistake in the test and is reported as a failure; a cell that is
  // merely not on the screen gives an empty result without one.
  if (!c) {
    ADD_FAILURE() << nameOf(&grid).toStdString() << " has no column " << column.toStdString();
    return std::nullopt;
  }
  const QTableView* view = grid.view();
  if (!grid.isVisible() || !view || !view->model()) return std::nullopt;
  // The cell inside its grid lines (drawn on its right and bottom edges).
  const QRect cell = view->visualRect(view->model()->index(row, c->index())).adjusted(0, 0, -1, -1);
  // A row outside the model gives an empty rectangle. A cell cut by the viewport is refused too,
  // because the distances are measured from both of its edges.
  if (cell.isEmpty() || !view->viewport()->rect().contains(cell)) return std::nullopt;
  const QImage image = view->viewport()->grab(cell).toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  // The cell is not empty here, so there is at least one colour to start from.
  QRgb background = counts.begin()->first;
  for (const auto& [colour, n] : counts)
    if (n > counts[background]) background = colour;
  // The start values lie outside the image on opposite sides, so the first letter pixel sets both,
  // and last stays -1 when there is none.
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (contrast(image.pixel(x, y) | 0xff000000u, background) >= 2.0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  if (last < 0) return std::nullopt;
  // Counts the free pixels on each side. In an image 80 px wide with letters from pixel 5 to pixel
  // 60, the result is 5 on the left and 80 - 1 - 60 = 19 on the right.
  return ShownTextPlace{first, image.width() - 1 - last};
}

QString shownCaption(const platform::grid::DataGrid& grid) {
  if (!grid.isVisible()) return QString();
  // Only labels directly in the grid are looked at. The first visible one whose top is no lower
  // than the rows' view is taken as the caption bar.
  for (const QLabel* l : grid.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->isVisible() && l->geometry().top() <= grid.view()->geometry().top()) return l->text();
  return QString();
}

// ---- Bars ----

QStringList statusTexts(const ui::StatusBar& bar) {
  QStringList out;
  if (!bar.isVisible()) return out;
  // Panels are numbered from 1, as are the buttons of shownButtons below, so both loops include
  // the count itself.
  for (int i = 1; i <= bar.panelCount(); ++i) out << bar.panelText(i);
  return out;
}

QStringList shownButtons(const ui::ToolBar& bar) {
  QStringList out;
  if (!bar.isVisible()) return out;
  for (int i = 1; i <= bar.buttonCount(); ++i) {
    QAction* a = bar.button(i);
    if (!a || a->isSeparator()) continue;
    QWidget* w = bar.widgetForAction(a);
    // A button that does not fit goes into the bar's extension menu: not on screen.
    if (!w || !w->isVisible() || !bar.rect().contains(w->geometry())) continue;
    // A button with only a picture has no text; its tool tip stands in, so that it still appears
    // in the list.
    const QString text = a->text().isEmpty() ? a->toolTip() : a->text();
    out << (w->isEnabled() ? text : QStringLiteral("(greyed) ") + text);
  }
  return out;
}

namespace {
// Where a push button's caption is drawn: the text's own box inside the button's face (the
// face without its bevel and frame, whose dark and light lines stand out from any face).
QRect pushButtonTextArea(const QPushButton& b) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.text = b.text();
  // The picture and its size belong in the option because a style may allow for them when it works
  // out the contents.
  opt.icon = b.icon();
  opt.iconSize = b.iconSize();
  if (b.isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
  if (b.isFlat()) opt.features |= QStyleOptionButton::Flat;
  const QRect face = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b).adjusted(1, 1, -1, -1);
  // TextShowMnemonic keeps the & of an access key out of the measured width, as it is not drawn as
  // a character.
  QRect text = b.style()->itemTextRect(b.fontMetrics(), face, Qt::AlignCenter | Qt::TextShowMnemonic, b.isEnabled(),
                                       b.text());
  // A picture goes in front of the caption: the two are centred together.
  if (!b.icon().isNull()) text.translate((b.iconSize().width() + 4) / 2, 0);
  // With a picture 16 px wide, the shift above is (16 + 4) / 2 = 10 px to the right. Cutting the
  // box to the face keeps the bevel out when the caption is too wide; an empty result means that
  // there is no room for it.
  return text.intersected(face);
}
}  // namespace

::testing::AssertionResult textReadable(const QWidget& control) {
  const std::string name = nameOf(&control).toStdString();
  if (!control.isVisible()) return ::testing::AssertionFailure() << name << " is not shown";
  // The whole control is the default, which labels and other plain widgets keep. The branches
  // below narrow it where a square, a bevel or a frame would otherwise be counted as text.
  QRect area = control.rect();
  if (auto* b = qobject_cast<const QAbstractButton*>(&control);
      b && (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    area = b->style()->subElementRect(qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                                        : QStyle::SE_RadioButtonContents,
                                      &opt, b);
  } else if (auto* p = qobject_cast<const QPushButton*>(&control)) {
    area = pushButtonTextArea(*p);
    // Must be caught before the drawing below: grab() takes a negative width or height to mean as
    // far as the widget's edge, and would measure something other than the caption.
    if (area.isEmpty()) return ::testing::AssertionFailure() << name << " has no room for its caption";
  } else if (qobject_cast<const QToolButton*>(&control)) {
    // Its face inside the edges its frame draws: the arrow or the caption on it.
    const int edge = control.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control) + 1;
    area = control.rect().adjusted(edge, edge, -edge, -edge);
  }
  const QImage image = const_cast<QWidget&>(control).grab(area).toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  if (counts.empty()) return ::testing::AssertionFailure() << name << " has nothing drawn";
  // Taking the commonest colour as the background assumes that the letters cover less of the area
  // than what lies behind them.
  QRgb background = counts.begin()->first;
  for (const auto& [c, n] : counts)
    if (n > counts[background]) background = c;
  // Text is readable when enough of its pixels stand well apart from the background.
  int strong = 0;
  // Kept for the failure message only. In a control of a single colour it stays the background,
  // and the message gives a contrast of 1.
  QRgb strongest = background;
  for (const auto& [c, n] : counts) {
    // Each colour counts with all its pixels. The sum is held against a fixed number, not a share
    // of the area, so a short caption on a wide control can pass.
    if (contrast(c, background) >= 2.0) strong += n;
    if (contrast(c, background) > contrast(strongest, background)) strongest = c;
  }
  // (A tool button's arrow is a few pixels.)
  if (strong >= (qobject_cast<const QToolButton*>(&control) ? 4 : 12)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << "'s text does not stand out: background "
                                       << QColor(background).name().toStdString() << ", strongest colour "
                                       << QColor(strongest).name().toStdString() << " (contrast "
                                       << contrast(strongest, background) << "), " << strong
                                       << " pixels of contrast 2 or more in " << rectText(area).toStdString();
}

::testing::AssertionResult squareReadable(const QAbstractButton& box) {
  const std::string name = nameOf(&box).toStdString();
  if (!box.isVisible()) return ::testing::AssertionFailure() << name << " is not shown";
  const bool check = qobject_cast<const QCheckBox*>(&box) != nullptr;
  if (!check && qobject_cast<const QRadioButton*>(&box) == nullptr)
    return ::testing::AssertionFailure() << name << " is no check box or option button";
  QStyleOptionButton opt;
  opt.initFrom(&box);
  opt.text = box.text();
  const QRect square = box.style()->subElementRect(
      check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, &box);
  // The whole control is drawn, not the square alone, because the background around the square is
  // needed too. The style's rectangles can then be used on the image unchanged.
  const QImage image = const_cast<QAbstractButton&>(box).grab().toImage();
  // Finds the commonest colour in r outside `without`; an empty `without` leaves nothing out.
  // Pixels beyond the image are skipped, and black is returned when none is left to count.
  const auto commonest = [&](const QRect& r, const QRect& without) {
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.rect().contains(x, y) && !without.contains(x, y)) ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0xff000000u;
    int most = -1;
    for (const auto& [c, n] : counts)
      if (n > most) best = c, most = n;
    return best;
  };
  const auto strongPixels = [&](const QRect& r, QRgb against) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.rect().contains(x, y) && contrast(image.pixel(x, y) | 0xff000000u, against) >= 2.0) ++n;
    return n;
  };
  // The square stands out from the background around it: its edge all round at least.
  const QRgb background = commonest(image.rect(), square);
  // The number of pixels in a ring one pixel wide, with the corners counted once: 2 * (13 + 13) -
  // 4 = 48 for a square of 13x13. All strong pixels of the square count towards it, not only those
  // on its edge.
  const int edge = 2 * (square.width() + square.height()) - 4;
  if (strongPixels(square, background) < edge)
    return ::testing::AssertionFailure() << name << "'s square " << rectText(square).toStdString()
                                         << " does not stand out from the background "
                                         << QColor(background).name().toStdString() << ": "
                                         << strongPixels(square, background) << " of its pixels of contrast 2 or more, "
                                         << edge << " needed";
  // A tick (or dot) stands out from the square's inside.
  if (box.isChecked()) {
    // Two pixels are taken off each side so that the square's own edge is not counted as a tick:
    // 13x13 leaves 9x9. At least 6 pixels in there must contrast with the fill.
    const QRect inside = square.adjusted(2, 2, -2, -2);
    const QRgb fill = commonest(inside, QRect());
    if (strongPixels(inside, fill) < 6)
      return ::testing::AssertionFailure() << name << "'s tick does not stand out from its square's "
                                           << QColor(fill).name().toStdString();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult textShownWhole(const QWidget& control) {
  const std::string name = nameOf(&control).toStdString();
  if (!control.isVisible()) return ::testing::AssertionFailure() << name << " is not shown";
  const QFontMetrics fm(control.font());
  QStringList texts;
  int room = 0;
  if (auto* combo = qobject_cast<const QComboBox*>(&control)) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.subControls = QStyle::SC_All;
    room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width();
    // Every item is measured, not just the current one, since each may come to stand in the edit
    // field.
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  } else if (auto* b = qobject_cast<const QAbstractButton*>(&control)) {
    // The & only marks the access key, so "&Save" is measured as "Save".
    texts << QString(b->text()).remove(QLatin1Char('&'));
    // This width stays for a tool button; the other kinds replace it with the part the style
    // leaves for the caption. A picture then takes its width and 4 px: from 100 px, one of 16 px
    // leaves 80.
    room = b->width();
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
      QStyleOptionButton opt;
      opt.initFrom(b);
      opt.text = b->text();
      room = b->style()->subElementRect(qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_RadioButtonContents,
                                        &opt, b).width();
    } else if (auto* push = qobject_cast<const QPushButton*>(b)) {
      QStyleOptionButton opt;
      opt.initFrom(push);
      room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push).width();
    }
    // A picture beside the caption takes its width and the gap after it.
    if (!b->icon().isNull() && !b->text().isEmpty()) room -= b->iconSize().width() + 4;
  } else if (auto* l = qobject_cast<const QLabel*>(&control)) {
    texts << QString(l->text()).remove(QLatin1Char('&'));
    room = l->contentsRect().width();
  } else {
    // An unknown kind of control fails instead of passing unmeasured, so a test cannot rely on a
    // check that looked at nothing.
    return ::testing::AssertionFailure() << name << " shows no text this check knows";
  }
  QStringList cut;
  for (const QString& t : texts)
    if (fm.horizontalAdvance(t) > room) cut << QStringLiteral("\"%1\" (%2 px)").arg(t).arg(fm.horizontalAdvance(t));
  if (cut.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << " has room for " << room << " px of text: "
                                       << cut.join(QStringLiteral(", ")).toStdString() << " do not fit";
}

::testing::AssertionResult wholeItemsShown(const QListWidget& list) {
  const std::string name = nameOf(&list).toStdString();
  if (!list.isVisible()) return ::testing::AssertionFailure() << name << " is not shown";
  // What the user sees of the rows: the viewport, within the list's frame.
  const QRect seen = list.viewport()->rect().intersected(
      QRect(list.viewport()->mapFrom(&list, list.contentsRect().topLeft()), list.contentsRect().size()));
  for (int i = 0; i < list.count(); ++i) {
    // Both rectangles are in the viewport's coordinates. Items scrolled wholly out of view do not
    // meet `seen` and pass, as does an empty list. With rows of 16 px in 100 px of height, item 6
    // covers 96 to 111 and is reported as cut.
    const QRect r = list.visualItemRect(list.item(i));
    if (r.intersects(seen) && !seen.contains(r))
      return ::testing::AssertionFailure() << name << " shows item " << i << " \"" << list.item(i)->text().toStdString()
                                           << "\" cut: item " << rectText(r).toStdString() << ", rows area "
                                           << rectText(seen).toStdString();
  }
  return ::testing::AssertionSuccess();
}

void saveScreenshot(const QString& name) {
  const QString dir = qEnvironmentVariable("TARVEXA_SCREENSHOTS");
  ui::MdiForm* frame = ui::mdiFrame();
  // Leaves before any folder is made, so an ordinary run writes nothing.
  if (dir.isEmpty()) return;
  if (!frame) {
    // No main window (the platform's own tests): under a window system, the screen of the
    // active window as the X server shows it.
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->screen() != nullptr && x11Connection() != nullptr) {
      // Creates missing parent folders too; saving a picture does not create them.
      QDir().mkpath(dir);
      active->screen()->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    return;
  }
  QDir().mkpath(dir);
  // The main window's screen as the user sees it: the main window, then the program's
  // other top-level windows shown on that screen (the detail window, the rate register ...).
  QScreen* screen = frame->screen();
  // Without a known screen, the picture covers just the main window's own rectangle.
  const QRect area = screen ? screen->geometry() : frame->geometry();
  if (screen != nullptr && x11Connection() != nullptr) {
    // Under a window system: what the X server shows, the window manager's frames included.
    screen->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
    return;
  }
  // The format has no transparency, so places without a window come out black.
  QImage picture(area.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  // Window positions count over the whole desktop and the picture starts at the screen's corner,
  // so the corner is subtracted: on a screen that begins at x 1600, a window at 1600,0 is drawn at
  // 0,0.
  painter.drawPixmap(frame->geometry().topLeft() - area.topLeft(), frame->grab());
  // Only forms on the same screen are added, over the main window and in the order Qt lists them,
  // which need not be their stacking order.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != frame && w->isVisible() && qobject_cast<ui::Form*>(w) && w->screen() == screen)
      painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
  // The painter has to let go of the image before it is saved.
  painter.end();
  picture.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace testing_support
