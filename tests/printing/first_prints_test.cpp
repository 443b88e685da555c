// A new agency's first prints: a database made as tarvexa_newdb makes it, a day of offers
// and requests, then the four lists a newcomer prints first, each as a user prints it,
// with the program's own columns and widths (no column touched): the offers window's
// "Printare" (Ctrl+P), the browser's "Printare" of grid 1 and of grid 2, and its search
// bar's "&Printare". Each PDF is read back: every shown column's heading on the page,
// every letter inside its column and the page, no rule through a text, the column rules
// unbroken from the headings to the last row. With TARVEXA_SCREENSHOTS naming a folder,
// the pages are left there as PNG files to look at.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_print.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "printing/data_report1.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/printed_list.h"
#include "support/program_window.h"
#include "support/qstring_printer.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// A printed column: its heading, and where it stands across the page (points).
struct PrintedHeading {
  QString heading;
  double left = 0, right = 0;
};

class FirstPrintsTest : public SystemTest {
 protected:
  FirstPrintsTest() : SystemTest(ProgramFolder::Contents::Database) {
    // No print queue: the program's PDF output is the printer, set to landscape by the start.
    platform::setInstalledPrintersHook([] { return QStringList(); });
    platform::resetPrinterStateForTests();
  }
  ~FirstPrintsTest() override {
    platform::setReportShowHook({});
    platform::grid::setGridPreviewHook({});
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }

  // A working day of a new agency: offers and requests as agents type them, long names,
  // diacritics, lists of zones, large amounts.
  void SetUp() override {
    platform::db::Database db = folder.open();
    using V = QMap<QString, QVariant>;
    const QDate azi = QDate::currentDate();
    auto adauga = [&](const char* tabel, V v) {
      v["data"] = azi;
      v["Judet"] = "<BUCURESTI>";
      v["localitatea"] = "<BUCURESTI>";
      if (!v.contains("Tel client")) v["Tel client"] = "0722 123 456";
      ASSERT_GT(insertOffer(db, tabel, v), 0);
    };
    adauga("vanzari", {{"Client", QString::fromUtf8("POPESCU / ŞTEFAN")}, {"Optiune", "<VANZARE>"},
                       {"imobil", "<APARTAMENT>"}, {"cod", "V101"}, {"zona", "<DRUMUL TABEREI>"},
                       {"strada", QString::fromUtf8("<BULEVARDUL TIMIŞOARA>")}, {"Camere", "<3>"},
                       {"Suprafata", 72.5}, {"etaj", 4}, {"Lei", 1452614.3}, {"USD", 315000}, {"EURO", 291914.41},
                       {"agent", "<POPESCU>"}, {"observatii", QString::fromUtf8("Bloc reabilitat, centralã proprie")}});
    adauga("vanzari", {{"Client", "ALEXANDRA"}, {"Tel client", "0744 987 654"}, {"Optiune", "<INCHIRIERE>"},
                       {"imobil", "<GARSONIERA>"}, {"cod", "V102"}, {"zona", QString::fromUtf8("<ÎNCÃ O ZONÃ>")},
                       {"strada", "<BRAILEI>"}, {"Camere", "<1>"}, {"Suprafata", 32}, {"etaj", -1}, {"Lei", 1990},
                       {"EURO", 400}, {"agent", "<IONESCU>"}});
    adauga("vanzari", {{"Client", "S.C. CONSTRUCT INVEST S.R.L."}, {"Optiune", "<VANZARE>"}, {"imobil", "<TEREN>"},
                       {"cod", "V103"}, {"zona", "<MILITARI><PRELUNGIREA GHENCEA>"}, {"Suprafata", 1500},
                       {"Lei", 6217500}, {"EURO", 1250000}, {"agent", "<POPESCU>"}});
    adauga("vanzari", {{"Client", "ION POP"}, {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}, {"cod", "V104"},
                       {"zona", "<DRUMUL TABEREI>"}, {"Camere", "<2>"}, {"Suprafata", 55.5}, {"etaj", 10},
                       {"Lei", 497500}, {"EURO", 100000}, {"agent", "<IONESCU>"}});
    adauga("cumparari", {{"Client", QString::fromUtf8("GHEORGHE / ALEXANDRA")}, {"Optiune", "<VANZARE>"},
                         {"imobil", "<APARTAMENT><GARSONIERA>"}, {"cod", "C201"},
                         {"zona", "<DRUMUL TABEREI><TITAN><MILITARI>"}, {"Camere", "<2><3>"}, {"Lei", -1},
                         {"EURO", -1}, {"agent", "<POPESCU>"}});
    adauga("cumparari", {{"Client", "DAN RADU"}, {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}, {"cod", "C202"},
                         {"zona", "<DRUMUL TABEREI>"}, {"Camere", "<3>"}, {"Suprafata", 70}, {"Lei", 1492500},
                         {"EURO", 300000}, {"agent", "<IONESCU>"}});
    adauga("cumparari", {{"Client", QString::fromUtf8("ELENA VOICU")}, {"Optiune", "<INCHIRIERE>"},
                         {"imobil", "<GARSONIERA>"}, {"cod", "C203"}, {"zona", QString::fromUtf8("<ÎNCÃ O ZONÃ>")},
                         {"Lei", 2000}, {"EURO", 400}, {"agent", "<IONESCU>"}});
  }

  // The columns of the report the window showed, from its heading slots (twips to points
  // on the page, the report's margin included).
  static std::vector<PrintedHeading> reportColumns(const platform::Report& report) {
    std::vector<PrintedHeading> out;
    for (int k = 1; k <= 20; ++k) {
      const platform::ReportControl& h = report.section(2).control(k);
      if (!h.visible || h.caption.isEmpty()) continue;
      const double left = twipsToPoints(report.leftMargin + h.left);
      out.push_back({h.caption, left, left + twipsToPoints(h.width)});
    }
    return out;
  }

  // Runs a command that shows DataReport1 and exports what it shows.
  std::vector<PrintedHeading> printReport(const std::function<void()>& command, const QString& pdf) {
    std::vector<PrintedHeading> columns;
    bool shown = false;
    platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
      shown = true;
      columns = reportColumns(report);
      EXPECT_TRUE(window.exportPdf(pdf));
      cellFaults = printedListFaults(pdf, printedList(report, platform::paginateReport(report, platform::reportPageLayout())));
      window.closeReport();
    });
    command();
    platform::setReportShowHook({});
    EXPECT_TRUE(shown) << "no report window";
    return columns;
  }

  // The columns of the names the standard set shows, in the row's order: what a new
  // database's list prints.
  static QStringList standardColumns() {
    QStringList shown;
    platform::db::Database db;
    EXPECT_TRUE(db.open(cale_baza_date));
    platform::db::Recordset rs = db.openRecordset("select * from lista");
    EXPECT_TRUE(rs.isOpen());
    rs.moveFirst();
    for (int i = 0; i < rs.fieldCount(); ++i)
      if (rs.value(i).toString() == "True") shown << rs.fieldName(i);
    return shown;
  }

  // The page read back as the user sees it.
  void checkPrintedList(const QString& pdf, const std::vector<PrintedHeading>& columns, const QString& name,
                        double margin) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(cellFaults.join("\n").toStdString(), "");
    const RenderedPage page(pdf, 1);
    ASSERT_FALSE(page.isNull());
    if (const QString dir = qEnvironmentVariable("TARVEXA_SCREENSHOTS"); !dir.isEmpty()) {
      QDir().mkpath(dir);
      page.image().save(dir + "/prima_tiparire_" + name + ".png");
    }
    const double pageWidth = page.image().width() * 72.0 / 150.0;
    EXPECT_GT(pageWidth, page.image().height() * 72.0 / 150.0) << "landscape";
    std::vector<PdfWord> words;
    for (const PdfWord& w : pdfWords(pdf))
      if (w.page == 1) words.push_back(w);
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
      return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
    });
    // The page's width: every letter between the margins.
    for (const PdfWord& w : words) {
      EXPECT_GE(w.box.left(), margin - 1) << w.text.toStdString();
      EXPECT_LE(w.box.right(), pageWidth - margin + 1) << w.text.toStdString();
    }
    EXPECT_LE(columns.back().right, pageWidth - margin + 0.5);

    // The table: from the rule above the first heading to the last rule of the page.
    double first = -1;
    for (const PdfWord& w : words)
      if (first < 0 && w.box.left() >= columns[0].left - 1 && w.box.right() <= columns[0].right + 1 &&
          columns[0].heading.startsWith(w.text))
        first = w.box.top();
    ASSERT_GT(first, 0) << "no heading " << columns[0].heading.toStdString();
    const std::vector<PageRule> rules = page.horizontalRules(100, first - 20);
    double top = -1, underHeadings = -1;
    for (const PageRule& r : rules) {
      if (r.y < first) top = r.y;
      else if (underHeadings < 0) underHeadings = r.y;
    }
    ASSERT_GT(top, 0);
    ASSERT_GT(underHeadings, top);
    const double bottom = rules.back().y;

    // Every heading whole in its column; every letter of the table, from the headings
    // down (a grid's caption stands above them across the table), inside a column.
    std::vector<QString> headings(columns.size());
    for (const PdfWord& w : words) {
      if (w.box.top() < first - 1 || w.box.bottom() > bottom) continue;
      bool inside = false;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (w.box.left() < columns[c].left - 1 || w.box.right() > columns[c].right + 1) continue;
        inside = true;
        if (w.box.bottom() <= underHeadings) headings[c] += w.text;
      }
      EXPECT_TRUE(inside) << "outside its column: " << w.text.toStdString();
    }
    for (size_t c = 0; c < columns.size(); ++c)
      EXPECT_EQ(headings[c], QString(columns[c].heading).remove(' ')) << "heading " << c + 1;

    // The drawing: no rule through a text, the column rules unbroken.
    EXPECT_EQ(page.wordsOnRules(words, rules), QStringList());
    int columnRules = 0;
    // From the headings (a grid's caption above them has no column rules) to the last row.
    EXPECT_EQ(page.brokenColumnRules(std::max(top, first - 1), bottom, &columnRules), QStringList());
    EXPECT_GE(columnRules, static_cast<int>(columns.size()));
  }

  // What the one check read in the last print's cells.
  QStringList cellFaults;
};

}  // namespace

TEST_F(FirstPrintsTest, EachOfTheFourFirstPrintsOfANewAgencyIsAReadablePageWithoutTouchingAColumn) {
  RunningProgram program(kLargeScreen);
  MDIForm1& m = program.main();
  QTemporaryDir dir;
  const QStringList standard = standardColumns();
  ASSERT_LE(standard.size(), 20);
  ASSERT_GE(standard.size(), 10);

  // The offers window: "&Oferte", then Ctrl+P.
  ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));
  Form1& f1 = ui::form<Form1>();
  ASSERT_TRUE(settle(f1));
  ASSERT_TRUE(waitForFieldListSave());
  ASSERT_EQ(f1.Data4->recordset().recordCount(), 4);
  const QString oferte = dir.filePath("oferte.pdf");
  std::vector<PrintedHeading> columns = printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, oferte);
  QStringList printed;
  for (const PrintedHeading& c : columns) printed << c.heading;
  EXPECT_EQ(printed, standard);
  checkPrintedList(oferte, columns, "oferte", 72);
  // Amounts as the grid shows them.
  EXPECT_TRUE(pdfText(oferte).contains("291,914.41")) << pdfText(oferte).toStdString();

  // The browser: "Raport cãutãri si corelatii" of "&Accesare", a search without criteria,
  // then grid 1's "Printare".
  ui::activate(&f1);  // the report window has closed
  ASSERT_TRUE(ui::chooseMenuItem(f1.x2raport));
  Form2& f2 = ui::form<Form2>();
  ASSERT_TRUE(waitUntil([&] { return f2.isVisible() && !f1.Timer6->isEnabled() && f2.Picture22->isVisible(); }));
  ASSERT_TRUE(settle(f2));
  boxes.expect(QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor "
                                 "ofertelor netranzactionate?"),
               platform::vbYes, "INFO");
  ASSERT_TRUE(ui::click(f2.Command1));
  ASSERT_TRUE(settle(f2));
  ASSERT_EQ(f2.Data1->recordset().recordCount(), 4);
  const QString tabel1 = dir.filePath("tabel1.pdf");
  columns = printReport([&] { ASSERT_TRUE(ui::chooseMenuItem(f2.xxx2prinyrt)); }, tabel1);
  ui::activate(&f2);
  printed.clear();
  for (const PrintedHeading& c : columns) printed << c.heading;
  EXPECT_EQ(printed, standard);
  checkPrintedList(tabel1, columns, "tabel1", 72);

  // Grid 2: the correlations of V101 (its row, then F11), then its "Printare".
  const platform::db::Recordset& rs = f2.Data1->recordset();
  for (int r = 0; r < rs.recordCount(); ++r)
    if (rs.value(r, 6).toString() == "V101") f2.TDBGrid1->clickCell(r, 6);
  ASSERT_TRUE(waitUntil([&] { return !f2.Timer2->isEnabled() && !f2.Timer6->isEnabled(); }));
  keyboardKey(Qt::Key_F11);
  ASSERT_TRUE(waitUntil([&] { return !f2.Timer2->isEnabled(); }));
  ASSERT_TRUE(settle(f2));
  ASSERT_EQ(f2.Data2->recordset().recordCount(), 2) << "C201 and C202";
  const QString tabel2 = dir.filePath("tabel2.pdf");
  columns = printReport([&] { ASSERT_TRUE(ui::chooseMenuItem(f2.x2kkprint)); }, tabel2);
  ui::activate(&f2);
  checkPrintedList(tabel2, columns, "tabel2", 72);
  EXPECT_TRUE(pdfText(tabel2).contains("<ORICE>")) << "an any-price request as the grid shows it";

  // The search bar's "&Printare": grid 1's print preview, exported.
  bool previewed = false;
  std::vector<PrintedHeading> gridColumns;
  const QString lista = dir.filePath("lista.pdf");
  platform::grid::setGridPreviewHook([&](platform::grid::DataGrid& g, platform::grid::GridPreviewWindow& w) {
    previewed = true;
    const platform::grid::GridPages& pages = w.pages();
    EXPECT_EQ(pages.bands.size(), 1u) << "the whole list across one page";
    double x = pages.area.left();
    for (int ci : pages.bands[0]) {
      const double width = pages.widths[static_cast<size_t>(ci)];
      gridColumns.push_back({g.column(ci)->caption(), twipsToPoints(x), twipsToPoints(x + width)});
      x += width;
    }
    EXPECT_TRUE(w.exportPdf(lista));
    cellFaults = printedListFaults(lista, printedGrid(g, pages));
  });
  ASSERT_TRUE(ui::click(f2.Command8));
  platform::grid::setGridPreviewHook({});
  ASSERT_TRUE(previewed);
  printed.clear();
  for (const PrintedHeading& c : gridColumns) printed << c.heading;
  EXPECT_EQ(printed, standard);
  checkPrintedList(lista, gridColumns, "lista", twipsToPoints(f2.TDBGrid1->printInfo().marginLeft));
}
