// The month chart of the register and the printed register.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "platform/msgbox.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_window.h"
#include "printing/data_report1.h"
#include "printing/printer_orientation.h"
#include "rates/rate_chart.h"
#include <QChart>
#include <QLegend>
#include "rates/rate_rules.h"
#include "rates_support.h"

using namespace rates_test;

namespace {

// Waits up to 30 seconds and returns standard output only. A tool that cannot start gives an empty
// string, so the failure appears in the caller's checks on the text.
QString runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class RatesChartTest : public RatesTest {
 protected:
  // ASSERT_EQ leaves only this helper when the insert fails; the calling test records the failure
  // and carries on.
  void addRate(const QDate& d, const QVariant& usd, const QVariant& euro) {
    auto db = folder.open();
    ASSERT_EQ(db.execute(QStringLiteral("insert into valute (data, usd, euro) values (?, ?, ?)"), {d, usd, euro}), 1);
  }
  // Holds the texts the chart keeps, not numbers, so the expected values must match its
  // formatting: 9.0 is written "9".
  struct Point {
    QString label, usd, euro;
    bool operator==(const Point&) const = default;
  };
  static std::vector<Point> points(Form4& f) {
    std::vector<Point> out;
    // Chart rows and columns count from 1; column 1 holds the USD rate and column 2 the EURO rate.
    for (int r = 1; r <= f.MSChart1->rowCount(); ++r)
      out.push_back({f.MSChart1->rowLabel(r), f.MSChart1->data(r, 1), f.MSChart1->data(r, 2)});
    return out;
  }
};

class RatesPrintTest : public RatesTest {
 protected:
  RatesPrintTest() {
    platform::setInstalledPrintersHook([] { return QStringList{QStringLiteral("Laser")}; });
    platform::resetPrinterStateForTests();
  }
  // DataReport1 is one shared instance and a test below writes captions and fields straight into
  // it, so it is released here before another test can print from it.
  ~RatesPrintTest() override {
    platform::setReportShowHook({});
    DataReport1::release();
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }
  // Prints from the window's menu into a PDF; returns its text (empty when no report
  // window was shown).
  QString print(Form4& f) {
    pdf = folder.path() + QStringLiteral("/curs.pdf");
    // Without this, a second print in the same test that produced no file could be judged on the
    // PDF of the first.
    QFile::remove(pdf);
    shown = false;
    // The hook takes the user's place while the click handler runs: it saves the PDF and closes
    // the window. `shown` stays false if the program refuses the report before reaching this
    // point.
    platform::setReportShowHook([&](platform::Report&, platform::ReportWindow& w) {
      shown = true;
      // EXPECT rather than ASSERT, so that the window is closed even when the export fails.
      EXPECT_TRUE(w.exportPdf(pdf));
      w.closeReport();
    });
    f.zzzprintxxs_Click();
    platform::setReportShowHook({});
    // -layout keeps the cells of a row on one text line, which the row patterns below need; the
    // final "-" sends the text to standard output, where runTool reads it.
    return shown ? runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                 : QString();
  }
  QString pdf;
  bool shown = false;
};

}  // namespace

TEST_F(RatesChartTest, AMonthWithGapsHasOneRowPerDayWithRates) {
  {
    auto db = folder.open();
    db.execute(QStringLiteral("update valute set usd = null where data = ?"), {QDate(2024, 2, 20)});
  }
  addRate(QDate(2024, 1, 31), 3.0, 3.7);  // the months around stay out
  addRate(QDate(2024, 2, 1), 3.05, 3.75);
  Form4& f = open();
  f.Calendar1->setValue(QDate(2024, 2, 14));
  f.face_tabel();
  // Labels are days of the month. Days without a row in valute are left out instead of being drawn
  // as 0, while the 20th, whose USD is now Null, keeps its place with "0" beside its EURO rate.
  EXPECT_EQ(points(f), (std::vector<Point>{{"1", "3.05", "3.75"},
                                           {"10", "3.1", "3.8"},
                                           {"20", "0", "3.82"},
                                           {"29", "3.15", "3.85"}}));
  EXPECT_EQ(f.MSChart1->columnCount(), 2);
  EXPECT_EQ(f.MSChart1->columnLabel(1), QStringLiteral("USD"));
  EXPECT_EQ(f.MSChart1->columnLabel(2), QStringLiteral("EURO"));
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Cursul valutar din Februarie 2024"));
  EXPECT_FALSE(f.MSChart1->isHidden());
  EXPECT_FALSE(f.Label1->isHidden());
  // Two series drawn on the chart, one per rate.
  EXPECT_EQ(f.MSChart1->chart()->series().size(), 2);
}

TEST_F(RatesChartTest, TheMonthsLengthComesFromTheCalendar) {
  // Century years are leap years only when divisible by 400: 2100 has 28 days in February, 2000
  // has 29.
  EXPECT_EQ(ultima_zi_luna(QDate(2100, 2, 3)), QDate(2100, 2, 28));
  EXPECT_EQ(ultima_zi_luna(QDate(2000, 2, 3)), QDate(2000, 2, 29));
  EXPECT_EQ(ultima_zi_luna(QDate(2004, 2, 3)), QDate(2004, 2, 29));
  EXPECT_EQ(ultima_zi_luna(QDate(2003, 2, 3)), QDate(2003, 2, 28));
  EXPECT_EQ(ultima_zi_luna(QDate(2024, 4, 30)), QDate(2024, 4, 30));
  EXPECT_EQ(nume_luna(3), QStringLiteral("Martie"));
  EXPECT_EQ(nume_luna(12), QStringLiteral("Decembrie"));

  // The two rows lie on either side of the month's end. A February 2100 taken as 29 days long
  // could reach 1 March and bring in the 9.1 row.
  addRate(QDate(2100, 2, 28), 9.0, 9.5);
  addRate(QDate(2100, 3, 1), 9.1, 9.6);
  Form4& f = open();
  f.Calendar1->setValue(QDate(2100, 2, 10));
  f.face_tabel();
  EXPECT_EQ(points(f), (std::vector<Point>{{"28", "9", "9.5"}}));
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Cursul valutar din Februarie 2100"));
}

TEST_F(RatesChartTest, AnEmptyMonthOrAFailedQueryHidesTheChart) {
  Form4& f = open();
  f.Calendar1->setValue(QDate(2024, 3, 20));
  f.face_tabel();
  // The chart must be visible first, otherwise the hidden state checked next could simply be the
  // one the window opened with.
  ASSERT_FALSE(f.MSChart1->isHidden());
  f.Calendar1->setValue(QDate(2023, 7, 1));
  f.face_tabel();
  EXPECT_TRUE(f.MSChart1->isHidden());
  EXPECT_TRUE(f.Label1->isHidden());
  // A month with rates shows it again.
  f.Calendar1->setValue(QDate(2024, 2, 1));
  f.face_tabel();
  EXPECT_FALSE(f.MSChart1->isHidden());
  EXPECT_EQ(f.MSChart1->rowCount(), 3);

  // The month cannot be read: hidden, not drawn from February's rows.
  const QString path = cale_baza_date;
  cale_baza_date = folder.path() + QStringLiteral("/db/lipsa.mdb");
  // March has a rate and was drawn at the start of this test, so a hidden chart here can only come
  // from the failed read, not from an empty month.
  f.Calendar1->setValue(QDate(2024, 3, 1));
  f.face_tabel();
  EXPECT_TRUE(f.MSChart1->isHidden());
  EXPECT_TRUE(f.Label1->isHidden());
  cale_baza_date = path;
}

TEST_F(RatesChartTest, TheChartTypeButtonCyclesBarLineArea) {
  Form4& f = open();
  EXPECT_EQ(f.MSChart1->chartType(), 3);
  f.Calendar1->setValue(QDate(2024, 2, 1));
  f.face_tabel();
  std::vector<int> types;
  // Seven clicks make two full rounds and one more, which shows the wrap from 5 back to 1 and ends
  // on bars for the checks below. The first click gives 1 although the window opens on 3.
  for (int i = 0; i < 7; ++i) {
    ui::click(f.Command5);
    types.push_back(f.MSChart1->chartType());
  }
  EXPECT_EQ(types, (std::vector<int>{1, 3, 5, 1, 3, 5, 1}));
  // poz_chart is a place in the cycle, not the chart type: it is 2 while the chart shows type 1.
  EXPECT_EQ(f.poz_chart, 2);
  // Each type keeps the month's points.
  EXPECT_EQ(f.MSChart1->rowCount(), 3);
  EXPECT_EQ(f.MSChart1->chart()->series().size(), 1);  // bars: one series of two sets
}

TEST_F(RatesChartTest, TheChartIsDrawnHalfASecondAfterTheLoadForTheDateSetByTheOpener) {
  Form4& f = open();
  // The date changes after the window has loaded and face_tabel is not called here, so the drawing
  // has to come from Timer2.
  f.Calendar1->setValue(QDate(2024, 2, 29));
  EXPECT_TRUE(f.MSChart1->isHidden());
  // The tick comes half a second later; a busy machine may deliver it late.
  EXPECT_TRUE(testing_support::waitUntil([&f] { return !f.Timer2->isEnabled(); }, 5000));
  EXPECT_FALSE(f.MSChart1->isHidden());
  // February is the month set after the load, so the tick must read the calendar when it fires,
  // not the date the window started with.
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Cursul valutar din Februarie 2024"));
  EXPECT_FALSE(f.Timer2->isEnabled());
}

TEST_F(RatesChartTest, ClosingTheCalendarRedrawsAndMovesTheGridInTheEntryStateOnly) {
  Form4& f = open();
  f.Calendar1->setValue(QDate(2024, 2, 20));
  EXPECT_EQ(f.Frame1->title(), QStringLiteral("Cursul valutar din data 20/feb/2024"));
  EXPECT_TRUE(f.MSChart1->isHidden());  // typing a date does not redraw
  f.Calendar1_CloseUp();
  EXPECT_FALSE(f.MSChart1->isHidden());
  EXPECT_EQ(f.Data1x->recordset().value(QStringLiteral("data")).toDate(), QDate(2024, 2, 20));
  // A date without rates: the first row.
  f.Calendar1->setValue(QDate(2024, 2, 21));
  f.Calendar1_CloseUp();
  // 21 February has no row, so the grid goes to its first row instead of staying on the 20th.
  EXPECT_EQ(f.TDBGrid1->row(), 0);
  // In the edit state the grid keeps the row taken.
  takeRow(f, QDate(2024, 2, 10));
  f.Calendar1->setValue(QDate(2024, 3, 1));
  f.Calendar1_CloseUp();
  // Only the grid's move is held back in the edit state: the current record is still 10 February,
  // while the chart's title below has gone on to March.
  EXPECT_EQ(f.Data1x->recordset().value(QStringLiteral("data")).toDate(), QDate(2024, 2, 10));
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Cursul valutar din Martie 2024"));
}

TEST_F(RatesChartTest, AfterAWriteTheChartShowsThePickedMonthWithTheChange) {
  Form4& f = open();
  f.Calendar1->setValue(QDate(2024, 2, 15));
  f.Text1->setText(QStringLiteral("3.11"));
  f.Text2->setText(QStringLiteral("3.81"));
  f.Command1_Click();
  // The test never calls face_tabel, so the redraw comes from Command1_Click. The new day stands
  // between the 10th and the 20th although its row was added last.
  EXPECT_EQ(points(f), (std::vector<Point>{{"10", "3.1", "3.8"},
                                           {"15", "3.11", "3.81"},
                                           {"20", "3.12", "3.82"},
                                           {"29", "3.15", "3.85"}}));
}

TEST_F(RatesPrintTest, ThePrintedRegisterHoldsEveryRowInOrderInPortrait) {
  Form4& f = open();
  const QString text = print(f);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(text.contains(QStringLiteral("Curs valutar pentru USD si EURO")));
  // Headings, then every row in the grid's order, latest first.
  const QRegularExpression order(
      QStringLiteral("data\\s+usd\\s+euro.*01/03/2024\\s+3\\.2\\s+3\\.9.*29/02/2024\\s+3\\.15\\s+3\\.85.*"
                     "20/02/2024\\s+3\\.12\\s+3\\.82.*10/02/2024\\s+3\\.1\\s+3\\.8"),
      QRegularExpression::DotMatchesEverythingOption);
  // The dot also matches line breaks, so the pattern runs across the whole page and fails if a row
  // is missing or two rows change places.
  EXPECT_TRUE(order.match(text).hasMatch()) << text.toStdString();
  // The date and time of printing in the header, the page number in the footer.
  EXPECT_TRUE(text.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*1\\s*\\n")).match(text).hasMatch()) << text.toStdString();
  // Portrait, one-sided, and the printer keeps that setting afterwards.
  const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
  const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
  ASSERT_TRUE(size.hasMatch());
  // The page size is read from the PDF itself; the printer's stored settings are checked
  // separately below.
  EXPECT_LT(size.captured(1).toDouble(), size.captured(2).toDouble());
  auto stored = platform::storedPrinterDefaults(QStringLiteral("Laser"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->orientation, 1);
  EXPECT_EQ(stored->duplex, 1);
}

TEST_F(RatesPrintTest, TheReportFollowsTheGridsOrderAndColumnsAndNothingElse) {
  Form4& f = open();
  f.TDBGrid1->clickHeading(1);  // data descending (as opened)
  f.TDBGrid1->clickHeading(1);  // data ascending
  // A slot laid out before (by another print) stays out of the rates report.
  DataReport1& r = DataReport1::instance();
  // The register fills slots 1 to 3, so slot 4 is the first spare one. Its heading (section 2) and
  // its data cell (section 3) are both switched on, and the cell is bound to a field that the
  // rates query does not supply.
  r.section(2).control(4).caption = QStringLiteral("ALTACOLOANA");
  r.section(2).control(4).visible = true;
  r.section(3).control(4).dataField = QStringLiteral("Client");
  r.section(3).control(4).visible = true;
  f.TDBGrid1->column(1)->setWidth(1500);
  f.TDBGrid1->column(2)->setWidth(1200);
  f.TDBGrid1->column(3)->setWidth(1300);
  const QString text = print(f);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(text.contains(QStringLiteral("ALTACOLOANA")));
  const QRegularExpression order(QStringLiteral("10/02/2024.*20/02/2024.*29/02/2024.*01/03/2024"),
                                 QRegularExpression::DotMatchesEverythingOption);
  EXPECT_TRUE(order.match(text).hasMatch()) << text.toStdString();
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RatesPrintTest, TheLayoutTakesTheGridsWidthsAndTheWidthCheckCoversTitleAndRules) {
  Form4& f = open();
  f.TDBGrid1->column(1)->setWidth(1500);
  f.TDBGrid1->column(2)->setWidth(1200);
  f.TDBGrid1->column(3)->setWidth(1300);
  // This hook checks the finished layout instead of exporting it. It must still close the window,
  // as the hook in print does.
  platform::setReportShowHook([&](platform::Report& rep, platform::ReportWindow& w) {
    auto& h = rep.section(2);
    // The first column starts at 100 twips and each next one 200 after the previous right edge:
    // 100 + 1500 + 200 = 1800, then 1800 + 1200 + 200 = 3200. The third ends at 3200 + 1300 =
    // 4500, which is also the width of the title, of control 21 and of the report.
    EXPECT_EQ(h.control(1).left, 100);
    EXPECT_EQ(h.control(2).left, 1500 + 300);
    EXPECT_EQ(h.control(3).left, 1500 + 1200 + 500);
    EXPECT_EQ(h.control(25).left, 1500 + 1200 + 1300 + 600);
    EXPECT_EQ(h.control(21).width, 1500 + 1200 + 1300 + 500);
    EXPECT_EQ(rep.section(1).control(1).width, 1500 + 1200 + 1300 + 500);
    EXPECT_EQ(rep.reportWidth, 1500 + 1200 + 1300 + 500);
    EXPECT_EQ(rep.section(3).control(1).dataField, QStringLiteral("data"));
    EXPECT_EQ(rep.section(3).control(3).dataField, QStringLiteral("euro"));
    w.closeReport();
  });
  f.zzzprintxxs_Click();
  platform::setReportShowHook({});

  // The columns fit the printable width but the title and the rules, 500 twips wider,
  // do not: the report is refused with its message, which names the column past the page
  // (the third, its right edge 500 twips after the widths).
  const QRectF paper = platform::defaultPageLayout().fullRect(QPageLayout::Millimeter);
  // The shorter side counts because the register prints in portrait. Millimetres become twips at
  // 1440 to the inch, less a one-inch margin on each side. For A4: 210 / 25.4 * 1440 gives 11905,
  // less 2880 leaves 9025.
  const double printable =
      std::floor(std::min(paper.width(), paper.height()) / 25.4 * 1440.0) - 2 * 1440;
  // On A4 each column gets floor(8825 / 3) = 2941 twips: together 8823, which fits in 9025, but
  // with the extra 500 it is 9323, which does not. The two assertions below confirm this for
  // whatever paper is the default.
  const double each = std::floor((printable - 200) / 3);
  for (int c = 1; c <= 3; ++c) f.TDBGrid1->column(c)->setWidth(each);
  ASSERT_LE(3 * each, printable);
  ASSERT_GT(3 * each + 500, printable);
  boxes.expect(QString::fromUtf8("Lãtimea tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!\r\n"
                                 "Coloana 'euro' nu încape în paginã!"),
               platform::vbOK, QStringLiteral("STOP"));
  print(f);
  // Nothing pending means that the expected message was really shown.
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(RatesPrintTest, AnUnreachableDatabaseOnlyShowsTheConnectionMessage) {
  Form4& f = open();
  // A register print sets the orientation to 1. Starting from 2 lets the last check prove that the
  // print stopped before it touched the printer's settings.
  setare_orientare_imprimanta(1, 2);
  // The file is removed only after the window has opened, so the load succeeds and the print is
  // the first to miss it.
  QFile::remove(folder.dbPath());
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               QStringLiteral("Eroare de conectare"));
  print(f);
  EXPECT_FALSE(shown);
  EXPECT_EQ(platform::storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 2);
}

// A line or area through one point has no length and could leave the plot blank, so the test
// counts coloured pixels instead of looking at the series objects.
TEST(RateChartDrawing, ASingleDayIsDrawnAsALineAndAsAnArea) {
  for (int type : {3, 5}) {
    SCOPED_TRACE(type);
    GraficCurs chart;
    chart.resize(600, 400);
    chart.setChartType(type);
    chart.setColumnCount(2);
    chart.setRowCount(1);
    chart.setData(1, 1, QStringLiteral("4.5"));
    chart.setData(1, 2, QStringLiteral("4.9"));
    chart.setColumnLabel(1, QStringLiteral("USD"));
    chart.setColumnLabel(2, QStringLiteral("EURO"));
    chart.chart()->legend()->setVisible(false);
    chart.redraw();
    // Hidden again after redraw, so that the legend's coloured markers cannot be taken for drawn
    // points whatever redraw does to it.
    chart.chart()->legend()->setVisible(false);
    chart.show();
    QCoreApplication::processEvents();
    const QImage image = chart.grab().toImage();
    // The plot area is in the chart's own coordinates; going through the scene to the view gives
    // the pixel positions used in the grabbed image. The loops below clamp them to the image's
    // edges.
    const QRect plot = chart.mapFromScene(chart.chart()->mapToScene(chart.chart()->plotArea())).boundingRect();
    int red = 0, blue = 0;
    for (int y = std::max(0, plot.top()); y <= std::min(image.height() - 1, plot.bottom()); ++y)
      for (int x = std::max(0, plot.left()); x <= std::min(image.width() - 1, plot.right()); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The series' own hue (an area's fill is lighter).
        if (c.red() - std::max(c.green(), c.blue()) > 60) ++red;
        // The channel must exceed the stronger of the other two by more than 60. White and grey
        // give 0, and a pale fill such as 200, 200, 255 gives 55, so neither is counted.
        if (c.blue() - std::max(c.red(), c.green()) > 60) ++blue;
      }
    // Asking for more than 10 pixels keeps a few stray edge pixels from passing as a drawn point.
    EXPECT_GT(red, 10) << "the USD point is drawn";
    EXPECT_GT(blue, 10) << "the EURO point is drawn";
  }
}
