// The bars among the controls: the status bar and its panels, the flex grid of fixed
// texts, the toolbar of picture buttons.
#include <QApplication>
#include <QHeaderView>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"

namespace platform::ui {

// StatusBar -----------------------------------------------------------------------------
namespace {
// A status panel: as wide as set while the bar has room, narrower when it has not, so that
// a panel never makes its window wider than its screen.
class StatusPanel : public QLabel {
 public:
  StatusPanel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Maximum makes the size hint the upper limit: the layout may squeeze the panel but not
    // stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  }
  void setPanelWidth(int pixels) {
    width_ = pixels;
    setMaximumWidth(pixels);
    // The hint depends on width_, so the layout must be told to ask for it again.
    updateGeometry();
  }
  QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
  // A zero minimum lets the panel shrink below its text; QLabel's own minimum would hold the
  // window as wide as the text.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 private:
  int width_ = 0;
};
}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }
int StatusBar::addPanel(double widthTwips, const QString& text) {
  auto* l = new StatusPanel(text, this);
  l->setObjectName(QStringLiteral("Panel%1").arg(panels_.size() + 1));
  l->setFrameShape(QFrame::StyledPanel);
  // Lets eventFilter see the panel's mouse releases, from which PanelClick comes.
  l->installEventFilter(this);
  addWidget(l);
  panels_.push_back(l);
  // widths_ must have its entry before setPanelWidth writes to it. A negative width is ignored
  // there, so the panel then keeps 0.
  widths_.push_back(0);
  setPanelWidth(static_cast<int>(panels_.size()), widthTwips);
  return static_cast<int>(panels_.size());
}
// Panels count from 1: with three panels, 1 to 3 are valid, while 0 and 4 are reported and give
// null. The other panel methods rely on this check before they index widths_.
QLabel* StatusBar::panel(int index) const {
  if (index < 1 || index > panelCount()) {
    reportMissingName(QStringLiteral("no panel %1 in the status bar %2 (%3 panels)")
                          .arg(index)
                          .arg(objectName())
                          .arg(panelCount()));
    return nullptr;
  }
  return panels_[index - 1];
}
QString StatusBar::panelText(int index) const {
  QLabel* l = panel(index);
  return l ? l->text() : QString();
}
void StatusBar::setPanelText(int index, const QString& text) {
  if (QLabel* l = panel(index)) l->setText(text);
}
// Gives back the twips as they were set, not a value converted back from pixels.
double StatusBar::panelWidth(int index) const { return panel(index) ? widths_[index - 1] : 0; }
void StatusBar::setPanelWidth(int index, double twips) {
  QLabel* l = panel(index);
  if (!l || twips < 0) return;
  widths_[index - 1] = twips;
  // The cast holds because addPanel fills panels_ with StatusPanel objects.
  static_cast<StatusPanel*>(l)->setPanelWidth(twipsToPixelsX(twips));
}
// Sends a left press and release to the panel's centre, so that PanelClick is emitted through
// eventFilter, as for a user's click. The events are handled before this returns.
void StatusBar::clickPanel(int index) {
  QLabel* l = panel(index);
  if (l == nullptr) return;
  const QPointF local(l->width() / 2.0, l->height() / 2.0);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, local, l->mapToGlobal(local), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(l, &e);
  }
}

bool StatusBar::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // The position in panels_ plus one is the panel's number. The event still goes on to the base
    // class, so the click is not swallowed.
    for (size_t i = 0; i < panels_.size(); ++i)
      if (panels_[i] == obj) {
        emit PanelClick(static_cast<int>(i) + 1);
        break;
      }
  }
  return QStatusBar::eventFilter(obj, e);
}

// FlexGrid ------------------------------------------------------------------------------
FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(2, 2, parent) {
  horizontalHeader()->setVisible(false);
  verticalHeader()->setVisible(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // styleRow reads one alignment per column, so the two entries must be there before the first
  // rows are styled.
  alignments_.assign(2, Qt::AlignLeft | Qt::AlignVCenter);
  for (int r = 0; r < rowCount(); ++r) styleRow(r);
  connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit Click(); });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });
}
// Gives each cell of the row an item, since setTextMatrix writes only where one exists. Cells that
// already have one keep their text.
void FlexGrid::styleRow(int r) {
  for (int c = 0; c < columnCount(); ++c) {
    QTableWidgetItem* it = item(r, c);
    if (!it) {
      it = new QTableWidgetItem;
      setItem(r, c, it);
    }
    it->setTextAlignment(alignments_[static_cast<size_t>(c)]);
    if (r < fixedRows_) {
      it->setFlags(Qt::ItemIsEnabled);
      it->setBackground(palette().button());
    } else {
      it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // An empty brush removes the button colour, so the view's normal background shows.
      it->setBackground(QBrush());
    }
  }
}
void FlexGrid::setRows(int n) {
  // The fixed rows cannot be cut away: a smaller count is ignored.
  if (n < fixedRows_) return;
  const int before = rowCount();
  setRowCount(n);
  // Only the added rows need items: going from 2 to 5 styles rows 2, 3 and 4, and shrinking styles
  // none.
  for (int r = before; r < n; ++r) styleRow(r);
}
void FlexGrid::setCols(int n) {
  if (n < 1) return;
  setColumnCount(n);
  // Must come before styleRow, which indexes it by column. Remaining columns keep their alignment;
  // new ones start left and centred vertically.
  alignments_.resize(static_cast<size_t>(n), Qt::AlignLeft | Qt::AlignVCenter);
  for (int r = 0; r < rowCount(); ++r) styleRow(r);
}
QString FlexGrid::textMatrix(int r, int c) const {
  const QTableWidgetItem* it = item(r, c);
  return it ? it->text() : QString();
}
void FlexGrid::setTextMatrix(int r, int c, const QString& text) {
  if (QTableWidgetItem* it = item(r, c)) it->setText(text);
}
void FlexGrid::addItem(const QString& tabSeparated) {
  const int r = rowCount();
  setRows(r + 1);
  const QStringList cells = tabSeparated.split(u'\t');
  // Fields beyond the last column are dropped and missing ones leave empty cells: in a grid of two
  // columns, three fields fill both cells and lose the third.
  for (int c = 0; c < columnCount() && c < cells.size(); ++c) setTextMatrix(r, c, cells[c]);
}
// Worked out from the column's whole pixels, so it can differ slightly from the twips given to
// setColWidth.
double FlexGrid::colWidth(int c) const { return c < 0 || c >= columnCount() ? 0 : pixelsToTwipsX(columnWidth(c)); }
void FlexGrid::setColWidth(int c, double twips) {
  if (c < 0 || c >= columnCount() || twips < 0) return;
  setColumnWidth(c, twipsToPixelsX(twips));
}
void FlexGrid::setColAlignment(int c, int a) {
  if (c < 0 || c >= columnCount() || a < 0 || a > 8) return;
  const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  // The code runs down the vertical places within each horizontal one: 5 gives 5 / 3 = 1, centre,
  // and 5 % 3 = 2, bottom. Storing it lets cells created later get the same alignment.
  alignments_[static_cast<size_t>(c)] = horizontal[a / 3] | vertical[a % 3];
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, c)) it->setTextAlignment(alignments_[static_cast<size_t>(c)]);
}

// ToolBar -------------------------------------------------------------------------------
ToolBar::ToolBar(QWidget* parent) : QToolBar(parent) { setMovable(false); }
int ToolBar::addButton(const QString& caption, const QString& toolTip, const QIcon& icon) {
  QAction* a = addAction(icon, caption);
  const int index = static_cast<int>(buttons_.size()) + 1;
  // The name is fixed here, so the toolbar needs its own object name before buttons are added.
  a->setObjectName(QStringLiteral("%1_button%2").arg(objectName()).arg(index));
  if (!toolTip.isEmpty()) a->setToolTip(toolTip);
  connect(a, &QAction::triggered, this, [this, index] {
    // Lives until the directly connected ButtonClick handlers have returned.
    const KeyboardAfterCommand command;
    emit ButtonClick(index);
  });
  buttons_.push_back(a);
  return index;
}
// Counts from 1 like the status bar's panels, but a wrong index gives null without a report.
QAction* ToolBar::button(int index) const {
  if (index < 1 || index > buttonCount()) return nullptr;
  return buttons_[index - 1];
}
bool ToolBar::hasShownButton() const {
  const QList<QAction*> all = actions();
  return std::any_of(all.begin(), all.end(), [](const QAction* a) { return a->isVisible() && !a->isSeparator(); });
}
void ToolBar::setVisible(bool visible) {
  // Keeps the request even when the bar stays hidden for lack of buttons, so that actionEvent can
  // show it once one appears.
  wanted_ = visible;
  QToolBar::setVisible(visible && hasShownButton());
}
void ToolBar::actionEvent(QActionEvent* e) {
  QToolBar::actionEvent(e);
  // The two are equal just when the bar's state is wrong: hidden with a button to show, or shown
  // with none. The base call leaves wanted_ alone, so a bar emptied for a while comes back.
  // Without a parent, showing it would open a window of its own.
  if (wanted_ && parentWidget() != nullptr && isHidden() == hasShownButton()) QToolBar::setVisible(hasShownButton());
}

// ProgressBar ---------------------------------------------------------------------------
ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  setRange(0, 100);
  // A new QProgressBar holds -1, which is below the range, so the start is set explicitly.
  setValue(0);
}

}  // namespace platform::ui
