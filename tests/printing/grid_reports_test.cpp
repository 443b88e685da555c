// The grid reports of the offers window and of the browser ("Printare"), the grid-1 title
// rule, and the "Setare imprimantã" commands of both windows.
#include <gtest/gtest.h>

#include <QSet>

#include <QPushButton>

#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/ui/input.h"
#include "printing/data_report1.h"
#include "printing/grid_reports.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "report_test_util.h"
#include "support/dialog_script.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/printed_list.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using printing_test::pdfPages;
using printing_test::pdfText;
using testing_support::SystemTest;

namespace {

// The main window, with the menu item the report windows enable when they close.
class TestFrame : public ui::MdiForm {
 public:
  TestFrame() { xxxutilxxxw = addMenu("xxxutilxxxw", QString::fromUtf8("&Utilitãti")); }
  ui::MenuItem* xxxutilxxxw;
};

const QString kNoPrinter = QString::fromUtf8("Nu existã nici o imprimantã instalatã!");
const QString kLimit = QString::fromUtf8("Numãrul maxim de câmpuri admise la printare este 20!");
const QString kPrinter = QStringLiteral("Imprimanta birou");

// Shared base of the window tests. A test opens the windows it needs, runs a print command through
// print(), then checks the title, headings and headingWidths that print() copied from the report.
// Those three fields keep the values of the last report shown, so after a refused command they
// still describe the one before.
class GridReportTest : public SystemTest {
 protected:
  // Order matters: usePrinters() resets the printer state, so the defaults are stored after it.
  // The two numbers are orientation and then duplex, as the printer set-up test reads them back.
  GridReportTest() {
    cale_baza_date = folder.dbPath();
    usePrinters({kPrinter});
    // Landscape, so that twenty narrow columns fit the page.
    EXPECT_TRUE(platform::storePrinterDefaults(kPrinter, 2, 1));
  }
  // Undoes the process-wide state a test leaves behind: the hooks, the report and the windows. The
  // printer list stays in place until the windows are unloaded and their pending events have run.
  ~GridReportTest() override {
    platform::setReportShowHook({});
    DataReport1::release();
    // A braced list is evaluated left to right, so the windows unload in this order. TestFrame
    // goes last because the report windows enable its menu item as they close.
    for (bool ok : {ui::unload<Form13>(), ui::unload<Form99>(), ui::unload<Form14>(), ui::unload<Form7>(), ui::unload<Form1>(), ui::unload<Form2>(), ui::unload<TestFrame>()}) (void)ok;
    ui::processEvents();
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }
  // The hook holds its own copy of the list, so it stays valid after the caller's list is gone.
  // The reset comes after the new list is installed.
  static void usePrinters(const QStringList& printers) {
    platform::setInstalledPrintersHook([printers] { return printers; });
    platform::resetPrinterStateForTests();
  }
  // Marks exactly these columns of the offer/request row visible in lista ("True"), the
  // others "False"; `other` is written in place of "False".
  void showColumns(const QStringList& shown, const QString& other = QStringLiteral("False")) {
    // Column names cannot be bound as parameters, so they are joined into the statement, in
    // brackets because some hold a blank ("Tel client"). The flag itself is bound. One row changed
    // per update is required; a failed ASSERT leaves this helper but does not stop the calling
    // test.
    platform::db::Database db = folder.open();
    for (const QString& c : schema::coloane_oferta())
      ASSERT_EQ(db.execute("update lista set [" + c + "] = ?", {shown.contains(c) ? QStringLiteral("True") : other}), 1);
  }
  // The first n names in schema order. Zero gives an empty list, which makes showColumns() hide
  // the whole row of columns.
  static QStringList firstColumns(int n) { return schema::coloane_oferta().mid(0, n); }

  // Opens the main window first, then fills the offers window: the table name and the day are set
  // before intrari_datex() runs, since the rows it loads are those of the sample day. With the
  // sample database that is two rows.
  Form1& offersWindow() {
    ui::form<TestFrame>().show();
    Form1& f = ui::form<Form1>();
    tabel_intrare_date = "vanzari";
    f.DTPicker1->setValue(testing_support::sampleDay());
    f.show();
    f.intrari_datex();
    return f;
  }
  // Opens the browser with no record source of its own. Tests that need rows set Data1 (grid 1) or
  // Data2 (grid 2) and refresh them. Calling this after offersWindow() reuses the same main
  // window.
  Form2& browser() {
    ui::form<TestFrame>().show();
    Form2& f = ui::form<Form2>();
    f.show();
    return f;
  }

  // Runs a print command; the report it shows goes to a PDF. Returns whether a report
  // window was shown.
  bool print(const std::function<void()>& command, const QString& pdf = QString()) {
    // The hook below captures this local by reference and runs while command() is still executing,
    // which is why the flag is ready to return and why the hook must not outlive this call.
    bool shown = false;
    platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
      shown = true;
      title = report.title;
      headings.clear();
      headingWidths.clear();
      // Slots run from 1 to 20, the limit of columns a report admits. Hidden or empty slots are
      // skipped, so headings[k - 1] is the k-th heading shown and headingWidths runs parallel to
      // it.
      for (int k = 1; k <= 20; ++k) {
        const platform::ReportControl& h = report.section(2).control(k);
        if (!h.visible || h.caption.isEmpty()) continue;
        headings.push_back({h.caption, h.left});
        headingWidths.push_back(h.width);
      }
      // Without a path the report is still opened, recorded and closed, but no PDF is written or
      // checked.
      if (!pdf.isEmpty()) {
        EXPECT_TRUE(window.exportPdf(pdf));
        // Every word where it must stand, every cell its row's value.
        EXPECT_EQ(testing_support::printedListFaults(
                      pdf, testing_support::printedList(report, platform::paginateReport(report, platform::reportPageLayout())))
                      .join("\n")
                      .toStdString(),
                  "");
      }
      // Closing from inside the hook also unloads the report, so whatever a test needs from it has
      // to be copied out above.
      window.closeReport();
    });
    command();
    // Removed before returning, because the hook refers to locals of this call.
    platform::setReportShowHook({});
    return shown;
  }
  QString pdfPath(const QString& name) const { return folder.path() + "/" + name; }
  QString title;
  std::vector<std::pair<QString, int>> headings;  // the shown heading slots: caption, left
  std::vector<int> headingWidths;
};

// The lines of a PDF's text, blank ones left out, each with its blanks squeezed.
QStringList lines(const QString& text) {
  // Squeezing matters because the gaps between printed columns come out as runs of blanks: "Client
  // cod" becomes "Client cod" and can be compared with a plain string.
  QStringList out;
  for (QString l : text.split('\n')) {
    l = l.simplified();
    if (!l.isEmpty()) out << l;
  }
  return out;
}

}  // namespace

// ---- The title rule of grid 1 ----

TEST(GridReportTitle, TitleOfGridOneFromTheSummaryAndTheViewSelectors) {
  // The rule the rows pin down: an empty summary gives an empty title whatever the selectors say;
  // otherwise the selectors give a prefix and the summary follows in capitals. A summary beginning
  // "Toate cererile " or "Toate ofertele " is already a full title, so the selectors are ignored:
  // "Toate cererile netranzactionate" stays about requests although offers and cancelled are set.
  struct Case {
    const char* summary;
    bool offers, notTransacted, cancelled;
    const char* title;
  } cases[] = {
      {"", true, true, false, ""},
      {"", false, false, true, ""},
      {"Judet: <Bucuresti>", true, true, false, "OFERTE NETRANZACTIONATE: JUDET: <BUCURESTI>"},
      {"Judet: <Bucuresti>", false, true, false, "CERERI NETRANZACTIONATE: JUDET: <BUCURESTI>"},
      {"zonã: <titan>", true, false, true, "OFERTE TRANZACTIONATE ANULATE: ZONÃ: <TITAN>"},
      {"Toate cererile netranzactionate", true, false, true, "TOATE CERERILE NETRANZACTIONATE"},
      {"Toate ofertele tranzactionate", false, true, false, "TOATE OFERTELE TRANZACTIONATE"},
      // Without the blank after it, "Toate ofertele" is an ordinary summary.
      {"Toate ofertele", true, true, false, "OFERTE NETRANZACTIONATE: TOATE OFERTELE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(titlu_raport_tabel1(QString::fromUtf8(c.summary), c.offers, c.notTransacted, c.cancelled),
              QString::fromUtf8(c.title))
        << c.summary;
}

// ---- The offers window's "Printare" ----

TEST_F(GridReportTest, OffersGridPrintsItsVisibleColumnsInOrderUnderItsCaptionInCapitals) {
  // The names are deliberately not in the order of the row, so a report that followed the order of
  // this list would fail.
  showColumns({"cod", "Client", "Optiune"});
  Form1& f = offersWindow();
  // The comparison further down takes exactly two lines after the headings, so the count is fixed
  // first.
  ASSERT_EQ(f.Data4->recordset().recordCount(), 2);
  // Mixed case with an accented letter, to show that the capitals also cover "ã", which must
  // become "Ã".
  f.TDBGrid1->setCaption(QString::fromUtf8("Oferte din data de 01/mar/2024 cãutate"));
  const QString pdf = pdfPath("oferte.pdf");
  ASSERT_TRUE(print([&] { emit f.rrrrrrrrrr->Click(); }, pdf));
  EXPECT_EQ(title, QString::fromUtf8("OFERTE DIN DATA DE 01/MAR/2024 CÃUTATE"));
  EXPECT_EQ(pdfPages(pdf), 1);
  const QStringList text = lines(pdfText(pdf));
  // Headings in the order of the row (Client before Optiune before cod), then the rows in
  // the grid's order.
  const int heading = text.indexOf("Client Optiune cod");
  ASSERT_GE(heading, 0) << text.join('\n').toStdString();
  // Expected rows come from the window's own recordset, so the test follows the grid's order
  // instead of fixing it. Fields 2, 4 and 6 are Client, Optiune and cod. An empty field would
  // leave two blanks here where lines() leaves one, so these three must be filled.
  QStringList rows;
  for (int r = 0; r < f.Data4->recordset().recordCount(); ++r) {
    const platform::db::Recordset& rs = f.Data4->recordset();
    rows << rs.value(r, 2).toString() + " " + rs.value(r, 4).toString() + " " + rs.value(r, 6).toString();
  }
  // Holds while each row prints on a single line; a wrapped cell would push the second row further
  // down.
  EXPECT_EQ(text.mid(heading + 1, 2), rows);
  EXPECT_TRUE(text.contains(title));
  EXPECT_FALSE(DataReport1::exists()) << "closing the window unloads the report";
}

TEST_F(GridReportTest, ZeroOneTwentyAndTwentyOneVisibleColumns) {
  Form1& f = offersWindow();
  // Twenty columns of 500 twips make 10000 twips, just under 7 inches, so the widest admitted case
  // starts from widths that fit a landscape page.
  for (int i = 0; i < f.TDBGrid1->columnCount(); ++i) f.TDBGrid1->column(i)->setWidth(500);
  struct Case {
    int columns;
    bool shown;
  } cases[] = {{0, true}, {1, true}, {20, true}, {21, false}};
  // The flags change while the window stays open, so each command has to read lista afresh. No
  // columns at all still opens a report; twenty-one is the first count refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    showColumns(firstColumns(c.columns));
    // The expected message is registered before the command, which shows it while running.
    if (!c.shown) boxes.expect(kLimit, platform::vbOK, "STOP");
    const QString pdf = pdfPath(QStringLiteral("c%1.pdf").arg(c.columns));
    ASSERT_EQ(print([&] { f.rrrrrrrrrr_Click(); }, pdf), c.shown);
    // A refused command writes no PDF, so there is nothing further to read.
    if (!c.shown) continue;
    const QString text = pdfText(pdf);
    EXPECT_EQ(pdfPages(pdf), 1);
    // Every heading in the page header, left to right in the order of the row, all its
    // letters inside its column, at least as wide as the grid's: narrow columns wrap, so a
    // column's words are read top to bottom without blanks.
    std::vector<testing_support::PdfWord> words = testing_support::pdfWords(pdf);
    // Top first, then left: the words of one narrow column, joined in this order, spell its
    // wrapped heading from top to bottom.
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
      return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
    });
    // Below any real position, so a first heading at 0 passes the strict comparison.
    int left = -1;
    for (int k = 1; k <= c.columns; ++k) {
      const QString h = firstColumns(c.columns)[k - 1];
      EXPECT_EQ(headings[k - 1].first, h);
      EXPECT_GT(headings[k - 1].second, left);
      left = headings[k - 1].second;
      const int width = headingWidths[k - 1];
      // With twenty columns the grid's width is not demanded; order and letters inside the column
      // are still checked.
      if (c.columns < 20) {
        EXPECT_GE(width, 500) << h.toStdString();
      }
      // Positions count from the 1440 twip margin, and a point is 20 twips. A heading at 500 with
      // width 500 therefore spans (1440 + 500) / 20 = 97 to 122 points.
      const double x0 = testing_support::twipsToPoints(1440 + left), x1 = x0 + testing_support::twipsToPoints(width);
      QString column;
      // One point of slack on each side. Cell values and other text inside the same strip are
      // collected too, so the check below asks for containment, not equality.
      for (const testing_support::PdfWord& w : words)
        if (w.box.left() >= x0 - 1 && w.box.right() <= x1 + 1) column += w.text;
      EXPECT_TRUE(column.contains(QString(h).remove(' '))) << h.toStdString() << " / " << column.toStdString();
    }
    EXPECT_EQ(static_cast<int>(headings.size()), c.columns);
    // "V1" is the code of a sample offer; with no column shown, no row value may reach the page.
    if (c.columns == 0) {
      EXPECT_FALSE(text.contains("V1"));
    }
  }
}

// The grid's widths fit the page by one rule, whatever set them: a width the user dragged
// prints as the same width given by the program (a width file, after a restart) does.
TEST_F(GridReportTest, AWidthTheUserDraggedFitsThePageAsTheSameWidthGivenByTheProgram) {
  // Nine columns of 3000 twips are 27000 twips, or 18.75 inches, far wider than an A4 landscape
  // sheet, so the layout has to shrink them.
  const QStringList shown = {"data", "Client", "Tel client", "imobil", "cod", "zona", "strada", "Suprafata", "EURO"};
  showColumns(shown);
  Form1& f = offersWindow();
  for (int i = 0; i < f.TDBGrid1->columnCount(); ++i) f.TDBGrid1->column(i)->setWidth(3000);
  const QString pdf = pdfPath("potrivit.pdf");
  // The lambda makes the first print as well as measuring the page, so the first fitsOnePage()
  // judges this very PDF.
  const double pageWidth = [&] {
    EXPECT_TRUE(print([&] { emit f.rrrrrrrrrr->Click(); }, pdf));
    return printing_test::pdfPageSize(pdf).width();
  }();
  // Checks the latest print: one page, no column dropped, and no word past the right margin of 72
  // points, with one point of slack.
  auto fitsOnePage = [&] {
    EXPECT_EQ(pdfPages(pdf), 1);
    ASSERT_EQ(static_cast<int>(headings.size()), shown.size());
    for (const testing_support::PdfWord& w : testing_support::pdfWords(pdf))
      EXPECT_LE(w.box.right(), pageWidth - 72 + 1) << w.text.toStdString();
  };
  fitsOnePage();
  EXPECT_EQ(f.TDBGrid1->column("Client")->width(), 3000) << "the grid keeps its widths";

  const int client = f.TDBGrid1->column("Client")->index();
  // The reference case: Client is four times as wide as the other columns, set by the program.
  f.TDBGrid1->column(client)->setWidth(12000);
  ASSERT_TRUE(print([&] { emit f.rrrrrrrrrr->Click(); }, pdf));
  fitsOnePage();
  // Copied because the next print overwrites both fields.
  const auto byTheProgram = headings;
  const auto widthsByTheProgram = headingWidths;

  // Back to 3000 first, so the drag is a real change of width and not a move to the value already
  // there.
  f.TDBGrid1->column(client)->setWidth(3000);
  f.TDBGrid1->resizeColumnByUser(client, 12000);
  // Both prints must start from the same grid width, or comparing them would prove nothing.
  ASSERT_EQ(f.TDBGrid1->column(client)->width(), 12000);
  ASSERT_TRUE(print([&] { emit f.rrrrrrrrrr->Click(); }, pdf));
  fitsOnePage();
  EXPECT_EQ(headings, byTheProgram);
  EXPECT_EQ(headingWidths, widthsByTheProgram);
}

TEST_F(GridReportTest, AFlagDifferingFromTrueInCaseHidesItsColumnForTheLimitAndTheLayout) {
  // "agent" has to lie outside the first twenty names; otherwise only twenty flags would be "True"
  // and the limit would not be reached.
  showColumns(firstColumns(20) + QStringList{"agent"}, QStringLiteral("true"));
  {
    // "true" for every other column: only the twenty-one "True" count, so the limit refuses.
    boxes.expect(kLimit, platform::vbOK, "STOP");
    Form1& f = offersWindow();
    EXPECT_FALSE(print([&] { f.rrrrrrrrrr_Click(); }));
  }
  showColumns({"cod"}, QStringLiteral("true"));
  // The window opened in the block above is still loaded, so this fetches it again without
  // reloading its day. "V1" in the PDF shows that rows were printed, and the missing "Client" that
  // "true" did not count.
  Form1& f = ui::form<Form1>();
  const QString pdf = pdfPath("case.pdf");
  ASSERT_TRUE(print([&] { f.rrrrrrrrrr_Click(); }, pdf));
  EXPECT_FALSE(pdfText(pdf).contains("Client"));
  EXPECT_TRUE(pdfText(pdf).contains("V1"));
}

TEST_F(GridReportTest, APrintedListKeepsEveryLetterOfItsZonesInsideTheirColumn) {
  // More zones than the column holds on one line, also when it takes the page's width.
  const QString zones = QString::fromUtf8(
      "<COPOU><SÃRÃRIE><TATARASI><PACURARI><NICOLINA><GALATA><CENTRU CIVIC><PODU ROS><BUCIUM><CANTA>"
      "<ALEXANDRU CEL BUN><DACIA><MIRCEA CEL BATRAN><TUDOR VLADIMIRESCU><BULEVARDUL INDEPENDENTEI>");
  {
    // The long text is written, and the connection closed at the end of the block, before the
    // window loads its rows.
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update vanzari set zona = ? where cod = 'V1'", {zones}), 1);
  }
  showColumns({"cod", "zona"});
  Form1& f = offersWindow();
  // 1300 twips is 65 points, far too narrow for the whole list of zones on one line.
  f.TDBGrid1->column("zona")->setWidth(1300);
  const QString pdf = pdfPath("zone.pdf");
  ASSERT_TRUE(print([&] { emit f.rrrrrrrrrr->Click(); }, pdf));
  // cod comes before zona in the row, so zona is the second heading.
  ASSERT_EQ(headings.size(), 2u);
  ASSERT_EQ(headings[1].first, "zona");
  // The report's margin is 1440 twips; the zone column as the layout printed it.
  const double left = testing_support::twipsToPoints(1440 + headings[1].second);
  const double right = testing_support::twipsToPoints(1440 + headings[1].second + headingWidths[1]);
  const std::vector<testing_support::PdfWord> words = testing_support::pdfWords(pdf);
  double below = -1;  // the headings' row
  for (const testing_support::PdfWord& w : words)
    if (w.text == "zona") below = w.box.bottom();
  ASSERT_GT(below, 0);
  QString shown;
  // Tops rounded to whole points, so words standing on the same line count once.
  QSet<int> lines;
  for (const testing_support::PdfWord& w : words) {
    // Skips the headings and what stands above them, and words that are not part of the zones,
    // such as the code.
    if (w.box.top() < below || !zones.contains(w.text)) continue;
    EXPECT_GE(w.box.left(), left - 1) << w.text.toStdString();
    EXPECT_LE(w.box.right(), right + 1) << w.text.toStdString();
    // Rebuilds the text from its pieces. A new zone follows ">" directly, while "<CENTRU" and
    // "CIVIC>" need their blank back. A word cut between its letters would gain a blank here and
    // fail the comparison, as would a lost or repeated piece.
    shown += (shown.isEmpty() || shown.endsWith('>') ? "" : " ") + w.text;
    lines.insert(qRound(w.box.top()));
  }
  EXPECT_EQ(shown, zones);
  EXPECT_GE(lines.size(), 2) << "the zones wrap in their column";
}

TEST_F(GridReportTest, WithoutAPrintQueueEachGridReportOpensAndExportsPdf) {
  // Replaces the fixture's printer with an empty list before either window opens.
  usePrinters({});
  Form1& f1 = offersWindow();
  Form2& f2 = browser();
  f2.Data1->setDatabaseName(cale_baza_date);
  f2.Data1->setRecordSource("select * from vanzari order by cod");
  ASSERT_TRUE(f2.Data1->refresh());
  f2.Data2->setDatabaseName(cale_baza_date);
  f2.Data2->setRecordSource("select * from cumparari order by cod");
  ASSERT_TRUE(f2.Data2->refresh());
  // The windows settled: the field list's save of lista, started by the opening, is done.
  ASSERT_TRUE(testing_support::waitUntil([] { return !ui::isLoaded<Form5>(); }));
  // Follows the wait because the field list's save also writes lista and could otherwise overlap
  // with these flags.
  showColumns({"cod", "Client"});
  // Each command is paired with a row its PDF must hold, in the order Client, cod. The last one
  // reads cumparari, hence a code starting with C.
  const struct {
    const char* name;
    std::function<void()> command;
    const char* row;
  } commands[] = {{"oferte", [&] { emit f1.rrrrrrrrrr->Click(); }, "ION POP V1"},
                  {"tabel1", [&] { f2.xxx2prinyrt_Click(); }, "ION POP V1"},
                  {"tabel2", [&] { f2.x2kkprint_Click(); }, "ELENA VOICU C2"}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    const QString pdf = pdfPath(QString::fromLatin1(c.name) + ".pdf");
    testing_support::DialogScript dialogs;
    bool shown = false;
    // Sets its own hook instead of using print(), because here the window's buttons must be
    // worked: export has to succeed through the file dialog while printing answers with the
    // missing printer message.
    platform::setReportShowHook([&](platform::Report&, platform::ReportWindow& window) {
      shown = true;
      // Lets the window's pending events run before its visibility is checked.
      ui::processEvents();
      EXPECT_TRUE(window.isVisible());
      auto* exportButton = window.findChild<QPushButton*>("exportButton");
      auto* printButton = window.findChild<QPushButton*>("printButton");
      ASSERT_TRUE(exportButton && printButton);
      EXPECT_TRUE(exportButton->isVisible() && exportButton->isEnabled());
      dialogs.expectFile(ui::DialogKind::Save, pdf, "Export PDF");
      ui::click(exportButton);
      EXPECT_TRUE(lines(pdfText(pdf)).contains(c.row));
      // On paper there is nothing to print on.
      boxes.expect(kNoPrinter, platform::vbOK, "STOP");
      ui::click(printButton);
      EXPECT_EQ(boxes.pending(), 0);
      window.closeReport();
    });
    c.command();
    platform::setReportShowHook({});
    // Without this, a report that never opened would skip all the checks inside the hook
    // unnoticed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.pending(), 0);
  }
}

TEST_F(GridReportTest, ADatabaseThatCannotBeOpenedIsSaidNotPrintedEmpty) {
  Form1& f = offersWindow();
  // Changed after the window has loaded its rows, so the failure comes from the print command
  // itself. The fixture sets the path again for the next test.
  cale_baza_date = folder.path() + "/db/missing.mdb";
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               "Eroare de conectare");
  EXPECT_FALSE(print([&] { f.rrrrrrrrrr_Click(); }));
}

// ---- The browser's grid reports ----

TEST_F(GridReportTest, BrowserGridOneTakesTheTitleRuleAndGridTwoItsCaption) {
  showColumns({"cod", "Client"});
  Form2& f = browser();
  f.Data1->setDatabaseName(cale_baza_date);
  // Descending codes, so V2 before V1 on paper shows that the report keeps the control's order and
  // does not sort for itself.
  f.Data1->setRecordSource("select * from vanzari where anulare = ? order by cod desc", {QStringLiteral("NU")});
  ASSERT_TRUE(f.Data1->refresh());
  f.criteriu_se_sel_4_datarep = QString::fromUtf8("Zonã: <Titan>");
  // These selectors choose requests, not transacted and not cancelled, which gives the prefix
  // "CERERI NETRANZACTIONATE: " before the summary in capitals.
  f.Option8->setValue(true);
  f.Option10->setValue(true);
  f.Check5->setValue(0);
  const QString pdf1 = pdfPath("grid1.pdf");
  ASSERT_TRUE(print([&] { f.xxx2prinyrt_Click(); }, pdf1));
  EXPECT_EQ(title, QString::fromUtf8("CERERI NETRANZACTIONATE: ZONÃ: <TITAN>"));
  const QStringList text = lines(pdfText(pdf1));
  const int heading = text.indexOf("Client cod");
  ASSERT_GE(heading, 0) << text.join('\n').toStdString();
  EXPECT_EQ(text.mid(heading + 1, 2), (QStringList{"ANA DINU V2", "ION POP V1"})) << "the control's order";

  f.Data2->setDatabaseName(cale_baza_date);
  f.Data2->setRecordSource("select * from cumparari order by cod");
  ASSERT_TRUE(f.Data2->refresh());
  // Grid 2 prints its caption as it stands, without the capitals or the prefix of grid 1.
  f.TDBGrid2->setCaption("Corespondente ptr codul 'V1'");
  const QString pdf2 = pdfPath("grid2.pdf");
  ASSERT_TRUE(print([&] { f.x2kkprint_Click(); }, pdf2));
  EXPECT_EQ(title, "Corespondente ptr codul 'V1'");
  EXPECT_TRUE(lines(pdfText(pdf2)).contains("ELENA VOICU C2"));
  EXPECT_EQ(pdfPages(pdf2), 1);
}

TEST_F(GridReportTest, BrowserPrintsNothingWhileTheDetailWindowIsShown) {
  testing_support::DialogScript dialogs;  // no dialog may open
  Form2& f = browser();
  f.Data1->setDatabaseName(cale_baza_date);
  f.Data1->setRecordSource("select * from vanzari");
  ASSERT_TRUE(f.Data1->refresh());
  // Grid 1 has rows by now, so the refusals below come from this window being shown and not from
  // an empty grid. The printer set-up command is held back in the same way.
  ui::form<Form7>().show();
  EXPECT_FALSE(print([&] { f.xxx2prinyrt_Click(); }));
  EXPECT_FALSE(print([&] { f.x2kkprint_Click(); }));
  f.xxximpre1_Click();
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(GridReportTest, BrowserWithoutTheDatabaseSaysOnlyTheConnectionMessage) {
  Form2& f = browser();
  // With no printer either, two things are wrong at once; just the connection message is expected,
  // which shows it comes first and ends the command.
  usePrinters({});
  folder.open();  // nothing else holds it
  QFile::rename(folder.dbPath(), folder.dbPath() + ".away");
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               "Eroare de conectare");
  EXPECT_FALSE(print([&] { f.xxx2prinyrt_Click(); }));
  // Put back so that the windows are unloaded with the database in its place.
  QFile::rename(folder.dbPath() + ".away", folder.dbPath());
}

// ---- "Setare imprimantã" ----

TEST_F(GridReportTest, PrinterSetUpWritesAConfirmedOrientationAndNothingWhenCancelled) {
  Form1& f1 = offersWindow();
  Form2& f2 = browser();
  // Runs the same steps for both windows, each command paired with the dialog object of its own
  // window.
  for (auto [command, cdl] : {std::pair<std::function<void()>, ui::CommonDialog*>{[&] { f1.xxximprim_Click(); }, &f1.cdl},
                              {[&] { f2.xxximpre1_Click(); }, &f2.cdl}}) {
    ASSERT_TRUE(platform::storePrinterDefaults(kPrinter, 1, 2));
    testing_support::DialogScript dialogs;
    // The stored pair is orientation 1, duplex 2, and the dialog answers with orientation 2.
    // Afterwards orientation is 2 and duplex 1, so confirming replaces both numbers.
    dialogs.expectPrinter({kPrinter, 2});
    command();
    EXPECT_EQ(platform::storedPrinterDefaults(kPrinter)->orientation, 2);
    EXPECT_EQ(platform::storedPrinterDefaults(kPrinter)->duplex, 1);
    EXPECT_EQ(cdl->orientation(), 2);

    // Cancelled later: the stored defaults stay as they are.
    ASSERT_TRUE(platform::storePrinterDefaults(kPrinter, 1, 3));
    // The dialog object still holds orientation 2 from the confirmed run while 1 is stored, so a
    // cancel that wrote the old choice would show up.
    dialogs.expectPrinterCancel();
    command();
    EXPECT_EQ(platform::storedPrinterDefaults(kPrinter)->orientation, 1);
    EXPECT_EQ(platform::storedPrinterDefaults(kPrinter)->duplex, 3);
    EXPECT_EQ(dialogs.pending(), 0);
  }
}

// ---- The report windows of the offers window's "&Accesare" ----

TEST_F(GridReportTest, ReportWindowsOfAccesare) {
  Form1& f = offersWindow();
  // Shown beforehand so that its closing by the next command can be observed.
  ui::form<Form14>().show();
  emit f.xxxperiox->Click();
  EXPECT_FALSE(ui::isLoaded<Form14>()) << "the picture viewer closes";
  ASSERT_TRUE(ui::isLoaded<Form13>());
  EXPECT_TRUE(ui::form<Form13>().isVisible());
  emit f.xxxrep2new->Click();
  ASSERT_TRUE(ui::isLoaded<Form99>());
  EXPECT_TRUE(ui::form<Form99>().isVisible());
  // Both report windows are unloaded so that the hand-over starts without them.
  for (bool ok : {ui::unload<Form13>(), ui::unload<Form99>()}) (void)ok;

  // The hand-over: the browser on offers not transacted, Form1 hidden with no mode chosen.
  f.Option1->setValue(true);
  // Option1 was switched on just before, so finding all three modes off afterwards shows that the
  // hand-over clears them.
  emit f.x2raport->Click();
  EXPECT_FALSE(f.isVisible());
  Form2& f2 = ui::form<Form2>();
  // The hand-over finishes through timers after the command returns, so its end is awaited:
  // browser visible, Timer6 stopped and Picture22 shown.
  ASSERT_TRUE(testing_support::waitUntil([&] { return f2.isVisible() && !f.Timer6->isEnabled() && f2.Picture22->isVisible(); }));
  EXPECT_TRUE(f2.Option7->value());
  EXPECT_TRUE(f2.Option10->value());
  EXPECT_TRUE(f2.Frame3->isVisible());
  EXPECT_TRUE(f2.xxxvz->isItemChecked());
  EXPECT_TRUE(f2.xxxnetra->isItemChecked());
  EXPECT_FALSE(f.Option1->value() || f.Option2->value() || f.Option3->value());
  EXPECT_FALSE(f.Timer3->isEnabled());
}

TEST_F(GridReportTest, WithoutTheDatabaseTheReportWindowCommandsSayOnlyTheConnectionMessage) {
  Form1& f = offersWindow();
  // Moved away after the window has loaded, so the commands themselves meet the missing file.
  QFile::rename(folder.dbPath(), folder.dbPath() + ".away");
  // One message is registered per command, so each has to report the failure once.
  for (ui::MenuItem* item : {f.x2raport, f.xxxperiox, f.xxxrep2new}) {
    boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
                 "Eroare de conectare");
    emit item->Click();
  }
  // A failed hand-over must leave the offers window in view, with Timer3 off and neither report
  // window loaded.
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.Timer3->isEnabled());
  EXPECT_FALSE(ui::isLoaded<Form13>());
  EXPECT_FALSE(ui::isLoaded<Form99>());
  QFile::rename(folder.dbPath() + ".away", folder.dbPath());
}
