#pragma once
// The data-bound grid: shows the recordset of a data control (db::DataControl) and
// follows its refreshes; its current row and the recordset's position are one (moving
// either moves the other). Rows are read from the recordset only when painted (a table
// model over value(row, field)), so a grid of 100,000 rows opens at once.
//
//   auto* TDBGrid1 = ui::create<grid::DataGrid>(client(), "TDBGrid1");
//   TDBGrid1->setDataSource(&Data4);
//   Data4.refresh();                              // columns rebuilt from the fields
//   TDBGrid1->column("Lei")->setNumberFormat("#,###.00");
//   TDBGrid1->column(0)->setVisible(false);
//   connect(TDBGrid1, &grid::DataGrid::HeadClick, this, &Form1::TDBGrid1_HeadClick);
//
// Events are Qt signals named as the system names them. The grid is read-only unless
// setAllowUpdate(true); then only check-box columns (value items presentation 4) that
// are not locked can be changed, each change written through the recordset.
#include <QFrame>
#include <QList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/data_control.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_style.h"
#include "platform/grid/print_info.h"
#include "platform/units.h"

class QLabel;
class QTableView;

namespace platform::grid {

class GridModel;
class GridView;
class GridFooter;

// Marquee styles: how the current cell or row is marked.
enum MarqueeStyle : int {
  kMarqueeDottedCell = 0,
  kMarqueeSolidCell = 1,
  kMarqueeHighlightCell = 2,
  kMarqueeHighlightRow = 3,
  kMarqueeHighlightRowRaiseCell = 4,
  kMarqueeNone = 5,
};

class DataGrid : public QFrame {
  Q_OBJECT

 public:
  using Bookmark = db::Recordset::Bookmark;

  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  // Binding. The columns are rebuilt from the fields at every refresh of the control
  // (first settings: caption the field name, the default width, shown, general
  // alignment, no format, no value items, no footer, plain heading). Before the first
  // refresh the grid has two empty unbound columns.
  void setDataSource(db::DataControl* control);
  db::DataControl* dataSource() const { return control_; }
  // Re-reads the rows from the recordset (after the program changed it) keeping the
  // columns.
  void refresh();
  // Rebuilds the columns from the fields, as a refresh of the control does.
  void rebind();
  // The window's layout of the columns (captions, widths, formats, visibility), run
  // after every rebuild of the columns (each refresh of the data control, a new data
  // source), before the current row is shown, so that no re-query path can forget a
  // format. An empty routine removes it.
  //
  //   TDBGrid1->setLayoutRoutine([this](grid::DataGrid& g) { autofit_tabel(); });
  void setLayoutRoutine(std::function<void(DataGrid&)> routine);

  // Columns by position (from 0) and by name or caption without regard to case; nullptr
  // when there is none.
  int columnCount() const { return static_cast<int>(columns_.size()); }
  Column* column(int index) const;
  Column* column(const QString& name) const;
  // Default width of new columns in twips (1440 at first).
  void setDefColWidth(double twips);

  // Rows and the current row. row() is the recordset's position (-1 without a current
  // record); setRow() moves the recordset. col() is the current column.
  int rowCount() const;
  int row() const;
  bool setRow(int position);
  int col() const { return col_; }
  void setCol(int index);
  Bookmark bookmark() const;
  bool setBookmark(Bookmark bookmark);
  // The selected rows, as bookmarks: Ctrl+click adds or takes out a row, Shift+click
  // selects from the current row; Shift+Up/Down/Page Up/Page Down select from the row
  // where the range began, Ctrl+arrows move without changing the selection, Space (or
  // Ctrl+Space) adds or takes out the current row.
  QList<Bookmark> selBookmarks() const;
  void clearSelBookmarks();
  void addSelBookmark(Bookmark bookmark);
  // The first row shown whole; scrolls so that `position` is the first one shown.
  int firstRow() const;
  void setFirstRow(int position);
  int visibleRows() const;

  // Appearance.
  QString caption() const { return caption_; }
  void setCaption(const QString& text);
  VbColor backColor() const;
  void setBackColor(VbColor c);
  VbColor foreColor() const;
  void setForeColor(VbColor c);
  // The four fonts: cells ("Normal"), the caption ("Caption"), headings ("Heading") and
  // footers ("Footing").
  QFont cellFont() const;
  void setCellFont(const QFont& f);
  QFont captionFont() const;
  void setCaptionFont(const QFont& f);
  QFont headFont() const;
  void setHeadFont(const QFont& f);
  QFont footerFont() const;
  void setFooterFont(const QFont& f);
  // Row height in twips; 0 sets the standard height for one line of the cell font.
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double twips);
  double standardRowHeight() const;
  bool allowRowSizing() const { return allowRowSizing_; }
  void setAllowRowSizing(bool on);
  int marqueeStyle() const { return marquee_; }
  void setMarqueeStyle(int style);
  bool columnFooters() const { return footersShown_; }
  void setColumnFooters(bool on);
  // Heading height in lines of the heading font.
  double headLines() const { return headLines_; }
  void setHeadLines(double lines);
  bool allowUpdate() const { return allowUpdate_; }
  void setAllowUpdate(bool on);

  // Named styles.
  Style* style(const QString& name) const { return styles_.find(name); }
  Style* addStyle(const QString& name);
  const StyleSet& styles() const { return styles_; }

  // How one cell looks: text, picture, colours, font and alignment, with the column's
  // settings, value items, pattern styles, the row rule and the selection applied.
  struct CellLook {
    QString text;
    QPixmap picture;
    int picturePosition = kPictureLeft;
    bool showText = true;
    QColor back, fore;
    QFont font;
    int alignment = kAlignLeft;  // resolved: left, right or centre
    int verticalAlignment = kVAlignTop;
    bool checkBox = false;
    bool checked = false;
  };
  CellLook cellLook(int row, int column, bool forPrint = false) const;
  struct HeadLook {
    QString text;
    QPixmap picture;
    int picturePosition = kPictureLeft;
    QColor back, fore;
    QFont font;
    int alignment = kAlignCenter;
  };
  HeadLook headLook(int column) const;
  HeadLook footLook(int column) const;
  HeadLook captionLook() const;

  // Printing: the settings, the preview window (modal; setGridPreviewHook() in tests),
  // and direct output.
  PrintInfo& printInfo() { return printInfo_; }
  const PrintInfo& printInfo() const { return printInfo_; }
  void printPreview();

  // The inner table view (tests, focus).
  QTableView* view() const;

  // Simulated mouse and key input on cells and headings (tests and the grid itself).
  void clickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = Qt::NoModifier);
  void doubleClickCell(int row, int column);
  void clickHeading(int column);
  // Resizes a column as the user does with the mouse (ColResize runs).
  void resizeColumnByUser(int column, double twips);

 signals:
  void HeadClick(int colIndex);
  // After the user changed a column's width; setting cancel to non-zero restores it.
  void ColResize(int colIndex, int& cancel);
  // The current row or column changed; lastRow is the bookmark of the previous row
  // (Null without one).
  void RowColChange(const QVariant& lastRow, int lastCol);
  void Click();
  void DblClick();
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void KeyUp(int& keyCode, int shift);
  // button: 1 left, 2 right, 4 middle; x and y in twips within the grid.
  void MouseDown(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  // A cell of an editable column was changed by the user.
  void Change();
  void AfterColUpdate(int colIndex);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class Column;
  friend class GridModel;
  friend class GridView;
  friend class GridFooter;
  friend class GridDelegate;
  void columnChanged(bool layout);
  void applyColumnLayout();
  void applyRowHeight();
  void applyMerges();
  void applyColors();
  void syncCurrentFromRecordset(int position);
  // The cell the view scrolls to for a row: in the column asked, or, when that column is
  // hidden (the view never scrolls to a hidden column's cell), in the one at the left edge.
  QModelIndex scrollIndex(int row, int column) const;
  void showCurrentRowIfPending();
  void currentChangedInView(int row, int column, int prevRow, int prevColumn);
  void headerSectionResized(int logical, int oldSize, int newSize);
  void toggleCheck(int row, int column);
  void finishUserResize();
  void updateFooterAndCaption();
  const db::Recordset* recordset() const;
  db::Recordset* recordset();

  db::DataControl* control_ = nullptr;
  std::vector<QMetaObject::Connection> controlConnections_;
  std::vector<std::unique_ptr<Column>> columns_;
  std::function<void(DataGrid&)> layoutRoutine_;
  StyleSet styles_;
  PrintInfo printInfo_;
  QString caption_;
  double defColWidth_ = 1440;
  double rowHeight_ = 0;
  bool allowRowSizing_ = false;
  int marquee_ = kMarqueeDottedCell;
  bool footersShown_ = false;
  double headLines_ = 1;
  bool allowUpdate_ = false;
  int col_ = 0;
  int syncing_ = 0;
  Bookmark lastBookmark_ = -1;
  QList<Bookmark> selected_;
  int pendingResize_ = -1;
  bool headerPressed_ = false;
  int userResize_ = 0;
  double pendingOldWidth_ = 0;
  int programmaticResize_ = 0;
  // The current row moved while the rows could not be seen: it is brought into view when
  // they are shown (or get their size).
  bool showCurrentWhenShown_ = false;
  GridModel* model_ = nullptr;
  GridView* view_ = nullptr;
  QLabel* captionBar_ = nullptr;
  GridFooter* footer_ = nullptr;
};

// Test hook for printPreview(): instead of running the window's event loop, the window
// is handed to the hook (print it, look at it); it closes when the hook returns.
class GridPreviewWindow;
using GridPreviewHook = std::function<void(DataGrid&, GridPreviewWindow&)>;
void setGridPreviewHook(GridPreviewHook hook);

}  // namespace platform::grid
