#pragma once
// The report window: the pages of a report in a preview, with printing (the printer
// dialog), export to PDF and zoom. Shown modal by Report::showModal(). A page is drawn
// when it comes into view and only the last few drawn pages are kept, so opening a long
// report costs its layout and one screen, and memory does not grow with its pages.
#include <QDialog>
#include <QImage>
#include <utility>
#include <QString>
#include <vector>

#include "platform/report/report_engine.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace platform {

class ReportWindow : public QDialog {
  Q_OBJECT
 public:
  ReportWindow(Report& report, ReportPages pages, QWidget* parent = nullptr);
  ~ReportWindow() override;

  Report& report() const { return report_; }
  const ReportPages& pages() const { return pages_; }
  int pageCount() const { return pages_.pageCount(); }

  // The commands of the window's tool bar.
  // Printer dialog, then print; false when cancelled or when the report cannot be printed.
  bool printWithDialog();
  // Export: asks for a file name (unless one is given) and prints into that PDF file; a
  // file that cannot be written says why (pdf_file.h) and the window stays open.
  bool exportPdf(const QString& path = QString());
  // Zoom of the preview, in percent.
  void setZoom(int percent);
  int zoom() const { return zoom_; }
  // The preview of a page (0-based) at the zoom, drawn now when it is not kept.
  QImage pageImage(int page) const;
  // How many page images are kept (at most kKeptPages) and how many were drawn so far.
  int keptPageCount() const { return static_cast<int>(kept_.size()); }
  int drawnPageCount() const { return drawn_; }
  static constexpr int kKeptPages = 6;

  // Closes the window as the user does: the report's queryClose() may keep it open.
  void closeReport();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  friend class Report;
  void forceClose();
  void rebuildPreview();

  Report& report_;
  ReportPages pages_;
  int zoom_ = 100;
  bool forced_ = false;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* pagesLayout_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QLabel* pagesLabel_ = nullptr;
  // The kept page images, the most recently drawn last.
  mutable std::vector<std::pair<int, QImage>> kept_;
  mutable int drawn_ = 0;
};

}  // namespace platform
