/*
 * Shows a laid-out report as a column of fixed-size page widgets that hold no picture of their
 * own. Painting a page calls back into pageImage(), which renders it at the current zoom or takes
 * it from a small store of recent images. A change of zoom throws away both widgets and images and
 * builds the column again. Printing and export do not use the preview's images: they hand the
 * report itself to the print functions. A close by the user ends in closeEvent(), where the report
 * may refuse it; forceClose() goes past that question.
 */
#include "platform/report/report_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/msgbox.h"
#include "platform/report/pdf_file.h"
#include "platform/report/printers.h"
#include "platform/ui/dialog_frames.h"
#include "platform/ui/dialogs.h"

namespace platform {

namespace {
// A page of the preview: the size of the page, drawn by the window when painted.
class PreviewPage : public QFrame {
 public:
  PreviewPage(const ReportWindow* window, int page, QSize size) : window_(window), page_(page) {
    setFrameShape(QFrame::Box);
    // The frame's width is added on both sides so that contentsRect() is exactly the page: with a
    // frame of 1, a page of 794 x 1123 makes a widget of 796 x 1125. The shape is set first
    // because frameWidth() depends on it.
    setFixedSize(size + QSize(2 * frameWidth(), 2 * frameWidth()));
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), window_->pageImage(page_));
  }

 private:
  const ReportWindow* window_;
  int page_;
};
}  // namespace

ReportWindow::ReportWindow(Report& report, ReportPages pages, QWidget* parent)
    : QDialog(parent), report_(report), pages_(std::move(pages)) {
  setWindowTitle(report.caption);
  setModal(true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QHBoxLayout;
  auto* printButton = new QPushButton(QString::fromUtf8("Printare..."), this);
  printButton->setObjectName(QStringLiteral("printButton"));
  auto* exportButton = new QPushButton(QString::fromUtf8("Export PDF..."), this);
  exportButton->setObjectName(QStringLiteral("exportButton"));
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName(QStringLiteral("zoomBox"));
  for (int z : {50, 75, 100, 150, 200}) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
  pagesLabel_ = new QLabel(this);
  pagesLabel_->setText(QString::fromUtf8("Pagini: %1").arg(pages_.pageCount()));
  auto* closeButton = new QPushButton(QString::fromUtf8("Închide"), this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  bar->addWidget(printButton);
  bar->addWidget(exportButton);
  bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
  bar->addWidget(zoomBox_);
  bar->addSpacing(12);
  bar->addWidget(pagesLabel_);
  bar->addStretch(1);
  bar->addWidget(closeButton);
  outer->addLayout(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setBackgroundRole(QPalette::Dark);
  auto* holder = new QWidget;
  pagesLayout_ = new QVBoxLayout(holder);
  pagesLayout_->setSpacing(12);
  pagesLayout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setWidget(holder);
  outer->addWidget(scroll_, 1);

  connect(printButton, &QPushButton::clicked, this, [this] { printWithDialog(); });
  connect(exportButton, &QPushButton::clicked, this, [this] { exportPdf(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { closeReport(); });
  // activated comes only from a choice by the user, so the setCurrentIndex() calls here and in
  // setZoom() do not start another rebuild.
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int index) { setZoom(zoomBox_->itemData(index).toInt()); });

  zoomBox_->setCurrentIndex(zoomBox_->findData(100));
  // Called directly because zoom_ already starts at 100, and setZoom(100) would return without
  // building a page.
  rebuildPreview();

  // Within its screen, the window manager's frame around it included.
  resize(ui::sizeWithinScreen(*this, QSize(1000, 760)));
}

ReportWindow::~ReportWindow() {
  // Clears the report's pointer only while it still names this window; a pointer to another window
  // stays.
  if (report_.window_ == this) report_.window_ = nullptr;
}

void ReportWindow::rebuildPreview() {
  // takeAt() hands over the layout item but deleting that item does not delete its widget, so both
  // are deleted.
  while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The images are found by page number alone, so those of the former zoom would otherwise be
  // painted into the new widgets.
  kept_.clear();
  // Twips to screen pixels at the chosen zoom; every page has the paper's size.
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  // A twip is 1/1440 inch: paper 11906 twips wide at 96 dpi and 100% gives 793.7 pixels, rounded
  // up to 794; at 50% it gives 397. pageImage() must use the same scale, or the image would not
  // match its widget.
  const double pixelsPerTwip = dpi / 1440.0 * zoom_ / 100.0;
  const QSize size(static_cast<int>(std::ceil(pages_.paper.width() * pixelsPerTwip)),
                   static_cast<int>(std::ceil(pages_.paper.height() * pixelsPerTwip)));
  for (int i = 0; i < pages_.pageCount(); ++i) {
    auto* page = new PreviewPage(this, i, size.expandedTo(QSize(1, 1)));
    page->setObjectName(QStringLiteral("page%1").arg(i + 1));
    pagesLayout_->addWidget(page, 0, Qt::AlignHCenter);
  }
}

QImage ReportWindow::pageImage(int page) const {
  if (page < 0 || page >= pages_.pageCount()) return {};
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->first != page) continue;
    // Moves the image found to the end, so the order is that of last use: with pages 3, 4, 5, 6
    // kept, asking for 4 leaves 3, 5, 6, 4.
    if (it + 1 != kept_.end()) std::rotate(it, it + 1, kept_.end());
    return kept_.back().second;
  }
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  QImage img = renderReportPage(report_, pages_, page, dpi / 1440.0 * zoom_ / 100.0);
  ++drawn_;
  // The front is the image unused for longest; it goes before the new one is added, so the store
  // never exceeds kKeptPages.
  if (static_cast<int>(kept_.size()) >= kKeptPages) kept_.erase(kept_.begin());
  kept_.emplace_back(page, img);
  return img;
}

// A percentage that is not in the box, such as 120, still applies; the box then keeps its former
// entry.
void ReportWindow::setZoom(int percent) {
  if (percent <= 0 || percent == zoom_) return;
  zoom_ = percent;
  const int index = zoomBox_->findData(percent);
  if (index >= 0) zoomBox_->setCurrentIndex(index);
  rebuildPreview();
}

bool ReportWindow::printWithDialog() {
  PrinterListScope onePrinterList;  // the printing system is asked once
  if (!checkPrintQueue()) return false;
  QPrinter printer(QPrinter::HighResolution);
  // Layout and defaults are set before the dialog is made, so it opens with them; what the user
  // accepts there is written back to the same printer.
  printer.setPageLayout(reportPageLayout());
  applyPrinterDefaults(printer, true);
  printer.setDocName(report_.title);
  QPrintDialog dialog(&printer, this);
  if (ui::execModal(dialog) != QDialog::Accepted) return false;
  return printReport(report_, printer);
}

bool ReportWindow::exportPdf(const QString& path) {
  QString file = path;
  if (file.isEmpty()) {
    const std::optional<QString> ales = ui::choosePdfFile(this);
    // A cancelled choice returns false without a message.
    if (!ales) return false;
    file = *ales;
  }
  QString error;
  if (printReportToPdf(report_, file, &error)) return true;
  // A report that cannot be laid out has said so; a file that cannot be written says why.
  if (!error.isEmpty()) MsgBox(error, vbCritical, QString::fromLatin1(kPdfErrorTitle));
  return false;
}

void ReportWindow::closeReport() { close(); }

void ReportWindow::forceClose() {
  // Set first, so that a close event arising from the calls below is accepted without asking the
  // report.
  forced_ = true;
  if (isVisible()) done(QDialog::Rejected);
  hide();
}

// Escape arrives here; QDialog's own reject() would hide the window without asking the report, so
// it is sent through closeEvent().
void ReportWindow::reject() { close(); }

// Does not call QDialog::closeEvent(), which calls reject() and would lead back to close().
// Accepting hides the window, and that ends its modal loop.
void ReportWindow::closeEvent(QCloseEvent* event) {
  if (forced_) {
    event->accept();
    return;
  }
  if (report_.requestClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A resize made while the window is hidden is delivered when it is shown, so the constructor's
  // resize() reaches the report only then.
  report_.resized();
}

}  // namespace platform
