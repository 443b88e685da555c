#pragma once
// The print settings of a data grid: page header and footer texts, the preview window's
// caption and the 28 texts of its menus and buttons, and a few switches. In the header
// and footer, "\t" (the two characters, or a tab) separates the left, centre and right
// sections, "\p" is the page number, "\P" the page count and "\d" today's date
// (dd/mm/yyyy).
#include <QFont>
#include <QString>
#include <array>

namespace platform::grid {

// Item numbers of the preview's texts.
enum PreviewText : int {
  kTextFileMenu = 0,
  kTextPrint = 1,
  kTextExit = 2,
  kTextViewMenu = 3,
  kTextZoomIn = 4,
  kTextZoomOut = 5,
  kTextFit = 6,
  kTextFirstPage = 7,
  kTextPreviousPage = 8,
  kTextNextPage = 9,
  kTextLastPage = 10,
  kTextPrintAllPages = 11,
  kTextPrintCurrentPage = 12,
  kTextPrintDialogTitle = 13,
  kTextChoosePages = 14,
  kTextPrintButton = 15,
  kTextCancelButton = 16,
  kTextPrintTip = 17,
  kTextZoomInTip = 18,
  kTextZoomOutTip = 19,
  kTextFitTip = 20,
  kTextZoomTip = 21,
  kTextFirstPageTip = 22,
  kTextPreviousPageTip = 23,
  kTextNextPageTip = 24,
  kTextLastPageTip = 25,
  kTextPage = 26,
  kTextStop = 27,
};

class PrintInfo {
 public:
  static constexpr int kMenuTextCount = 28;
  PrintInfo();

  QString pageHeader;
  QString pageFooter;
  QFont pageHeaderFont;
  QFont pageFooterFont;
  // Caption of the preview window.
  QString previewCaption;
  // Column headings on every page; the grid caption above them.
  bool repeatColumnHeaders = true;
  bool printCaption = true;
  // Each printed row as tall as its text needs, one line or its wrapped lines (not the
  // grid's row height on the screen).
  bool variableRowHeight = false;
  // Page margins in twips.
  double marginLeft = 720, marginRight = 720, marginTop = 720, marginBottom = 720;

  // Sets the text of one preview item; false (nothing changed) outside 0 to 27.
  bool setMenuText(int item, const QString& text);
  QString menuText(int item) const;
  static QString defaultMenuText(int item);

 private:
  std::array<QString, kMenuTextCount> texts_;
};

}  // namespace platform::grid
