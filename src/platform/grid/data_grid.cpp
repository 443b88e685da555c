#include "platform/grid/data_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/grid/grid_internal.h"
#include "platform/text_wrap.h"
#include "platform/ui/geometry.h"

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

bool truthy(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (isNumericValue(v)) return v.toDouble() != 0;
  const QString t = v.toString().trimmed();
  return t.compare("true", Qt::CaseInsensitive) == 0 || t == "-1" || t == "1";
}

}  // namespace

// ---------------------------------------------------------------- painting one cell

CellPaint cellPaint(const DataGrid::CellLook& look, const QFont& font, bool wrap) {
  return CellPaint{look.text,      look.picture,   look.picturePosition,   look.showText,
                   look.back,      look.fore,      font,                   look.alignment,
                   look.verticalAlignment, look.checkBox, look.checked, wrap};
}

CellPaint headPaint(const DataGrid::HeadLook& look, const QFont& font, bool wrap) {
  CellPaint c;
  c.text = look.text;
  c.picture = look.picture;
  c.picturePosition = look.picturePosition;
  c.back = look.back;
  c.fore = look.fore;
  c.font = font;
  c.alignment = look.alignment;
  c.verticalAlignment = kVAlignCenter;
  c.wrap = wrap;
  return c;
}

void paintCell(QPainter& p, const QRectF& rect, const CellPaint& c, double unit) {
  p.save();
  p.fillRect(rect, c.back);
  p.setClipRect(rect);
  const double pad = kCellPad * unit;  // two pixels at 96 dpi
  QRectF inner = rect.adjusted(pad, 0, -pad, 0);
  if (c.checkBox) {
    const double side = std::min(rect.height(), 195 * unit) - 2 * unit;
    QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    p.setPen(QPen(c.fore, std::max(1.0, 15 * unit)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (c.checked) {
      QPainterPath tick;
      tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.5);
      tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
      tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.25);
      p.setPen(QPen(c.fore, std::max(1.0, 25 * unit)));
      p.drawPath(tick);
    }
    p.restore();
    return;
  }
  Qt::Alignment h = c.alignment == kAlignRight    ? Qt::AlignRight
                    : c.alignment == kAlignCenter ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
  Qt::Alignment v = c.verticalAlignment == kVAlignBottom   ? Qt::AlignBottom
                    : c.verticalAlignment == kVAlignCenter ? Qt::AlignVCenter
                                                           : Qt::AlignTop;
  p.setFont(c.font);
  p.setPen(c.fore);
  const bool drawPicture = !c.picture.isNull() && c.picturePosition != kPictureHidden;
  QSizeF pic;
  if (drawPicture) {
    const double scale = unit * 15.0;  // picture pixels at 96 dpi
    pic = QSizeF(c.picture.width() * scale, c.picture.height() * scale);
    if (pic.height() > rect.height()) pic *= rect.height() / pic.height();
  }
  auto picRectAt = [&](double x) {
    return QRectF(x, rect.center().y() - pic.height() / 2, pic.width(), pic.height());
  };
  if (drawPicture && (c.picturePosition == kPictureOnly || !c.showText || c.text.isEmpty())) {
    QRectF r = picRectAt(0);
    if (h == Qt::AlignRight) r.moveRight(inner.right());
    else if (h == Qt::AlignHCenter || c.picturePosition == kPictureOnly) r.moveLeft(rect.center().x() - pic.width() / 2);
    else r.moveLeft(inner.left());
    p.drawPixmap(r, c.picture, QRectF(c.picture.rect()));
    p.restore();
    return;
  }
  const int flags = int(h | v);
  if (drawPicture) {
    const double gap = pad;
    const double textW = std::min(inner.width(), QFontMetricsF(c.font, p.device()).horizontalAdvance(c.text) + 1);
    switch (c.picturePosition) {
      case kPictureLeft:
        p.drawPixmap(picRectAt(inner.left()), c.picture, QRectF(c.picture.rect()));
        inner.setLeft(inner.left() + pic.width() + gap);
        break;
      case kPictureRight:
        p.drawPixmap(picRectAt(inner.right() - pic.width()), c.picture, QRectF(c.picture.rect()));
        inner.setRight(inner.right() - pic.width() - gap);
        break;
      default: {
        // Beside the text: the text keeps its alignment and the picture follows it
        // (before it for "left of text").
        const double total = textW + gap + pic.width();
        double x = h == Qt::AlignRight     ? inner.right() - total
                   : h == Qt::AlignHCenter ? inner.center().x() - total / 2
                                           : inner.left();
        x = std::max(x, inner.left());
        if (c.picturePosition == kPictureLeftOfText) {
          p.drawPixmap(picRectAt(x), c.picture, QRectF(c.picture.rect()));
          inner = QRectF(x + pic.width() + gap, inner.top(), textW, inner.height());
        } else {
          inner = QRectF(x, inner.top(), textW, inner.height());
          p.drawPixmap(picRectAt(x + textW + gap), c.picture, QRectF(c.picture.rect()));
        }
        p.drawText(inner, int(Qt::AlignLeft | v), c.text);
        p.restore();
        return;
      }
    }
  }
  if (c.showText && c.wrap) {
    const QFontMetricsF fm(c.font, p.device());
    drawWrappedText(p, inner, h | v, wrapText(c.text, fm, inner.width()), fm);
  } else if (c.showText) {
    p.drawText(inner, flags, c.text);
  }
  p.restore();
}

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

void GridView::keyPressEvent(QKeyEvent* e) {
  pressedKeys_.insert(e->key());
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

// ---------------------------------------------------------------- the grid

DataGrid::DataGrid(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  captionBar_ = new QLabel(this);
  captionBar_->setAutoFillBackground(true);
  captionBar_->setAlignment(Qt::AlignCenter);
  captionBar_->hide();
  model_ = new GridModel(this);
  model_->setParent(this);
  view_ = new GridView(this);
  view_->setHorizontalHeader(new GridHeader(this));
  // A heading click selects nothing and leaves the current row where it is.
  QObject::disconnect(view_->horizontalHeader(), SIGNAL(sectionPressed(int)), view_, SLOT(selectColumn(int)));
  QObject::disconnect(view_->horizontalHeader(), SIGNAL(sectionEntered(int)), view_, nullptr);
  view_->setModel(model_);
  view_->setItemDelegate(new GridDelegate(this));
  view_->itemDelegate()->setParent(view_);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setFixedWidth(14);
  view_->verticalHeader()->setMinimumSectionSize(1);
  view_->horizontalHeader()->setMinimumSectionSize(0);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  footer_ = new GridFooter(this);
  footer_->hide();
  layout->addWidget(captionBar_);
  layout->addWidget(view_, 1);
  layout->addWidget(footer_);
  setFocusProxy(view_);

  // A heading click is the window's (a sort): the view must not make the first shown row
  // current as it selects the column.
  disconnect(view_->horizontalHeader(), &QHeaderView::sectionPressed, view_, nullptr);
  disconnect(view_->horizontalHeader(), &QHeaderView::sectionEntered, view_, nullptr);
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
    if (logical >= 0 && logical < columnCount()) emit HeadClick(logical);
  });
  connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::headerSectionResized);
  connect(view_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int newSize) {
    if (programmaticResize_ > 0 || !allowRowSizing_) return;
    rowHeight_ = pixelsToTwipsY(newSize);
    applyRowHeight();
    view_->verticalHeader()->resizeSection(logical, newSize);
  });
  view_->horizontalHeader()->viewport()->installEventFilter(this);
  view_->viewport()->installEventFilter(this);

  rowHeight_ = standardRowHeight();
  rebind();
  applyColors();
}

DataGrid::~DataGrid() {
  for (auto& c : controlConnections_) disconnect(c);
  controlConnections_.clear();
  // The inner widgets call back into the grid while they close: they go first.
  delete view_;
  view_ = nullptr;
  delete footer_;
  footer_ = nullptr;
}

const db::Recordset* DataGrid::recordset() const {
  return control_ ? &control_->recordset() : nullptr;
}
db::Recordset* DataGrid::recordset() { return control_ ? &control_->recordset() : nullptr; }

QTableView* DataGrid::view() const { return view_; }

void DataGrid::setDataSource(db::DataControl* control) {
  for (auto& c : controlConnections_) disconnect(c);
  controlConnections_.clear();
  control_ = control;
  if (control_ != nullptr) {
    controlConnections_.push_back(connect(control_, &db::DataControl::refreshed, this, [this] { rebind(); }));
    controlConnections_.push_back(
        connect(control_, &db::DataControl::positionChanged, this, [this](int p) { syncCurrentFromRecordset(p); }));
    controlConnections_.push_back(connect(control_, &db::DataControl::rowDataChanged, this, [this](int p) {
      model_->rowChanged(p);
      applyMerges();
      updateFooterAndCaption();
    }));
    controlConnections_.push_back(connect(control_, &db::DataControl::rowInserted, this, [this](int p) {
      model_->insertedAt(p);
      applyMerges();
    }));
    controlConnections_.push_back(connect(control_, &db::DataControl::rowRemoved, this, [this](int p) {
      model_->removedAt(p);
      applyMerges();
    }));
    controlConnections_.push_back(connect(control_, &db::DataControl::closed, this, [this] { refresh(); }));
    controlConnections_.push_back(connect(control_, &QObject::destroyed, this, [this] {
      control_ = nullptr;
      controlConnections_.clear();
      refresh();
    }));
  }
  rebind();
}

void DataGrid::rebind() {
  ++syncing_;
  columns_.clear();
  const db::Recordset* rs = recordset();
  if (rs != nullptr && rs->isOpen() && rs->fieldCount() > 0) {
    for (int f = 0; f < rs->fieldCount(); ++f)
      columns_.push_back(std::make_unique<Column>(this, f, f, rs->fieldName(f), defColWidth_));
  } else {
    for (int i = 0; i < 2; ++i) columns_.push_back(std::make_unique<Column>(this, i, -1, QString(), defColWidth_));
  }
  selected_.clear();
  model_->resetAll();
  view_->clearSpans();
  applyColumnLayout();
  applyRowHeight();
  --syncing_;
  col_ = std::clamp(col_, 0, std::max(0, columnCount() - 1));
  if (layoutRoutine_) {
    QPointer<DataGrid> guard = this;
    layoutRoutine_(*this);
    if (!guard) return;
  }
  syncCurrentFromRecordset(rs ? rs->absolutePosition() : -1);
  updateFooterAndCaption();
}

void DataGrid::setLayoutRoutine(std::function<void(DataGrid&)> routine) {
  layoutRoutine_ = std::move(routine);
}

void DataGrid::refresh() {
  ++syncing_;
  model_->resetAll();
  applyColumnLayout();
  applyRowHeight();
  --syncing_;
  applyMerges();
  const db::Recordset* rs = recordset();
  syncCurrentFromRecordset(rs && rs->isOpen() ? rs->absolutePosition() : -1);
  updateFooterAndCaption();
}

Column* DataGrid::column(int index) const {
  if (index < 0 || index >= columnCount()) return nullptr;
  return columns_[index].get();
}

Column* DataGrid::column(const QString& name) const {
  for (const auto& c : columns_)
    if (!c->dataField().isEmpty() && c->dataField().compare(name, Qt::CaseInsensitive) == 0) return c.get();
  for (const auto& c : columns_)
    if (!c->caption().isEmpty() && c->caption().compare(name, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

void DataGrid::setDefColWidth(double twips) {
  if (twips >= 0 && std::isfinite(twips)) defColWidth_ = twips;
}

int DataGrid::rowCount() const {
  const db::Recordset* rs = recordset();
  return rs && rs->isOpen() ? rs->recordCount() : 0;
}

int DataGrid::row() const {
  const db::Recordset* rs = recordset();
  return rs && rs->isOpen() ? rs->absolutePosition() : -1;
}

bool DataGrid::setRow(int position) {
  db::Recordset* rs = recordset();
  if (rs == nullptr || !rs->isOpen() || position < 0 || position >= rs->recordCount()) return false;
  return rs->setAbsolutePosition(position);
}

void DataGrid::setCol(int index) {
  if (index < 0 || index >= columnCount()) return;
  const int r = row();
  if (r >= 0) view_->setCurrentIndex(model_->index(r, index));
  else col_ = index;
}

DataGrid::Bookmark DataGrid::bookmark() const {
  const db::Recordset* rs = recordset();
  return rs && rs->isOpen() ? rs->bookmark() : -1;
}

bool DataGrid::setBookmark(Bookmark bookmark) {
  db::Recordset* rs = recordset();
  return rs && rs->isOpen() && rs->setBookmark(bookmark);
}

QList<DataGrid::Bookmark> DataGrid::selBookmarks() const {
  QList<Bookmark> out;
  const db::Recordset* rs = recordset();
  for (Bookmark b : selected_)
    if (rs && rs->positionOf(b) >= 0) out.append(b);
  return out;
}

void DataGrid::clearSelBookmarks() {
  selected_.clear();
  view_->viewport()->update();
}

void DataGrid::addSelBookmark(Bookmark bookmark) {
  if (bookmark < 0 || selected_.contains(bookmark)) return;
  selected_.append(bookmark);
  view_->viewport()->update();
}

int DataGrid::firstRow() const { return std::max(0, view_->rowAt(0)); }

void DataGrid::setFirstRow(int position) {
  if (position < 0 || position >= rowCount()) return;
  view_->scrollTo(scrollIndex(position, 0), QAbstractItemView::PositionAtTop);
}

QModelIndex DataGrid::scrollIndex(int row, int column) const {
  if (column >= 0 && column < columnCount() && !view_->isColumnHidden(column)) return model_->index(row, column);
  int shown = view_->columnAt(0);
  for (int c = 0; shown < 0 && c < columnCount(); ++c)
    if (!view_->isColumnHidden(c)) shown = c;
  return model_->index(row, std::max(shown, 0));
}

int DataGrid::visibleRows() const {
  const int h = view_->verticalHeader()->defaultSectionSize();
  return h > 0 ? view_->viewport()->height() / h : 0;
}

void DataGrid::setCaption(const QString& text) {
  caption_ = text;
  updateFooterAndCaption();
}

VbColor DataGrid::backColor() const { return styles_.find("Normal")->backColor(); }
void DataGrid::setBackColor(VbColor c) {
  styles_.find("Normal")->setBackColor(c);
  applyColors();
}
VbColor DataGrid::foreColor() const { return styles_.find("Normal")->foreColor(); }
void DataGrid::setForeColor(VbColor c) {
  styles_.find("Normal")->setForeColor(c);
  applyColors();
}

QFont DataGrid::cellFont() const { return styles_.find("Normal")->font(); }
void DataGrid::setCellFont(const QFont& f) {
  styles_.find("Normal")->setFont(f);
  view_->viewport()->update();
}
QFont DataGrid::captionFont() const { return styles_.find("Caption")->font(); }
void DataGrid::setCaptionFont(const QFont& f) {
  styles_.find("Caption")->setFont(f);
  updateFooterAndCaption();
}
QFont DataGrid::headFont() const { return styles_.find("Heading")->font(); }
void DataGrid::setHeadFont(const QFont& f) {
  styles_.find("Heading")->setFont(f);
  applyColumnLayout();
}
QFont DataGrid::footerFont() const { return styles_.find("Footing")->font(); }
void DataGrid::setFooterFont(const QFont& f) {
  styles_.find("Footing")->setFont(f);
  updateFooterAndCaption();
}

double DataGrid::standardRowHeight() const {
  return pixelsToTwipsY(QFontMetrics(cellFont()).height() + 3);
}

void DataGrid::setRowHeight(double twips) {
  if (!std::isfinite(twips) || twips < 0) return;
  // Whole pixels, so that the height read back is the height shown.
  const int px = twips == 0 ? twipsToPixelsY(standardRowHeight()) : std::max(1, twipsToPixelsY(twips));
  rowHeight_ = pixelsToTwipsY(px);
  applyRowHeight();
}

void DataGrid::setAllowRowSizing(bool on) {
  allowRowSizing_ = on;
  view_->verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void DataGrid::setMarqueeStyle(int style) {
  if (style < kMarqueeDottedCell || style > kMarqueeNone) return;
  marquee_ = style;
  view_->viewport()->update();
}

void DataGrid::setColumnFooters(bool on) {
  footersShown_ = on;
  updateFooterAndCaption();
}

void DataGrid::setHeadLines(double lines) {
  if (!(lines >= 0) || lines > 20) return;
  headLines_ = lines;
  applyColumnLayout();
}

void DataGrid::setAllowUpdate(bool on) {
  allowUpdate_ = on;
  model_->allChanged();
}

Style* DataGrid::addStyle(const QString& name) { return styles_.add(name); }

bool DataGrid::removeStyle(const QString& name) {
  if (!styles_.remove(name)) return false;
  for (auto& c : columns_)
    if (c->headingStyle().compare(name, Qt::CaseInsensitive) == 0) c->setHeadingStyle(QString());
  view_->viewport()->update();
  return true;
}

void DataGrid::setRowStyleRule(std::function<QString(int)> rule) {
  rowRule_ = std::move(rule);
  view_->viewport()->update();
}

void DataGrid::columnChanged(bool layout) {
  if (layout) applyColumnLayout();
  view_->viewport()->update();
  view_->horizontalHeader()->viewport()->update();
  footer_->update();
}

void DataGrid::applyColumnLayout() {
  ++programmaticResize_;
  for (int i = 0; i < columnCount(); ++i) {
    const Column* c = columns_[i].get();
    view_->setColumnHidden(i, !c->visible());
    if (c->visible()) view_->setColumnWidth(i, twipsToPixelsX(c->width()));
  }
  const int lines = static_cast<int>(std::ceil(std::max(0.0, headLines_) * QFontMetricsF(headFont()).height()));
  view_->horizontalHeader()->setFixedHeight(headLines_ == 0 ? 0 : lines + 6);
  --programmaticResize_;
  footer_->update();
}

void DataGrid::applyRowHeight() {
  ++programmaticResize_;
  view_->verticalHeader()->setDefaultSectionSize(std::max(1, twipsToPixelsY(rowHeight_)));
  --programmaticResize_;
}

void DataGrid::applyMerges() {
  view_->clearSpans();
  const int rows = rowCount();
  for (int i = 0; i < columnCount(); ++i) {
    const Column* c = columns_[i].get();
    if (!c->merge() || !c->visible()) continue;
    int start = 0;
    QString current = rows > 0 ? c->cellText(0) : QString();
    for (int r = 1; r <= rows; ++r) {
      const QString t = r < rows ? c->cellText(r) : QString();
      if (r < rows && t == current) continue;
      if (r - start > 1) view_->setSpan(start, i, r - start, 1);
      start = r;
      current = t;
    }
  }
}

void DataGrid::applyColors() {
  QPalette pal = view_->viewport()->palette();
  pal.setColor(QPalette::Base, backColor().toQColor());
  pal.setColor(QPalette::Window, backColor().toQColor());
  view_->viewport()->setPalette(pal);
  view_->viewport()->update();
}

void DataGrid::updateFooterAndCaption() {
  const HeadLook cap = captionLook();
  captionBar_->setText(caption_);
  captionBar_->setFont(cap.font);
  QPalette pal = captionBar_->palette();
  pal.setColor(QPalette::Window, cap.back);
  pal.setColor(QPalette::WindowText, cap.fore);
  captionBar_->setPalette(pal);
  captionBar_->setVisible(!caption_.isEmpty());
  footer_->setFixedHeight(footer_->sizeHint().height());
  footer_->setVisible(footersShown_);
  footer_->update();
}

void DataGrid::syncCurrentFromRecordset(int position) {
  if (syncing_ > 0) return;
  ++syncing_;
  const QModelIndex prev = view_->currentIndex();
  if (position >= 0 && position < model_->rowCount()) {
    const QModelIndex idx = model_->index(position, std::clamp(col_, 0, std::max(0, columnCount() - 1)));
    view_->setCurrentIndex(idx);
    view_->scrollTo(scrollIndex(position, idx.column()));
    // A hidden grid cannot scroll to it yet (its rows have no size): it does when shown.
    showCurrentWhenShown_ = !view_->viewport()->isVisible();
  } else {
    view_->setCurrentIndex(QModelIndex());
  }
  --syncing_;
  const QModelIndex cur = view_->currentIndex();
  if (prev.row() != cur.row()) {
    QVariant last;
    if (lastBookmark_ >= 0) last = lastBookmark_;
    const int lastCol = col_;
    lastBookmark_ = bookmark();
    emit RowColChange(last, lastCol);
  }
  view_->viewport()->update();
}

void DataGrid::currentChangedInView(int row, int column, int, int prevColumn) {
  if (syncing_ > 0) return;
  const int lastCol = prevColumn >= 0 ? prevColumn : col_;
  if (column >= 0) col_ = column;
  db::Recordset* rs = recordset();
  if (row >= 0 && rs && rs->isOpen() && rs->absolutePosition() != row) {
    ++syncing_;
    rs->setAbsolutePosition(row);
    --syncing_;
  }
  const Bookmark now = bookmark();
  if (now != lastBookmark_ || lastCol != col_) {
    QVariant last;
    if (lastBookmark_ >= 0) last = lastBookmark_;
    lastBookmark_ = now;
    emit RowColChange(last, lastCol);
  }
}

void DataGrid::headerSectionResized(int logical, int oldSize, int newSize) {
  if (programmaticResize_ > 0 || logical < 0 || logical >= columnCount()) return;
  // Only a drag of the user's counts; other size changes are the grid's own.
  if (view_->isColumnHidden(logical) || (!headerPressed_ && !userResize_)) return;
  if (pendingResize_ != logical) {
    pendingResize_ = logical;
    pendingOldWidth_ = columns_[logical]->width();
    (void)oldSize;
  }
  columns_[logical]->width_ = pixelsToTwipsX(newSize);
  footer_->update();
}

void DataGrid::finishUserResize() {
  if (pendingResize_ < 0) return;
  const int col = pendingResize_;
  const double old = pendingOldWidth_;
  pendingResize_ = -1;
  if (col >= columnCount()) return;
  int cancel = 0;
  QPointer<DataGrid> guard = this;
  emit ColResize(col, cancel);
  if (!guard) return;
  if (cancel != 0 && column(col) != nullptr) column(col)->setWidth(old);
  else userWidths_.insert(col);
}

void DataGrid::showCurrentRowIfPending() {
  if (!showCurrentWhenShown_ || !view_->viewport()->isVisible() || view_->viewport()->height() <= 0) return;
  showCurrentWhenShown_ = false;
  // The rows scroll one by one: the scroll bar's value is the first row shown. (scrollTo
  // would trust the headings' offset, which a hidden grid does not keep up to date.)
  const int row = view_->currentIndex().row();
  if (row < 0) return;
  QScrollBar* bar = view_->verticalScrollBar();
  const int shown = std::max(1, visibleRows());
  if (row < bar->value())
    bar->setValue(row);
  else if (row >= bar->value() + shown)
    bar->setValue(row - shown + 1);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
    showCurrentRowIfPending();
  if (watched == view_->horizontalHeader()->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) headerPressed_ = true;
    if (event->type() == QEvent::MouseButtonRelease) {
      headerPressed_ = false;
      finishUserResize();
    }
  }
  return QFrame::eventFilter(watched, event);
}

void DataGrid::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  footer_->update();
}

void DataGrid::toggleCheck(int row, int columnIndex) {
  Column* c = column(columnIndex);
  db::Recordset* rs = recordset();
  if (c == nullptr || rs == nullptr || !rs->isOpen() || !allowUpdate_ || c->locked() || c->field() < 0) return;
  if (c->valueItemsPresentation() != kPresentCheckBox) return;
  if (rs->absolutePosition() != row && !rs->setAbsolutePosition(row)) return;
  const QVariant old = rs->value(c->field());
  const bool on = !truthy(old);
  QVariant next;
  if (old.typeId() == QMetaType::QString) next = on ? QStringLiteral("True") : QStringLiteral("False");
  else next = on;
  if (rs->kind() == db::RecordsetKind::Dao && !rs->edit()) return;
  if (!rs->setValue(c->field(), next)) {
    rs->cancelUpdate();
    return;
  }
  if (!rs->update()) {
    rs->cancelUpdate();
    return;
  }
  model_->rowChanged(row);
  QPointer<DataGrid> guard = this;
  emit Change();
  if (guard) emit AfterColUpdate(columnIndex);
}

DataGrid::CellLook DataGrid::cellLook(int row, int columnIndex, bool forPrint) const {
  CellLook look;
  const Style* normal = styles_.find("Normal");
  look.back = normal->backColor().toQColor();
  look.fore = normal->foreColor().toQColor();
  look.font = normal->font();
  const Column* c = column(columnIndex);
  if (c == nullptr) return look;
  const QVariant stored = c->cellValue(row);
  look.text = c->cellText(row);
  look.verticalAlignment = c->verticalAlignment();
  if (c->foreColor()) look.fore = c->foreColor()->toQColor();
  if (c->backColor()) look.back = c->backColor()->toQColor();
  auto applyStyle = [&look](const Style* s) {
    if (s == nullptr) return;
    look.back = s->backColor().toQColor();
    look.fore = s->foreColor().toQColor();
    look.font = s->font();
    const QPixmap pic = s->foregroundPicture();
    if (!pic.isNull()) {
      look.picture = pic;
      look.picturePosition = s->picturePosition();
      if (look.picturePosition == kPictureOnly) look.showText = false;
    }
  };
  if (rowRule_) {
    const QString name = rowRule_(row);
    if (!name.isEmpty()) applyStyle(styles_.find(name));
  }
  const int current = this->row();
  const bool isSelected = !forPrint && selected_.contains(recordset() ? recordset()->bookmarkAt(row) : -2);
  for (const PatternStyle& ps : c->patternStyles()) {
    const bool conditionHolds = ps.condition == kCellAll || ps.condition == kCellNormal ||
                                (ps.condition == kCellCurrent && row == current) ||
                                (ps.condition == kCellSelected && isSelected);
    if (conditionHolds && ps.pattern.match(look.text).hasMatch()) applyStyle(styles_.find(ps.style));
  }
  if (c->valueTranslate()) {
    if (const ValueItem* item = c->itemFor(stored); item && item->display.typeId() == QMetaType::QPixmap) {
      look.picture = item->display.value<QPixmap>();
      look.picturePosition = kPictureOnly;
      look.showText = false;
    }
  }
  if (c->valueItemsPresentation() == kPresentCheckBox) {
    look.checkBox = true;
    look.checked = truthy(stored);
  }
  int align = c->alignment();
  if (align == kAlignGeneral) {
    const bool numericShown = isNumericValue(stored) && !(c->valueTranslate() && c->itemFor(stored));
    align = numericShown ? kAlignRight : kAlignLeft;
  }
  look.alignment = align;
  if (!forPrint) {
    if (isSelected) {
      const Style* s = styles_.find("Selected");
      look.back = s->backColor().toQColor();
      look.fore = s->foreColor().toQColor();
    } else if (row == current &&
               (marquee_ == kMarqueeHighlightRow || marquee_ == kMarqueeHighlightRowRaiseCell ||
                (marquee_ == kMarqueeHighlightCell && columnIndex == col_))) {
      const Style* s = styles_.find("HighlightRow");
      look.back = s->backColor().toQColor();
      look.fore = s->foreColor().toQColor();
    }
  }
  return look;
}

DataGrid::HeadLook DataGrid::headLook(int columnIndex) const {
  HeadLook h;
  const Column* c = column(columnIndex);
  const Style* s = styles_.find("Heading");
  if (c && !c->headingStyle().isEmpty() && styles_.find(c->headingStyle())) s = styles_.find(c->headingStyle());
  h.text = c ? c->caption() : QString();
  h.back = s->backColor().toQColor();
  h.fore = s->foreColor().toQColor();
  h.font = s->font();
  h.picture = s->foregroundPicture();
  h.picturePosition = s->picturePosition();
  h.alignment = s->alignment() == kAlignGeneral ? kAlignCenter : s->alignment();
  return h;
}

DataGrid::HeadLook DataGrid::footLook(int columnIndex) const {
  HeadLook h;
  const Style* s = styles_.find("Footing");
  const Column* c = column(columnIndex);
  h.text = c ? c->footerText() : QString();
  h.back = s->backColor().toQColor();
  h.fore = s->foreColor().toQColor();
  h.font = s->font();
  int align = c ? c->alignment() : kAlignLeft;
  if (align == kAlignGeneral) align = s->alignment() == kAlignGeneral ? kAlignLeft : s->alignment();
  h.alignment = align;
  return h;
}

DataGrid::HeadLook DataGrid::captionLook() const {
  HeadLook h;
  const Style* s = styles_.find("Caption");
  h.text = caption_;
  h.back = s->backColor().toQColor();
  h.fore = s->foreColor().toQColor();
  h.font = s->font();
  h.alignment = kAlignCenter;
  return h;
}

// ---------------------------------------------------------------- simulated input

namespace {
void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::KeyboardModifiers mods) {
  QMouseEvent e(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
  QApplication::sendEvent(target, &e);
}
}  // namespace

void DataGrid::clickCell(int row, int columnIndex, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  if (row < 0 || row >= rowCount() || columnIndex < 0 || columnIndex >= columnCount()) return;
  const QModelIndex idx = model_->index(row, columnIndex);
  view_->scrollTo(idx);
  const QPoint at = view_->visualRect(idx).center();
  QPointer<DataGrid> guard = this;
  sendMouse(view_->viewport(), QEvent::MouseButtonPress, at, button, mods);
  if (guard) sendMouse(view_->viewport(), QEvent::MouseButtonRelease, at, button, mods);
}

void DataGrid::doubleClickCell(int row, int columnIndex) {
  clickCell(row, columnIndex);
  if (row < 0 || row >= rowCount()) return;
  const QPoint at = view_->visualRect(model_->index(row, columnIndex)).center();
  QPointer<DataGrid> guard = this;
  sendMouse(view_->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::NoModifier);
  if (guard) sendMouse(view_->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
}

void DataGrid::clickHeading(int columnIndex) {
  if (columnIndex < 0 || columnIndex >= columnCount() || view_->isColumnHidden(columnIndex)) return;
  QHeaderView* h = view_->horizontalHeader();
  view_->scrollTo(model_->rowCount() > 0 ? model_->index(std::max(0, view_->rowAt(0)), columnIndex) : QModelIndex());
  const int x = h->sectionViewportPosition(columnIndex) + h->sectionSize(columnIndex) / 2;
  const QPoint at(x, h->height() / 2);
  QPointer<DataGrid> guard = this;
  sendMouse(h->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
  if (guard) sendMouse(h->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
}

void DataGrid::resizeColumnByUser(int columnIndex, double twips) {
  if (columnIndex < 0 || columnIndex >= columnCount() || view_->isColumnHidden(columnIndex)) return;
  ++userResize_;
  view_->horizontalHeader()->resizeSection(columnIndex, std::max(0, twipsToPixelsX(twips)));
  --userResize_;
  finishUserResize();
}

}  // namespace platform::grid
