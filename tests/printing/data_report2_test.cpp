// The agents report DataReport2: its template and a print of it.
#include <gtest/gtest.h>

#include "report_test_util.h"
#include "support/msgbox_script.h"

using namespace platform;
using namespace printing_test;

namespace {
// The tests check the template of DataReport2, a report with three fixed columns, then print it
// and try one that is too wide. No layout function is involved: a test binds and shows the three
// text boxes itself, sets the totals as captions, and calls showModal, whose hook exports the PDF
// and closes the window. As the instance is shared, the tests also check that it is unloaded after
// a print and after a width error.
class DataReport2Test : public PrintingTest {};
}  // namespace

TEST_F(DataReport2Test, TemplateHoldsTheThreeColumnsOfTheAgentsReport) {
  DataReport2& r = DataReport2::instance();
  EXPECT_EQ(r.caption, QStringLiteral("Printare..."));
  EXPECT_EQ(r.reportWidth, 8355);
  EXPECT_EQ(r.leftMargin, 1440);
  ASSERT_EQ(r.sectionCount(), 5);
  const int heights[5] = {1455, 285, 288, 240, 432};
  // Section 2 holds the three headings and one more control; section 3 holds the three value boxes
  // and two more.
  const int counts[5] = {3, 4, 5, 1, 3};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.section(i).height, heights[i - 1]) << i;
    EXPECT_EQ(r.section(i).controlCount(), counts[i - 1]) << i;
  }
  EXPECT_EQ(r.section(1).control(1).caption, QStringLiteral("%i"));
  EXPECT_EQ(r.section(1).control(1).top, 432);
  EXPECT_EQ(r.section(1).control(1).width, 8208);
  EXPECT_EQ(r.section(2).control(1).caption, QStringLiteral("Agent"));
  EXPECT_EQ(r.section(2).control(2).caption, QStringLiteral("Valoare EURO tranzactii"));
  EXPECT_EQ(r.section(2).control(3).caption, QStringLiteral("Numar tranzactii"));
  EXPECT_EQ(r.section(2).control(2).alignment, 1);
  EXPECT_EQ(r.section(2).control(3).left, 5760);
  EXPECT_EQ(r.section(2).control(4).borderStyle, 0);
  EXPECT_EQ(r.section(3).control(1).dataField, QStringLiteral("agent"));
  // The value boxes start hidden, so whoever prints the report has to show them, as the print test
  // does.
  EXPECT_FALSE(r.section(3).control(1).visible);
  EXPECT_EQ(r.section(3).control(2).left, 3168);
  EXPECT_EQ(r.section(3).control(3).alignment, 1);
  EXPECT_EQ(r.section(3).control(5).top, 288);
  EXPECT_EQ(r.section(4).control(1).caption, QStringLiteral("%p"));
  for (int j = 1; j <= 3; ++j) {
    EXPECT_TRUE(r.section(5).control(j).caption.isEmpty());
    EXPECT_EQ(r.section(5).control(j).fontSize, 9);
  }
}

TEST_F(DataReport2Test, PrintsTheAgentListWithItsTotals) {
  testing_support::MsgBoxScript script;
  auto src = std::make_shared<TableRowSource>(QStringList{
      QStringLiteral("Agent"), QStringLiteral("Valoare EURO tranzactii"),
      QStringLiteral("Numar tranzactii")});
  src->addRow({QStringLiteral("<POPESCU>"), 125000.5, 3});
  // A row without an agent name; its amount, 40000, must still be printed.
  src->addRow({QVariant(), 40000.0, 1});
  DataReport2& r = DataReport2::instance();
  r.dataSource = src;
  for (int j = 1; j <= 3; ++j) {
    // Controls count from 1 and fields from 0, so box 1 takes field 0, Agent.
    r.section(3).control(j).dataField = src->fieldName(j - 1);
    r.section(3).control(j).borderStyle = 0;
    r.section(3).control(j).visible = true;
  }
  // The report does not add up the rows; the totals are plain captions worked out beforehand:
  // 125000.5 + 40000 = 165000.5 and 3 + 1 = 4.
  r.section(5).control(1).caption = QStringLiteral("Total");
  r.section(5).control(2).caption = QStringLiteral("165,000.50");
  r.section(5).control(3).caption = QStringLiteral("4");
  r.title = QStringLiteral("Agenti 01/Dec/2026 - 13/Dec/2026");
  const QString pdf = path(QStringLiteral("agenti.pdf"));
  bool shown = false;
  setReportShowHook([&](Report&, ReportWindow& w) {
    shown = true;
    EXPECT_TRUE(w.exportPdf(pdf));
    w.closeReport();
  });
  r.showModal();
  ASSERT_TRUE(shown);
  EXPECT_FALSE(DataReport2::exists());
  const QString text = pdfText(pdf);
  // The row amounts appear without separators and the total as its caption was written. The count
  // 4 is not in the list because a search for it would also match "40000".
  for (const char* part : {"Agenti 01/Dec/2026 - 13/Dec/2026", "Agent", "Valoare EURO tranzactii",
                           "Numar tranzactii", "<POPESCU>", "125000.5", "40000", "Total",
                           "165,000.50"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  }
  // The next print starts again from the template.
  EXPECT_TRUE(DataReport2::instance().section(5).control(1).caption.isEmpty());
}

TEST_F(DataReport2Test, TooWideEndsInTheWidthMessage) {
  testing_support::MsgBoxScript script;
  script.expect(QString::fromUtf8("Lãtimea tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!"), vbOK,
                QStringLiteral("STOP"));
  DataReport2& r = DataReport2::instance();
  r.dataSource = std::make_shared<TableRowSource>(QStringList{QStringLiteral("agent")});
  // With the 1440 left margin the table would end at 13440 twips, past the 11906 of an A4 portrait
  // sheet. The source has no rows, so the refusal comes from the width alone.
  r.reportWidth = 12000;
  bool shown = false;
  // The hook just records that it ran. It does not close a window, because none should open.
  setReportShowHook([&](Report&, ReportWindow&) { shown = true; });
  r.showModal();
  EXPECT_FALSE(shown);
  EXPECT_FALSE(DataReport2::exists());
}
