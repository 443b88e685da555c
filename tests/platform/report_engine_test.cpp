// The report engine: pages, growing bands, the width check, the window and its events,
// PDF output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/report/pdf_file.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "support/msgbox_script.h"
#include "support/pdf_pages.h"
#include "support/wait_until.h"

using namespace platform;

namespace {

// Lays out small made-up reports and checks where their bands fall, then takes the same reports
// through the preview window and into PDF files. SampleReport adds its sections in a fixed order
// and the tests address them by number: 1 report header, 2 page header, 3 detail, 4 page footer, 5
// report footer. Rows come from names, and lengths are twips, 1440 to the inch. The show hook, the
// clock and the printer list are settings outside any report, so a test installs them before it
// shows or prints and clears them afterwards.
ReportControl makeLabel(int left, int top, int width, int height, const QString& caption) {
  ReportControl c;
  c.kind = ReportControlKind::Label;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.caption = caption;
  c.borderStyle = 0;
  c.fontSize = 9;
  return c;
}

// The box has the height of the sample's detail section, 288, so it fills a row that has not
// grown. It gets its text from the named field of the current row instead of a caption.
ReportControl makeBox(int left, int width, const QString& field) {
  ReportControl c;
  c.kind = ReportControlKind::TextBox;
  c.left = left;
  c.width = width;
  c.height = 288;
  c.dataField = field;
  c.borderStyle = 0;
  c.fontSize = 9;
  return c;
}

// A zero height gives a horizontal rule and a zero width a vertical one.
ReportControl makeLine(int left, int top, int width, int height) {
  ReportControl c;
  c.kind = ReportControlKind::Line;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

// A small report: title, heading, one value column, rules, page numbers, a closing line.
class SampleReport : public Report {
 public:
  SampleReport() {
    caption = QStringLiteral("Proba");
    reportWidth = 4000;
    // Codes in captions are filled in when the page is drawn: %i becomes the report's title, which
    // the PDF test sets and looks for.
    addSection(ReportSectionKind::ReportHeader, QStringLiteral("rh"), 600)
        .add(makeLabel(0, 0, 4000, 300, QStringLiteral("%i")));
    auto& ph = addSection(ReportSectionKind::PageHeader, QStringLiteral("ph"), 300);
    ph.add(makeLabel(0, 0, 2000, 288, QStringLiteral("Numele")));
    auto& d = addSection(ReportSectionKind::Detail, QStringLiteral("d"), 288);
    d.add(makeBox(0, 2000, QStringLiteral("nume")));
    // This rule lies exactly on the lower edge of the row, and the next one runs down its full
    // height. A row that grows has to carry both along, or they would cut through its text.
    d.add(makeLine(0, 288, 4000, 0));
    d.add(makeLine(2100, 0, 0, 288));
    // %P is the number of pages, so the whole report must be paginated before the first footer can
    // be drawn.
    addSection(ReportSectionKind::PageFooter, QStringLiteral("pf"), 300)
        .add(makeLabel(0, 0, 2000, 288, QStringLiteral("Pagina %p din %P")));
    // Added last and so numbered 5, yet on the last page it stands before page footer 4, because
    // it follows the rows.
    addSection(ReportSectionKind::ReportFooter, QStringLiteral("rf"), 300)
        .add(makeLabel(0, 0, 2000, 288, QStringLiteral("Sfârsit")));
  }
  // The callbacks append here in the order they come, so a test can compare the whole life of a
  // report in one step.
  std::vector<QString> events;
  bool cancelClose = false;
  void initialize() override { events.push_back(QStringLiteral("initialize")); }
  // Only the number is noted; showError keeps the value it came with, so the report's message
  // still appears.
  void error(int number, bool& showError) override {
    events.push_back(QStringLiteral("error %1").arg(number));
  }
  void queryClose(bool& cancel) override {
    events.push_back(QStringLiteral("queryClose"));
    // The flag is cleared once used, so setting it refuses exactly one close and the next one goes
    // through.
    cancel = cancelClose;
    cancelClose = false;
  }
  void terminate() override { events.push_back(QStringLiteral("terminate")); }
};

// Rows count from 1, so names(80) runs from "Nume 1" to "Nume 80". With 0 the source still has its
// columns but no rows.
std::shared_ptr<TableRowSource> names(int rows, const QString& prefix = QStringLiteral("Nume")) {
  auto src = std::make_shared<TableRowSource>(QStringList{QStringLiteral("ID"), QStringLiteral("nume")});
  for (int r = 1; r <= rows; ++r) src->addRow({r, QStringLiteral("%1 %2").arg(prefix).arg(r)});
  return src;
}

// The layout's own margins are zero because pagination takes off the report's margins; margins
// here as well could narrow the page twice.
const QPageLayout kA4Portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());

// Clears the hook on every way out of a test, an ASSERT's early return included. The hooks capture
// locals by reference, so declare the guard after those locals: it is then destroyed before them.
class ReportShowHookGuard {
 public:
  explicit ReportShowHookGuard(ReportShowHook hook) { setReportShowHook(std::move(hook)); }
  ~ReportShowHookGuard() { setReportShowHook({}); }
};

}  // namespace

TEST(ReportValueText, FormatsValuesAsTheProgramShowsThem) {
  struct Case {
    QVariant value;
    QString format;
    QString expected;
  };
  // The format touches numbers only, so the text "1234567" gets no separators. A QDateTime at
  // midnight shows its date alone. A null value gives an empty text even with a format, and so
  // does a null of type int, which would otherwise read as 0.
  const Case cases[] = {
      {QVariant(1234567), QStringLiteral("#,##0"), QStringLiteral("1,234,567")},
      {QVariant(1234567.6), QStringLiteral("#,##0"), QStringLiteral("1,234,568")},
      {QVariant(-1), QStringLiteral("#,##0"), QStringLiteral("-1")},
      {QVariant(1234.5), QString(), QStringLiteral("1234.5")},
      {QVariant(QStringLiteral("1234567")), QStringLiteral("#,##0"), QStringLiteral("1234567")},
      {QVariant(QDate(2026, 3, 5)), QString(), QStringLiteral("05/03/2026")},
      {QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QString(), QStringLiteral("05/03/2026")},
      {QVariant(true), QString(), QStringLiteral("True")},
      {QVariant(), QStringLiteral("#,##0"), QString()},
      {QVariant(QMetaType(QMetaType::Int)), QString(), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reportValueText(c.value, c.format), c.expected) << c.value.toString().toStdString();
  }
}

TEST(ReportPages, HeaderOnEveryPageRowsFlowAndFooterAfterTheLastRow) {
  SampleReport report;
  report.dataSource = names(120);
  const ReportPages pages = paginateReport(report, kA4Portrait);
  ASSERT_EQ(pages.error, 0);
  // Even a full A4 sheet, 16838 twips high, holds at most 58 rows of 288, so two pages could take
  // 116 and 120 rows need a third.
  ASSERT_GE(pages.pageCount(), 3);
  int rows = 0;
  for (int p = 0; p < pages.pageCount(); ++p) {
    const auto& bands = pages.pages[static_cast<size_t>(p)];
    // Report header only on the first page, then the page header.
    size_t first = 0;
    if (p == 0) {
      ASSERT_EQ(bands[0].section, 1);
      first = 1;
    }
    EXPECT_EQ(bands[first].section, 2);
    EXPECT_EQ(bands.back().section, 4);  // page footer at the bottom
    // The page footer is tied to the bottom, its own 300 twips above the end of the printable
    // height, even on a last page with few rows.
    EXPECT_EQ(bands.back().top, pages.printableHeight - 300);
    for (const ReportBand& b : bands) {
      if (b.section == 3) {
        // The counter runs on across pages, so a row lost, repeated or out of order at a page
        // break fails here.
        EXPECT_EQ(b.row, rows++);
        EXPECT_LE(b.top + b.height, pages.printableHeight - 300);
      }
    }
  }
  EXPECT_EQ(rows, 120);
  const auto& last = pages.pages.back();
  // The page footer is the last band of every page, so the report footer is looked for one place
  // before it.
  EXPECT_EQ(last[last.size() - 2].section, 5);  // report footer right before the page footer
}

TEST(ReportPages, AnEmptyDataSourceGivesOnePageWithHeadings) {
  SampleReport report;
  report.dataSource = names(0);
  const ReportPages pages = paginateReport(report, kA4Portrait);
  ASSERT_EQ(pages.error, 0);
  ASSERT_EQ(pages.pageCount(), 1);
  std::vector<int> sections;
  for (const ReportBand& b : pages.pages[0]) sections.push_back(b.section);
  // Bands are listed in layout order, not by section number, hence 5 before 4.
  EXPECT_EQ(sections, (std::vector<int>{1, 2, 5, 4}));
}

TEST(ReportPages, ARowGrowsWithItsTextAndKeepsItsRulesAtItsEdges) {
  SampleReport report;
  // Controls are numbered from 1 in the order they were added, so control 1 of the detail is the
  // value box.
  report.section(3).control(1).canGrow = true;
  auto src = std::make_shared<TableRowSource>(QStringList{QStringLiteral("nume")});
  src->addRow({QStringLiteral("scurt")});
  src->addRow({QStringLiteral("un text lung care nu încape pe o singurã linie a coloanei")});
  report.dataSource = src;
  const ReportPages pages = paginateReport(report, kA4Portrait);
  ASSERT_EQ(pages.error, 0);
  std::vector<int> heights;
  for (const ReportBand& b : pages.pages[0]) {
    if (b.section == 3) heights.push_back(b.height);
  }
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_EQ(heights[0], 288);
  EXPECT_GT(heights[1], 288 * 2);

  // The grown row is drawn with its underline at its new lower edge.
  const QImage img = renderReportPage(report, pages, 0, 0.1);
  // With both headers at 0 and 1, the short row is band 2 and the grown one band 3.
  const ReportBand& grown = pages.pages[0][3];
  // The scale of 0.1 is pixels per twip. Margin, band top and grown height lead to the new lower
  // edge; a rule left at 288 would be drawn well above it.
  const int y = static_cast<int>((report.topMargin + grown.top + grown.height) * 0.1);
  // 3000 twips lies to the right of the box (0 to 2000) and of the vertical rule (2100), so a dark
  // pixel here can only come from the horizontal rule.
  const int x = static_cast<int>((report.leftMargin + 3000) * 0.1);
  bool dark = false;
  // One pixel either way allows for rounding.
  for (int dy = -1; dy <= 1; ++dy) dark = dark || qGray(img.pixel(x, y + dy)) < 128;
  EXPECT_TRUE(dark);
}

TEST(ReportPages, TooWideForThePageRaisesTheWidthError) {
  SampleReport report;
  report.dataSource = names(1);
  // A4 portrait: 210 mm are 11905 whole twips, less two margins of 1440.
  report.reportWidth = 9025;
  EXPECT_EQ(paginateReport(report, kA4Portrait).error, 0);
  report.reportWidth = 9026;
  EXPECT_EQ(paginateReport(report, kA4Portrait).error, kReportErrorTooWide);
  // A drawn control reaching past the page counts too, a hidden one does not.
  report.reportWidth = 4000;
  // Control 2 is the horizontal rule. It starts at 0, so it ends at 9100, past the limit of 9025,
  // while the report's own width of 4000 would fit.
  report.section(3).control(2).width = 9100;
  EXPECT_EQ(paginateReport(report, kA4Portrait).error, kReportErrorTooWide);
  report.section(3).control(2).visible = false;
  EXPECT_EQ(paginateReport(report, kA4Portrait).error, 0);
  // The same report fits the landscape page.
  report.reportWidth = 12000;
  // Landscape is 297 mm or 16838 twips wide; less 2880 for the margins, 13958 are left for the
  // 12000.
  EXPECT_EQ(paginateReport(report, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                               QMarginsF()))
                .error,
            0);
}

TEST(ReportPages, AShownBoxBoundToAMissingFieldIsAnError) {
  SampleReport report;
  report.dataSource = names(1);
  report.section(3).control(1).dataField = QStringLiteral("lipsa");
  EXPECT_EQ(paginateReport(report, kA4Portrait).error, kReportErrorFieldNotFound);
  // The field of a hidden box is not asked for, so a wrong name in it does no harm.
  report.section(3).control(1).visible = false;
  EXPECT_EQ(paginateReport(report, kA4Portrait).error, 0);
}

TEST(ReportSections, NumbersOutOfRangeGoNowhere) {
  SampleReport report;
  // A number out of range still gives an object that can be written to, but nothing written is
  // kept: reading it again gives 0 and the counts stay as they were.
  report.section(9).height = 5;
  report.section(3).control(50).left = 77;
  EXPECT_EQ(report.sectionCount(), 5);
  EXPECT_EQ(report.section(3).controlCount(), 3);
  EXPECT_EQ(report.section(9).height, 0);
  EXPECT_EQ(report.section(3).control(50).left, 0);
}

TEST(ReportWindowTest, ShowsModalThroughTheHookAndUnloadsWhenClosed) {
  testing_support::MsgBoxScript script;
  auto report = std::make_shared<SampleReport>();
  report->dataSource = names(3);
  std::weak_ptr<const RowSource> source = report->dataSource;
  int shown = 0;
  // The hook runs inside showModal, while the window is open, and plays the user. It has to close
  // the report itself, or showModal would have no reason to return.
  ReportShowHookGuard guard([&](Report& r, ReportWindow& w) {
    ++shown;
    EXPECT_EQ(&r, report.get());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Proba"));
    EXPECT_EQ(w.pageCount(), 1);
    // The first close is refused by the report, the second one goes through.
    report->cancelClose = true;
    w.closeReport();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(r.isUnloaded());
    w.closeReport();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(r.isUnloaded());
  });
  report->showModal();
  EXPECT_EQ(shown, 1);
  // Both closes ask queryClose, and only the accepted one goes on to terminate. There is no
  // initialize, since showModal does not raise it for a report built directly.
  EXPECT_EQ(report->events, (std::vector<QString>{QStringLiteral("queryClose"),
                                                  QStringLiteral("queryClose"),
                                                  QStringLiteral("terminate")}));
  EXPECT_FALSE(report->isShown());
  // An unloaded report is not shown again.
  report->showModal();
  EXPECT_EQ(shown, 1);
}

TEST(ReportWindowTest, AReportThatDoesNotFitIsNotShownAndSaysSoItself) {
  testing_support::MsgBoxScript script;
  script.expect(QString::fromUtf8("Raportul nu încape pe lãtimea paginii."));
  auto report = std::make_shared<SampleReport>();
  report->dataSource = names(1);
  report->reportWidth = 20000;
  int shown = 0;
  ReportShowHookGuard guard([&](Report&, ReportWindow&) { ++shown; });
  report->showModal();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(report->isUnloaded());
  // The error comes before terminate, and queryClose is missing because no window was opened that
  // could be closed.
  EXPECT_EQ(report->events, (std::vector<QString>{QStringLiteral("error 8542"),
                                                  QStringLiteral("terminate")}));
}

TEST(ReportPdf, PrintsHeadingsValuesPageNumbersAndTheDate) {
  testing_support::MsgBoxScript script;
  QTemporaryDir dir;
  // A fixed clock lets the printed date and time be compared exactly; without it the text would
  // change from run to run.
  setReportClockForTests([] { return QDateTime(QDate(2026, 2, 7), QTime(9, 8, 7)); });
  SampleReport report;
  report.title = QString::fromUtf8("LISTÃ DE PROBÃ");
  report.section(1).add(makeLabel(0, 300, 2000, 288, QStringLiteral("%d %T")));
  // 80 rows take 23040 twips, more than one sheet, so the page numbers can be checked across a
  // break.
  report.dataSource = names(80);
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  ASSERT_TRUE(printReportToPdf(report, pdf));
  setReportClockForTests({});
  const QString text = testing_support::pdfText(pdf);
  EXPECT_TRUE(text.contains(QString::fromUtf8("LISTÃ DE PROBÃ")));
  EXPECT_TRUE(text.contains(QStringLiteral("07/02/2026 09:08:07")));
  EXPECT_TRUE(text.contains(QStringLiteral("Numele")));
  // The character after the 1 matters: a plain "Nume 1" would also be found in "Nume 10".
  EXPECT_TRUE(text.contains(QStringLiteral("Nume 1\n")) || text.contains(QStringLiteral("Nume 1 ")));
  EXPECT_TRUE(text.contains(QStringLiteral("Nume 80")));
  EXPECT_TRUE(text.contains(QStringLiteral("Pagina 1 din 2")));
  EXPECT_TRUE(text.contains(QStringLiteral("Pagina 2 din 2")));
  EXPECT_TRUE(text.contains(QString::fromUtf8("Sfârsit")));
  // The page header repeats: the heading shows on both pages.
  EXPECT_EQ(text.count(QStringLiteral("Numele")), 2);
}

// A PDF whose pages were written but that cannot take its place (a name longer than the
// folder takes, a folder put where the file was to go while its pages were written) is no
// success: it says why, in the user's words, and leaves nothing in the folder, not even
// the file its pages went to first.
TEST(ReportPdf, AFileThatCannotTakeItsPlaceSaysWhyAndLeavesNothingBehind) {
  testing_support::MsgBoxScript script;
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("lista"));
  ASSERT_TRUE(QDir().mkpath(folder));
  SampleReport report;
  report.dataSource = names(30);
  // With its ending the name has 304 characters, more than the 255 bytes that common Linux file
  // systems allow.
  const QString longName = QString(300, QLatin1Char('a')) + QStringLiteral(".pdf");
  const struct {
    const char* name;
    QString path;
    // Runs between the drawing and commit, so the obstacle appears only when the target path has
    // already been accepted.
    std::function<void()> meanwhile;  // while the pages are written
    QString message;
  } cases[] = {
      {"a name too long", folder + QLatin1Char('/') + longName, [] {},
       QString::fromUtf8("Fisierul PDF nu a fost salvat: numele '%1' nu poate fi folosit în dosarul '%2'!").arg(longName, folder)},
      {"a folder in its place", folder + QStringLiteral("/lista.pdf"), [&] { QDir().mkpath(folder + QStringLiteral("/lista.pdf")); },
       QString::fromUtf8("Fisierul PDF nu a fost salvat: numele 'lista.pdf' nu poate fi folosit în dosarul '%1'!").arg(folder)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfFile file(c.path);
    ASSERT_NE(file.writer(), nullptr) << "the pages have a file to go to";
    {
      // The painter lives in its own block because its destructor ends the painting; the pages
      // must be complete before commit moves the file into place.
      QPainter painter(file.writer());
      painter.drawText(QPointF(100, 100), QStringLiteral("Nume 1"));
    }
    c.meanwhile();
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorText().toStdString(), c.message.toStdString());
    // isFile and not exists, since in the second case a folder of that name is really there.
    EXPECT_FALSE(QFileInfo(c.path).isFile()) << "no file claimed";
    // Frees the name for the print after the loop. In the first case there is no such folder and
    // the call just returns false.
    QDir(folder).rmdir(QStringLiteral("lista.pdf"));
    // Hidden files are listed too, so a temporary file with a leading dot would not go unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "nothing half written left";
  }
  // The same pages where the file can take its place.
  EXPECT_TRUE(printReportToPdf(report, folder + QStringLiteral("/lista.pdf")));
  EXPECT_TRUE(testing_support::pdfText(folder + QStringLiteral("/lista.pdf")).contains(QStringLiteral("Nume 30")));
}

TEST(ReportPdf, AValueWithoutBlanksWrapsInsideItsBoxWithEveryLetterOnThePage) {
  testing_support::MsgBoxScript script;
  QTemporaryDir dir;
  SampleReport report;
  report.section(3).control(1).canGrow = true;
  // The box is too narrow for the text, and the text has no blank to break at, so the wrapping has
  // to find other places.
  report.section(3).control(1).width = 1200;
  const QString zones = QString::fromUtf8("<COPOU><SÃRÃRIE><TATARASI><PACURARI>");
  auto src = std::make_shared<TableRowSource>(QStringList{QStringLiteral("nume")});
  src->addRow({zones});
  src->addRow({QStringLiteral("urmator")});
  report.dataSource = src;
  const QString pdf = dir.filePath(QStringLiteral("zone.pdf"));
  ASSERT_TRUE(printReportToPdf(report, pdf));
  // The box spans [left margin, left margin + 1200] twips on the page.
  const double left = testing_support::twipsToPoints(report.leftMargin);
  const double right = testing_support::twipsToPoints(report.leftMargin + 1200);
  QString shown;
  double bottom = 0;
  for (const testing_support::PdfWord& w : testing_support::pdfWords(pdf)) {
    // Only pieces that begin with '<' are collected. They add up to the whole text only if every
    // line starts with a zone, so a break inside a zone would leave letters out and fail the
    // comparison below.
    if (!w.text.startsWith(QLatin1Char('<'))) continue;
    EXPECT_GE(w.box.left(), left - 1) << w.text.toStdString();
    EXPECT_LE(w.box.right(), right + 1) << w.text.toStdString();
    shown += w.text;
    bottom = std::max(bottom, w.box.bottom());
  }
  EXPECT_EQ(shown, zones);
  // The row grew: the next row starts below the last line of the zones.
  for (const testing_support::PdfWord& w : testing_support::pdfWords(pdf)) {
    if (w.text == QStringLiteral("urmator")) {
      EXPECT_GT(w.box.top(), bottom - 1);
    }
  }
}

TEST(ReportWindowTest, PreviewShowsEveryPageAtTheChosenZoomDrawingOnlyWhatIsSeen) {
  testing_support::MsgBoxScript script;
  auto report = std::make_shared<SampleReport>();
  // 600 rows take 172800 twips, more than ten full sheets, so most pages are out of view when the
  // window opens.
  report->dataSource = names(600);
  int pages = 0;
  QSize at100;
  QSize at50;
  QImage last;
  int drawnAtOpen = -1;
  ReportShowHookGuard guard([&](Report&, ReportWindow& w) {
    pages = w.pageCount();
    w.show();
    // Opening draws what is in view, not every page (under a window system, once the
    // window is exposed).
    testing_support::waitUntil([&] { return w.drawnPageCount() > 0; });
    QCoreApplication::processEvents();
    // Read before any pageImage call, because asking for a page draws it and would raise the
    // count.
    drawnAtOpen = w.drawnPageCount();
    auto* first = w.findChild<QWidget*>(QStringLiteral("page1"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("page%1").arg(pages)), nullptr);
    at100 = w.pageImage(0).size();
    EXPECT_EQ(first->contentsRect().size(), at100);
    last = w.pageImage(pages - 1);  // a page out of view is drawn when asked for
    // Goes through every page, so older images have to be dropped for the kept count to stay
    // within kKeptPages.
    for (int i = 0; i < pages; ++i) w.pageImage(i);
    EXPECT_LE(w.keptPageCount(), ReportWindow::kKeptPages) << "memory does not grow with the pages";
    w.setZoom(50);
    EXPECT_EQ(w.zoom(), 50);
    // Page 1 was drawn at 100 before, so its image must be made again for the new zoom and not
    // taken from what was kept.
    at50 = w.pageImage(0).size();
    w.closeReport();
  });
  report->showModal();
  EXPECT_GE(pages, 10);
  EXPECT_GE(drawnAtOpen, 1);
  EXPECT_LE(drawnAtOpen, 3);
  // A4 portrait: 210 mm wide at the screen's dpi, then half of it.
  EXPECT_GT(at100.height(), at100.width());
  // Each width is a whole number of pixels, so doubling the half size may miss by a little.
  EXPECT_NEAR(at50.width() * 2, at100.width(), 2);
  EXPECT_FALSE(last.isNull());
}

TEST(ReportWindowTest, APrintOrAPreviewAsksForTheInstalledPrintersOnce) {
  testing_support::MsgBoxScript script;
  int asked = 0;
  // The hook counts how often the list is asked for. It captures a local by reference, so it must
  // be cleared before the test returns.
  platform::setInstalledPrintersHook([&asked] {
    ++asked;
    return QStringList{QStringLiteral("Laser"), QStringLiteral("Birou")};
  });
  QTemporaryDir dir;
  {
    SampleReport report;
    report.dataSource = names(80);
    ASSERT_TRUE(printReportToPdf(report, dir.filePath(QStringLiteral("a.pdf"))));
    // One question for the whole print, although 80 rows run over more than one page.
    EXPECT_EQ(asked, 1);
  }
  asked = 0;
  auto report = std::make_shared<SampleReport>();
  report->dataSource = names(80);
  // Closes at once, so the count covers opening the preview and laying out its pages, nothing a
  // user did in it.
  ReportShowHookGuard guard([](Report&, ReportWindow& w) { w.closeReport(); });
  report->showModal();
  EXPECT_EQ(asked, 1);
  // Outside a print the list is read afresh.
  platform::installedPrinters();
  EXPECT_EQ(asked, 2);
  platform::setInstalledPrintersHook({});
}
