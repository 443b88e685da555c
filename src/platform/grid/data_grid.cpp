/*
 * Shows a data control's recordset in a table view with a caption bar and a footer, and keeps the
 * view's current row and the recordset's position in step. setDataSource() connects the control's
 * signals: a refresh rebuilds the columns through rebind(), smaller changes go to the model by
 * row. The recordset's moves come in through syncCurrentFromRecordset(), the view's through
 * currentChangedInView(); the counter syncing_ keeps one from answering the other.
 * programmaticResize_ does the same for sizes the grid sets itself, so that they are not taken for
 * a user's drag. Sizes are kept in twips and turned into pixels when applied.
 */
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
  // As a child of the grid, the model outlives the view, which the destructor deletes first.
  model_->setParent(this);
  view_ = new GridView(this);
  // Set before the connections below are cut and made: they belong to this header, not to the
  // view's default one.
  view_->setHorizontalHeader(new GridHeader(this));
  // A heading click selects nothing and leaves the current row where it is.
  QObject::disconnect(view_->horizontalHeader(), SIGNAL(sectionPressed(int)), view_, SLOT(selectColumn(int)));
  QObject::disconnect(view_->horizontalHeader(), SIGNAL(sectionEntered(int)), view_, nullptr);
  view_->setModel(model_);
  view_->setItemDelegate(new GridDelegate(this));
  // setItemDelegate() takes no ownership; as the view's child, the delegate goes with it.
  view_->itemDelegate()->setParent(view_);
  // The view selects nothing itself: the selected rows are the bookmarks in selected_.
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setFixedWidth(14);
  view_->verticalHeader()->setMinimumSectionSize(1);
  // With a larger minimum, a very narrow column would be shown wider than its stored width.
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
  // One row dragged sets the height of all: its size becomes rowHeight_, then the default size of
  // the sections. The grid's own resizing is let past, as it starts from rowHeight_ already.
  connect(view_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int newSize) {
    if (programmaticResize_ > 0 || !allowRowSizing_) return;
    rowHeight_ = pixelsToTwipsY(newSize);
    applyRowHeight();
    view_->verticalHeader()->resizeSection(logical, newSize);
  });
  // Both are watched in eventFilter(): the headings for the start and end of a drag, the rows for
  // the moment they can be scrolled to the current one.
  view_->horizontalHeader()->viewport()->installEventFilter(this);
  view_->viewport()->installEventFilter(this);

  // Set before rebind(), which applies it.
  rowHeight_ = standardRowHeight();
  rebind();
  applyColors();
}

DataGrid::~DataGrid() {
  // Cut first, so that nothing the control sends reaches a grid being taken apart.
  for (auto& c : controlConnections_) disconnect(c);
  controlConnections_.clear();
  // The inner widgets call back into the grid while they close: they go first. The grid
  // stops watching the view's parts before: a half-destroyed view must not be asked for them.
  view_->horizontalHeader()->viewport()->removeEventFilter(this);
  view_->viewport()->removeEventFilter(this);
  delete view_;
  view_ = nullptr;
  delete footer_;
  footer_ = nullptr;
}

// Null without a control, and possibly closed with one: hence the isOpen() tests in rowCount(),
// row() and setRow().
const db::Recordset* DataGrid::recordset() const {
  return control_ ? &control_->recordset() : nullptr;
}
db::Recordset* DataGrid::recordset() { return control_ ? &control_->recordset() : nullptr; }

QTableView* DataGrid::view() const { return view_; }

// The control is not owned. Its connections are kept so that they can be cut when another takes
// its place; null leaves the grid unbound, with the two blank columns of rebind().
void DataGrid::setDataSource(db::DataControl* control) {
  for (auto& c : controlConnections_) disconnect(c);
  controlConnections_.clear();
  control_ = control;
  if (control_ != nullptr) {
    controlConnections_.push_back(connect(control_, &db::DataControl::refreshed, this, [this] { rebind(); }));
    controlConnections_.push_back(
        connect(control_, &db::DataControl::positionChanged, this, [this](int p) { syncCurrentFromRecordset(p); }));
    // A changed text can join or split a run of equal cells, and a row added or removed shifts the
    // runs below it, so the merges are worked out again in all three cases.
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
    // The columns stay after a close; rowCount() then gives 0.
    controlConnections_.push_back(connect(control_, &db::DataControl::closed, this, [this] { refresh(); }));
    controlConnections_.push_back(connect(control_, &QObject::destroyed, this, [this] {
      // Cleared before refresh(), which would otherwise ask a control being destroyed for its
      // recordset.
      control_ = nullptr;
      controlConnections_.clear();
      refresh();
    }));
  }
  rebind();
}

// Makes the columns anew: one for each field of an open recordset, otherwise two blank ones bound
// to no field (-1). Column pointers taken earlier are dead afterwards, and the selected bookmarks
// are dropped. syncing_ is raised during the reset, so that a current cell changing meanwhile is
// neither written to the recordset nor announced.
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
  // The new source may have fewer columns: a current column 7 becomes 3 when there are four, and 0
  // when there are none.
  col_ = std::clamp(col_, 0, std::max(0, columnCount() - 1));
  if (layoutRoutine_) {
    // The routine is the caller's code and may delete the grid; the guard then stops the steps
    // below from touching it.
    QPointer<DataGrid> guard = this;
    layoutRoutine_(*this);
    if (!guard) return;
  }
  syncCurrentFromRecordset(rs ? rs->absolutePosition() : -1);
  updateFooterAndCaption();
}

// Only stored here. It runs in the next rebind(), once the columns exist, so it has to be set
// before setDataSource() to shape that source's first columns.
void DataGrid::setLayoutRoutine(std::function<void(DataGrid&)> routine) {
  layoutRoutine_ = std::move(routine);
}

// Reads the rows anew but, unlike rebind(), keeps the columns with their settings and the selected
// bookmarks, and does not run the layout routine.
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

// Null when out of range. The column stays the grid's and lives until the next rebind().
Column* DataGrid::column(int index) const {
  if (index < 0 || index >= columnCount()) return nullptr;
  return columns_[index].get();
}

// Field names are tried on all columns before any caption, so a field "Total" wins over an earlier
// column merely captioned so. Empty names are passed over: an empty text finds nothing.
Column* DataGrid::column(const QString& name) const {
  for (const auto& c : columns_)
    if (!c->dataField().isEmpty() && c->dataField().compare(name, Qt::CaseInsensitive) == 0) return c.get();
  for (const auto& c : columns_)
    if (!c->caption().isEmpty() && c->caption().compare(name, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

// Counts for the columns the next rebind() makes; those already there keep their width. Negative,
// infinite and NaN widths are ignored.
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

// Moves the recordset alone; the view is left to follow by the control's positionChanged signal.
bool DataGrid::setRow(int position) {
  db::Recordset* rs = recordset();
  if (rs == nullptr || !rs->isOpen() || position < 0 || position >= rs->recordCount()) return false;
  return rs->setAbsolutePosition(position);
}

// With a current row the view's cell is moved and col_ is left to follow it; without one the
// column is just remembered, for syncCurrentFromRecordset() to use.
void DataGrid::setCol(int index) {
  if (index < 0 || index >= columnCount()) return;
  const int r = row();
  if (r >= 0) view_->setCurrentIndex(model_->index(r, index));
  else col_ = index;
}

// -1 stands for no row; lastBookmark_ and addSelBookmark() count on real bookmarks not being
// negative.
DataGrid::Bookmark DataGrid::bookmark() const {
  const db::Recordset* rs = recordset();
  return rs && rs->isOpen() ? rs->bookmark() : -1;
}

bool DataGrid::setBookmark(Bookmark bookmark) {
  db::Recordset* rs = recordset();
  return rs && rs->isOpen() && rs->setBookmark(bookmark);
}

// In the order they were selected. A bookmark whose row is gone is left out of the answer but
// stays in selected_.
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

// A negative bookmark, or one already selected, changes nothing.
void DataGrid::addSelBookmark(Bookmark bookmark) {
  if (bookmark < 0 || selected_.contains(bookmark)) return;
  selected_.append(bookmark);
  view_->viewport()->update();
}

int DataGrid::firstRow() const {
  // The row the scroll stands on: scrolled to the end, the first row shown whole (the one
  // above it may show in part), so that setFirstRow(firstRow()) moves nothing.
  return std::max(0, view_->verticalHeader()->logicalIndex(view_->verticalScrollBar()->value()));
}

void DataGrid::setFirstRow(int position) {
  if (position < 0 || position >= rowCount()) return;
  view_->scrollTo(scrollIndex(position, 0), QAbstractItemView::PositionAtTop);
}

// scrollTo() does nothing for a cell in a hidden column, so a shown one stands in for it: the
// column at the left edge, or the first not hidden when there is none at that edge.
QModelIndex DataGrid::scrollIndex(int row, int column) const {
  if (column >= 0 && column < columnCount() && !view_->isColumnHidden(column)) return model_->index(row, column);
  int shown = view_->columnAt(0);
  for (int c = 0; shown < 0 && c < columnCount(); ++c)
    if (!view_->isColumnHidden(c)) shown = c;
  return model_->index(row, std::max(shown, 0));
}

// Counts rows that fit whole: a height of 205 pixels with rows of 20 gives 10.
int DataGrid::visibleRows() const {
  const int h = view_->verticalHeader()->defaultSectionSize();
  return h > 0 ? view_->viewport()->height() / h : 0;
}

void DataGrid::setCaption(const QString& text) {
  caption_ = text;
  updateFooterAndCaption();
}

// The look of the grid lives in its styles. "Normal", "Caption", "Heading" and "Footing" are taken
// as present from the start by the accessors below.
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
// The row height stays as it is; setRowHeight(0) fits it to the new font.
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
  // The height of the headings is worked out from their font, so a repaint alone would not do.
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

// 0 asks for the standard height of the cell font; a positive height gives at least one pixel.
// Negative, infinite and NaN values leave the height as it was.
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
  // Written as a negation so that NaN is turned away too. Fractions are allowed, and 0 hides the
  // headings.
  if (!(lines >= 0) || lines > 20) return;
  headLines_ = lines;
  applyColumnLayout();
}

void DataGrid::setAllowUpdate(bool on) {
  allowUpdate_ = on;
  model_->allChanged();
}

Style* DataGrid::addStyle(const QString& name) { return styles_.add(name); }

// With `layout`, widths, hidden columns and the heading height are applied again first; a change
// of looks needs only the repaint.
void DataGrid::columnChanged(bool layout) {
  if (layout) applyColumnLayout();
  view_->viewport()->update();
  view_->horizontalHeader()->viewport()->update();
  footer_->update();
}

void DataGrid::applyColumnLayout() {
  // While this is raised headerSectionResized() does nothing; otherwise the widths, rounded to
  // pixels, could be written back over the exact twips of the columns.
  ++programmaticResize_;
  for (int i = 0; i < columnCount(); ++i) {
    const Column* c = columns_[i].get();
    view_->setColumnHidden(i, !c->visible());
    if (c->visible()) view_->setColumnWidth(i, twipsToPixelsX(c->width()));
  }
  // Rounded up so that the last line is not cut: 1.5 lines of 16 pixels make 24, and 30 with the
  // margin of 6. Without headings the margin goes too.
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

// Joins neighbouring rows of equal text into one tall cell, in the shown columns set to merge and
// in each by itself; equal empty texts join too. It reads the text of every row in those columns,
// so its cost grows with the recordset.
void DataGrid::applyMerges() {
  view_->clearSpans();
  const int rows = rowCount();
  for (int i = 0; i < columnCount(); ++i) {
    const Column* c = columns_[i].get();
    if (!c->merge() || !c->visible()) continue;
    int start = 0;
    QString current = rows > 0 ? c->cellText(0) : QString();
    // Goes one past the last row to close the final run. With the texts A, A, B, B, B, row 2
    // closes a span of 2 from row 0, and the pass at 5 closes a span of 3 from row 2.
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
  // Asked for again at each update, since the footer font may have changed.
  footer_->setFixedHeight(footer_->sizeHint().height());
  footer_->setVisible(footersShown_);
  footer_->update();
}

// Makes the view follow the recordset, in the column col_; a position outside the model's rows
// clears the current cell. Does nothing when the move began in the view, as syncing_ is then
// raised.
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
  // Lowered before RowColChange is sent, so that a move made by a listener is followed in its
  // turn.
  --syncing_;
  const QModelIndex cur = view_->currentIndex();
  if (prev.row() != cur.row()) {
    // Stays an invalid variant when there was no row before.
    QVariant last;
    if (lastBookmark_ >= 0) last = lastBookmark_;
    const int lastCol = col_;
    // Renewed before the signal: a listener that moves on finds this row as the last one.
    lastBookmark_ = bookmark();
    emit RowColChange(last, lastCol);
  }
  view_->viewport()->update();
}

// The other direction: takes a new current cell of the view to the recordset and tells the
// listeners. Without a previous cell (prevColumn below 0), the remembered col_ counts as the last
// column.
void DataGrid::currentChangedInView(int row, int column, int, int prevColumn) {
  if (syncing_ > 0) return;
  const int lastCol = prevColumn >= 0 ? prevColumn : col_;
  if (column >= 0) col_ = column;
  db::Recordset* rs = recordset();
  if (row >= 0 && rs && rs->isOpen() && rs->absolutePosition() != row) {
    // Keeps the positionChanged that this move brings from setting the view's cell a second time.
    ++syncing_;
    rs->setAbsolutePosition(row);
    --syncing_;
  }
  const Bookmark now = bookmark();
  // Compares bookmarks, so a move the recordset refused is not announced as a new row. Going from
  // column 2 to 3 in one row is announced, with that row's own bookmark and 2 as the last column.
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
  // A drag comes here many times. The first call for a column keeps its width from before the
  // drag, which finishUserResize() needs if the change is cancelled.
  if (pendingResize_ != logical) {
    pendingResize_ = logical;
    pendingOldWidth_ = columns_[logical]->width();
    (void)oldSize;
  }
  // Set directly, as the view shows the new size already.
  columns_[logical]->width_ = pixelsToTwipsX(newSize);
  footer_->update();
}

// Ends a drag with a single ColResize; a listener that sets `cancel` to anything but 0 gets the
// old width back. A press and release that resized nothing leaves pendingResize_ at -1 and ends
// here at once.
void DataGrid::finishUserResize() {
  if (pendingResize_ < 0) return;
  const int col = pendingResize_;
  const double old = pendingOldWidth_;
  // Cleared before the signal, so that a nested call cannot announce the same drag again.
  pendingResize_ = -1;
  if (col >= columnCount()) return;
  int cancel = 0;
  QPointer<DataGrid> guard = this;
  emit ColResize(col, cancel);
  if (!guard) return;
  // The column is looked up again, since a listener may have rebuilt the columns.
  if (cancel != 0 && column(col) != nullptr) column(col)->setWidth(old);
}

void DataGrid::showCurrentRowIfPending() {
  if (!showCurrentWhenShown_ || !view_->viewport()->isVisible() || view_->viewport()->height() <= 0) return;
  // Done once: a later resize must not pull the rows back from where the user has scrolled.
  showCurrentWhenShown_ = false;
  // The rows scroll one by one: the scroll bar's value is the first row shown. (scrollTo
  // would trust the headings' offset, which a hidden grid does not keep up to date.)
  const int row = view_->currentIndex().row();
  if (row < 0) return;
  QScrollBar* bar = view_->verticalScrollBar();
  // Scrolls no further than needed. With 10 rows showing from row 0, row 25 sets the bar to 25 -
  // 10 + 1 = 16, which shows rows 16 to 25.
  const int shown = std::max(1, visibleRows());
  if (row < bar->value())
    bar->setValue(row);
  else if (row >= bar->value() + shown)
    bar->setValue(row - shown + 1);
}

// Watches without keeping any event from its widget.
bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
    showCurrentRowIfPending();
  if (watched == view_->horizontalHeader()->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) headerPressed_ = true;
    if (event->type() == QEvent::MouseButtonRelease) {
      // The filter hears the release before the header does, so ColResize comes ahead of a
      // HeadClick from the same release.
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

// Turns a check box cell over and saves it at once, if the grid allows updates and the column is
// bound, not locked and shown as check boxes. A failed step ends it without a signal.
void DataGrid::toggleCheck(int row, int columnIndex) {
  Column* c = column(columnIndex);
  db::Recordset* rs = recordset();
  if (c == nullptr || rs == nullptr || !rs->isOpen() || !allowUpdate_ || c->locked() || c->field() < 0) return;
  if (c->valueItemsPresentation() != kPresentCheckBox) return;
  // value() and setValue() are given no row: the recordset has to stand on this one first.
  if (rs->absolutePosition() != row && !rs->setAbsolutePosition(row)) return;
  const QVariant old = rs->value(c->field());
  const bool on = !truthy(old);
  QVariant next;
  // A text field gets the word, so that its value stays a text; other types get a bool.
  if (old.typeId() == QMetaType::QString) next = on ? QStringLiteral("True") : QStringLiteral("False");
  else next = on;
  // A Dao recordset needs edit() before a value is set; the other kinds go straight to setValue().
  if (rs->kind() == db::RecordsetKind::Dao && !rs->edit()) return;
  if (!rs->setValue(c->field(), next)) {
    // Drops the edit under way, so that the row is not left half changed.
    rs->cancelUpdate();
    return;
  }
  if (!rs->update()) {
    rs->cancelUpdate();
    return;
  }
  model_->rowChanged(row);
  // A listener of Change may delete the grid, and AfterColUpdate must then not be sent.
  QPointer<DataGrid> guard = this;
  emit Change();
  if (guard) emit AfterColUpdate(columnIndex);
}

// ---------------------------------------------------------------- simulated input

namespace {
// Delivers the event at once: its handlers have run when this returns. A release reports no button
// as still held.
void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::KeyboardModifiers mods) {
  QMouseEvent e(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
  QApplication::sendEvent(target, &e);
}
}  // namespace

// Goes the way of a real click, through the view's own handlers. Cells outside the grid are
// ignored.
void DataGrid::clickCell(int row, int columnIndex, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  if (row < 0 || row >= rowCount() || columnIndex < 0 || columnIndex >= columnCount()) return;
  const QModelIndex idx = model_->index(row, columnIndex);
  // A cell out of sight has its rectangle outside the viewport, so it is scrolled in before the
  // point is taken.
  view_->scrollTo(idx);
  const QPoint at = view_->visualRect(idx).center();
  // The handlers of the press may delete the grid; the release is then not sent.
  QPointer<DataGrid> guard = this;
  sendMouse(view_->viewport(), QEvent::MouseButtonPress, at, button, mods);
  if (guard) sendMouse(view_->viewport(), QEvent::MouseButtonRelease, at, button, mods);
}

// Sends press, release, double click and release, the order Qt gives for a real one.
void DataGrid::doubleClickCell(int row, int columnIndex) {
  clickCell(row, columnIndex);
  // Asked again after the first click, whose listeners may have removed rows.
  if (row < 0 || row >= rowCount()) return;
  const QPoint at = view_->visualRect(model_->index(row, columnIndex)).center();
  QPointer<DataGrid> guard = this;
  sendMouse(view_->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::NoModifier);
  if (guard) sendMouse(view_->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
}

void DataGrid::clickHeading(int columnIndex) {
  if (columnIndex < 0 || columnIndex >= columnCount() || view_->isColumnHidden(columnIndex)) return;
  QHeaderView* h = view_->horizontalHeader();
  // Brings the column into view by way of the topmost row. Without rows the index is invalid and
  // nothing scrolls.
  view_->scrollTo(model_->rowCount() > 0 ? model_->index(std::max(0, view_->rowAt(0)), columnIndex) : QModelIndex());
  // The middle of the heading, since a press near its edge would start a resize.
  const int x = h->sectionViewportPosition(columnIndex) + h->sectionSize(columnIndex) / 2;
  const QPoint at(x, h->height() / 2);
  QPointer<DataGrid> guard = this;
  sendMouse(h->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
  if (guard) sendMouse(h->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
}

// Stands for a whole drag: userResize_ takes the place of the pressed button, and
// finishUserResize() that of its release. A width that comes to the same pixels as before sends no
// ColResize.
void DataGrid::resizeColumnByUser(int columnIndex, double twips) {
  if (columnIndex < 0 || columnIndex >= columnCount() || view_->isColumnHidden(columnIndex)) return;
  ++userResize_;
  view_->horizontalHeader()->resizeSection(columnIndex, std::max(0, twipsToPixelsX(twips)));
  --userResize_;
  finishUserResize();
}

}  // namespace platform::grid
