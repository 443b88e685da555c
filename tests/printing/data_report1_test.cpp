// The list report DataReport1: its template, the column layout, and prints of it.
#include <gtest/gtest.h>

#include <QPrinter>

#include "printing/report_layout.h"
#include "report_test_util.h"
#include "support/msgbox_script.h"

using namespace platform;
using namespace printing_test;

namespace {

// These tests drive DataReport1, a single shared report reached through instance(), from its
// template through the column layout to a PDF that is read back as text or as a rendered page. A
// print sets the data source and title, lets asezare_coloane_raport fill the column slots, and
// calls showModal, which runs the installed hook once the window is up; the hook exports and
// closes. Closing the window or a width error unloads the report, so the next instance() starts
// from the template again. Sections and controls count from 1, field indexes from 0, and positions
// are in twips, 20 to a point.
const QString kWidthMessage =
    QString::fromUtf8("Lãtimea tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!");

// Gives each listed field the same width. Field indexes count from 0 while the fixture's headings
// count from 1, so index 1 yields the column headed C2.
std::vector<coloana_raport> columnsOf(const RowSource& src, const QList<int>& fields,
                                      int width) {
  std::vector<coloana_raport> cols;
  for (int f : fields) cols.push_back({src.fieldName(f), width, std::nullopt});
  return cols;
}

// Returns 0 to n - 1, so firstFields(20) on a 21-field source leaves out C21.
QList<int> firstFields(int n) {
  QList<int> fields;
  for (int i = 0; i < n; ++i) fields << i;
  return fields;
}

// Fixture for the tests that print as well as those that look at the template alone. Both print
// overloads end in the one taking explicit columns, so a test that needs unequal widths can build
// its own vector.
class DataReport1Test : public PrintingTest {
 protected:
  // Fills DataReport1 the way a report command does, shows it, and (through the window's
  // export) prints the shown report into `pdf`. Returns whether the window was shown.
  bool print(std::shared_ptr<RowSource> src, const QList<int>& fields, int width,
             const QString& title, const QString& pdf) {
    return print(src, columnsOf(*src, fields, width), title, pdf);
  }
  bool print(std::shared_ptr<RowSource> src, const std::vector<coloana_raport>& columns,
             const QString& title, const QString& pdf) {
    // The report is the shared instance, so whatever a test set on it beforehand is still there,
    // apart from what the assignments and the layout below replace. The test of the bordered total
    // relies on this.
    DataReport1& report = DataReport1::instance();
    report.dataSource = src;
    report.title = title;
    asezare_coloane_raport(report, columns, 7.5);
    bool shown = false;
    // The hook runs inside showModal, and shown stays false when the report is refused before its
    // window appears. The checks in it are EXPECTs, so a failed one still reaches closeReport,
    // which unloads the report.
    setReportShowHook([&](Report&, ReportWindow& window) {
      shown = true;
      EXPECT_EQ(window.windowTitle(), QStringLiteral("Printare..."));
      EXPECT_TRUE(window.exportPdf(pdf));
      window.closeReport();
    });
    report.showModal();
    // The hook holds references to shown and pdf, which end with this call, so it must not stay
    // installed after the return.
    setReportShowHook({});
    return shown;
  }
  // Makes the prints that follow come out landscape, which gives the wide tables their room. The
  // method has to return void because ASSERT_TRUE leaves by a plain return; a failure here ends
  // the helper, not the calling test.
  void useLandscapePrinter() {
    setPrinters({QStringLiteral("Imprimanta birou")});
    ASSERT_TRUE(storePrinterDefaults(QStringLiteral("Imprimanta birou"), 2, 1));
  }
};

}  // namespace

TEST_F(DataReport1Test, TemplateHoldsTheNumberedSectionsAndControls) {
  DataReport1& r = DataReport1::instance();
  EXPECT_EQ(r.caption, QStringLiteral("Printare..."));
  EXPECT_EQ(r.reportWidth, 7920);
  EXPECT_EQ(r.leftMargin, 1440);
  EXPECT_EQ(r.rightMargin, 1440);
  EXPECT_EQ(r.topMargin, 1440);
  EXPECT_EQ(r.bottomMargin, 1440);
  ASSERT_EQ(r.sectionCount(), 5);
  const int heights[5] = {1446, 294, 288, 534, 432};
  // The 43 controls of section 2 are 20 headings (1 to 20), two horizontal rules (21 and 22), 20
  // separators (23 to 42) and the left rule (43). Section 3 has the same arrangement with text
  // boxes in place of headings, plus a spare box at 44.
  const int counts[5] = {3, 43, 44, 1, 3};
  for (int i = 1; i <= 5; ++i) {
    // Sections count from 1 and the arrays from 0: section 2 is checked against heights[1], 294.
    // The streamed i tells which section failed.
    EXPECT_EQ(r.section(i).height, heights[i - 1]) << i;
    EXPECT_EQ(r.section(i).controlCount(), counts[i - 1]) << i;
  }
  const ReportControl& title = r.section(1).control(1);
  EXPECT_EQ(title.caption, QStringLiteral("%i"));
  EXPECT_EQ(title.top, 288);
  EXPECT_EQ(title.height, 1149);
  EXPECT_TRUE(title.underline && title.bold && title.canGrow);
  EXPECT_EQ(title.fontSize, 9);
  EXPECT_EQ(r.section(1).control(2).caption, QStringLiteral("%d"));
  EXPECT_EQ(r.section(1).control(2).left, 1440);
  EXPECT_EQ(r.section(1).control(3).caption, QStringLiteral("%T"));
  EXPECT_EQ(r.section(4).control(1).caption, QStringLiteral("%p"));
  EXPECT_EQ(r.section(4).control(1).top, 288);

  for (int k = 1; k <= 20; ++k) {
    const ReportControl& h = r.section(2).control(k);
    const ReportControl& v = r.section(3).control(k);
    EXPECT_EQ(h.kind, ReportControlKind::Label);
    EXPECT_TRUE(h.caption.isEmpty());
    EXPECT_EQ(h.height, 288);
    EXPECT_EQ(h.fontSize, 7.5);
    EXPECT_EQ(v.kind, ReportControlKind::TextBox);
    // An unused slot is bound to "id" but hidden, so it prints nothing until the layout gives it a
    // field and shows it.
    EXPECT_EQ(v.dataField, QStringLiteral("id"));
    EXPECT_FALSE(v.visible);
    // The number format belongs to the slot and not to the field: slots 18, 19 and 20 carry it,
    // and a number laid out in slot 1 prints as it is.
    EXPECT_EQ(v.format, k >= 18 ? QStringLiteral("#,##0") : QString()) << k;
    for (int s : {2, 3}) {
      // The separator of slot k is control k + 22 in both sections: slot 1 has control 23 and slot
      // 20 has control 42.
      const ReportControl& sep = r.section(s).control(k + 22);
      EXPECT_EQ(sep.kind, ReportControlKind::Line);
      EXPECT_FALSE(sep.visible);
      EXPECT_EQ(sep.borderStyle, 1);
      EXPECT_EQ(sep.height, 288);
    }
  }
  // Rules: top and bottom of the page header, bottom of each row; the rules at the left
  // are shown but not drawn.
  EXPECT_TRUE(r.section(2).control(21).visible);
  // The headings are 288 high, so this rule lies along their lower edge, inside a section that is
  // 294 high.
  EXPECT_EQ(r.section(2).control(22).top, 288);
  EXPECT_FALSE(r.section(3).control(21).visible);
  EXPECT_TRUE(r.section(3).control(22).visible);
  EXPECT_EQ(r.section(3).control(22).top, 288);
  for (int s : {2, 3}) {
    EXPECT_TRUE(r.section(s).control(43).visible);
    EXPECT_EQ(r.section(s).control(43).borderStyle, 0);
  }
  const ReportControl& spare = r.section(3).control(44);
  EXPECT_EQ(spare.dataField, QStringLiteral("id"));
  EXPECT_FALSE(spare.visible);
  EXPECT_EQ(spare.format, QStringLiteral("#,##0"));
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(r.section(5).control(j).caption, QString::fromUtf8("Valoare totalã tranzactii"));
    EXPECT_FALSE(r.section(5).control(j).visible);
  }
}

TEST_F(DataReport1Test, LayoutPlacesColumnsWithGapsAndTheClosingRule) {
  // One layout call and the positions expected from it. The options are the gap, whether the last
  // separator closes the table at its right edge, and the separators' border style, where an unset
  // value means 1.
  struct Case {
    const char* name;
    std::vector<int> widths;
    optiuni_asezare options;
    std::vector<int> lefts;
    std::vector<int> separators;
    int reportWidth;
    int rightEdge;
  };
  // A separator stands one gap after its column, and the next column one gap after the separator.
  // With gap 100 and widths 1000, 1500 and 800: the first column is at 100, its separator at 100 +
  // 1000 + 100 = 1200, the second column at 1300. With the closing rule the last separator sits on
  // the right edge, 3000 + 800 = 3800; without it, one gap further. The report width is the sum of
  // the widths without gaps, 3300.
  const Case cases[] = {
      {"report of the visible columns", {1000, 1500, 800}, {100, true, std::nullopt},
       {100, 1300, 3000}, {1200, 2900, 3800}, 3300, 3800},
      {"gap 100 on both sides, no closing rule", {1000, 1200, 800, 1500}, {100, false, 0},
       {100, 1300, 2700, 3700}, {1200, 2600, 3600, 5300}, 4500, 5200},
      {"gap 25", {1000, 1000, 1000, 1000, 1000, 1000}, {25, false, 0},
       {25, 1075, 2125, 3175, 4225, 5275}, {1050, 2100, 3150, 4200, 5250, 6300}, 6000, 6275},
      {"one column", {2000}, {100, true, std::nullopt}, {100}, {2100}, 2000, 2100},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh template. Without the release, slot 2 would still hold the
    // six-column case's heading when the one-column case checks that its next slot is untouched.
    // The release also ends the old object, so the reference is taken again.
    DataReport1::release();
    DataReport1& r = DataReport1::instance();
    std::vector<coloana_raport> cols;
    for (size_t i = 0; i < c.widths.size(); ++i) {
      cols.push_back({QStringLiteral("F%1").arg(i), c.widths[i], std::nullopt});
    }
    const rezultat_asezare res = asezare_coloane_raport(r, cols, 9.75, c.options);
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(res.asezat);
    EXPECT_EQ(res.latime_raport, c.reportWidth);
    EXPECT_EQ(r.reportWidth, c.reportWidth);
    EXPECT_EQ(res.margine_dreapta, c.rightEdge);
    for (size_t i = 0; i < c.widths.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      const ReportControl& h = r.section(2).control(k);
      const ReportControl& v = r.section(3).control(k);
      EXPECT_EQ(h.caption, QStringLiteral("F%1").arg(i));
      EXPECT_EQ(v.dataField, QStringLiteral("F%1").arg(i));
      EXPECT_EQ(h.left, c.lefts[i]);
      EXPECT_EQ(v.left, c.lefts[i]);
      EXPECT_EQ(h.width, c.widths[i]);
      EXPECT_EQ(v.width, c.widths[i]);
      EXPECT_EQ(h.fontSize, 9.75);
      EXPECT_EQ(v.fontSize, 9.75);
      EXPECT_EQ(h.borderStyle, 0);
      EXPECT_EQ(v.borderStyle, 0);
      EXPECT_TRUE(h.visible && v.visible);
      for (int s : {2, 3}) {
        const ReportControl& sep = r.section(s).control(k + 22);
        EXPECT_EQ(sep.left, c.separators[i]);
        EXPECT_TRUE(sep.visible);
        // A style of 0 still leaves the separator visible; it is the border style that changes, as
        // in the two cases that pass 0.
        EXPECT_EQ(sep.borderStyle, c.options.stil_separator.value_or(1));
      }
    }
    for (int s : {2, 3}) {
      for (int rule : {21, 22}) {
        // The horizontal rules start at 0, left of the first column's gap, and reach the right
        // edge of the last column, so they span more than the report width, which leaves the gaps
        // out.
        EXPECT_EQ(r.section(s).control(rule).left, 0);
        EXPECT_EQ(r.section(s).control(rule).width, c.rightEdge);
      }
    }
    EXPECT_EQ(r.section(1).control(1).width, c.rightEdge);
    // The next slot is untouched.
    const int next = static_cast<int>(c.widths.size()) + 1;
    EXPECT_TRUE(r.section(2).control(next).caption.isEmpty());
    EXPECT_FALSE(r.section(3).control(next).visible);
    EXPECT_FALSE(r.section(2).control(next + 22).visible);
  }
}

TEST_F(DataReport1Test, LayoutOfNoColumnAndOfMoreColumnsThanSlots) {
  DataReport1& r = DataReport1::instance();
  // An empty column list counts as a successful layout: the table, its rules and the title shrink
  // to width 0. Too many columns are refused instead, and the template's widths stay as they were.
  rezultat_asezare res = asezare_coloane_raport(r, {}, 7.5);
  EXPECT_TRUE(res.asezat);
  EXPECT_EQ(r.reportWidth, 0);
  EXPECT_EQ(r.section(1).control(1).width, 0);
  for (int s : {2, 3}) {
    EXPECT_EQ(r.section(s).control(21).width, 0);
    EXPECT_EQ(r.section(s).control(22).width, 0);
  }
  for (int k = 1; k <= 20; ++k) EXPECT_FALSE(r.section(3).control(k).visible);

  // 21 columns: there are only 20 slots; nothing is placed, the rules keep their widths.
  DataReport1::release();
  DataReport1& fresh = DataReport1::instance();
  auto src = fixture(21, 1);
  res = asezare_coloane_raport(fresh, columnsOf(*src, firstFields(21), 300), 7.5);
  EXPECT_FALSE(res.asezat);
  // 7920 is the template's own width. Together with the empty first heading it shows that a
  // refused layout changes nothing, not even the first 20 slots.
  EXPECT_EQ(fresh.reportWidth, 7920);
  EXPECT_EQ(fresh.section(2).control(21).width, 7920);
  EXPECT_TRUE(fresh.section(2).control(1).caption.isEmpty());
  EXPECT_FALSE(fresh.section(3).control(1).visible);
}

TEST_F(DataReport1Test, PrintsOneColumnWithTitleDatePageNumberAndValues) {
  testing_support::MsgBoxScript script;
  // A fixed clock makes the printed date and time predictable.
  setReportClockForTests([] { return QDateTime(QDate(2026, 12, 13), QTime(8, 30, 5)); });
  auto src = fixture(3, 4);
  const QString pdf = path(QStringLiteral("one.pdf"));
  ASSERT_TRUE(print(src, {1}, 1500, QString::fromUtf8("OFERTE DIN DATA DE 13/12/2026"), pdf));
  const QString text = pdfText(pdf);
  // The title is as wide as the table and grows downwards: it takes several lines here.
  EXPECT_TRUE(text.simplified().contains(QString::fromUtf8("OFERTE DIN DATA DE 13/12/2026")));
  EXPECT_TRUE(text.contains(QStringLiteral("13/12/2026")));
  EXPECT_TRUE(text.contains(QStringLiteral("08:30:05")));
  EXPECT_TRUE(text.contains(QStringLiteral("C2")));
  for (int r = 1; r <= 4; ++r) EXPECT_TRUE(text.contains(QStringLiteral("r%1c2").arg(r))) << r;
  // The search is case-sensitive: headings carry a capital C and cell values a small one, as in
  // "r1c2", so this looks for values of the first field.
  EXPECT_FALSE(text.contains(QStringLiteral("c1")));
  EXPECT_FALSE(text.contains(QStringLiteral("c3")));
  // The captions of section 5 are in the template but hidden, and a hidden control must leave no
  // text on the page.
  EXPECT_FALSE(text.contains(QString::fromUtf8("Valoare totalã")));
  // Looks for a line holding nothing but 1, which is the page number; a bare search for "1" would
  // also match the values and the date.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)\\s*1\\s*(\\n|$)")).match(text).hasMatch())
      << text.toStdString();
  EXPECT_EQ(pdfPages(pdf), 1);
  // After the window closed, the report was unloaded and let go of its rows.
  EXPECT_FALSE(DataReport1::exists());
  // One owner is left, the test's own pointer. A higher count would mean that the report or its
  // window still held the rows.
  EXPECT_EQ(src.use_count(), 1);
}

TEST_F(DataReport1Test, PrintsTwentyColumnsThatFitTheLandscapePage) {
  testing_support::MsgBoxScript script;
  useLandscapePrinter();
  auto src = fixture(21, 3);
  const QString pdf = path(QStringLiteral("twenty.pdf"));
  // The table ends at 100 + 19 * (480 + 200) + 480 = 13500 twips. That is past the 9026 of a
  // portrait page but within the 13958 that A4 landscape leaves between margins of 1440.
  ASSERT_TRUE(print(src, firstFields(20), 480, QStringLiteral("DOUAZECI"), pdf));
  const QString text = pdfText(pdf);
  const QSizeF page = pdfPageSize(pdf);
  EXPECT_GT(page.width(), page.height());
  for (int c = 1; c <= 20; ++c) {
    // The word boundaries matter: a plain search for "C1" would also be satisfied by C10 to C19.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\bC%1\\b").arg(c)))) << c;
    EXPECT_TRUE(text.contains(QStringLiteral("r3c%1").arg(c))) << c;
  }
  EXPECT_FALSE(text.contains(QStringLiteral("C21")));
}

// The message names the first column past the page: on portrait paper (9026 twips between
// the margins) C8, whose right edge stands at 100 + 7 * 1200 + 1000 = 9500.
TEST_F(DataReport1Test, TwentyWideColumnsDoNotFitAndOnlyTheWidthMessageAppears) {
  testing_support::MsgBoxScript script;
  script.expect(kWidthMessage + QString::fromUtf8("\r\nColoana 'C8' nu încape în paginã!"), vbOK,
                QStringLiteral("STOP"));
  auto src = fixture(21, 3);
  const QString pdf = path(QStringLiteral("wide.pdf"));
  // C7 still fits, ending at 100 + 6 * 1200 + 1000 = 8300, and C8 is the first that does not. The
  // report is refused before its window appears, so the hook does not run and no PDF is written.
  EXPECT_FALSE(print(src, firstFields(20), 1000, QStringLiteral("LAT"), pdf));
  ASSERT_EQ(script.shown().size(), 1u);
  EXPECT_EQ(script.shown()[0].style, vbCritical);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(DataReport1::exists());
  // The refusal has to let go of the rows just as closing the window does.
  EXPECT_EQ(src.use_count(), 1);
}

TEST_F(DataReport1Test, TwentyOneColumnsAreNotLaidOut) {
  testing_support::MsgBoxScript script;
  auto src = fixture(21, 2);
  DataReport1& r = DataReport1::instance();
  r.dataSource = src;
  EXPECT_FALSE(asezare_coloane_raport(r, columnsOf(*src, firstFields(21), 300), 7.5).asezat);
  for (int k = 1; k <= 20; ++k) EXPECT_FALSE(r.section(3).control(k).visible);
}

// Both prints go through the same shared report. The second is free of slots 2 to 5 because
// closing the first window unloaded it and the next instance() came from the template; the layout
// by itself leaves slots past the last column alone.
TEST_F(DataReport1Test, ASecondPrintWithFewerColumnsShowsNoneOfTheFirst) {
  testing_support::MsgBoxScript script;
  auto src = fixture(5, 3);
  const QString first = path(QStringLiteral("first.pdf"));
  const QString second = path(QStringLiteral("second.pdf"));
  ASSERT_TRUE(print(src, {0, 1, 2, 3, 4}, 1400, QStringLiteral("PRIMUL"), first));
  const QString firstText = pdfText(first);
  for (int c = 1; c <= 5; ++c) EXPECT_TRUE(firstText.contains(QStringLiteral("r1c%1").arg(c)));

  ASSERT_TRUE(print(src, {2}, 1400, QStringLiteral("AL DOILEA"), second));
  const QString text = pdfText(second);
  EXPECT_TRUE(text.contains(QStringLiteral("AL DOILEA")));
  EXPECT_FALSE(text.contains(QStringLiteral("PRIMUL")));
  EXPECT_TRUE(text.contains(QStringLiteral("C3")));
  EXPECT_TRUE(text.contains(QStringLiteral("r2c3")));
  // Checks the heading and the cell values of each dropped column, which differ in the case of the
  // letter.
  for (int c : {1, 2, 4, 5}) {
    EXPECT_FALSE(text.contains(QStringLiteral("C%1").arg(c))) << c;
    EXPECT_FALSE(text.contains(QStringLiteral("c%1").arg(c))) << c;
  }
}

TEST_F(DataReport1Test, NumbersInTheLastThreeSlotsShowThousandsSeparators) {
  testing_support::MsgBoxScript script;
  useLandscapePrinter();
  // Field C18 holds numbers: printed in slot 18 it is formatted, in slot 1 it is not.
  auto src = fixture(18, 1, {18});
  const QString inSlot18 = path(QStringLiteral("slot18.pdf"));
  auto columns = columnsOf(*src, firstFields(18), 450);
  // 450 twips are 22.5 points, little room for the nine characters of "1,234,567"; 1500 keeps the
  // number in one piece so the text search can find it. The table then ends at 100 + 17 * 650 +
  // 1500 = 12650, which needs the landscape page.
  columns.back().latime = 1500;
  ASSERT_TRUE(print(src, columns, QStringLiteral("T"), inSlot18));
  EXPECT_TRUE(pdfText(inSlot18).contains(QStringLiteral("1,234,567")));

  const QString inSlot1 = path(QStringLiteral("slot1.pdf"));
  // Index 17 is field C18 again, now alone and therefore in slot 1, which has no format.
  ASSERT_TRUE(print(src, {17}, 1500, QStringLiteral("T"), inSlot1));
  const QString text = pdfText(inSlot1);
  EXPECT_TRUE(text.contains(QStringLiteral("1234567")));
  EXPECT_FALSE(text.contains(QStringLiteral("1,234,567")));
}

TEST_F(DataReport1Test, ManyRowsRunOverPagesWithTheHeadingsAndPageNumbersOnEach) {
  testing_support::MsgBoxScript script;
  // 90 rows of at least 288 twips take 25920, more than the 16838 of an A4 page's height, so the
  // list must run over.
  auto src = fixture(2, 90);
  const QString pdf = path(QStringLiteral("long.pdf"));
  ASSERT_TRUE(print(src, {0, 1}, 1500, QStringLiteral("LUNG"), pdf));
  const int pages = pdfPages(pdf);
  ASSERT_GE(pages, 2);
  // Each page's text ends in a form feed; skipping empty parts drops the piece after the last one.
  const QStringList pageTexts = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_GE(pageTexts.size(), pages);
  for (int p = 0; p < pages; ++p) {
    EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("C1"))) << p;
    // The page number is the last text on the page, so the end of the trimmed page text has to be
    // the page's own number, counted from 1.
    EXPECT_TRUE(pageTexts[p].trimmed().endsWith(QString::number(p + 1))) << p;
  }
  // The title belongs to the first page alone, while the headings checked above return on each
  // page.
  EXPECT_EQ(pageTexts[0].count(QStringLiteral("LUNG")), 1);
  EXPECT_FALSE(pageTexts[1].contains(QStringLiteral("LUNG")));
  EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("r90c2")));
}

TEST_F(DataReport1Test, EventsOfTheReportWindow) {
  testing_support::MsgBoxScript script;
  DataReport1& r = DataReport1::instance();
  // Any error other than the width error is silent and leaves the report loaded.
  bool show = true;
  // The second argument is passed by reference, and the handler clears it for both kinds of error
  // tried here. Starting from true is what proves that the handler did it.
  r.DataReport_Error(kReportErrorFieldNotFound, show);
  EXPECT_FALSE(show);
  EXPECT_TRUE(DataReport1::exists());
  r.DataReport_Resize();
  EXPECT_TRUE(DataReport1::exists());

  // The width error unloads it and says so.
  script.expect(kWidthMessage, vbOK, QStringLiteral("STOP"));
  show = true;
  // This call unloads the report, so r must not be used after it; the test fetches the instance
  // anew. Raised directly, the error gives the width message without the line that names a column.
  DataReport1::instance().DataReport_Error(kReportErrorTooWide, show);
  EXPECT_FALSE(show);
  EXPECT_FALSE(DataReport1::exists());

  // Closing the window goes through and unloads: the next reference is a fresh template.
  DataReport1& again = DataReport1::instance();
  again.dataSource = fixture(1, 1);
  again.title = QStringLiteral("X");
  // Slot 1 is filled by hand, without the layout, so the checks at the end can tell a fresh
  // template from a reused report.
  again.section(2).control(1).caption = QStringLiteral("C1");
  again.section(3).control(1).dataField = QStringLiteral("C1");
  again.section(3).control(1).visible = true;
  bool closed = false;
  setReportShowHook([&](Report&, ReportWindow& w) {
    w.closeReport();
    // Read inside the hook, while the window object still exists; showModal has yet to return at
    // this point.
    closed = !w.isVisible();
  });
  again.showModal();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(DataReport1::exists());
  DataReport1& fresh = DataReport1::instance();
  EXPECT_EQ(fresh.caption, QStringLiteral("Printare..."));
  EXPECT_TRUE(fresh.title.isEmpty());
  EXPECT_FALSE(fresh.dataSource);
  EXPECT_TRUE(fresh.section(2).control(1).caption.isEmpty());
  EXPECT_FALSE(fresh.section(3).control(1).visible);
}

TEST_F(DataReport1Test, ALayoutTooWideForThePrinterChosenInTheWindowClosesIt) {
  testing_support::MsgBoxScript script;
  useLandscapePrinter();
  // Twelve columns of 700 end at 100 + 11 * 900 + 700 = 10700 twips, between the 9026 of portrait
  // and the 13958 of landscape A4.
  auto src = fixture(20, 2);
  DataReport1& report = DataReport1::instance();
  report.dataSource = src;
  // Fits landscape, not portrait.
  asezare_coloane_raport(report, columnsOf(*src, firstFields(12), 700), 7.5);
  // Starts as true so the test also fails if the hook does not run.
  bool stillShown = true;
  setReportShowHook([&](Report& r, ReportWindow& w) {
    // The message is expected from here on, after the window has opened: the showing itself must
    // pass on the landscape page, and the portrait print below is what raises the error.
    script.expect(kWidthMessage, vbOK, QStringLiteral("STOP"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("portrait.pdf")));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The failed print reaches the report's error handling, which unloads it and closes its
    // window. That is why this hook has no closeReport of its own.
    EXPECT_FALSE(printReport(r, printer));
    stillShown = w.isVisible();
  });
  report.showModal();
  EXPECT_FALSE(stillShown);
  EXPECT_FALSE(DataReport1::exists());
}

TEST_F(DataReport1Test, WithNoVisibleColumnTheReportStillShowsItsFrame) {
  testing_support::MsgBoxScript script;
  setReportClockForTests([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0)); });
  auto src = fixture(3, 2);
  const QString pdf = path(QStringLiteral("empty.pdf"));
  // The empty list is given its type because a bare {} would suit both print overloads.
  ASSERT_TRUE(print(src, QList<int>{}, 1000, QStringLiteral("FARA COLOANE"), pdf));
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("13/12/2026")));
  EXPECT_TRUE(text.contains(QStringLiteral("09:00:00")));
  EXPECT_FALSE(text.contains(QStringLiteral("r1c")));
  EXPECT_EQ(pdfPages(pdf), 1);
}

// A heading narrower than its caption and values that take several lines, read off the
// rendered page: no rule runs through or touches a letter's box, in the headings nor in
// the rows (each grown row keeps the room under its text that a one-line row has), and
// the column rules run unbroken from the top of the headings to the last row.
TEST_F(DataReport1Test, RulesKeepOffTheTextsAndTheColumnRulesRunFromTheHeadingsToTheLastRow) {
  testing_support::MsgBoxScript script;
  useLandscapePrinter();
  auto src = std::make_shared<TableRowSource>(QStringList{"Client", "Suprafata", "zona", "EURO"});
  src->addRow({QString::fromUtf8("POPESCU / ŞTEFAN"), 55.5, QString::fromUtf8("<ÎNCÃ O ZONÃ>"), 291914.41});
  src->addRow({QStringLiteral("ALEXANDRA"), 120, QStringLiteral("<TITAN>"), 50000});
  src->addRow({QString::fromUtf8("IONESCU / MARIA ŞI ALEXANDRU"), 7, QString::fromUtf8("<ŞTEFAN CEL MARE>"), 1});
  src->addRow({QStringLiteral("POP"), 33, QStringLiteral("<NORD>"), 400});
  // The names must match the source's fields. Suprafata gets 500 twips, 25 points, too little for
  // the word on one line, which forces the heading to wrap.
  std::vector<coloana_raport> columns = {
      {"Client", 900, std::nullopt}, {"Suprafata", 500, std::nullopt}, {"zona", 800, std::nullopt}, {"EURO", 1200, 1}};
  const QString pdf = path(QStringLiteral("rules.pdf"));
  ASSERT_TRUE(print(src, columns, QStringLiteral("REGULI"), pdf));

  const testing_support::RenderedPage page(pdf, 1);
  ASSERT_FALSE(page.isNull());
  const std::vector<testing_support::PdfWord> words = testing_support::pdfWords(pdf);
  // The table starts with the headings; the title's underline stands above them.
  double headings = -1;
  for (const testing_support::PdfWord& w : words)
    if (w.text == QStringLiteral("Client")) headings = w.box.top();
  ASSERT_GT(headings, 0);
  // The search starts 10 points above the headings, so the table's top rule is included and the
  // title's underline left out. The first two rules found then enclose the headings.
  const std::vector<testing_support::PageRule> rules = page.horizontalRules(100, headings - 10);
  ASSERT_GE(rules.size(), 5u) << "the headings' two rules and one under each row";
  EXPECT_EQ(page.wordsOnRules(words, rules), QStringList());
  int columnRules = 0;
  EXPECT_EQ(page.brokenColumnRules(rules.front().y, rules.back().y, &columnRules), QStringList());
  EXPECT_EQ(columnRules, 4) << "three separators and the closing rule";
  // Every letter stays in its column: the narrow heading wrapped inside it.
  QString suprafata;
  // The second column stands at 100 + 900 + 100 + 100 twips.
  const double left = testing_support::twipsToPoints(1440 + 1200);
  for (const testing_support::PdfWord& w : words)
    if (w.box.left() >= left - 1 && w.box.right() <= left + testing_support::twipsToPoints(500) + 1 && w.box.top() < rules[1].y)
      suprafata += w.text;
  EXPECT_EQ(suprafata, QStringLiteral("Suprafata"));
}

// A bordered, right-aligned total (the periodic report's totals line) keeps its digits
// away from the border.
TEST_F(DataReport1Test, ATotalInItsBorderedBoxKeepsOffTheBorder) {
  testing_support::MsgBoxScript script;
  auto src = fixture(2, 1);
  DataReport1& report = DataReport1::instance();
  // Set before print() is called: print() takes the same loaded instance, and the layout leaves
  // section 5 as it is.
  ReportControl& total = report.section(5).control(2);
  total.caption = QStringLiteral("1,990");
  total.left = 2000;
  total.width = 1200;
  total.alignment = 1;
  total.borderStyle = 1;
  total.visible = true;
  const QString pdf = path(QStringLiteral("total.pdf"));
  ASSERT_TRUE(print(src, {0, 1}, 1500, QStringLiteral("TOTAL"), pdf));
  // Without this flag the test would pass if the total were not printed at all, since the loop
  // would then compare nothing.
  bool found = false;
  for (const testing_support::PdfWord& w : testing_support::pdfWords(pdf)) {
    if (w.text != QStringLiteral("1,990")) continue;
    found = true;
    // The right border is at 4640 twips, 232 points, and the left one at 3440, 172 points. The
    // digits must keep more than 1.5 points from each.
    const double border = testing_support::twipsToPoints(1440 + 2000 + 1200);
    EXPECT_LT(w.box.right(), border - 1.5) << "the digits touch the right border";
    EXPECT_GT(w.box.left(), testing_support::twipsToPoints(1440 + 2000) + 1.5);
  }
  EXPECT_TRUE(found);
}
