// The data grid's Qt parts: the table model over the recordset, the cell delegate, the
// heading and footer strips, and the view with its keys, mouse and scrolling.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include "platform/grid/grid_internal.h"
#include "platform/ui/geometry.h"
#include "platform/ui/held_keys.h"

namespace platform::grid {

namespace {

int buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------- model

int GridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return grid_->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return grid_->columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const Column* c = grid_->column(index.column());
  if (c == nullptr) return QVariant();
  if (role == Qt::DisplayRole) return c->cellText(index.row());
  if (role == Qt::CheckStateRole && c->valueItemsPresentation() == kPresentCheckBox)
    return truthy(c->cellValue(index.row())) ? Qt::Checked : Qt::Unchecked;
  return QVariant();
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole) {
    const Column* c = grid_->column(section);
    return c ? c->caption() : QVariant();
  }
  return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const Column* c = grid_->column(index.column());
  if (c && grid_->allowUpdate() && !c->locked() && c->valueItemsPresentation() == kPresentCheckBox)
    f |= Qt::ItemIsUserCheckable;
  return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant&, int role) {
  if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
  grid_->toggleCheck(index.row(), index.column());
  return true;
}

// ---------------------------------------------------------------- delegate, header, footer

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  const DataGrid::CellLook look = grid_->cellLook(index.row(), index.column());
  const CellPaint c = cellPaint(look, look.font, false);
  paintCell(*p, QRectF(opt.rect), c, 1.0 / twipsPerPixelX());
  // Grid lines and the marquee of the current cell.
  p->save();
  p->setPen(QColor(192, 192, 192));
  p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
  p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
  const QModelIndex cur = grid_->view()->currentIndex();
  if (cur.isValid() && cur.row() == index.row() && cur.column() == index.column()) {
    const int m = grid_->marqueeStyle();
    if (m == kMarqueeDottedCell || m == kMarqueeSolidCell || m == kMarqueeHighlightRowRaiseCell) {
      p->setPen(QPen(look.fore, 1, m == kMarqueeDottedCell ? Qt::DotLine : Qt::SolidLine));
      p->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
  }
  p->restore();
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  if (!(model->flags(index) & Qt::ItemIsUserCheckable)) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint())) {
      model->setData(index, QVariant(), Qt::CheckStateRole);
      return true;
    }
  }
  return false;
}

GridHeader::GridHeader(DataGrid* grid) : QHeaderView(Qt::Horizontal), grid_(grid) {
  setSectionsClickable(true);
  setHighlightSections(false);
}

void GridHeader::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
  const DataGrid::HeadLook h = grid_->headLook(logicalIndex);
  const CellPaint c = headPaint(h, h.font, grid_->headLines() > 1);
  paintCell(*p, QRectF(rect), c, 1.0 / twipsPerPixelX());
  p->save();
  p->setPen(QColor(128, 128, 128));
  p->drawLine(rect.topRight(), rect.bottomRight());
  p->drawLine(rect.bottomLeft(), rect.bottomRight());
  p->restore();
}

GridFooter::GridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {}

QSize GridFooter::sizeHint() const {
  return QSize(100, QFontMetrics(grid_->footerFont()).height() + 6);
}

void GridFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QTableView* v = grid_->view();
  const DataGrid::HeadLook base = grid_->footLook(-1);
  p.fillRect(rect(), base.back);
  const int x0 = v->viewport()->mapTo(grid_, QPoint(0, 0)).x() - mapTo(grid_, QPoint(0, 0)).x();
  for (int i = 0; i < grid_->columnCount(); ++i) {
    if (v->isColumnHidden(i)) continue;
    const DataGrid::HeadLook f = grid_->footLook(i);
    QRect r(x0 + v->columnViewportPosition(i), 0, v->columnWidth(i), height());
    const CellPaint c = headPaint(f, f.font);
    paintCell(p, QRectF(r), c, 1.0 / twipsPerPixelX());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topRight(), r.bottomRight());
  }
}

// ---------------------------------------------------------------- view

GridView::GridView(DataGrid* grid) : QTableView(grid), grid_(grid) {}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  grid_->currentChangedInView(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1,
                              previous.isValid() ? previous.row() : -1,
                              previous.isValid() ? previous.column() : -1);
  viewport()->update();
}

namespace {

// How much later than the quickest press of a hold a repeat may reach the grid and still
// move it: about a repeat and a half of a keyboard's (25 a second).
constexpr qint32 kRepeatLateMs = 60;

// This computer's steady clock, in ms, on 32 bits as a window system's time stamps are.
quint32 steadyMs() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return static_cast<quint32>(clock.elapsed());
}

}  // namespace

// A repeat of a key held down (ui::keyRepeats: the window system's, or a press of the time
// stamp of the key's last release, a repeat it did not pair) that reaches the grid more than
// kRepeatLateMs later after it was made than the quickest press of the hold did: the grid
// could not keep up with the repeats before it. A key held down then moves the grid as far
// as it keeps up, and stops where it is let go, never going on through the repeats it had
// not yet taken. Presses of their own (a key tapped again and again) are all taken. Keys
// given without a time stamp (by code) are taken.
bool GridView::repeatFallenBehind(const QKeyEvent* e) {
  const quint64 stamp = e->timestamp();
  if (stamp == 0) return false;
  const int key = e->key();
  const bool repeat = ui::keyRepeats(*e);
  // The delay, on 32 bits: only its difference from another delay is weighed.
  const auto delay = static_cast<qint32>(steadyMs() - static_cast<quint32>(stamp));
  if (!repeat || key != heldKey_) {
    heldKey_ = key;
    quickestDelay_ = delay;
    return false;
  }
  const auto later = static_cast<qint32>(static_cast<quint32>(delay) - static_cast<quint32>(quickestDelay_));
  if (later < 0) quickestDelay_ = delay;
  return later > kRepeatLateMs;
}

void GridView::keyPressEvent(QKeyEvent* e) {
  const bool fallenBehind = repeatFallenBehind(e);
  pressedKeys_.insert(e->key());
  if (fallenBehind) {
    e->accept();
    return;
  }
  QPointer<DataGrid> guard = grid_;
  int code = ui::keyCode(e);
  if (code != 0) {
    emit grid_->KeyDown(code, ui::shiftState(e->modifiers()));
    if (!guard || code == 0) {
      e->accept();
      return;
    }
  }
  int ascii = ui::keyAscii(e);
  if (ascii != 0) {
    emit grid_->KeyPress(ascii);
    if (!guard || ascii == 0) {
      e->accept();
      return;
    }
  }
  if (e->key() == Qt::Key_Space && currentIndex().isValid() &&
      (model()->flags(currentIndex()) & Qt::ItemIsUserCheckable)) {
    model()->setData(currentIndex(), QVariant(), Qt::CheckStateRole);
    e->accept();
    return;
  }
  if (selectByKey(e)) return;
  QTableView::keyPressEvent(e);
}

// Shift with Up, Down, Page Up or Page Down moves and selects every row from the anchor
// to the new current row; Ctrl with them moves without touching the selection; Space
// (or Ctrl+Space) adds the current row to the selection or takes it out, Shift+Space
// selects from the anchor to it. A move without Shift or Ctrl leaves the selection and
// makes the new row the anchor.
bool GridView::selectByKey(QKeyEvent* e) {
  db::Recordset* rs = grid_->recordset();
  if (!rs || !rs->isOpen() || rs->recordCount() == 0) return false;
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  const int key = e->key();
  const bool move = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  if (!move && key != Qt::Key_Space) return false;
  QPointer<DataGrid> guard = grid_;
  if (anchor_ < 0 || rs->positionOf(anchor_) < 0) anchor_ = grid_->bookmark();
  auto selectRange = [&] {
    const int a = rs->positionOf(anchor_), r = grid_->row();
    if (a < 0 || r < 0) return;
    grid_->clearSelBookmarks();
    for (int i = std::min(a, r); i <= std::max(a, r); ++i) grid_->addSelBookmark(rs->bookmarkAt(i));
  };
  if (move) {
    QKeyEvent plain(e->type(), key, Qt::NoModifier, e->text(), e->isAutoRepeat(), e->count());
    QTableView::keyPressEvent(&plain);
    if (!guard) return true;
    if (mods & Qt::ShiftModifier) selectRange();
    else if (!(mods & Qt::ControlModifier)) anchor_ = grid_->bookmark();
    e->accept();
    return true;
  }
  if (grid_->row() < 0) return false;
  if (mods & Qt::ShiftModifier) {
    selectRange();
  } else {
    const qint64 b = grid_->bookmark();
    auto marks = grid_->selBookmarks();
    grid_->clearSelBookmarks();
    if (marks.contains(b)) marks.removeAll(b);
    else marks.append(b);
    for (auto m : marks) grid_->addSelBookmark(m);
    anchor_ = b;
  }
  e->accept();
  return true;
}

void GridView::keyReleaseEvent(QKeyEvent* e) {
  int code = ui::keyCode(e);
  if (code != 0 && !e->isAutoRepeat() && pressedKeys_.remove(e->key()))
    emit grid_->KeyUp(code, ui::shiftState(e->modifiers()));
  QTableView::keyReleaseEvent(e);
}

void GridView::focusOutEvent(QFocusEvent* e) {
  pressedKeys_.clear();
  QTableView::focusOutEvent(e);
}

void GridView::mousePressEvent(QMouseEvent* e) {
  QPointer<DataGrid> guard = grid_;
  const QModelIndex idx = indexAt(e->position().toPoint());
  pressedOnCell_ = idx.isValid();
  if (idx.isValid() && e->button() == Qt::LeftButton) {
    const DataGrid::Bookmark b = grid_->recordset() ? grid_->recordset()->bookmarkAt(idx.row()) : -1;
    if (e->modifiers() & Qt::ControlModifier) {
      auto marks = grid_->selBookmarks();
      if (marks.contains(b)) {
        marks.removeAll(b);
        grid_->clearSelBookmarks();
        for (auto m : marks) grid_->addSelBookmark(m);
      } else {
        if (marks.isEmpty() && grid_->row() >= 0) grid_->addSelBookmark(grid_->bookmark());
        grid_->addSelBookmark(b);
      }
    } else if ((e->modifiers() & Qt::ShiftModifier) && grid_->row() >= 0) {
      const int from = std::min(grid_->row(), idx.row()), to = std::max(grid_->row(), idx.row());
      grid_->clearSelBookmarks();
      for (int r = from; r <= to; ++r) grid_->addSelBookmark(grid_->recordset()->bookmarkAt(r));
    } else {
      grid_->clearSelBookmarks();
    }
  }
  QTableView::mousePressEvent(e);
  if (!guard) return;
  if (idx.isValid() && e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier))
    anchor_ = grid_->bookmark();
  const QPoint at = viewport()->mapTo(grid_, e->position().toPoint());
  emit grid_->MouseDown(buttonCode(e->button()), ui::shiftState(e->modifiers()), pixelsToTwipsX(at.x()),
                        pixelsToTwipsY(at.y()));
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
  QPointer<DataGrid> guard = grid_;
  const bool onCell = indexAt(e->position().toPoint()).isValid();
  QTableView::mouseReleaseEvent(e);
  if (!guard) return;
  const QPoint at = viewport()->mapTo(grid_, e->position().toPoint());
  emit grid_->MouseUp(buttonCode(e->button()), ui::shiftState(e->modifiers()), pixelsToTwipsX(at.x()),
                      pixelsToTwipsY(at.y()));
  if (!guard) return;
  if (onCell && pressedOnCell_ && e->button() == Qt::LeftButton) emit grid_->Click();
  pressedOnCell_ = false;
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
  QPointer<DataGrid> guard = grid_;
  QTableView::mouseDoubleClickEvent(e);
  if (guard && indexAt(e->position().toPoint()).isValid()) emit grid_->DblClick();
}

void GridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dx != 0) grid_->updateFooterAndCaption();
}

}  // namespace platform::grid
