#pragma once
// Printing of a data grid: the pages (page header, caption, column headings on each
// page, rows in the grid's colours, column footers, page footer), in the page layout of
// the printer defaults (printers.h). The columns fit the page by one rule, whatever set
// their widths on the screen (column_fit.h): each at least as wide as its widest piece of
// text, the table at smaller letters where the page needs them, pieces broken at the
// smallest where they must (never an amount, a date, a value kept whole, a heading's
// word); where not even those fit, the columns go on to further pages, each band of
// columns with its own row heights. Headings and texts wrap between their words within
// their columns. With variable row heights (PrintInfo) a row is as tall as its text, with
// a little room above and below it; else as tall as the grid's rows. The preview window
// shows the pages with the menus and buttons named by the grid's PrintInfo texts, prints
// to the printer or a PDF file (written whole or not at all: a file that cannot be written
// says why).
#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace platform::grid {

class DataGrid;

struct GridPage {
  int band = 0;       // which group of columns
  int firstRow = 0;   // recordset position of the first row
  int rows = 0;
  bool lastOfBand = false;  // column footers go under the last rows of a band
};

struct GridPages {
  QSizeF paper;       // twips
  QRectF area;        // inside the margins, twips
  std::vector<double> widths;           // printed width of each column, twips (0 when hidden)
  std::vector<std::vector<int>> bands;  // visible columns of each band
  std::vector<GridPage> pages;
  // Per band: the headings' height, and each row's height (per recordset position) from
  // the band's own cells.
  std::vector<double> headingHeights;
  std::vector<std::vector<double>> rowHeights;
  double headerHeight = 0, footerHeight = 0, captionHeight = 0, footRowHeight = 0;
  // The table's letters (headings, cells, footers) against the grid's: below 1 where the
  // page needs smaller ones.
  double fontScale = 1;
  int pageCount() const { return static_cast<int>(pages.size()); }
};

// The page layout that grid prints take (the printer defaults).
QPageLayout gridPageLayout();
GridPages paginateGrid(const DataGrid& grid, const QPageLayout& layout);
// Draws page `page` with one painter unit per twip.
void drawGridPage(const DataGrid& grid, const GridPages& pages, int page, QPainter& painter);
QImage renderGridPage(const DataGrid& grid, const GridPages& pages, int page, double pixelsPerTwip);
// The header or footer text of a page, "\t" sections split: left, centre, right.
QStringList pageTextSections(const QString& text, int page, int pageCount);
// Prints pages [from, to] (1-based; 0 for all); false when nothing could be printed.
bool printGrid(const DataGrid& grid, QPrinter& printer, int fromPage = 0, int toPage = 0);
// Prints every page into a PDF file, written whole or not at all (pdf_file.h): false,
// with the user's message of why in `error`, when the file could not be written.
bool printGridToPdf(const DataGrid& grid, const QString& path, QString* error = nullptr);

class GridPreviewWindow : public QDialog {
  Q_OBJECT
 public:
  explicit GridPreviewWindow(DataGrid& grid, QWidget* parent = nullptr);
  ~GridPreviewWindow() override;

  DataGrid& grid() const { return grid_; }
  const GridPages& pages() const { return pages_; }
  int pageCount() const { return pages_.pageCount(); }
  int currentPage() const { return page_; }  // from 1
  void setCurrentPage(int page);
  int zoom() const { return zoom_; }
  void setZoom(int percent);
  QImage pageImage(int page) const;  // from 1, at 96 dpi

  QMenuBar* menuBar() const { return menuBar_; }
  // The action of a text item (1, 2, 4 to 10, 17 to 25, 27); nullptr for the others.
  QAction* action(int item) const;
  // The text that the window shows for an item.
  QString itemText(int item) const;

  // Commands. Print to the printer: the page choice (all pages or the current one, the
  // texts of items 11 to 16), then the printer; false when cancelled or failed.
  bool print();
  bool printPages(int from, int to);
  // Export PDF: asks for a file name (unless one is given) and prints every page into it;
  // a file that cannot be written says why (pdf_file.h) and the window stays open.
  bool exportPdf(const QString& path = QString());
  // Stops a print that is running (item 27).
  void stop() { stopRequested_ = true; }

 private:
  void rebuild();
  void showPage();
  DataGrid& grid_;
  GridPages pages_;
  int page_ = 1;
  int zoom_ = 100;
  bool stopRequested_ = false;
  QMenuBar* menuBar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  std::vector<QAction*> actions_;
};

}  // namespace platform::grid
