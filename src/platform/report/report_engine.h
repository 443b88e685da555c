#pragma once
// Lays a report out on pages and draws them: on a printer, into a PDF file, or into
// images for the preview.
//
// Pages: the report header at the top of the first page, the page header at the top of
// every page, one detail band per row of the data source, the page footer at the bottom
// of every page, the report footer after the last row. A label or text box that may grow
// takes as many lines as its text needs in its width (text_wrap.h: every letter inside the
// box), keeping the room a one-line text has above and below it, and its band grows with
// it: lines at or below the lower edge of the boxes that grew move down with the band,
// and vertical lines that reach that edge are lengthened, so a rule never crosses a text
// and the column rules run on. Texts stand a little below their box's top, and inside a
// bordered box a little away from its sides.
//
// A report whose width, or whose drawn controls, reach past the width of the page
// between the margins raises kReportErrorTooWide; a shown text box bound to a field the
// data source lacks raises kReportErrorFieldNotFound.
#include <QDateTime>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/column_fit.h"
#include "platform/report/report.h"
#include "platform/text_wrap.h"

class QPainter;
class QPrinter;
class QImage;

namespace platform {

struct ReportBand {
  int section = 0;  // 1-based section number
  int row = -1;     // data row of a detail band, else -1
  int top = 0;      // twips from the top margin
  int height = 0;   // twips, after growing
};

struct ReportPages {
  int error = 0;         // 0, or the error that stopped the layout
  QSizeF paper;          // twips
  int printableWidth = 0;
  int printableHeight = 0;
  QDateTime printedAt;   // the date and time fields show this moment
  std::vector<std::vector<ReportBand>> pages;
  int pageCount() const { return static_cast<int>(pages.size()); }
};

// The width between the report's margins on paper of the given layout: what the report
// may take before it raises kReportErrorTooWide.
int printableWidth(const Report& report, const QPageLayout& layout);

// Lays the report out on paper of the given layout (its page size and orientation; the
// report's own margins are used).
ReportPages paginateReport(const Report& report, const QPageLayout& layout);

// Draws page `page` (0-based). The painter's unit must be one twip, with the origin at
// the paper's top-left corner.
void drawReportPage(const Report& report, const ReportPages& pages, int page, QPainter& painter);

// The page of paper every print and preview takes: A4 (or the current printer's own
// paper) in the orientation of the program's printer defaults.
QPageLayout reportPageLayout();

// Prints the report on a printer set up by the caller (its paper and orientation are
// used). A report that cannot be laid out raises its error and prints nothing.
bool printReport(Report& report, QPrinter& printer);

// Prints the report into a PDF file, on the page of reportPageLayout() (the program's
// printer defaults), written whole or not at all (pdf_file.h): false, with the user's
// message of why in `error`, when the file could not be written.
bool printReportToPdf(Report& report, const QString& path, QString* error = nullptr);

// Draws one page into an image, `pixelsPerTwip` pixels per twip, on white.
QImage renderReportPage(const Report& report, const ReportPages& pages, int page,
                        double pixelsPerTwip);

// What the texts take in a label or text box: the widest on one line, the widest piece of
// them a line keeps whole where it can, the widest of those most rows hold, the widest
// number that never breaks and the widest with the mark right after it (text_wrap.h
// textWidths), each with the room the box's border keeps around its text.
struct TextExtent {
  double line = 0;
  double word = 0;
  double common = 0;
  double number = 0;
  double marked = 0;
};
// `texts` keeps those that can be the widest at another size (text_wrap.h textWidths).
TextExtent reportTextExtent(const ReportControl& control, MeasuredTexts& texts);
// The texts in a label or text box, row by row, where pieces are to break (text_wrap.h
// WrapModel), with that room.
std::shared_ptr<const WrapModel> reportWrapModel(const ReportControl& control, const MeasuredTexts& texts);

// How the rows of the report's detail band stand on pages of `layout` (column_fit.h
// RowHeights) with the letters of `slot`: a row of one line as high as the band, each line
// more a line of those letters; a page's rows between its page header and its page footer,
// the first page's also under the report header, the report footer after the last row.
RowHeights detailRowHeights(const Report& report, const QPageLayout& layout, const ReportControl& slot);

// The text a text box shows for a value: numbers in the text box's format when it has
// one (else as general numbers), dates in the short form, Null as empty.
QString reportValueText(const QVariant& value, const QString& format);

// Test hook for the clock of the date and time fields; an empty function restores it.
void setReportClockForTests(std::function<QDateTime()> clock);

}  // namespace platform
