/*
 * Turns a report into bands, page by page, and paints them on a printer, into a PDF file or into
 * an image. paginateReport() checks the report, then measures each band with the text it will
 * show; drawBand() builds those texts again from the data source, at the moment stored in
 * printedAt. Report and data must therefore stay unchanged between layout and drawing. Both steps
 * measure with the same twip-sized fonts, independent of the device, so lines break alike in each.
 */
#include "platform/report/report_engine.h"
#include "platform/report/page_image.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/report/pdf_file.h"
#include "platform/report/printers.h"
#include "platform/text_wrap.h"

namespace platform {

namespace {
constexpr double kLineWidth = 10.0;  // twips

std::function<QDateTime()>& clockHook() {
  static std::function<QDateTime()> clock;
  return clock;
}

// The default size of 8.25 points gives a pixel size of 165. At least 1 is kept because Qt accepts
// no pixel size of zero or less.
QFont controlFont(const ReportControl& c) {
  QFont f(c.fontName);
  f.setStyleHint(QFont::SansSerif);
  // One unit is one twip: 20 twips to the point.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(c.fontSize * 20.0))));
  f.setBold(c.bold);
  f.setUnderline(c.underline);
  // Hinting would fit letters to a pixel grid, while these widths are measured in twips and scaled
  // to the device later.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

Qt::Alignment controlAlignment(const ReportControl& c) {
  switch (c.alignment) {
    case 1: return Qt::AlignRight | Qt::AlignTop;
    case 2: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

// Copies the caption and replaces its fields. The page comes in 0-based, so "%p/%P" on page 0 of 3
// gives "1/3". An unknown code stays in the text together with its percent sign.
QString labelText(const QString& caption, const Report& report, const QDateTime& at, int page,
                  int pageCount) {
  if (!caption.contains(QLatin1Char('%'))) return caption;
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    const QChar ch = caption[i];
    // A percent sign at the very end has no code after it and is kept, as in "100%".
    if (ch != QLatin1Char('%') || i + 1 >= caption.size()) {
      out += ch;
      continue;
    }
    const QChar code = caption[i + 1];
    // Steps past the code as well, so "%%p" gives "%p" and not a percent sign with a page number.
    ++i;
    switch (code.unicode()) {
      case 'i': out += report.title; break;
      case 'd': out += shortDate(at.date()); break;
      case 'T': out += Format(at.time(), QStringLiteral("hh:mm:ss")); break;
      case 'p': out += QString::number(page + 1); break;
      case 'P': out += QString::number(pageCount); break;
      case '%': out += QLatin1Char('%'); break;
      default:
        out += ch;
        out += code;
        break;
    }
  }
  return out;
}

// The text a label or text box shows in a band.
QString controlText(const Report& report, const ReportControl& c, int row, const QDateTime& at,
                    int page, int pageCount) {
  if (c.kind == ReportControlKind::Label) return labelText(c.caption, report, at, page, pageCount);
  if (c.dataField.isEmpty() || !report.dataSource) return {};
  const int field = report.dataSource->fieldIndex(c.dataField);
  if (field < 0) return {};
  // Bands other than detail bands carry row -1; a bound text box there shows the first row, or
  // nothing when the source has no rows.
  const int r = row >= 0 ? row : 0;
  if (r >= report.dataSource->rowCount()) return {};
  return reportValueText(report.dataSource->value(r, field), c.format);
}

// Shared by checkReport() and drawBand(), so a control that draws nothing cannot make the report
// too wide. A text box counts even without text, as its border may still be drawn.
bool drawsSomething(const ReportControl& c) {
  if (!c.visible) return false;
  if (c.kind == ReportControlKind::Line) return c.borderStyle != 0;
  if (c.kind == ReportControlKind::Label && c.caption.isEmpty()) return false;
  return true;
}

// Room between a box's top and its first line, and between a bordered box's sides and its
// text, so that no letter touches a rule or a border.
constexpr double kTextTop = 30;
constexpr double kBorderPad = 45;

double sidePad(const ReportControl& c) { return c.borderStyle != 0 ? kBorderPad : 0; }

// The width the text of a label or text box wraps in.
double textWidth(const ReportControl& c) {
  // Must take off the same room as textArea(). A bordered box 1000 wide with paddingRight 60
  // leaves 1000 - 90 - 60 = 850. The lower limit of 1 keeps the wrapping width positive in a very
  // narrow box.
  return std::max(1.0, c.width - 2 * sidePad(c) - std::max(0, c.paddingRight));
}

// Where the text stands inside its box.
QRectF textArea(const ReportControl& c, const QRectF& box) {
  const double side = sidePad(c);
  return box.adjusted(side, kTextTop, -side - std::max(0, c.paddingRight), 0);
}

// The height of a box with its text: its own, or, for a growing box whose text needs more
// lines, those lines with the room a one-line text leaves above and below it.
int boxHeight(const ReportControl& c, const QString& text) {
  if (!c.canGrow || text.isEmpty() || c.width <= 0) return c.height;
  const QFontMetricsF fm(controlFont(c));
  const double lines = wrappedHeight(wrapText(text, fm, textWidth(c)), fm);
  // What a one-line text leaves free below it. With a height of 300 and letters 190 high that is
  // 300 - 30 - 190 = 80, so wrapped text 380 high makes the box 30 + 380 + 80 = 490. A box lower
  // than one line leaves 0.
  const double below = std::max(0.0, c.height - kTextTop - fm.height());
  return std::max(c.height, static_cast<int>(std::ceil(kTextTop + lines + below)));
}

// How a band of a section grows for one row: by as much as its most grown box. The lower
// edge of the boxes that may grow (the topmost of their design bottoms) divides the band:
// what lies at or below it moves down with the band, and a vertical rule that reaches it
// runs on to the band's bottom.
struct BandGrowth {
  int grown = 0;
  int edge = 0;
};

BandGrowth bandGrowth(const Report& report, const ReportSection& s, int row, const QDateTime& at, int page,
                      int pageCount) {
  BandGrowth g;
  // Without a growing box the edge stays at the section's bottom and grown stays 0.
  g.edge = s.height;
  for (int j = 1; j <= s.controlCount(); ++j) {
    const ReportControl& c = s.control(j);
    if (!c.visible || !c.canGrow || c.kind == ReportControlKind::Line) continue;
    // A growing box counts here even when its text fits in this row. Bottoms at 240 and 300 give
    // the edge 240; if the boxes grow by 0 and 190, the band grows by 190.
    g.edge = std::min(g.edge, c.top + c.height);
    g.grown = std::max(g.grown, boxHeight(c, controlText(report, c, row, at, page, pageCount)) - c.height);
  }
  return g;
}

// Height of one band of a section: its own, grown with its boxes. Page fields take their
// widest form; the page number never needs more than a line.
int bandHeight(const Report& report, const ReportSection& s, int row, const QDateTime& at) {
  return s.height + bandGrowth(report, s, row, at, 0, 1).grown;
}

// Takes the first section of the kind, and 0 when there is none. Layout uses just that one, while
// checkReport() goes through each visible section.
int sectionNumber(const Report& report, ReportSectionKind kind) {
  for (int i = 1; i <= report.sectionCount(); ++i) {
    if (report.section(i).kind == kind) return i;
  }
  return 0;
}

// Checks the report against the page; 0 when it can be printed.
int checkReport(const Report& report, int printableWidth) {
  // Finds the rightmost edge among the report width and the drawn controls, measured from the left
  // margin. Width is tested before fields, so a report with both problems raises
  // kReportErrorTooWide.
  int extent = report.reportWidth;
  for (int i = 1; i <= report.sectionCount(); ++i) {
    const ReportSection& s = report.section(i);
    if (!s.visible) continue;
    for (int j = 1; j <= s.controlCount(); ++j) {
      const ReportControl& c = s.control(j);
      if (!drawsSomething(c)) continue;
      // A line with a negative width runs to the left, so its rightmost point is left itself.
      extent = std::max(extent, c.left + std::max(c.width, 0));
      extent = std::max(extent, c.left);
    }
  }
  if (extent > printableWidth) return kReportErrorTooWide;
  for (int i = 1; i <= report.sectionCount(); ++i) {
    const ReportSection& s = report.section(i);
    if (!s.visible) continue;
    for (int j = 1; j <= s.controlCount(); ++j) {
      const ReportControl& c = s.control(j);
      // A text box without a field name is allowed and shows no text. One that is bound needs a
      // data source, even if there are no rows to print.
      if (c.kind != ReportControlKind::TextBox || !c.visible || c.dataField.isEmpty()) continue;
      if (!report.dataSource || report.dataSource->fieldIndex(c.dataField) < 0) {
        return kReportErrorFieldNotFound;
      }
    }
  }
  return 0;
}

void drawBand(const Report& report, const ReportPages& pages, const ReportBand& band, int page,
              QPainter& p) {
  const ReportSection& s = report.section(band.section);
  const double x0 = report.leftMargin;
  const double y0 = report.topMargin + band.top;
  // The band's height is the layout's; where its boxes grow from is read again.
  BandGrowth growth = bandGrowth(report, s, band.row, pages.printedAt, page, pages.pageCount());
  // Layout measured this band as page 0 of 1, and the real page numbers may give another text. The
  // stored height decides, because the bands below were placed by it.
  growth.grown = std::max(0, band.height - s.height);
  for (int j = 1; j <= s.controlCount(); ++j) {
    const ReportControl& c = s.control(j);
    if (!drawsSomething(c)) continue;
    if (c.kind == ReportControlKind::Line) {
      double top = c.top;
      double height = c.height;
      // With the edge at 280 and a band grown from 300 to 500, a rule at 300 moves to 500, and a
      // vertical one from 0 to 300 becomes 500 long. A vertical rule that reaches the edge runs to
      // the band's bottom even when nothing grew.
      if (c.top >= growth.edge) {
        top += growth.grown;
      } else if (c.height > 0 && c.top + c.height >= growth.edge) {
        height = std::max(height, static_cast<double>(band.height - c.top));
      }
      QPen pen(c.foreColor);
      pen.setWidthF(kLineWidth);
      // A flat cap ends the line at its end points; a square one would reach half the pen width, 5
      // twips, past them.
      pen.setCapStyle(Qt::FlatCap);
      p.setPen(pen);
      p.drawLine(QPointF(x0 + c.left, y0 + top), QPointF(x0 + c.left + c.width, y0 + top + height));
      continue;
    }
    const QString text = controlText(report, c, band.row, pages.printedAt, page, pages.pageCount());
    const QRectF rect(x0 + c.left, y0 + c.top, c.width, boxHeight(c, text));
    if (c.borderStyle != 0) {
      QPen pen(Qt::black);
      pen.setWidthF(kLineWidth);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(rect);
    }
    // The border is already drawn at this point, so a box without text still keeps its frame.
    if (text.isEmpty()) continue;
    p.save();
    // The clip lets text reach the outer edge of the border, and on the right as far as markRoom
    // when that is wider. save() and restore() keep the clip from cutting off the controls drawn
    // next.
    p.setClipRect(rect.adjusted(-kLineWidth, -kLineWidth, std::max(kLineWidth, static_cast<double>(c.markRoom)), kLineWidth));
    const QFont font = controlFont(c);
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(c.foreColor);
    drawWrappedText(p, textArea(c, rect), controlAlignment(c), wrapText(text, fm, textWidth(c)), fm);
    p.restore();
  }
}
}  // namespace

void setReportClockForTests(std::function<QDateTime()> clock) { clockHook() = std::move(clock); }

TextExtent reportTextExtent(const ReportControl& control, MeasuredTexts& texts) {
  const TextWidths w = textWidths(texts, QFontMetricsF(controlFont(control)));
  // The room textWidth() takes off, plus one twip: with a border and paddingRight 60 it is 90 + 60
  // + 1 = 151. reportWrapModel() has to add the same, or the two would disagree on the width a
  // column needs.
  const double room = 2 * sidePad(control) + std::max(0, control.paddingRight) + 1;
  // A number or marked width of 0 stays 0, so the border's room alone does not pass for a text
  // that needs space.
  return {w.line + room, w.word + room, w.common + room, w.number > 0 ? w.number + room : 0,
          w.marked > 0 ? w.marked + room : 0};
}

std::shared_ptr<const WrapModel> reportWrapModel(const ReportControl& control, const MeasuredTexts& texts) {
  return std::make_shared<const WrapModel>(texts, QFontMetricsF(controlFont(control)),
                                           2 * sidePad(control) + std::max(0, control.paddingRight) + 1);
}

QString reportValueText(const QVariant& value, const QString& format) {
  if (!value.isValid() || value.isNull()) return {};
  // The stored type decides, not the look of the value: digits held as a string are shown as they
  // are, and the format is not applied to them.
  switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
      return format.isEmpty() ? generalNumber(value.toDouble()) : Format(value.toDouble(), format);
    case QMetaType::QDate: return shortDate(value.toDate());
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      // A time of exactly midnight is taken as a plain date and left out; one second later the
      // full time appears.
      if (dt.time() == QTime(0, 0)) return shortDate(dt.date());
      return shortDate(dt.date()) + QLatin1Char(' ') + Format(dt.time(), QStringLiteral("hh:mm:ss"));
    }
    default: return value.toString();
  }
}

namespace {
// Takes the whole sheet, already turned for landscape, and not the layout's paint area, because
// callers take off the report's own margins.
QSizeF paperTwips(const QPageLayout& layout) {
  const QRectF paperMm = layout.fullRect(QPageLayout::Millimeter);
  return QSizeF(paperMm.width() / 25.4 * 1440.0, paperMm.height() / 25.4 * 1440.0);
}
}  // namespace

// Paper 210 mm wide is 11905.5 twips, floored to 11905; the default margins of 1440 on each side
// leave 9025.
int printableWidth(const Report& report, const QPageLayout& layout) {
  return static_cast<int>(std::floor(paperTwips(layout).width())) - report.leftMargin - report.rightMargin;
}

// Uses design heights, without any growth, and counts a hidden or absent section as 0. Paper 297
// mm high gives 16837 twips, less 2880 for default margins; a page header of 400 and a page footer
// of 300 leave 13257 for rows, and a report header of 600 leaves 12657 on the first page.
RowHeights detailRowHeights(const Report& report, const QPageLayout& layout, const ReportControl& slot) {
  const auto height = [&](ReportSectionKind kind) {
    const int n = sectionNumber(report, kind);
    return n > 0 && report.section(n).visible ? report.section(n).height : 0;
  };
  const double page = std::floor(paperTwips(layout).height()) - report.topMargin - report.bottomMargin -
                      height(ReportSectionKind::PageHeader) - height(ReportSectionKind::PageFooter);
  return {static_cast<double>(height(ReportSectionKind::Detail)), QFontMetricsF(controlFont(slot)).lineSpacing(), page,
          page - height(ReportSectionKind::ReportHeader), static_cast<double>(height(ReportSectionKind::ReportFooter))};
}

ReportPages paginateReport(const Report& report, const QPageLayout& layout) {
  ReportPages out;
  // Read once per layout, so time fields agree on all pages and in every drawing of this result.
  out.printedAt = clockHook() ? clockHook()() : QDateTime::currentDateTime();
  out.paper = paperTwips(layout);
  out.printableWidth = printableWidth(report, layout);
  out.printableHeight =
      static_cast<int>(std::floor(out.paper.height())) - report.topMargin - report.bottomMargin;
  out.error = checkReport(report, out.printableWidth);
  if (out.error != 0) return out;

  const int rh = sectionNumber(report, ReportSectionKind::ReportHeader);
  const int ph = sectionNumber(report, ReportSectionKind::PageHeader);
  const int dt = sectionNumber(report, ReportSectionKind::Detail);
  const int pf = sectionNumber(report, ReportSectionKind::PageFooter);
  const int rf = sectionNumber(report, ReportSectionKind::ReportFooter);
  auto shown = [&](int n) { return n > 0 && report.section(n).visible; };

  // The footer is measured before any page is filled, because its height fixes where the rows must
  // stop.
  const int pfHeight = shown(pf) ? bandHeight(report, report.section(pf), -1, out.printedAt) : 0;
  const int bottom = std::max(0, out.printableHeight - pfHeight);
  int y = 0;
  bool pageHasBody = false;

  // Headers leave pageHasBody false, which is how place() tells a page that holds only headers
  // from one with rows on it.
  auto startPage = [&]() {
    out.pages.emplace_back();
    y = 0;
    pageHasBody = false;
    if (out.pages.size() == 1 && shown(rh)) {
      const int h = bandHeight(report, report.section(rh), -1, out.printedAt);
      out.pages.back().push_back({rh, -1, y, h});
      y += h;
    }
    if (shown(ph)) {
      const int h = bandHeight(report, report.section(ph), -1, out.printedAt);
      out.pages.back().push_back({ph, -1, y, h});
      y += h;
    }
  };
  auto finishPage = [&]() {
    if (shown(pf)) out.pages.back().push_back({pf, -1, bottom, pfHeight});
  };
  auto place = [&](int section, int row) {
    const int h = bandHeight(report, report.section(section), row, out.printedAt);
    // With a page header of 200, rows of 300 and bottom at 1000, rows stand at 200 and 500; a
    // third would end at 1100 and opens a new page. The pageHasBody test puts a band taller than
    // the page right under the headers, where it would otherwise leave a page without rows before
    // it.
    if (y + h > bottom && pageHasBody) {
      finishPage();
      startPage();
    }
    out.pages.back().push_back({section, row, y, h});
    y += h;
    pageHasBody = true;
  };

  // Runs before any row, so a report without rows still has one page with its headers and footers.
  startPage();
  if (shown(dt) && report.dataSource) {
    const int rows = report.dataSource->rowCount();
    for (int r = 0; r < rows; ++r) place(dt, r);
  }
  // The report footer is placed like a row and may therefore move to a page of its own.
  if (shown(rf)) place(rf, -1);
  // place() finishes a page only when it starts the next, so the last one gets its footer here.
  finishPage();
  return out;
}

void drawReportPage(const Report& report, const ReportPages& pages, int page, QPainter& painter) {
  if (page < 0 || page >= pages.pageCount()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const ReportBand& band : pages.pages[page]) drawBand(report, pages, band, page, painter);
}

QPageLayout reportPageLayout() { return defaultPageLayout(); }

namespace {
// Draws every page on a paper device whose painter unit is one dot of `resolution` per
// inch, its origin at the paper's corner.
bool paintReport(Report& report, const ReportPages& pages, QPagedPaintDevice& device, int resolution) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // At 1200 dots per inch the scale is 0.833, so 1440 twips cover 1200 dots, one inch.
  const double scale = resolution / 1440.0;
  for (int i = 0; i < pages.pageCount(); ++i) {
    // The painter starts on the first page, so a new one is asked for only between pages.
    if (i > 0) device.newPage();
    // Without save() and restore() the scale would multiply from one page to the next.
    painter.save();
    painter.scale(scale, scale);
    drawReportPage(report, pages, i, painter);
    painter.restore();
  }
  return painter.end();
}
}  // namespace

bool printReport(Report& report, QPrinter& printer) {
  PrinterListScope onePrinterList;  // the printing system is asked once
  // Puts the origin at the paper's corner. drawBand() adds the report's margins itself, so the
  // printer's own would shift the page a second time.
  printer.setFullPage(true);
  const ReportPages pages = paginateReport(report, printer.pageLayout());
  if (pages.error != 0) {
    report.raiseError(pages.error);
    return false;
  }
  // A document name already set by the caller is kept.
  if (printer.docName().isEmpty() && !report.title.isEmpty()) printer.setDocName(report.title);
  return paintReport(report, pages, printer, printer.resolution());
}

bool printReportToPdf(Report& report, const QString& path, QString* error) {
  PrinterListScope onePrinterList;  // the printing system is asked once
  const QPageLayout layout = reportPageLayout();
  const ReportPages pages = paginateReport(report, layout);
  if (pages.error != 0) {
    report.raiseError(pages.error);
    return false;
  }
  PdfFile file(path);
  if (QPdfWriter* pdf = file.writer()) {
    // The bands were computed for this layout, so the writer must have the same one, and it must
    // be set before paintReport() opens a painter on it.
    pdf->setPageLayout(layout);
    pdf->setResolution(1200);
    pdf->setTitle(report.title);
    paintReport(report, pages, *pdf, pdf->resolution());
  }
  // paintReport() has ended its painter by now, which completes the PDF before the file is
  // committed.
  const bool written = file.commit();
  if (!written && error) *error = file.errorText();
  return written;
}

// A page number out of range draws no bands, as drawReportPage() returns at once.
QImage renderReportPage(const Report& report, const ReportPages& pages, int page,
                        double pixelsPerTwip) {
  return renderPageImage(pages.paper, pixelsPerTwip, [&](QPainter& p) { drawReportPage(report, pages, page, p); });
}

}  // namespace platform
