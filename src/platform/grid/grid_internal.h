#pragma once
// Inner parts of the data grid: the table model over the recordset, the view with its
// cell painter and heading painter, and the footer strip.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QSet>
#include <QTableView>
#include <QWidget>

#include "platform/grid/data_grid.h"

namespace platform::grid {

class DataGrid;

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(DataGrid* grid) : QAbstractTableModel(nullptr), grid_(grid) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  void resetAll() {
    beginResetModel();
    endResetModel();
  }
  void insertedAt(int row) {
    beginInsertRows(QModelIndex(), row, row);
    endInsertRows();
  }
  void removedAt(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    endRemoveRows();
  }
  void rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
  }
  void allChanged() {
    if (rowCount() > 0 && columnCount() > 0)
      emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
  }

 private:
  DataGrid* grid_;
};

class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(nullptr), grid_(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  DataGrid* grid_;
};

class GridHeader : public QHeaderView {
 public:
  explicit GridHeader(DataGrid* grid);
 protected:
  void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override;
 private:
  DataGrid* grid_;
};

class GridView : public QTableView {
 public:
  explicit GridView(DataGrid* grid);
 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
 private:
  // Shift with the arrow keys selects from the anchor (the row where the range began).
  bool selectByKey(QKeyEvent* e);
  DataGrid* grid_;
  bool pressedOnCell_ = false;
  qint64 anchor_ = -1;
  // Keys pressed in the grid and not yet released: a release whose press went elsewhere
  // (the Enter that closed a message box) is no key of the grid's.
  QSet<int> pressedKeys_;
  // A key held down: its repeats that reach the grid later than the grid kept up with are
  // dropped, so the grid stops where the key is let go (repeatFallenBehind).
  bool repeatFallenBehind(const QKeyEvent* e);
  int heldKey_ = 0;
  qint32 quickestDelay_ = 0;  // the least delay a press of the hold reached the grid with
};

class GridFooter : public QWidget {
 public:
  explicit GridFooter(DataGrid* grid);
  QSize sizeHint() const override;
 protected:
  void paintEvent(QPaintEvent*) override;
 private:
  DataGrid* grid_;
};

// Draws one cell's look (colours, picture, text, check box) in a rectangle; shared by
// the screen and the printed pages. `unit` is the device length of one twip (for the
// inner spacing).
struct CellPaint {
  QString text;
  QPixmap picture;
  int picturePosition = 0;
  bool showText = true;
  QColor back, fore;
  QFont font;
  int alignment = 0;
  int verticalAlignment = 0;
  bool checkBox = false;
  bool checked = false;
  bool wrap = false;
};
// The text keeps kCellPad twips free on each side; a wrapping cell breaks its text into
// lines that fit (text_wrap.h).
constexpr double kCellPad = 30;
void paintCell(QPainter& p, const QRectF& rect, const CellPaint& c, double unit);
// A stored value read as a ticked check box: True, a non-zero number, "true", "-1", "1".
bool truthy(const QVariant& v);
// What the screen and the printout paint for a cell, a heading, a foot or the caption,
// in the given font (the screen's, or the printer's in twips).
CellPaint cellPaint(const DataGrid::CellLook& look, const QFont& font, bool wrap);
CellPaint headPaint(const DataGrid::HeadLook& look, const QFont& font, bool wrap = false);

}  // namespace platform::grid
