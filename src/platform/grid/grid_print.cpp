#include "platform/grid/grid_print.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/report/column_fit.h"
#include "platform/msgbox.h"
#include "platform/report/page_image.h"
#include "platform/report/pdf_file.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_internal.h"
#include "platform/ui/dialog_frames.h"
#include "platform/report/printers.h"
#include "platform/text_wrap.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/geometry.h"

namespace platform::grid {

namespace {

GridPreviewHook& previewHook() {
  static GridPreviewHook hook;
  return hook;
}

double pointSize(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75; }

// One unit is one twip: 20 twips to the point; `scale` makes the letters of the table
// smaller where the page needs it.
QFont twipFont(const QFont& f, double scale = 1) {
  QFont t(f);
  t.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize(f) * scale * 20.0))));
  t.setHintingPreference(QFont::PreferNoHinting);
  return t;
}

double lineHeight(const QFont& f, double scale = 1) { return QFontMetricsF(twipFont(f, scale)).height(); }

constexpr double kPad = 60;  // twips above and below a text line

}  // namespace

void setGridPreviewHook(GridPreviewHook hook) { previewHook() = std::move(hook); }

QPageLayout gridPageLayout() { return defaultPageLayout(); }

QStringList pageTextSections(const QString& text, int page, int pageCount) {
  QString t = text;
  t.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
  QString out;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == '\\' && i + 1 < t.size()) {
      const QChar n = t[i + 1];
      if (n == 'p') { out += QString::number(page); ++i; continue; }
      if (n == 'P') { out += QString::number(pageCount); ++i; continue; }
      if (n == 'd') { out += shortDate(QDate::currentDate()); ++i; continue; }
      if (n == '\\') { out += '\\'; ++i; continue; }
    }
    out += t[i];
  }
  QStringList parts = out.split('\t');
  while (parts.size() < 3) parts.append(QString());
  if (parts.size() > 3) {
    // Further tabs stay in the right section.
    const QString right = parts.mid(2).join(' ');
    parts = QStringList{parts[0], parts[1], right};
  }
  return parts;
}

namespace {

// The caption of a printed heading wraps in its column; a picture beside it is printed
// only where the caption fits on one line beside it.
CellPaint printedHeading(const DataGrid::HeadLook& h, double width, double scale) {
  CellPaint c = headPaint(h, twipFont(h.font, scale), true);
  if (!c.picture.isNull() && c.picturePosition != kPictureOnly && c.picturePosition != kPictureHidden) {
    const double picture = c.picture.width() * 15.0 + kCellPad;  // picture pixels at 96 dpi, and its gap
    if (QFontMetricsF(c.font).horizontalAdvance(c.text) + picture > width - 2 * kCellPad) c.picture = QPixmap();
  }
  return c;
}

}  // namespace

GridPages paginateGrid(const DataGrid& grid, const QPageLayout& layout) {
  GridPages g;
  const QRectF full = layout.fullRectPoints();
  g.paper = QSizeF(full.width() * 20.0, full.height() * 20.0);
  const PrintInfo& pi = grid.printInfo();
  g.area = QRectF(pi.marginLeft, pi.marginTop, std::max(1.0, g.paper.width() - pi.marginLeft - pi.marginRight),
                  std::max(1.0, g.paper.height() - pi.marginTop - pi.marginBottom));
  g.headerHeight = pi.pageHeader.isEmpty() ? 0 : lineHeight(pi.pageHeaderFont) + kPad;
  g.footerHeight = pi.pageFooter.isEmpty() ? 0 : lineHeight(pi.pageFooterFont) + kPad;
  g.captionHeight = (pi.printCaption && !grid.caption().isEmpty()) ? lineHeight(grid.captionFont()) + kPad : 0;
  // The printed widths and letters, one rule whatever set the widths on the screen
  // (column_fit.h): each column at least its widest piece, fitted to the page, at smaller
  // letters where the page needs them, pieces broken where even the smallest cannot hold
  // them whole; where the page cannot hold the columns so (their amounts, dates, values
  // kept whole and headings' words), each on one line (no wider than the page) goes on to
  // further pages.
  std::vector<int> shown;
  std::vector<MeasuredTexts> texts;  // each shown column's texts, split once
  for (int i = 0; i < grid.columnCount(); ++i) {
    const Column* c = grid.column(i);
    if (!c->visible() || c->width() <= 0) continue;
    shown.push_back(i);
    QStringList t;
    for (int r = 0; r < grid.rowCount(); ++r) t << c->cellText(r);
    texts.push_back(measuredTexts(t, c->keptWhole()));
  }
  const double cellPoints = pointSize(grid.cellFont());
  const auto measure = [&](double size, bool everyWord) {
    const double scale = size / cellPoints;
    const QFontMetricsF fm(twipFont(grid.cellFont(), scale));
    std::vector<FittedColumn> columns;
    for (size_t k = 0; k < shown.size(); ++k) {
      const DataGrid::HeadLook h = grid.headLook(shown[k]);
      MeasuredTexts heading = measuredTexts({h.text});
      const QFontMetricsF hm(twipFont(h.font, scale));
      const TextWidths head = textWidths(heading, hm);
      const TextWidths cells = textWidths(texts[k], fm);
      const double pad = 2 * kCellPad + 1;
      // Its floor: its widest number, whatever its share of the rows (an amount, a date, a
      // phone, a value kept whole never breaks), and its heading's widest piece; a number's
      // mark ("0722123456/") may hang past its text into the cell's margin, a stroke off
      // the cell's rule.
      const double number = std::max({head.word, cells.number, cells.marked - (kCellPad - kRuleClearance)});
      columns.push_back({grid.column(shown[k])->width(), std::max(head.line, cells.line) + pad,
                         std::max({head.word, cells.word, number}) + pad, number > 0 ? number + pad : 0,
                         std::max({head.word, cells.common, number}) + pad});
      if (everyWord) columns.back().texts = std::make_shared<const WrapModel>(texts[k], fm, pad);
    }
    return columns;
  };
  // How the rows stand on a page at a size: as tall as their text (a line, a line more)
  // with variable row heights, else as the grid's rows.
  const double rowH = std::max(15.0, grid.rowHeight());
  const auto rowHeights = [&](double size) {
    const QFontMetricsF fm(twipFont(grid.cellFont(), size / cellPoints));
    const double page = g.area.height() - g.headerHeight - g.footerHeight - g.captionHeight -
                        (std::max(1.0, grid.headLines()) * lineHeight(grid.headFont(), size / cellPoints) + kPad);
    return pi.variableRowHeight ? RowHeights{kPad + fm.height(), fm.lineSpacing(), page, page}
                                : RowHeights{rowH, 0, page, page};
  };
  const PageFit fit = fitColumnsToPage(cellPoints, {}, g.area.width(), measure, rowHeights);
  g.fontScale = fit.fontSize / cellPoints;
  g.widths.assign(static_cast<size_t>(grid.columnCount()), 0.0);
  for (size_t k = 0; k < shown.size(); ++k) g.widths[static_cast<size_t>(shown[k])] = fit.columns[k].width;
  g.footRowHeight = grid.columnFooters() ? lineHeight(grid.footerFont(), g.fontScale) + kPad : 0;

  // Bands of visible columns that fit the page width (a fitted table is one band).
  std::vector<int> band;
  double used = 0;
  for (int i : shown) {
    const double w = g.widths[static_cast<size_t>(i)];
    if (!band.empty() && used + w > g.area.width() + 0.5) {
      g.bands.push_back(band);
      band.clear();
      used = 0;
    }
    band.push_back(i);
    used += w;
  }
  if (!band.empty()) g.bands.push_back(band);
  if (g.bands.empty()) g.bands.push_back({});

  // Each band's headings and rows as high as that band's own texts need: with variable
  // row heights a row is as tall as its text (a line of it, or its wrapped lines), with
  // a little room above and below; else as tall as the grid's rows.
  const QFontMetricsF fm(twipFont(grid.cellFont(), g.fontScale));
  const int rows = grid.rowCount();
  for (const std::vector<int>& cols : g.bands) {
    double heading = std::max(1.0, grid.headLines()) * lineHeight(grid.headFont(), g.fontScale) + kPad;
    for (int ci : cols) {
      const double w = g.widths[static_cast<size_t>(ci)];
      const CellPaint h = printedHeading(grid.headLook(ci), w, g.fontScale);
      const QFontMetricsF hm(h.font);
      heading = std::max(heading, wrappedHeight(wrapText(h.text, hm, std::max(1.0, w - 2 * kCellPad)), hm) + kPad);
    }
    g.headingHeights.push_back(heading);
    std::vector<double> heights(static_cast<size_t>(rows), rowH);
    if (pi.variableRowHeight) {
      for (int r = 0; r < rows; ++r) {
        double need = kPad + fm.height();
        for (int ci : cols) {
          const double w = g.widths[static_cast<size_t>(ci)];
          if (w <= 2 * kCellPad) continue;
          const QString t = grid.column(ci)->cellText(r);
          if (t.isEmpty()) continue;
          need = std::max(need, kPad + wrappedHeight(wrapText(t, fm, w - 2 * kCellPad), fm));
        }
        heights[static_cast<size_t>(r)] = need;
      }
    }
    g.rowHeights.push_back(std::move(heights));
  }

  const double body = g.area.height() - g.headerHeight - g.footerHeight - g.captionHeight - g.footRowHeight;
  for (int b = 0; b < static_cast<int>(g.bands.size()); ++b) {
    const std::vector<double>& heights = g.rowHeights[static_cast<size_t>(b)];
    const double heading = g.headingHeights[static_cast<size_t>(b)];
    int r = 0;
    bool first = true;
    do {
      GridPage p;
      p.band = b;
      p.firstRow = r;
      double h = 0;
      const double avail = body - (pi.repeatColumnHeaders || first ? heading : 0);
      while (r < rows && (p.rows == 0 || h + heights[static_cast<size_t>(r)] <= avail)) {
        h += heights[static_cast<size_t>(r)];
        ++r;
        ++p.rows;
      }
      p.lastOfBand = r >= rows;
      g.pages.push_back(p);
      first = false;
    } while (r < rows);
  }
  return g;
}

void drawGridPage(const DataGrid& grid, const GridPages& g, int page, QPainter& p) {
  if (page < 0 || page >= g.pageCount()) return;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const PrintInfo& pi = grid.printInfo();
  const GridPage& pg = g.pages[page];
  const std::vector<int>& cols = g.bands[pg.band];
  const std::vector<double>& heights = g.rowHeights[static_cast<size_t>(pg.band)];
  auto width = [&](int ci) { return g.widths[static_cast<size_t>(ci)]; };
  double bandWidth = 0;
  for (int c : cols) bandWidth += width(c);
  bandWidth = std::min(bandWidth, g.area.width());
  const QPen linePen(QColor(128, 128, 128), 10);

  auto drawSections = [&](const QString& text, const QFont& font, double top, double height) {
    const QStringList s = pageTextSections(text, page + 1, g.pageCount());
    p.setFont(twipFont(font));
    p.setPen(Qt::black);
    const QRectF r(g.area.left(), top, g.area.width(), height);
    p.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter), s[0]);
    p.drawText(r, int(Qt::AlignHCenter | Qt::AlignVCenter), s[1]);
    p.drawText(r, int(Qt::AlignRight | Qt::AlignVCenter), s[2]);
  };

  double y = g.area.top();
  if (g.headerHeight > 0) {
    drawSections(pi.pageHeader, pi.pageHeaderFont, y, g.headerHeight);
    y += g.headerHeight;
  }
  if (g.captionHeight > 0) {
    const DataGrid::HeadLook cap = grid.captionLook();
    CellPaint c = headPaint(cap, twipFont(cap.font));
    c.alignment = kAlignCenter;
    const QRectF r(g.area.left(), y, bandWidth, g.captionHeight);
    paintCell(p, r, c, 1.0);
    p.setPen(linePen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    y += g.captionHeight;
  }
  const bool headings = pi.repeatColumnHeaders || pg.firstRow == 0;
  if (headings) {
    const double heading = g.headingHeights[static_cast<size_t>(pg.band)];
    double x = g.area.left();
    for (int ci : cols) {
      const double w = width(ci);
      const QRectF r(x, y, w, heading);
      paintCell(p, r, printedHeading(grid.headLook(ci), w, g.fontScale), 1.0);
      p.setPen(linePen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(r);
      x += w;
    }
    y += heading;
  }
  for (int k = 0; k < pg.rows; ++k) {
    const int row = pg.firstRow + k;
    const double h = heights[static_cast<size_t>(row)];
    double x = g.area.left();
    for (int ci : cols) {
      const Column* col = grid.column(ci);
      const double w = width(ci);
      const DataGrid::CellLook look = grid.cellLook(row, ci, true);
      CellPaint c = cellPaint(look, twipFont(look.font, g.fontScale), pi.variableRowHeight);
      // Merged columns show a run of equal texts once per page.
      const bool continued = col->merge() && k > 0 && col->cellText(row - 1) == look.text;
      if (continued) c.text.clear(), c.picture = QPixmap();
      const QRectF r(x, y, w, h);
      // The text stands a little below the rule above it.
      p.fillRect(r, c.back);
      paintCell(p, r.adjusted(0, kPad / 2, 0, 0), c, 1.0);
      p.setPen(linePen);
      p.drawLine(r.topRight(), r.bottomRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      // The rule above, half covered by this cell's background, drawn again whole.
      if (!continued) p.drawLine(r.topLeft(), r.topRight());
      const bool nextSame = col->merge() && k + 1 < pg.rows && col->cellText(row + 1) == look.text;
      if (!nextSame) p.drawLine(r.bottomLeft(), r.bottomRight());
      x += w;
    }
    y += h;
  }
  if (g.footRowHeight > 0 && pg.lastOfBand) {
    double x = g.area.left();
    for (int ci : cols) {
      const DataGrid::HeadLook f = grid.footLook(ci);
      const double w = width(ci);
      const CellPaint c = headPaint(f, twipFont(f.font, g.fontScale));
      const QRectF r(x, y, w, g.footRowHeight);
      paintCell(p, r, c, 1.0);
      p.setPen(linePen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(r);
      x += w;
    }
  }
  if (g.footerHeight > 0)
    drawSections(pi.pageFooter, pi.pageFooterFont, g.area.bottom() - g.footerHeight, g.footerHeight);
}

QImage renderGridPage(const DataGrid& grid, const GridPages& pages, int page, double pixelsPerTwip) {
  return renderPageImage(pages.paper, pixelsPerTwip, [&](QPainter& p) { drawGridPage(grid, pages, page, p); });
}

namespace {
// Draws pages [from, to] (from 1) on a paper device whose painter unit is one dot of
// `resolution` per inch, its origin at the paper's corner.
bool paintGrid(const DataGrid& grid, const GridPages& pages, QPagedPaintDevice& device, int resolution, int from,
               int to) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double scale = resolution / 1440.0;
  for (int i = from; i <= to; ++i) {
    if (i > from) device.newPage();
    painter.save();
    painter.scale(scale, scale);
    drawGridPage(grid, pages, i - 1, painter);
    painter.restore();
  }
  return painter.end();
}
}  // namespace

bool printGrid(const DataGrid& grid, QPrinter& printer, int fromPage, int toPage) {
  PrinterListScope onePrinterList;  // the printing system is asked once
  printer.setFullPage(true);
  const GridPages pages = paginateGrid(grid, printer.pageLayout());
  const int from = fromPage > 0 ? fromPage : 1;
  const int to = toPage > 0 ? std::min(toPage, pages.pageCount()) : pages.pageCount();
  if (from > to) return false;
  if (printer.docName().isEmpty()) printer.setDocName(grid.caption().isEmpty() ? grid.objectName() : grid.caption());
  return paintGrid(grid, pages, printer, printer.resolution(), from, to);
}

bool printGridToPdf(const DataGrid& grid, const QString& path, QString* error) {
  PrinterListScope onePrinterList;  // the printing system is asked once
  const QPageLayout layout = gridPageLayout();
  const GridPages pages = paginateGrid(grid, layout);
  PdfFile file(path);
  if (QPdfWriter* pdf = file.writer()) {
    pdf->setPageLayout(layout);
    pdf->setResolution(1200);
    pdf->setTitle(grid.caption().isEmpty() ? grid.objectName() : grid.caption());
    paintGrid(grid, pages, *pdf, pdf->resolution(), 1, pages.pageCount());
  }
  const bool written = file.commit();
  if (!written && error) *error = file.errorText();
  return written;
}

// ---------------------------------------------------------------- preview window

GridPreviewWindow::GridPreviewWindow(DataGrid& grid, QWidget* parent) : QDialog(parent), grid_(grid) {
  const PrintInfo& pi = grid.printInfo();
  setWindowTitle(pi.previewCaption.isEmpty() ? pi.menuText(kTextPrintDialogTitle) : pi.previewCaption);
  actions_.assign(PrintInfo::kMenuTextCount, nullptr);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  auto make = [&](int item, auto slot) {
    auto* a = new QAction(pi.menuText(item), this);
    a->setObjectName(QStringLiteral("previewItem%1").arg(item));
    connect(a, &QAction::triggered, this, slot);
    actions_[item] = a;
    return a;
  };
  QMenu* file = menuBar_->addMenu(pi.menuText(kTextFileMenu));
  file->setObjectName("previewFileMenu");
  file->addAction(make(kTextPrint, [this] { print(); }));
  auto* pdf = new QAction(QStringLiteral("Export PDF..."), this);
  pdf->setObjectName("previewPdf");
  connect(pdf, &QAction::triggered, this, [this] { exportPdf(); });
  file->addAction(pdf);
  file->addSeparator();
  file->addAction(make(kTextExit, [this] { reject(); }));
  QMenu* view = menuBar_->addMenu(pi.menuText(kTextViewMenu));
  view->setObjectName("previewViewMenu");
  view->addAction(make(kTextZoomIn, [this] { setZoom(zoom_ + 25); }));
  view->addAction(make(kTextZoomOut, [this] { setZoom(zoom_ - 25); }));
  view->addAction(make(kTextFit, [this] { setZoom(100); }));
  view->addSeparator();
  view->addAction(make(kTextFirstPage, [this] { setCurrentPage(1); }));
  view->addAction(make(kTextPreviousPage, [this] { setCurrentPage(page_ - 1); }));
  view->addAction(make(kTextNextPage, [this] { setCurrentPage(page_ + 1); }));
  view->addAction(make(kTextLastPage, [this] { setCurrentPage(pageCount()); }));

  // The toolbar's buttons are pictures with their texts as tool tips (a text where a
  // picture is missing), so that the whole bar fits the window.
  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto tool = [&](int item, int menuItem, const char* picture) {
    auto* a = new QAction(QIcon::fromTheme(QLatin1String(picture)), pi.menuText(item), this);
    a->setObjectName(QStringLiteral("previewItem%1").arg(item));
    a->setToolTip(pi.menuText(item));
    connect(a, &QAction::triggered, actions_[menuItem], &QAction::trigger);
    actions_[item] = a;
    bar->addAction(a);
  };
  tool(kTextPrintTip, kTextPrint, "document-print");
  tool(kTextZoomInTip, kTextZoomIn, "zoom-in");
  tool(kTextZoomOutTip, kTextZoomOut, "zoom-out");
  tool(kTextFitTip, kTextFit, "zoom-fit-best");
  tool(kTextFirstPageTip, kTextFirstPage, "go-first");
  tool(kTextPreviousPageTip, kTextPreviousPage, "go-previous");
  tool(kTextNextPageTip, kTextNextPage, "go-next");
  tool(kTextLastPageTip, kTextLastPage, "go-last");
  // Item 21 names the zoom box, 26 the page counter, 27 the stop button of a print.
  auto* zoomLabel = new QLabel(pi.menuText(kTextZoomTip), this);
  zoomLabel->setObjectName("previewItem21");
  bar->addSeparator();
  bar->addWidget(zoomLabel);
  bar->addSeparator();
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName("previewItem26");
  bar->addWidget(pageLabel_);
  bar->addSeparator();
  auto* stopAction = new QAction(QIcon::fromTheme(QStringLiteral("process-stop")), pi.menuText(kTextStop), this);
  stopAction->setToolTip(pi.menuText(kTextStop));
  stopAction->setObjectName("previewItem27");
  stopAction->setEnabled(false);
  connect(stopAction, &QAction::triggered, this, [this] { stop(); });
  actions_[kTextStop] = stopAction;
  bar->addAction(stopAction);
  layout->addWidget(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  image_ = new QLabel;
  scroll_->setWidget(image_);
  layout->addWidget(scroll_, 1);
  rebuild();
  // Large enough for the whole toolbar (900x700 at least), within its screen, the window
  // manager's frame around it included.
  resize(ui::sizeWithinScreen(*this, QSize(std::max(900, bar->sizeHint().width()), 700)));
}

GridPreviewWindow::~GridPreviewWindow() = default;

void GridPreviewWindow::rebuild() {
  pages_ = paginateGrid(grid_, gridPageLayout());
  page_ = std::clamp(page_, 1, std::max(1, pageCount()));
  showPage();
}

QImage GridPreviewWindow::pageImage(int page) const {
  if (page < 1 || page > pageCount()) return QImage();
  return renderGridPage(grid_, pages_, page - 1, 96.0 / 1440.0);
}

void GridPreviewWindow::showPage() {
  const double ppt = 96.0 / 1440.0 * zoom_ / 100.0;
  const QImage img = pageCount() > 0 ? renderGridPage(grid_, pages_, page_ - 1, ppt) : QImage();
  image_->setPixmap(QPixmap::fromImage(img));
  image_->resize(img.size());
  pageLabel_->setText(QStringLiteral("%1 %2 / %3")
                          .arg(grid_.printInfo().menuText(kTextPage))
                          .arg(page_)
                          .arg(pageCount()));
}

void GridPreviewWindow::setCurrentPage(int page) {
  if (page < 1 || page > pageCount() || page == page_) return;
  page_ = page;
  showPage();
}

void GridPreviewWindow::setZoom(int percent) {
  percent = std::clamp(percent, 25, 400);
  if (percent == zoom_) return;
  zoom_ = percent;
  showPage();
}

QAction* GridPreviewWindow::action(int item) const {
  if (item < 0 || item >= PrintInfo::kMenuTextCount) return nullptr;
  return actions_[item];
}

QString GridPreviewWindow::itemText(int item) const {
  if (item == kTextFileMenu) return menuBar_->actions().value(0) ? menuBar_->actions()[0]->text() : QString();
  if (item == kTextViewMenu) return menuBar_->actions().value(1) ? menuBar_->actions()[1]->text() : QString();
  if (QAction* a = action(item)) return a->text();
  if (auto* l = findChild<QLabel*>(QStringLiteral("previewItem%1").arg(item))) return l->text();
  return grid_.printInfo().menuText(item);
}

bool GridPreviewWindow::printPages(int from, int to) {
  PrinterListScope onePrinterList;  // the printing system is asked once
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(gridPageLayout());
  applyPrinterDefaults(printer, true);
  stopRequested_ = false;
  actions_[kTextStop]->setEnabled(true);
  const bool ok = printGrid(grid_, printer, from, to);
  actions_[kTextStop]->setEnabled(false);
  return ok;
}

bool GridPreviewWindow::print() {
  if (!checkPrintQueue()) return false;
  const PrintInfo& pi = grid_.printInfo();
  QDialog choose(this);
  choose.setWindowTitle(pi.menuText(kTextPrintDialogTitle));
  auto* v = new QVBoxLayout(&choose);
  auto* box = new QGroupBox(pi.menuText(kTextChoosePages), &choose);
  auto* bv = new QVBoxLayout(box);
  auto* all = new QRadioButton(pi.menuText(kTextPrintAllPages), box);
  auto* current = new QRadioButton(pi.menuText(kTextPrintCurrentPage), box);
  all->setChecked(true);
  bv->addWidget(all);
  bv->addWidget(current);
  v->addWidget(box);
  auto* buttons = new QDialogButtonBox(&choose);
  buttons->addButton(pi.menuText(kTextPrintButton), QDialogButtonBox::AcceptRole);
  buttons->addButton(pi.menuText(kTextCancelButton), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, &choose, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &choose, &QDialog::reject);
  v->addWidget(buttons);
  ui::setFixedBorder(choose);  // its controls stay together: nothing to drag or maximise
  if (ui::execModal(choose) != QDialog::Accepted) return false;
  return current->isChecked() ? printPages(page_, page_) : printPages(0, 0);
}

bool GridPreviewWindow::exportPdf(const QString& path) {
  QString target = path;
  if (target.isEmpty()) {
    const std::optional<QString> ales = ui::choosePdfFile(this);
    if (!ales) return false;
    target = *ales;
  }
  QString error;
  if (printGridToPdf(grid_, target, &error)) return true;
  MsgBox(error, vbCritical, QString::fromLatin1(kPdfErrorTitle));
  return false;
}

}  // namespace platform::grid

namespace platform::grid {

void DataGrid::printPreview() {
  PrinterListScope onePrinterList;  // the printing system is asked once
  GridPreviewWindow preview(*this, window());
  if (previewHook()) {
    previewHook()(*this, preview);
    return;
  }
  ui::execModal(preview);
}

}  // namespace platform::grid
