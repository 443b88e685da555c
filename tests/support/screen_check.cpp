#include "support/screen_check.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <optional>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>
#include <sys/uio.h>

#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/wait_until.h"

namespace ui = platform::ui;

namespace testing_support {

namespace {

QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A widget the program named (ui::create): not Qt's own parts of a control, not the
// window's client area.
bool isControl(const QWidget* w, const ui::Form& f) {
  const QString n = w->objectName();
  if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || n == QLatin1String("client")) return false;
  return ui::owningForm(w) == &f;
}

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
  const QWidget* top = window.window();
  QByteArray out;
  auto add = [&](const QWidget* w) {
    if (!w->isVisible()) return;
    const QPoint p = w->mapTo(top, QPoint(0, 0));
    out += nameOf(w).toUtf8() + ' ' + QByteArray::number(p.x()) + ',' + QByteArray::number(p.y()) + ' ' +
           QByteArray::number(w->width()) + 'x' + QByteArray::number(w->height()) + ';';
  };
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
  alone.fill(Qt::transparent);
  const_cast<QGroupBox*>(box)->render(&alone, QPoint(), QRegion(label), QWidget::DrawWindowBackground);
  const QImage image = alone.toImage();
  const QRect area = label.intersected(image.rect());
  // The text: the pixels that differ from the area's most common colour (its background,
  // or nothing drawn), when they make more than a line.
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  if (counts.empty()) return {};
  QRgb background = counts.begin()->first;
  for (const auto& [c, n] : counts)
    if (n > counts[background]) background = c;
  QRect drawn;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background && qAlpha(image.pixel(x, y)) != 0) drawn |= QRect(x, y, 1, 1);
  return drawn.height() >= 3 ? drawn : QRect();
}

// Relative luminance of a colour (0 black .. 1 white).
double luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

QString screenName(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// ---- The screen ----

OnScreen::OnScreen(QSize size) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().size() == size) screen_ = s;
  if (!screen_) {
    ADD_FAILURE() << "the platform has no screen of " << screenName(size).toStdString()
                  << " (the test main gives the offscreen platform one)";
    return;
  }
  ui::setMainWindowScreenForTests(screen_);
  ui::processEvents();
}

OnScreen::~OnScreen() { ui::setMainWindowScreenForTests(nullptr); }

::testing::AssertionResult settle(const QWidget& window, int quietMs, int timeoutMs) {
  const QPointer<const QWidget> guard(&window);
  QByteArray last = layoutSignature(window);
  QElapsedTimer still;
  still.start();
  const bool ok = waitUntil(
      [&] {
        if (!guard) return true;
        const QByteArray now = layoutSignature(*guard);
        if (now != last) {
          last = now;
          still.restart();
        }
        return still.elapsed() >= quietMs;
      },
      timeoutMs);
  if (!guard) return ::testing::AssertionFailure() << "the window was destroyed while it settled";
  if (!ok)
    return ::testing::AssertionFailure() << nameOf(&window).toStdString() << " kept changing for " << timeoutMs
                                         << " ms: " << last.left(600).toStdString();
  return ::testing::AssertionSuccess();
}

namespace {
std::string windowSystemKeyboardText(const QWidget& window);
}  // namespace

// How long the keyboard must stay with a window before it counts as the window's.
constexpr int kKeyboardQuietMs = 200;

::testing::AssertionResult hasTheKeyboard(const QWidget& window, int timeoutMs) {
  const QPointer<const QWidget> guard(&window);
  const QWidget* top = window.window();
  // The window manager answers the activations asked before (the window's showing, an
  // activation of the test) one after the other: the keyboard may still move away and back.
  // What counts is where it stays.
  QElapsedTimer still;
  still.start();
  const auto has = [&] {
    if (!guard) return true;
    const QWindow* handle = top->windowHandle();
    if (QApplication::activeWindow() == top && handle != nullptr && handle->isExposed() &&
        QGuiApplication::focusWindow() == handle)
      return still.elapsed() >= kKeyboardQuietMs;
    still.restart();
    return false;
  };
  if (waitUntil(has, timeoutMs) && guard) return ::testing::AssertionSuccess();
  if (!guard) return ::testing::AssertionFailure() << "the window was destroyed while it waited for the keyboard";
  const QWidget* active = QApplication::activeWindow();
  const QWindow* focus = QGuiApplication::focusWindow();
  return ::testing::AssertionFailure() << nameOf(top).toStdString() << " \"" << top->windowTitle().toStdString()
                                       << "\" did not get the keyboard in " << timeoutMs << " ms: the active window is "
                                       << (active ? nameOf(active).toStdString() + " \"" +
                                                        active->windowTitle().toStdString() + "\""
                                                  : std::string("none"))
                                       << ", the window system's focus on "
                                       << (focus ? "\"" + focus->title().toStdString() + "\"" : std::string("none"))
                                       << windowSystemKeyboardText(*top);
}

::testing::AssertionResult shownMaximised(const ui::Form& f) {
  const std::string name = nameOf(&f).toStdString();
  ui::MdiForm* frame = ui::mdiFrame();
  if (!frame) return ::testing::AssertionFailure() << "no main window is loaded";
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
  if (f.state() != ui::vbMaximized || !sub->isMaximized())
    return ::testing::AssertionFailure() << name << " is not maximised (state " << f.state() << ", frame "
                                         << rectText(sub->geometry()).toStdString() << ")";
  const QWidget* viewport = frame->mdiArea()->viewport();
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
  QStringList faults;
  const QRect window = f.rect();
  for (QWidget* c : visibleControls(f)) {
    const bool extends = mayExtend.contains(c->objectName());
    const QWidget* parent = c->parentWidget();
    if (!extends && parent && !parent->rect().contains(c->geometry()))
      faults << QStringLiteral("%1 (%2) beyond its container %3 (%4)")
                    .arg(nameOf(c), rectText(c->geometry()), nameOf(parent), rectText(parent->rect()));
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
  auto isAllowed = [&](const QString& a, const QString& b) {
    for (const auto& p : allowed)
      if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
    return false;
  };
  std::map<const QWidget*, QList<QWidget*>> byParent;
  for (QWidget* c : visibleControls(f)) byParent[c->parentWidget()] << c;
  QStringList faults;
  for (const auto& [parent, controls] : byParent) {
    for (qsizetype i = 0; i < controls.size(); ++i) {
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        const QWidget* a = controls[i];
        const QWidget* b = controls[j];
        const QRect common = a->geometry().intersected(b->geometry());
        if (common.isEmpty()) continue;
        if (isAllowed(a->objectName(), b->objectName())) {
          // Frames that overlap on purpose: one may hide the other's caption, not half of it.
          for (const auto& [frame, over] : {std::pair{a, b}, std::pair{b, a}}) {
            const auto* box = qobject_cast<const QGroupBox*>(frame);
            const QRect caption = box ? drawnCaption(box).translated(box->pos()) : QRect();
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
  SCOPED_TRACE(nameOf(&f).toStdString() + " \"" + f.caption().toStdString() + "\"");
  ASSERT_TRUE(f.isVisible());
  EXPECT_TRUE(settle(f));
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
  int first = view->rowAt(0);
  if (first < 0) return out;
  for (int r = first; r < rows; ++r) {
    if (view->isRowHidden(r)) continue;
    const int top = view->rowViewportPosition(r);
    if (top >= height) break;
    if (top >= 0 && top + view->rowHeight(r) <= height) out << r;
  }
  return out;
}

::testing::AssertionResult currentRowShown(const platform::grid::DataGrid& grid) {
  const std::string name = nameOf(&grid).toStdString();
  if (!grid.isVisible())
    return ::testing::AssertionFailure() << name << " is not shown (" << rectText(grid.geometry()).toStdString()
                                         << ", Visible " << grid.isVisibleTo(grid.parentWidget()) << ")";
  const QTableView* view = grid.view();
  const QRect viewport = view->viewport()->geometry();
  const int rowHeight = view->verticalHeader()->defaultSectionSize();
  if (viewport.height() < rowHeight)
    return ::testing::AssertionFailure() << name << " has no room for a row: grid "
                                         << rectText(grid.geometry()).toStdString() << ", rows area "
                                         << rectText(viewport).toStdString() << ", row height " << rowHeight;
  const int current = grid.row();
  if (current < 0) return ::testing::AssertionFailure() << name << " has no current row (" << grid.rowCount() << " rows)";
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
    const int logical = header->logicalIndex(visual);
    if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0) continue;
    if (const platform::grid::Column* c = grid.column(logical)) out << c->caption();
  }
  return out;
}

QString shownCell(const platform::grid::DataGrid& grid, int row, const QString& column) {
  const platform::grid::Column* c = grid.column(column);
  if (!c) {
    ADD_FAILURE() << nameOf(&grid).toStdString() << " has no column " << column.toStdString();
    return QString();
  }
  return grid.cellLook(row, c->index()).text;
}

std::optional<ShownTextPlace> shownTextPlace(const platform::grid::DataGrid& grid, int row, const QString& column) {
  const platform::grid::Column* c = grid.column(column);
  if (!c) {
    ADD_FAILURE() << nameOf(&grid).toStdString() << " has no column " << column.toStdString();
    return std::nullopt;
  }
  const QTableView* view = grid.view();
  if (!grid.isVisible() || !view || !view->model()) return std::nullopt;
  // The cell inside its grid lines (drawn on its right and bottom edges).
  const QRect cell = view->visualRect(view->model()->index(row, c->index())).adjusted(0, 0, -1, -1);
  if (cell.isEmpty() || !view->viewport()->rect().contains(cell)) return std::nullopt;
  const QImage image = view->viewport()->grab(cell).toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  QRgb background = counts.begin()->first;
  for (const auto& [colour, n] : counts)
    if (n > counts[background]) background = colour;
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (contrast(image.pixel(x, y) | 0xff000000u, background) >= 2.0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  if (last < 0) return std::nullopt;
  return ShownTextPlace{first, image.width() - 1 - last};
}

QString shownCaption(const platform::grid::DataGrid& grid) {
  if (!grid.isVisible()) return QString();
  for (const QLabel* l : grid.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->isVisible() && l->geometry().top() <= grid.view()->geometry().top()) return l->text();
  return QString();
}

// ---- Bars ----

QStringList statusTexts(const ui::StatusBar& bar) {
  QStringList out;
  if (!bar.isVisible()) return out;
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
  opt.icon = b.icon();
  opt.iconSize = b.iconSize();
  if (b.isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
  if (b.isFlat()) opt.features |= QStyleOptionButton::Flat;
  const QRect face = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b).adjusted(1, 1, -1, -1);
  QRect text = b.style()->itemTextRect(b.fontMetrics(), face, Qt::AlignCenter | Qt::TextShowMnemonic, b.isEnabled(),
                                       b.text());
  // A picture goes in front of the caption: the two are centred together.
  if (!b.icon().isNull()) text.translate((b.iconSize().width() + 4) / 2, 0);
  return text.intersected(face);
}
}  // namespace

::testing::AssertionResult textReadable(const QWidget& control) {
  const std::string name = nameOf(&control).toStdString();
  if (!control.isVisible()) return ::testing::AssertionFailure() << name << " is not shown";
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
  QRgb background = counts.begin()->first;
  for (const auto& [c, n] : counts)
    if (n > counts[background]) background = c;
  // Text is readable when enough of its pixels stand well apart from the background.
  int strong = 0;
  QRgb strongest = background;
  for (const auto& [c, n] : counts) {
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
  const QImage image = const_cast<QAbstractButton&>(box).grab().toImage();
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
  const int edge = 2 * (square.width() + square.height()) - 4;
  if (strongPixels(square, background) < edge)
    return ::testing::AssertionFailure() << name << "'s square " << rectText(square).toStdString()
                                         << " does not stand out from the background "
                                         << QColor(background).name().toStdString() << ": "
                                         << strongPixels(square, background) << " of its pixels of contrast 2 or more, "
                                         << edge << " needed";
  // A tick (or dot) stands out from the square's inside.
  if (box.isChecked()) {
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
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  } else if (auto* b = qobject_cast<const QAbstractButton*>(&control)) {
    texts << QString(b->text()).remove(QLatin1Char('&'));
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
    const QRect r = list.visualItemRect(list.item(i));
    if (r.intersects(seen) && !seen.contains(r))
      return ::testing::AssertionFailure() << name << " shows item " << i << " \"" << list.item(i)->text().toStdString()
                                           << "\" cut: item " << rectText(r).toStdString() << ", rows area "
                                           << rectText(seen).toStdString();
  }
  return ::testing::AssertionSuccess();
}

// ---- Input ----

void keyboardKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  QWidget* top = QApplication::activeWindow();
  if (!top) top = QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
  if (!top || !top->windowHandle()) {
    ADD_FAILURE() << "no active window takes the key";
    return;
  }
  QString text;
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) text = QStringLiteral("\r");
  else if (qtKey == Qt::Key_Escape) text = QString(QChar(27));
  else if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier))
    text = (modifiers & Qt::ShiftModifier) ? QString(QChar(qtKey)).toUpper() : QString(QChar(qtKey)).toLower();
  QPointer<QWindow> window = top->windowHandle();
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QCoreApplication::sendEvent(window, &press);
  if (window) {
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(window, &release);
  }
  ui::processEvents();
}

void mouseClick(QWidget& control, Qt::MouseButton button) { mouseClick(control, control.rect().center(), button); }

void mouseClick(QWidget& control, QPoint point, Qt::MouseButton button) {
  QWidget* top = control.window();
  QPointer<QWindow> window = top->windowHandle();
  if (!window || !control.isVisible()) {
    ADD_FAILURE() << nameOf(&control).toStdString() << " is not on screen to be clicked";
    return;
  }
  const QPointF at(control.mapTo(top, point));
  const QPointF global(top->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, at, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  if (window) {
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
  }
  ui::processEvents();
}

namespace {
// The item of the row as the list's delegate lays it out (its square at the start of its
// row when it has one); nothing, a failure added, when the list has no such row.
std::optional<QStyleOptionViewItem> itemLaidOut(const QListWidget& list, int row, bool withTick) {
  const QListWidgetItem* item = list.item(row);
  if (item == nullptr) {
    ADD_FAILURE() << nameOf(&list).toStdString() << " has no item " << row;
    return std::nullopt;
  }
  QStyleOptionViewItem opt;
  opt.initFrom(&list);
  opt.rect = list.visualItemRect(item);
  opt.features = QStyleOptionViewItem::HasDisplay;
  if (withTick || item->data(Qt::CheckStateRole).isValid()) opt.features |= QStyleOptionViewItem::HasCheckIndicator;
  opt.checkState = item->checkState();
  opt.text = item->text();
  opt.font = list.font();
  opt.fontMetrics = list.fontMetrics();
  return opt;
}
}  // namespace

QPoint tickPoint(const QListWidget& list, int row) {
  const std::optional<QStyleOptionViewItem> opt = itemLaidOut(list, row, true);
  if (!opt) return QPoint();
  return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &*opt, &list).center();
}

QPoint namePoint(const QListWidget& list, int row) {
  const std::optional<QStyleOptionViewItem> opt = itemLaidOut(list, row, false);
  if (!opt) return QPoint();
  const QRect text = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &*opt, &list);
  const int letters = std::min(list.fontMetrics().horizontalAdvance(opt->text), text.width());
  return QPoint(text.left() + letters / 2, text.center().y());
}

::testing::AssertionResult aPressOnAClosedListOnlyOpensIt(QListWidget& list, ItemPart part) {
  const std::string name = nameOf(&list).toStdString();
  const auto pointOf = [&](int row) { return part == ItemPart::Tick ? tickPoint(list, row) : namePoint(list, row); };
  const auto ticked = [&] {
    QStringList t;
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->checkState() == Qt::Checked) t << list.item(i)->text();
    return t.join(QStringLiteral(", ")).toStdString();
  };
  const int shown = list.indexAt(QPoint(2, 2)).row();
  if (shown < 0 || list.item(shown)->checkState() != Qt::Checked)
    return ::testing::AssertionFailure() << name << " shows no tick";
  const std::string before = ticked();
  const int closedHeight = list.height();
  // The item pressed stays under the pointer as the list opens, unless the rows below it do
  // not fill the open list: then it shows as many rows as fit, scrolled up to its last item,
  // the item pressed among them.
  const auto openedAround = [&](int pressed, QPoint pointer) -> std::optional<std::string> {
    const int under = list.indexAt(pointer).row();
    if (under == pressed) return std::nullopt;
    const QScrollBar* bar = list.verticalScrollBar();
    if (bar->value() == bar->maximum() &&
        list.viewport()->rect().contains(list.visualItemRect(list.item(pressed))))
      return std::nullopt;
    return name + " opened with \"" + (under < 0 ? std::string() : list.item(under)->text().toStdString()) +
           "\" under the pointer, not \"" + list.item(pressed)->text().toStdString() + "\"";
  };
  mouseClick(*list.viewport(), pointOf(shown));
  if (!list.hasFocus() || list.height() <= closedHeight)
    return ::testing::AssertionFailure() << name << " did not take the focus and open";
  if (ticked() != before)
    return ::testing::AssertionFailure() << "the press on " << name << " changed its ticks from " << before << " to "
                                         << ticked();
  if (const auto wrong = openedAround(shown, pointOf(shown))) return ::testing::AssertionFailure() << *wrong;
  const QPoint at = pointOf(shown);
  mouseClick(*list.viewport(), at);
  if (list.item(shown)->checkState() == Qt::Checked)
    return ::testing::AssertionFailure() << "a click on the open " << name << " left its tick: " << ticked();
  mouseClick(*list.viewport(), at);
  if (ticked() != before)
    return ::testing::AssertionFailure() << "clicked again, the open " << name << " holds " << ticked() << ", not "
                                         << before;
  // Closed by a right click, the focus kept: a click on the tick it shows opens it again.
  mouseClick(*list.viewport(), at, Qt::RightButton);
  if (!list.hasFocus() || list.height() != closedHeight)
    return ::testing::AssertionFailure() << "a right click did not close " << name << " in the focus";
  const int shownAgain = list.indexAt(QPoint(2, 2)).row();
  if (shownAgain < 0 || list.item(shownAgain)->checkState() != Qt::Checked)
    return ::testing::AssertionFailure() << name << " closed shows no tick";
  const QPoint again = pointOf(shownAgain);
  mouseClick(*list.viewport(), again);
  if (ticked() != before || list.height() <= closedHeight)
    return ::testing::AssertionFailure() << "a click on " << name << " closed in the focus left " << ticked()
                                         << " ticked, not " << before << ", the list " << list.height() << " px high";
  if (const auto wrong = openedAround(shownAgain, again))
    return ::testing::AssertionFailure() << "closed in the focus, " << *wrong;
  return ::testing::AssertionSuccess();
}


void typeDateAfterClick(ui::DatePicker& box, const QString& typed) {
  // Between the day's two digits: where the caret goes for a click there.
  QPoint at;
  for (int x = 0; x < box.width() && at.isNull(); ++x)
    if (box.cursorPositionAt(QPoint(x, box.height() / 2)) == 1) at = QPoint(x, box.height() / 2);
  ASSERT_FALSE(at.isNull()) << "no place on the day in " << nameOf(&box).toStdString();
  mouseClick(box, at);
  ASSERT_TRUE(box.hasFocus()) << nameOf(&box).toStdString() << " took the click";
  // The digits and the separators "/", "." and "-" have the keys of their characters.
  for (const QChar c : typed) keyboardKey(c.unicode());
}

void typeOnTheKeyboard(const QString& keys) {
  static const std::map<QString, std::pair<int, Qt::KeyboardModifiers>> named{
      {"{Tab}", {Qt::Key_Tab, Qt::NoModifier}},         {"{Shift+Tab}", {Qt::Key_Tab, Qt::ShiftModifier}},
      {"{Return}", {Qt::Key_Return, Qt::NoModifier}},   {"{Esc}", {Qt::Key_Escape, Qt::NoModifier}},
      {"{Backspace}", {Qt::Key_Backspace, Qt::NoModifier}}, {"{Delete}", {Qt::Key_Delete, Qt::NoModifier}},
      {"{Left}", {Qt::Key_Left, Qt::NoModifier}},       {"{Right}", {Qt::Key_Right, Qt::NoModifier}},
      {"{Up}", {Qt::Key_Up, Qt::NoModifier}},           {"{Down}", {Qt::Key_Down, Qt::NoModifier}},
      {"{Home}", {Qt::Key_Home, Qt::NoModifier}},       {"{End}", {Qt::Key_End, Qt::NoModifier}},
      {"{PageUp}", {Qt::Key_PageUp, Qt::NoModifier}},   {"{PageDown}", {Qt::Key_PageDown, Qt::NoModifier}},
      {"{F9}", {Qt::Key_F9, Qt::NoModifier}},           {"{F12}", {Qt::Key_F12, Qt::NoModifier}},
      {"{Ctrl+A}", {Qt::Key_A, Qt::ControlModifier}},   {"{Ctrl+V}", {Qt::Key_V, Qt::ControlModifier}}};
  for (int i = 0; i < keys.size(); ++i) {
    if (keys[i] == u'{') {
      const QString name = keys.mid(i, keys.indexOf(u'}', i) - i + 1);
      const auto key = named.find(name);
      ASSERT_TRUE(key != named.end()) << "no key named " << name.toStdString();
      tapOnTheKeyboard(key->second.first, key->second.second);
      i += static_cast<int>(name.size()) - 1;
      continue;
    }
    // A letter's key is its capital's (the keyboard types it small).
    tapOnTheKeyboard(keys[i].isLetter() ? keys[i].toUpper().unicode() : keys[i].unicode());
  }
}

DateAsTyped dateAsAUserMeantIt(const QString& text, const QDate& held) {
  static const QRegularExpression dayMonthYear(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{1,4})$"));
  static const QRegularExpression dayMonth(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-]?$"));
  static const QRegularExpression day(QStringLiteral("^(\\d{1,2})[/.-]?$"));
  static const QRegularExpression digits(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d|\\d\\d\\d\\d)?$"));
  int d = 0, m = held.month(), y = held.year();
  QString year;
  if (auto r = dayMonthYear.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
    m = r.captured(2).toInt();
    year = r.captured(3);
  } else if (r = dayMonth.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
    m = r.captured(2).toInt();
  } else if (r = day.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
  } else if (r = digits.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
    m = r.captured(2).toInt();
    year = r.captured(3);
  } else {
    return {};
  }
  // A day above 31 or a month above 12 is not a shape read here (a date box reads "45" as
  // the 4th of May).
  if (d > 31 || m > 12) return {};
  if (!year.isEmpty()) y = year.size() == 2 ? year.toInt() + (year.toInt() < 30 ? 2000 : 1900) : year.toInt();
  const QDate date(y, m, d);
  if (!date.isValid() || y < 1900 || y > 2100) return {true, std::nullopt};
  return {true, date};
}

QString dateRefusedMessage(const QString& typed) {
  return QStringLiteral("Data '") + typed +
         QStringLiteral("' nu poate fi primitã! Se primesc datele care existã, între 01/01/1900 si 31/12/2100, "
                        "scrise zi/lunã/an: 03/11/2026, 3.11.26 sau 03112026.");
}

bool clickFrameClose(const ui::Form& f) {
  QMdiSubWindow* sub = f.subWindow();
  ui::MdiForm* frame = ui::mdiFrame();
  if (!sub || !frame || !sub->isVisible()) return false;
  // Maximised in a main window with a menu bar, the child's buttons stand in the bar's corner.
  QWidget* corner = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
  if (sub->isMaximized() && corner && corner->isVisible()) {
    QStyleOptionComplex opt;
    opt.initFrom(corner);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect close = corner->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, corner);
    return ui::clickAt(corner, close.center());
  }
  QStyleOptionTitleBar opt;
  opt.initFrom(sub);
  opt.titleBarFlags = sub->windowFlags();
  opt.titleBarState = sub->windowState();
  opt.subControls = QStyle::SC_All;
  opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
  const QRect close = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub);
  if (close.isEmpty()) return false;
  return ui::clickAt(sub, close.center());
}

std::optional<QString> windowSystemProperty(const QWidget& window, const QString& property) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  const QWindow* handle = window.window()->windowHandle();
  if (handle == nullptr) return QString();
  // xprop, as a user would ask the X server: "NAME(TYPE): value", "NAME(TYPE) = value" or
  // "NAME:  not found.".
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QStringLiteral("0x%1").arg(handle->winId(), 0, 16), property});
  if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0) return QString();
  const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
  if (line.endsWith(QLatin1String("not found."))) return QString();
  const qsizetype at = line.indexOf(QRegularExpression(QStringLiteral("\\)(:| =) ")));
  return at < 0 ? QString() : line.mid(at + 3).trimmed();
}

QString windowIdText(const QWidget& window) {
  const QWindow* handle = window.window()->windowHandle();
  return handle ? QStringLiteral("0x%1").arg(handle->winId(), 0, 16) : QString();
}

namespace {

xcb_connection_t* x11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  free(r);
  return a;
}

// Whether the program has heard of what was asked of the X server before (the server's
// events of it handled), within timeoutMs: a mark written on the root window after it, the
// server's events come in order, has reached the program.
bool programHeardOfIt(xcb_connection_t* c, int timeoutMs) {
  struct MarkSeen : QAbstractNativeEventFilter {
    xcb_atom_t mark = XCB_ATOM_NONE;
    bool seen = false;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
      const auto* e = static_cast<const xcb_generic_event_t*>(message);
      if (type == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
          reinterpret_cast<const xcb_property_notify_event_t*>(e)->atom == mark)
        seen = true;
      return false;
    }
  } filter;
  filter.mark = atomNamed(c, "_TX_TEST_HEARD");
  if (filter.mark == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
  const uint32_t one = 1;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, filter.mark, XCB_ATOM_CARDINAL, 32, 1, &one);
  xcb_flush(c);
  const bool heard = waitUntil([&] { return filter.seen; }, timeoutMs);
  QCoreApplication::instance()->removeNativeEventFilter(&filter);
  xcb_delete_property(c, root, filter.mark);
  xcb_flush(c);
  return heard;
}

// The X key code of a key symbol in the server's keyboard map, 0 when no key has it.
xcb_keycode_t keyCodeOf(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(first), static_cast<uint8_t>(count)), nullptr);
  if (map == nullptr) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  const int perKey = map->keysyms_per_keycode;
  xcb_keycode_t code = 0;
  for (int k = 0; k < count && code == 0; ++k)
    for (int i = 0; i < perKey; ++i)
      if (syms[k * perKey + i] == keysym) {
        code = static_cast<xcb_keycode_t>(first + k);
        break;
      }
  free(map);
  return code;
}

// The X key symbol of a Qt key (the keys a test types), 0 for another.
uint32_t keySymOf(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint32_t>(qtKey);  // '0' .. '9'
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint32_t>(qtKey - Qt::Key_A + 'a');
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 0xffbeu + static_cast<uint32_t>(qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Slash: return 0x2f;
    case Qt::Key_Period: return 0x2e;
    case Qt::Key_Comma: return 0x2c;
    case Qt::Key_Minus: return 0x2d;
    case Qt::Key_Shift: return 0xffe1;    // Shift_L
    case Qt::Key_Control: return 0xffe3;  // Control_L
    case Qt::Key_Alt: return 0xffe9;      // Alt_L
    default: return 0;
  }
}

// The XTEST extension's FakeInput request: a key, a button or a move of the pointer as the
// server's own devices would give it.
xcb_extension_t xtestExtension = {"XTEST", 0};
struct FakeInputRequest {
  uint8_t majorOpcode = 0;
  uint8_t minorOpcode = 0;
  uint16_t length = 0;
  uint8_t type = 0;  // 2 key press, 3 key release, 4 button press, 5 button release, 6 motion
  uint8_t detail = 0;  // the key code, the button
  uint8_t pad0[2] = {};
  uint32_t time = 0;  // now
  xcb_window_t root = XCB_NONE;
  uint8_t pad1[8] = {};
  int16_t rootX = 0, rootY = 0;
  uint8_t pad2[7] = {};
  uint8_t deviceId = 0;
};
static_assert(sizeof(FakeInputRequest) == 36);

// Gives the X server a key or button event (the key's code, the button's number) as its own
// devices would, or a move of the pointer to a point of the root window; false when the
// server refused it. Unchecked, the request is only queued on the connection (the next flush
// sends it) and true.
bool fakeInput(xcb_connection_t* c, uint8_t type, uint8_t detail, QPoint at = {}, bool checked = true) {
  FakeInputRequest request;
  request.type = type;
  request.detail = detail;
  request.rootX = static_cast<int16_t>(at.x());
  request.rootY = static_cast<int16_t>(at.y());
  static const xcb_protocol_request_t kFakeInput = {2, &xtestExtension, 2, 1};  // 2 parts, FakeInput, no reply
  iovec parts[4];
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof(request);
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  const unsigned sequence = xcb_send_request(c, checked ? XCB_REQUEST_CHECKED : 0, parts + 2, &kFakeInput);
  if (!checked) return true;
  xcb_generic_error_t* error = xcb_request_check(c, xcb_void_cookie_t{sequence});
  const bool given = error == nullptr;
  free(error);
  return given;
}

// The window manager's frame around a window (its ancestor that is a child of the root
// window), or none.
xcb_window_t frameWindowOf(xcb_connection_t* c, xcb_window_t id) {
  xcb_window_t w = id;
  for (;;) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (t == nullptr) return XCB_NONE;
    const xcb_window_t parent = t->parent, root = t->root;
    free(t);
    if (parent == root || parent == XCB_NONE) return w == id ? XCB_NONE : w;
    w = parent;
  }
}

// One reading of the X server; nothing when a request fails (the window is gone).
std::optional<WindowSystemFrame> readWindowSystemFrame(xcb_connection_t* c, xcb_window_t id) {
  // The frame, or the window itself when no window manager reparented it.
  const xcb_window_t wmFrame = frameWindowOf(c, id);
  const xcb_window_t top = wmFrame != XCB_NONE ? wmFrame : id;
  // A window's rectangle in the root window's pixels, its border included.
  const auto place = [&](xcb_window_t w) -> std::optional<QRect> {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (g == nullptr) return std::nullopt;
    const xcb_window_t root = g->root;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    if (t == nullptr) {
      free(g);
      return std::nullopt;
    }
    const int b = g->border_width;
    const QRect r(t->dst_x - b, t->dst_y - b, g->width + 2 * b, g->height + 2 * b);
    free(t);
    free(g);
    return r;
  };
  WindowSystemFrame out;
  const std::optional<QRect> frame = place(top);
  const std::optional<QRect> window = place(id);
  if (!frame || !window) return std::nullopt;
  out.frame = *frame;
  out.window = *window;
  out.framed = top != id;
  const QByteArray name("_NET_FRAME_EXTENTS");
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
  if (atom != nullptr && atom->atom != XCB_NONE) {
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (p != nullptr && p->format == 32 && xcb_get_property_value_length(p) >= 16) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
      out.extents = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                             static_cast<int>(v[3]));
    }
    free(p);
  }
  free(atom);
  return out;
}

// What the X server and the window manager say of the keyboard and of a window: the input
// focus, the window manager's active window, the window's map state and its states.
std::string windowSystemKeyboardText(const QWidget& window) {
  xcb_connection_t* c = x11Connection();
  const QWindow* handle = window.windowHandle();
  if (c == nullptr || handle == nullptr) return {};
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const auto atomOf = [c](const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : XCB_NONE;
    free(r);
    return a;
  };
  const auto nameOfAtom = [c](xcb_atom_t a) {
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    std::string n = r != nullptr ? std::string(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r)) : "?";
    free(r);
    return n;
  };
  const auto hex = [](uint32_t v) { return QStringLiteral("0x%1").arg(v, 0, 16).toStdString(); };
  std::string out = "; Qt's state " + std::to_string(static_cast<int>(window.windowState())) + ", X: window " + hex(id);
  if (xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
    out += ", input focus " + hex(f->focus);
    free(f);
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  if (xcb_get_property_reply_t* p = xcb_get_property_reply(
          c, xcb_get_property(c, 0, root, atomOf("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr)) {
    if (xcb_get_property_value_length(p) >= 4)
      out += ", active window " + hex(*static_cast<const uint32_t*>(xcb_get_property_value(p)));
    free(p);
  }
  if (xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr)) {
    out += ", map state " + std::to_string(a->map_state);
    free(a);
  }
  if (xcb_get_property_reply_t* p = xcb_get_property_reply(
          c, xcb_get_property(c, 0, id, atomOf("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 16), nullptr)) {
    out += ", states:";
    const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
    for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) out += " " + nameOfAtom(v[i]);
    free(p);
  }
  return out;
}

}  // namespace

std::optional<WindowSystemFrame> windowSystemFrame(const QWidget& window, int timeoutMs) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return std::nullopt;
  const QWindow* handle = window.window()->windowHandle();
  if (handle == nullptr) return WindowSystemFrame{};
  const auto id = static_cast<xcb_window_t>(handle->winId());
  std::optional<WindowSystemFrame> last;
  // A window manager frames a window some time after it was mapped; it announces its frame
  // (the extents) once it has.
  waitUntil(
      [&] {
        last = readWindowSystemFrame(c, id);
        return last && last->framed && !last->extents.isNull();
      },
      timeoutMs);
  return last ? *last : WindowSystemFrame{};
}

::testing::AssertionResult frameOnScreen(const QWidget& window) {
  const QWidget* top = window.window();
  const std::string name = nameOf(top).toStdString() + " \"" + top->windowTitle().toStdString() + "\"";
  const QScreen* screen = top->screen();
  if (screen == nullptr) return ::testing::AssertionFailure() << name << " stands on no screen";
  QRect frame = top->frameGeometry();
  // Without a window system the platform's screens stand side by side (the offscreen
  // platform's test screens), and a window the program places on "the screen" may stand on
  // another: the frame must stand within them, its title bar not above them.
  QRect area = screen->virtualGeometry();
  if (const std::optional<WindowSystemFrame> x = windowSystemFrame(*top)) {
    area = screen->geometry();
    if (!x->framed)
      return ::testing::AssertionFailure() << name << " has no window manager's frame (window at "
                                           << rectText(x->window).toStdString() << ")";
    if (x->extents.top() <= 0)
      return ::testing::AssertionFailure() << name << " has no title bar: its frame's extents are "
                                           << x->extents.left() << ", " << x->extents.top() << ", "
                                           << x->extents.right() << ", " << x->extents.bottom();
    frame = x->frame;
    // A window manager may push the border of a maximised window off the screen (icewm):
    // the frame stands on the screen within its border.
    if (top->isMaximized()) {
      const int border = std::max(0, std::min({x->extents.left(), x->extents.right(), x->extents.bottom()}));
      frame = frame.marginsRemoved(QMargins(border, border, border, border));
    }
  }
  if (frame.top() < area.top())
    return ::testing::AssertionFailure() << name << "'s title bar is above its screen: frame "
                                         << rectText(frame).toStdString() << ", screen " << rectText(area).toStdString();
  if (!area.contains(frame))
    return ::testing::AssertionFailure() << name << "'s frame " << rectText(frame).toStdString()
                                         << " leaves its screen " << rectText(area).toStdString();
  return ::testing::AssertionSuccess();
}

namespace {

// The mapped children of a window with their rectangles in it.
QList<QPair<xcb_window_t, QRect>> mappedChildren(xcb_connection_t* c, xcb_window_t w) {
  QList<QPair<xcb_window_t, QRect>> out;
  xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
  if (t == nullptr) return out;
  const xcb_window_t* kids = xcb_query_tree_children(t);
  for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), nullptr);
    if (a != nullptr && g != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE)
      out.append({kids[i], QRect(g->x, g->y, g->width, g->height)});
    free(a);
    free(g);
  }
  free(t);
  return out;
}

}  // namespace

::testing::AssertionResult titleShownWhole(const QWidget& window) {
  const QWidget* top = window.window();
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return ::testing::AssertionSuccess();
  const std::string name = nameOf(top).toStdString() + " \"" + top->windowTitle().toStdString() + "\"";
  const std::optional<WindowSystemFrame> x = windowSystemFrame(*top);
  if (!x || !x->framed || x->extents.top() <= 0)
    return ::testing::AssertionFailure() << name << " has no title bar of a window manager";
  const xcb_window_t frame = frameWindowOf(c, static_cast<xcb_window_t>(top->windowHandle()->winId()));
  // The title bar: the frame's widest window within its top part; the title's room in it:
  // the bar's widest window as high as text (the buttons are square, the corners flat).
  QRect bar;
  xcb_window_t barId = XCB_NONE;
  for (const auto& [id, r] : mappedChildren(c, frame))
    if (r.bottom() < x->extents.top() && r.width() > bar.width()) bar = r, barId = id;
  QRect label;
  QList<QRect> buttons;
  if (barId != XCB_NONE)
    for (const auto& [id, r] : mappedChildren(c, barId)) {
      buttons << r;
      if (r.height() >= 8 && r.width() > 2 * r.height() && r.width() > label.width()) label = r;
    }
  // A window manager that draws the title on the bar itself (icewm): the room is the bar's
  // widest stretch between its buttons.
  if (label.isEmpty() && barId != XCB_NONE) {
    std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    int from = 0;
    for (const QRect& b : buttons) {
      if (b.left() - from > label.width()) label = QRect(from, 0, b.left() - from, bar.height());
      from = std::max(from, b.right() + 1);
    }
    if (bar.width() - from > label.width()) label = QRect(from, 0, bar.width() - from, bar.height());
  }
  if (label.isEmpty())
    return ::testing::AssertionFailure() << name << ": no room for a title in its title bar " << rectText(bar).toStdString();
  // The title bar's font (the window manager's default theme: sans, bold, 8 points, at the
  // X server's resolution) and a margin each side.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const double dpi = screen->width_in_millimeters > 0 ? screen->width_in_pixels * 25.4 / screen->width_in_millimeters : 96;
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(qRound(8 * dpi / 72));
  font.setBold(true);
  const int needed = QFontMetrics(font).horizontalAdvance(top->windowTitle()) + 4;
  if (needed <= label.width()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << "'s title needs " << needed << " px, its title bar leaves it "
                                       << label.width() << " px (title bar " << rectText(bar).toStdString() << ")";
}

void saveScreenshot(const QString& name) {
  const QString dir = qEnvironmentVariable("TARVEXA_SCREENSHOTS");
  ui::MdiForm* frame = ui::mdiFrame();
  if (dir.isEmpty()) return;
  if (!frame) {
    // No main window (the platform's own tests): under a window system, the screen of the
    // active window as the X server shows it.
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->screen() != nullptr && x11Connection() != nullptr) {
      QDir().mkpath(dir);
      active->screen()->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    return;
  }
  QDir().mkpath(dir);
  // The main window's screen as the user sees it: the main window, then the program's
  // other top-level windows shown on that screen (the detail window, the rate register ...).
  QScreen* screen = frame->screen();
  const QRect area = screen ? screen->geometry() : frame->geometry();
  if (screen != nullptr && x11Connection() != nullptr) {
    // Under a window system: what the X server shows, the window manager's frames included.
    screen->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
    return;
  }
  QImage picture(area.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.drawPixmap(frame->geometry().topLeft() - area.topLeft(), frame->grab());
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != frame && w->isVisible() && qobject_cast<ui::Form*>(w) && w->screen() == screen)
      painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
  painter.end();
  picture.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

::testing::AssertionResult centredOnScreen(const QWidget& window) {
  const QWidget* top = window.window();
  const std::optional<WindowSystemFrame> x = windowSystemFrame(*top);
  const QRect frame = x ? x->frame : top->frameGeometry();
  if (top->screen() == nullptr) return ::testing::AssertionFailure() << nameOf(top).toStdString() << " has no screen";
  const QPoint middle = top->screen()->geometry().center();
  const QPoint off = frame.center() - middle;
  if (std::abs(off.x()) <= 8 && std::abs(off.y()) <= 20) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nameOf(top).toStdString() << "'s frame " << rectText(frame).toStdString()
                                       << " stands off the middle of its screen " << rectText(top->screen()->geometry()).toStdString();
}

QStringList titleBarActions(const QWidget& window) {
  const QWidget* top = window.window();
  QStringList actions;
  if (windowSystemProperty(*top, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))) {
    QStringList announced;
    EXPECT_TRUE(waitUntil([&] {
      announced = windowSystemProperty(*top, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))->split(QStringLiteral(", "), Qt::SkipEmptyParts);
      return !announced.isEmpty();
    })) << "the window manager says what the window allows";
    // What a window manager that goes by the window's Motif hints gives it besides (icewm: a
    // border to drag, a maximise button), whatever its size hints say: five numbers, which of
    // the next two are given (1 functions, 2 decorations), the functions, the decorations;
    // either list, its first bit set, names the ones left out instead.
    const auto motifOffers = [&](uint32_t function, uint32_t decoration) {
      xcb_connection_t* c = x11Connection();
      const xcb_atom_t motif = atomNamed(c, "_MOTIF_WM_HINTS");
      xcb_get_property_reply_t* r = xcb_get_property_reply(
          c, xcb_get_property(c, 0, static_cast<xcb_window_t>(top->windowHandle()->winId()), motif, motif, 0, 5),
          nullptr);
      bool offers = false;
      if (r != nullptr && xcb_get_property_value_length(r) >= 12) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        const auto lists = [](uint32_t list, uint32_t bit) { return (list & 1) ? !(list & bit) : (list & bit) != 0; };
        offers = ((v[0] & 1) && lists(v[1], function)) || ((v[0] & 2) && lists(v[2], decoration));
      }
      free(r);
      return offers;
    };
    const struct {
      const char* name;
      QStringList atoms;
      bool byMotifHints;
    } names[] = {
        {"minimise", {QStringLiteral("_NET_WM_ACTION_MINIMIZE")}, false},
        {"maximise", {QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")},
         motifOffers(16, 32)},
        {"close", {QStringLiteral("_NET_WM_ACTION_CLOSE")}, false},
        {"resize", {QStringLiteral("_NET_WM_ACTION_RESIZE")}, motifOffers(2, 4)}};
    for (const auto& n : names) {
      bool given = n.byMotifHints;
      for (const QString& atom : n.atoms) given = given || announced.contains(atom);
      if (given) actions << QLatin1String(n.name);
    }
    return actions;
  }
  Qt::WindowFlags flags = top->windowFlags();
  if (!(flags & Qt::CustomizeWindowHint) && (flags & Qt::WindowType_Mask) == Qt::Window)
    flags |= Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  // A window of a fixed size is neither resized nor maximised by a window manager.
  const bool fixed = top->minimumSize() == top->maximumSize();
  if (flags & Qt::WindowMinimizeButtonHint) actions << QStringLiteral("minimise");
  if ((flags & Qt::WindowMaximizeButtonHint) && !fixed) actions << QStringLiteral("maximise");
  if (flags & Qt::WindowCloseButtonHint) actions << QStringLiteral("close");
  if (!fixed) actions << QStringLiteral("resize");
  return actions;
}

namespace {

// The time of the platform's window system, in milliseconds as X11 stamps its events
// (never 0: no time).
quint64 keyboardTime() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return static_cast<quint64>(clock.elapsed()) + 1;
}

// The modifier keys held on the platform's window system, as a keyboard holds them.
Qt::KeyboardModifiers& heldModifiers() {
  static Qt::KeyboardModifiers held;
  return held;
}

// A key event of the platform's window system for the window with the focus, read when the
// events next run; false when no window has the keyboard. With the modifier keys held:
// Shift+Tab comes as Backtab, Ctrl and Alt keys type nothing.
// Given a window, the key goes there (a key the window system addressed to a window that
// had the focus then).
bool postKey(int qtKey, QEvent::Type type, quint64 time, bool repeat = false, QWindow* to = nullptr) {
  QWindow* focus = to != nullptr ? to : QGuiApplication::focusWindow();
  if (focus == nullptr && QApplication::activeWindow() != nullptr) focus = QApplication::activeWindow()->windowHandle();
  if (focus == nullptr) return false;
  const Qt::KeyboardModifiers held = heldModifiers();
  const uint32_t sym = keySymOf(qtKey);
  const int key = qtKey == Qt::Key_Tab && (held & Qt::ShiftModifier) ? Qt::Key_Backtab : qtKey;
  const QString text = held & (Qt::ControlModifier | Qt::AltModifier)    ? QString()
                       : qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ? QStringLiteral("\r")
                       : qtKey == Qt::Key_Escape                          ? QString(QChar(27))
                       : qtKey == Qt::Key_Tab                             ? QStringLiteral("\t")
                       : qtKey == Qt::Key_Backspace                       ? QStringLiteral("\b")
                       : sym > 0 && sym < 0x7f                            ? QString(QChar(sym))
                                                                          : QString();
  auto* e = new QKeyEvent(type, key, held, text, repeat);
  e->setTimestamp(time);
  QCoreApplication::postEvent(focus, e);
  return true;
}

// The keys held down on the platform's window system, which has no keyboard of its own to
// repeat them: each repeats as an X11 keyboard does, 660 ms after its press and then every
// 40 ms a release and a press of one time stamp, both for the window that has the focus
// then. Most repeats come marked as repeats; the first one and every fourth after it come as
// a plain release and press, the press a moment after the release, as Qt's X11 platform
// reports a repeat whose press reaches the program after its release was read (a window the
// release closed never has that press: it went with the window).
struct HeldKey {
  std::unique_ptr<QTimer> repeat;
  int repeats = 0;
  // The press of a plain repeat, still to come: its time stamp and its window.
  std::optional<std::pair<quint64, QPointer<QWindow>>> latePress;
};
std::map<int, HeldKey>& heldKeys() {
  static std::map<int, HeldKey> keys;
  return keys;
}

// The press of a plain repeat that has not come yet comes now.
void latePressComes(int qtKey, HeldKey& k) {
  if (!k.latePress) return;
  const auto [time, window] = *k.latePress;
  k.latePress.reset();
  if (window) postKey(qtKey, QEvent::KeyPress, time, false, window);
}

}  // namespace

bool windowManagerRuns() { return x11Connection() != nullptr; }

WindowManagerStopped::WindowManagerStopped(int ms) {
  if (ms <= 0) return;
  if (!windowManagerRuns()) {
    ADD_FAILURE() << "cannot stand the window manager still: the " << QGuiApplication::platformName().toStdString()
                  << " platform has none (a test stands it still only where windowManagerRuns())";
    return;
  }
  bool ok = false;
  const int pid = qEnvironmentVariableIntValue("TX_WINDOW_MANAGER_PID", &ok);
  if (!ok || pid <= 0) {
    ADD_FAILURE() << "cannot stand the window manager still: its process is not known (TX_WINDOW_MANAGER_PID, "
                     "which scripts/screen-tests-xcb.sh sets, is \""
                  << qgetenv("TX_WINDOW_MANAGER_PID").toStdString() << "\")";
    return;
  }
  if (::kill(pid, SIGSTOP) != 0) {
    ADD_FAILURE() << "cannot stand the window manager still: process " << pid << " could not be stopped ("
                  << std::strerror(errno) << ")";
    return;
  }
  pid_ = pid;
  goOn_ = std::thread([pid, ms] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(pid, SIGCONT);
  });
}

WindowManagerStopped::~WindowManagerStopped() {
  if (goOn_.joinable()) goOn_.join();
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

void keyOnTheKeyboard(int qtKey, bool down) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) {
    static const std::map<int, Qt::KeyboardModifier> modifierOf{
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier}};
    const auto modifier = modifierOf.find(qtKey);
    if (modifier != modifierOf.end()) heldModifiers().setFlag(modifier->second, down);
    if (const auto held = heldKeys().find(qtKey); held != heldKeys().end() && !down) latePressComes(qtKey, held->second);
    if (!postKey(qtKey, down ? QEvent::KeyPress : QEvent::KeyRelease, keyboardTime())) {
      ADD_FAILURE() << "no window has the keyboard";
      return;
    }
    if (!down || modifier != modifierOf.end()) {
      heldKeys().erase(qtKey);
      return;
    }
    HeldKey& held = heldKeys()[qtKey];
    held = HeldKey{std::make_unique<QTimer>()};
    held.repeat->setInterval(660);
    QObject::connect(held.repeat.get(), &QTimer::timeout, held.repeat.get(), [qtKey] {
      HeldKey& k = heldKeys()[qtKey];
      if (k.latePress) {
        latePressComes(qtKey, k);
        k.repeat->setInterval(35);
        return;
      }
      const bool plain = k.repeats++ % 4 == 0;
      const quint64 time = keyboardTime();
      QWindow* focus = QGuiApplication::focusWindow();
      postKey(qtKey, QEvent::KeyRelease, time, !plain, focus);
      if (plain) {
        k.latePress = {time, focus};
        k.repeat->setInterval(5);
        return;
      }
      postKey(qtKey, QEvent::KeyPress, time, true, focus);
      k.repeat->setInterval(40);
    });
    held.repeat->start();
    return;
  }
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  const xcb_keycode_t code = keyCodeOf(c, keySymOf(qtKey));
  ASSERT_TRUE(xtest != nullptr && xtest->present) << "the X server has no XTEST extension";
  ASSERT_NE(code, 0) << "the X server has no key for the Qt key " << qtKey;
  EXPECT_TRUE(fakeInput(c, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code)) << "the X server refused the key";
}

void wheelOver(QWidget& control, int notches) {
  QWidget* top = control.window();
  const QPoint middle = control.mapToGlobal(control.rect().center());
  if (xcb_connection_t* c = x11Connection()) {
    struct Wheels : QObject {
      Wheels() { qApp->installEventFilter(this); }
      ~Wheels() override { qApp->removeEventFilter(this); }
      int count = 0;
      bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::Wheel && obj->isWindowType()) ++count;
        return false;
      }
    } wheels;
    // The X server's mouse over the control, its wheel turned: buttons 4 (up) and 5 (down).
    const QPoint at = middle * top->devicePixelRatio();
    EXPECT_TRUE(fakeInput(c, XCB_MOTION_NOTIFY, 0, at)) << "the X server refused the pointer";
    const uint8_t button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i)
      EXPECT_TRUE(fakeInput(c, XCB_BUTTON_PRESS, button) && fakeInput(c, XCB_BUTTON_RELEASE, button))
          << "the X server refused the wheel";
    xcb_flush(c);
    // The notches reach the program, and what they cause has its turn.
    EXPECT_TRUE(waitUntil([&] { return wheels.count >= std::abs(notches); })) << "the program had the wheel";
    ui::processEvents();
    return;
  }
  // Elsewhere to the window, at the point under the pointer.
  const QPointF local(control.mapTo(top, control.rect().center()));
  QWheelEvent e(local, QPointF(middle), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(top->windowHandle(), &e);
  ui::processEvents();
}

void letGoWhereTheProgramDoesNotHearIt(int qtKey) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) {
    // The platform's keyboard: the key stops repeating, and its release comes to no window.
    heldKeys().erase(qtKey);
    return;
  }
  // The X server's keyboard given to no window while the key is let go (its release goes
  // nowhere, as to another program's window), then back to the window that had it.
  xcb_window_t back = XCB_NONE;
  if (xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
    back = f->focus;
    free(f);
  }
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
  const xcb_keycode_t code = keyCodeOf(c, keySymOf(qtKey));
  EXPECT_TRUE(code != 0 && fakeInput(c, XCB_KEY_RELEASE, code)) << "the X server refused the key";
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, back, XCB_CURRENT_TIME);
  xcb_flush(c);
  ui::processEvents();
}

bool doubleClickTitleBar(const QWidget& window) {
  xcb_connection_t* c = x11Connection();
  const std::optional<WindowSystemFrame> x = windowSystemFrame(window);
  if (c == nullptr || !x || !x->framed || x->extents.top() <= 0) return false;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  if (xtest == nullptr || !xtest->present) return false;
  // On the title, clear of the buttons at either end of the bar.
  const QPoint at(x->frame.left() + x->frame.width() / 3, x->frame.top() + x->extents.top() / 2);
  bool given = fakeInput(c, XCB_MOTION_NOTIFY, 0, at);
  for (int click = 0; click < 2 && given; ++click)
    given = fakeInput(c, XCB_BUTTON_PRESS, 1) && fakeInput(c, XCB_BUTTON_RELEASE, 1);
  return given;
}

bool clickOnTheScreen(QPoint at, bool leftButton) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return false;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  if (xtest == nullptr || !xtest->present) return false;
  const uint8_t button = leftButton ? 1 : 3;
  return fakeInput(c, XCB_MOTION_NOTIFY, 0, at) && fakeInput(c, XCB_BUTTON_PRESS, button) &&
         fakeInput(c, XCB_BUTTON_RELEASE, button);
}

bool keepIconicStateOnceLetGo(const QWidget& window, int timeoutMs) {
  xcb_connection_t* c = x11Connection();
  const QWindow* handle = window.window()->windowHandle();
  if (c == nullptr || handle == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const xcb_atom_t wmState = atomNamed(c, "WM_STATE");
  if (wmState == XCB_ATOM_NONE) return false;
  const xcb_atom_t clientList = atomNamed(c, "_NET_CLIENT_LIST");
  // Where the window stands: on the root window, its WM_STATE (0 none, 1 normal, 3 iconic),
  // listed by the window manager among the windows it manages or not.
  struct Held {
    bool onTheRoot = false;
    uint32_t state = 0;
    bool listed = true;
  };
  const auto held = [&] {
    Held h;
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
    h.onTheRoot = t != nullptr && t->parent == t->root;
    const xcb_window_t root = t != nullptr ? t->root : static_cast<xcb_window_t>(XCB_NONE);
    free(t);
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 2), nullptr);
    if (p != nullptr && p->type != XCB_ATOM_NONE && xcb_get_property_value_length(p) >= 4)
      h.state = *static_cast<const uint32_t*>(xcb_get_property_value(p));
    free(p);
    xcb_get_property_reply_t* l =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (l != nullptr) {
      h.listed = false;
      const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(l));
      for (int i = 0; i < xcb_get_property_value_length(l) / 4; ++i) h.listed = h.listed || ids[i] == id;
    }
    free(l);
    return h;
  };
  const auto stateGone = [&] {
    const Held h = held();
    return h.onTheRoot && h.state == 0;
  };
  // The run's own window manager may be one that leaves the state Iconic (fluxbox): the window
  // no longer listed, its state still Iconic a while after (another window manager removes it
  // as it lets the window go).
  const auto leftIconic = [&] {
    const Held h = held();
    return h.onTheRoot && h.state == 3 && !h.listed;
  };
  bool letGo = waitUntil([&] { return stateGone() || leftIconic(); }, timeoutMs);
  if (letGo && !stateGone() && !waitUntil(stateGone, 300)) letGo = leftIconic();
  if (!letGo) return false;
  const uint32_t iconic[] = {3, XCB_NONE};  // IconicState, no icon window
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, wmState, wmState, 32, 2, iconic);
  return programHeardOfIt(c, timeoutMs);
}

bool clickWithAGeometryReportBehind(QPoint at, const QWidget& window, const QRect& geometry) {
  xcb_connection_t* c = x11Connection();
  const QWindow* handle = window.window()->windowHandle();
  if (c == nullptr || handle == nullptr) return false;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  if (xtest == nullptr || !xtest->present) return false;
  const auto id = static_cast<xcb_window_t>(handle->winId());
  // The window manager's own ConfigureNotify (sent, not the server's): the window's place on
  // the root window and its size. An event sent is 32 bytes whatever its type's size.
  xcb_configure_notify_event_t report{};
  report.response_type = XCB_CONFIGURE_NOTIFY;
  report.event = id;
  report.window = id;
  report.above_sibling = XCB_NONE;
  report.x = static_cast<int16_t>(geometry.x());
  report.y = static_cast<int16_t>(geometry.y());
  report.width = static_cast<uint16_t>(geometry.width());
  report.height = static_cast<uint16_t>(geometry.height());
  char event[32] = {};
  static_assert(sizeof report <= sizeof event);
  std::memcpy(event, &report, sizeof report);
  // All four requests in one piece and no answer waited for: the server carries them out in
  // one go and sends the program their events at once, which Qt's reading of the connection
  // then takes in together (a wait for an answer here would have this thread read them, and
  // Qt's reader could hand the program the press before the rest).
  fakeInput(c, XCB_MOTION_NOTIFY, 0, at, false);
  fakeInput(c, XCB_BUTTON_PRESS, 1, {}, false);
  fakeInput(c, XCB_BUTTON_RELEASE, 1, {}, false);
  xcb_send_event(c, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
  return xcb_flush(c) > 0 && xcb_connection_has_error(c) == 0;
}

HiddenStateUnlisted::HiddenStateUnlisted() {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t supported = atomNamed(c, "_NET_SUPPORTED");
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (r == nullptr) return;
  const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(r));
  for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) listed_ << atoms[i];
  free(r);
  constexpr uint32_t hiddenFlag = 0x100;
  if (!listed_.contains(hiddenFlag)) {
    inEffect_ = true;  // the window manager does not list it
    return;
  }
  QList<uint32_t> without = listed_;
  without.removeAll(hiddenFlag);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(without.size()), without.constData());
  givesBack_ = true;
  inEffect_ = programHeardOfIt(c, 5000);
}

HiddenStateUnlisted::~HiddenStateUnlisted() {
  xcb_connection_t* c = x11Connection();
  if (!givesBack_ || c == nullptr) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atomNamed(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(listed_.size()), listed_.constData());
  EXPECT_TRUE(programHeardOfIt(c, 5000)) << "the program did not hear of the window manager's list given back";
}

namespace {
// The program has had a key when its release (not a repeat's) reached one of its windows.
// `pressed`: its press did (not a repeat's).
struct ReleaseSeen : QObject {
  ReleaseSeen() { qApp->installEventFilter(this); }
  ~ReleaseSeen() override { qApp->removeEventFilter(this); }
  bool seen = false;
  bool pressed = false;
  bool eventFilter(QObject* obj, QEvent* e) override {
    if ((e->type() == QEvent::KeyRelease || e->type() == QEvent::KeyPress) && obj->isWindowType() &&
        !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
        (e->type() == QEvent::KeyRelease ? seen : pressed) = true;
    }
    return false;
  }
};
}  // namespace

void holdOnTheKeyboard(int qtKey, int heldMs) {
  keyOnTheKeyboard(qtKey, true);
  QElapsedTimer held;
  held.start();
  EXPECT_TRUE(waitUntil([&] { return held.elapsed() >= heldMs; }, heldMs + 5000));
  ReleaseSeen release;
  keyOnTheKeyboard(qtKey, false);
  // The key's own release, after the releases of its repeats still on their way.
  EXPECT_TRUE(waitUntil([&] { return release.seen && !heldKeys().count(qtKey); })) << "the program had the key " << qtKey;
  ui::processEvents();
}

QuestionUnderAHeldKey questionUnderAHeldKey(int qtKey, Qt::KeyboardModifiers modifiers, int heldMs) {
  QuestionUnderAHeldKey seen;
  const std::pair<Qt::KeyboardModifier, int> held[] = {
      {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
  QElapsedTimer leaning;
  QElapsedTimer sinceRelease;
  bool released = false, done = false;
  std::optional<ReleaseSeen> release;
  // The boxes are seen, the key let go and the box left open answered from a poll: a box
  // runs its own event loop over the key's press, which returns only once it is answered.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr && box->isVisible() && !box->property("tx_seen").toBool()) {
      box->setProperty("tx_seen", true);
      seen.shown << box->text().simplified();
    }
    if (!released && leaning.elapsed() >= heldMs) {
      released = true;
      release.emplace();
      keyOnTheKeyboard(qtKey, false);
      for (const auto& [modifier, key] : held)
        if (modifiers & modifier) keyOnTheKeyboard(key, false);
      sinceRelease.start();
      return;
    }
    // Once the release has had its turn (and the events after it), what stands open is what
    // the user finds: the question left open is answered No, as its Esc would.
    if (released && !done && release->seen && !heldKeys().count(qtKey) && sinceRelease.elapsed() >= 300) {
      done = true;
      seen.leftOpen = box != nullptr && box->isVisible();
      if (seen.leftOpen) box->reject();
    }
  });
  poll.start();
  for (const auto& [modifier, key] : held)
    if (modifiers & modifier) keyOnTheKeyboard(key, true);
  leaning.start();
  keyOnTheKeyboard(qtKey, true);
  EXPECT_TRUE(waitUntil([&] { return done; }, heldMs + 10000)) << "the key held and let go";
  poll.stop();
  ui::processEvents();
  return seen;
}

void tapOnTheKeyboard(int qtKey, Qt::KeyboardModifiers modifiers) {
  ReleaseSeen release;
  const std::pair<Qt::KeyboardModifier, int> held[] = {
      {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
  for (const auto& [modifier, key] : held)
    if (modifiers & modifier) keyOnTheKeyboard(key, true);
  keyOnTheKeyboard(qtKey, true);
  keyOnTheKeyboard(qtKey, false);
  for (const auto& [modifier, key] : held)
    if (modifiers & modifier) keyOnTheKeyboard(key, false);
  // A press that closes a pop-up can leave its release with no window of Qt's to go to (the
  // pop-up gone, the window under it not yet given the keyboard back): Qt drops it. Once the
  // press was had, the key is done when the program has heard of everything the X server
  // sent after the release.
  EXPECT_TRUE(waitUntil([&] { return release.seen || release.pressed; })) << "the program had the key " << qtKey;
  if (!release.seen) {
    if (xcb_connection_t* c = x11Connection()) {
      EXPECT_TRUE(programHeardOfIt(c, 5000)) << "the program heard of the key's release";
    } else {
      EXPECT_TRUE(waitUntil([&] { return release.seen; })) << "the program had the release of the key " << qtKey;
    }
  }
  ui::processEvents();
}

QStringList messageBoxesLeftByKey(const QWidget& window, int openingKey, int closingKey, int heldMs) {
  const QPointer<const QWidget> guard(&window);
  QStringList shown;
  bool closing = false;
  QElapsedTimer held;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box->property("tx_seen").toBool()) return;
    box->setProperty("tx_seen", true);
    shown << box->text().simplified();
    if (shown.size() > 1) {
      ADD_FAILURE() << "the box came back: \"" << box->text().toStdString() << "\"";
      box->reject();
      return;
    }
    if (!hasTheKeyboard(*box)) {
      ADD_FAILURE() << "the box did not get the keyboard";
      box->reject();
      return;
    }
    keyOnTheKeyboard(closingKey, true);
    held.start();
    closing = true;
  });
  poll.start();
  EXPECT_TRUE(hasTheKeyboard(window));
  // A tap of the key: the box comes with its press or with its release.
  keyOnTheKeyboard(openingKey, true);
  keyOnTheKeyboard(openingKey, false);
  EXPECT_TRUE(waitUntil([&] { return closing && QApplication::activeModalWidget() == nullptr; }))
      << "a box was shown and closed by its key";
  // The key stays down as long as the user leans on it; a box that comes back meanwhile is
  // closed by the poll.
  if (heldMs > 0) {
    EXPECT_TRUE(waitUntil([&] { return held.elapsed() >= heldMs; }, heldMs + 5000));
  }
  keyOnTheKeyboard(closingKey, false);
  // The key let go reaches the program, and whatever it would start has its turn (the
  // window may have gone with the box's answer).
  if (guard && guard->isVisible()) {
    EXPECT_TRUE(settle(*guard));
    if (guard && guard->isVisible()) {
      EXPECT_TRUE(hasTheKeyboard(*guard));
    }
  } else {
    const QWidget* active = QApplication::activeWindow();
    EXPECT_TRUE(active != nullptr && settle(*active)) << "a window has the keyboard";
  }
  poll.stop();
  EXPECT_FALSE(shown.isEmpty()) << "no message box was shown";
  return shown;
}

namespace {
// A client message to the root window, as a client asks the window manager for something
// (EWMH, ICCCM): the window manager, which listens there, receives it.
void askTheWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data) {
  xcb_client_message_event_t m;
  std::memset(&m, 0, sizeof m);
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  m.type = type;
  int i = 0;
  for (uint32_t d : data) m.data.data32[i++] = d;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}
}  // namespace

namespace {
// A question to the window manager that it answers in turn after what was asked of it before:
// the frame a window would have (_NET_REQUEST_FRAME_EXTENTS), for a window of the test's own
// never shown, which openbox and icewm answer on that window, and for the root window, which
// fluxbox answers alone (on the root window). answered() once it has written an answer.
class FrameQuestion {
 public:
  explicit FrameQuestion(xcb_connection_t* c) : c_(c), extents_(atomNamed(c, "_NET_FRAME_EXTENTS")) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root_ = screen->root;
    probe_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_delete_property(c, root_, extents_);
    const xcb_atom_t request = atomNamed(c, "_NET_REQUEST_FRAME_EXTENTS");
    askTheWindowManager(c, probe_, request, {});
    askTheWindowManager(c, root_, request, {});
  }
  ~FrameQuestion() {
    xcb_destroy_window(c_, probe_);
    xcb_delete_property(c_, root_, extents_);
    xcb_flush(c_);
  }
  FrameQuestion(const FrameQuestion&) = delete;
  FrameQuestion& operator=(const FrameQuestion&) = delete;
  bool answered() const { return answeredOn(probe_) || answeredOn(root_); }

 private:
  bool answeredOn(xcb_window_t w) const {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, extents_, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const bool yes = r != nullptr && r->type != XCB_ATOM_NONE;
    free(r);
    return yes;
  }
  xcb_connection_t* c_;
  xcb_atom_t extents_;
  xcb_window_t root_ = XCB_NONE;
  xcb_window_t probe_ = XCB_NONE;
};

// Waits (at most 3 s) until the window manager has handled what was asked of it before.
void windowManagerCaughtUp(xcb_connection_t* c) {
  const FrameQuestion question(c);
  waitUntil([&] { return question.answered(); }, 3000);
}
}  // namespace

struct AnotherProgram::Client {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = XCB_NONE;
};

AnotherProgram::AnotherProgram() {
  if (x11Connection() == nullptr) {
    QApplication::setActiveWindow(nullptr);  // as the platform reports another program active
    EXPECT_TRUE(waitUntil([] { return QApplication::activeWindow() == nullptr; }));
    return;
  }
  client_ = std::make_unique<Client>();
  Client& p = *client_;
  int screenNumber = 0;
  p.c = xcb_connect(nullptr, &screenNumber);
  if (p.c == nullptr || xcb_connection_has_error(p.c) != 0) {
    ADD_FAILURE() << "another program could not reach the X server";
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(p.c));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;
  p.window = xcb_generate_id(p.c);
  const uint32_t values[] = {screen->white_pixel};
  xcb_create_window(p.c, XCB_COPY_FROM_PARENT, p.window, screen->root, 60, 60, 420, 260, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
  const QByteArray title("Another program");
  xcb_change_property(p.c, XCB_PROP_MODE_REPLACE, p.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(title.size()), title.constData());
  xcb_map_window(p.c, p.window);
  xcb_flush(p.c);
  // Framed and shown by the window manager, then activated as a click on it would.
  const bool shown = waitUntil([&] {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(p.c, xcb_get_window_attributes(p.c, p.window), nullptr);
    const bool viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return viewable;
  });
  EXPECT_TRUE(shown) << "another program's window was not shown";
  askTheWindowManager(p.c, p.window, atomNamed(p.c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, XCB_NONE});
  EXPECT_TRUE(waitUntil([] { return QApplication::activeWindow() == nullptr; }))
      << "another program's window did not take the keyboard";
}

AnotherProgram::~AnotherProgram() {
  if (!client_ || client_->c == nullptr) return;
  xcb_disconnect(client_->c);  // its window goes with it
}

::testing::AssertionResult activateByAClick(QWidget& window, QPoint at) {
  QWidget* top = window.window();
  if (x11Connection() != nullptr) {
    if (!clickOnTheScreen(window.mapToGlobal(at)))
      return ::testing::AssertionFailure() << "the X server refused the click";
  } else {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  return hasTheKeyboard(*top);
}

::testing::AssertionResult activateFromTheTaskBar(QWidget& window) {
  QWidget* top = window.window();
  xcb_connection_t* c = x11Connection();
  if (c != nullptr && top->windowHandle() != nullptr) {
    askTheWindowManager(c, static_cast<xcb_window_t>(top->windowHandle()->winId()), atomNamed(c, "_NET_ACTIVE_WINDOW"),
                        {2, XCB_CURRENT_TIME, XCB_NONE});
  } else {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  return hasTheKeyboard(*top);
}

namespace {
// The window's WM_STATE made Iconic, as a window manager marks a window it minimised; true
// once the program has heard of it.
bool iconicByTheWindowManager(xcb_connection_t* c, xcb_window_t id) {
  const xcb_atom_t wmState = atomNamed(c, "WM_STATE");
  const uint32_t iconic[] = {3, XCB_NONE};  // IconicState, no icon window
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, wmState, wmState, 32, 2, iconic);
  return programHeardOfIt(c, 5000);
}
}  // namespace

bool minimiseByTheWindowManager(const QWidget& window, MinimiseRequest request, const QWidget* keyboardTo) {
  QWindow* handle = window.window()->windowHandle();
  if (handle == nullptr) return false;
  if (request == MinimiseRequest::KeyboardGivenOnFirst &&
      (keyboardTo == nullptr || keyboardTo->window()->windowHandle() == nullptr || !keyboardTo->isVisible()))
    return false;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) {
    handle->setWindowStates(Qt::WindowMinimized);  // the offscreen platform reports it back
    return true;
  }
  const auto id = static_cast<xcb_window_t>(handle->winId());
  switch (request) {
    case MinimiseRequest::NetWmState:
      askTheWindowManager(c, id, atomNamed(c, "_NET_WM_STATE"), {1 /* add */, atomNamed(c, "_NET_WM_STATE_HIDDEN"), 0, 1});
      return true;
    case MinimiseRequest::ChangeState:
      askTheWindowManager(c, id, atomNamed(c, "WM_CHANGE_STATE"), {3 /* IconicState */});
      return true;
    case MinimiseRequest::IconicStateAlone: {
      bool heard = false;
      {
        const WindowManagerStopped still(1500);
        if (!still.stopped()) return false;
        heard = iconicByTheWindowManager(c, id);
      }
      // Let go on, the window manager first carries out what the program asked meanwhile.
      windowManagerCaughtUp(c);
      return heard;
    }
    case MinimiseRequest::KeyboardGivenOnFirst: {
      bool heard = false;
      {
        const WindowManagerStopped still(1500);
        if (!still.stopped()) return false;
        // The hidden state added to the window's _NET_WM_STATE (the atoms it holds kept).
        const xcb_atom_t netState = atomNamed(c, "_NET_WM_STATE");
        QList<xcb_atom_t> states;
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, netState, XCB_ATOM_ATOM, 0, 64), nullptr);
        if (r != nullptr && r->type != XCB_ATOM_NONE) {
          const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
          for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) states << atoms[i];
        }
        free(r);
        states << atomNamed(c, "_NET_WM_STATE_HIDDEN");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.constData());
        // The keyboard to the window focused before, as the window manager's active one.
        const auto next = static_cast<xcb_window_t>(keyboardTo->window()->windowHandle()->winId());
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, next, XCB_CURRENT_TIME);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atomNamed(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                            &next);
        // Then the window's WM_STATE Iconic.
        heard = iconicByTheWindowManager(c, id);
      }
      windowManagerCaughtUp(c);
      return heard;
    }
  }
  return false;
}

namespace {
// A window manager's part played at each top-level window of the program the X server maps,
// before the program handles the map notification (its window system events pass the filter
// first), on a connection of its own, as a window manager's; the program stands still
// meanwhile, as it would until the window manager's turn came.
class AtEachMap : public QAbstractNativeEventFilter {
 public:
  AtEachMap() {
    if (x11Connection() == nullptr) return;
    c_ = xcb_connect(nullptr, nullptr);
    if (c_ == nullptr || xcb_connection_has_error(c_) != 0) {
      if (c_ != nullptr) xcb_disconnect(c_);
      c_ = nullptr;
      return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~AtEachMap() override {
    if (c_ == nullptr) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_disconnect(c_);
  }
  AtEachMap(const AtEachMap&) = delete;
  AtEachMap& operator=(const AtEachMap&) = delete;
  bool inEffect() const { return c_ != nullptr; }
  int played() const { return played_; }

 protected:
  // The part played for the window; true when it was.
  virtual bool mapped(QWindow& window) = 0;
  xcb_connection_t* connection() const { return c_; }
  // Waits (at most 3 s, the program standing still) until the window manager has handled what
  // was asked of it before.
  void windowManagerCaughtUpMeanwhile() const {
    const FrameQuestion question(c_);
    xcb_flush(c_);
    QElapsedTimer waited;
    waited.start();
    while (!question.answered() && waited.elapsed() < 3000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

 private:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if (type != "xcb_generic_event_t" || (e->response_type & 0x7f) != XCB_MAP_NOTIFY) return false;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e);
    if (map->override_redirect || map->event != map->window) return false;
    for (QWindow* w : QGuiApplication::topLevelWindows())
      if (w->handle() != nullptr && static_cast<xcb_window_t>(w->winId()) == map->window && mapped(*w)) ++played_;
    return false;
  }
  xcb_connection_t* c_ = nullptr;
  int played_ = 0;
};
}  // namespace

struct KeyboardToEachWindowMapped::Filter : AtEachMap {
  bool mapped(QWindow& window) override {
    // Once the window manager has handled what was asked before the window was mapped.
    windowManagerCaughtUpMeanwhile();
    xcb_connection_t* c = connection();
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    // Carried out before the program goes on: its next requests come after.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
  }
};

KeyboardToEachWindowMapped::KeyboardToEachWindowMapped() : filter_(std::make_unique<Filter>()) {
  if (!filter_->inEffect()) filter_.reset();
}

KeyboardToEachWindowMapped::~KeyboardToEachWindowMapped() = default;

int KeyboardToEachWindowMapped::windowsGiven() const { return filter_ ? filter_->played() : 0; }

struct DialogsPlacedAboveTheScreen::Filter : AtEachMap {
  bool mapped(QWindow& window) override {
    const QWidget* dialog = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == &window) dialog = w;
    if (dialog == nullptr || qobject_cast<const ui::Form*>(dialog) != nullptr || window.screen() == nullptr ||
        (dialog->windowType() != Qt::Window && dialog->windowType() != Qt::Dialog) ||
        (dialog->windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)))
      return false;
    xcb_connection_t* c = connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto standsAt = [c, id, root]() -> std::optional<QPoint> {
      xcb_translate_coordinates_reply_t* r =
          xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
      if (r == nullptr) return std::nullopt;
      const QPoint p(r->dst_x, r->dst_y);
      free(r);
      return p;
    };
    const std::optional<QPoint> at = standsAt();
    if (!at) return false;
    // The window itself at the top of the screen's available area (its gravity static: the
    // place is the window's own), the window manager's frame and title bar above it.
    const int top = window.screen()->availableGeometry().top();
    const auto placeAbove = [c, id, top](int x) {
      const uint32_t flags = XCB_GRAVITY_STATIC | (1u << 8) | (1u << 9) | (2u << 12);  // x, y; from a pager
      askTheWindowManager(c, id, atomNamed(c, "_NET_MOVERESIZE_WINDOW"),
                          {flags, static_cast<uint32_t>(x), static_cast<uint32_t>(top), 0, 0});
    };
    placeAbove(at->x());
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      const std::optional<QPoint> now = standsAt();
      if (now && now->y() == top) break;
      if (waited.elapsed() > 3000) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (again) {
      // Watched from the program's event loop: once the window stands elsewhere (the program
      // moved it), it is put above again, once.
      auto* watch = new QTimer;
      watches.emplace_back(watch);
      auto since = std::make_shared<QElapsedTimer>();
      since->start();
      QObject::connect(watch, &QTimer::timeout, watch, [this, watch, since, standsAt, placeAbove, top, w = QPointer<QWindow>(&window)] {
        const std::optional<QPoint> now = w && w->isVisible() ? standsAt() : std::nullopt;
        const bool moved = now && now->y() != top;
        if (moved) {
          placeAbove(now->x());
          ++placedAgain;
        }
        if (moved || !now || since->elapsed() > 1500) watch->stop();
      });
      watch->start(5);
    }
    return true;
  }
  ~Filter() override {
    for (const QPointer<QTimer>& t : watches) delete t.data();
  }
  bool again = false;
  int placedAgain = 0;
  std::vector<QPointer<QTimer>> watches;  // one for each window placed, stopped once done
};

DialogsPlacedAboveTheScreen::DialogsPlacedAboveTheScreen(bool againAfterAMove) : filter_(std::make_unique<Filter>()) {
  filter_->again = againAfterAMove;
  if (!filter_->inEffect()) filter_.reset();
}

DialogsPlacedAboveTheScreen::~DialogsPlacedAboveTheScreen() = default;

int DialogsPlacedAboveTheScreen::dialogsPlaced() const { return filter_ ? filter_->played() : 0; }

int DialogsPlacedAboveTheScreen::dialogsPlacedAgain() const { return filter_ ? filter_->placedAgain : 0; }

}  // namespace testing_support
