// Printed cells read back off the rendered page, as the user prints them: twenty columns
// of long amounts, phones, dates and bracketed values from the offers window's and grid
// 1's Ctrl+P, with no cell broken inside a word; a width dragged on the screen printing
// the same before and after a restart; the browser's "&Printare" with rows as tall as
// their text. With TARVEXA_SCREENSHOTS naming a folder, the first pages are left there as
// PNG files to look at.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_print.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/program_window.h"
#include "support/screen_check.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ui = platform::ui;
using namespace testing_support;

namespace {

const QString kTooWide =
    QString::fromUtf8("Lãtimea tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!");
const QString kAllOffers =
    QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor ofertelor netranzactionate?");

// The twenty columns the agency shows: dates, names, phones, codes, lists, amounts.
// In the order of the offer row, as lista names them.
const QStringList kTwenty = {"data",      "Client", "Tel client", "Optiune", "imobil", "cod",   "Judet",
                             "zona",      "strada", "confort",    "structura", "Suprafata", "etaj", "Camere",
                             "Lei",       "USD",    "EURO",       "agent",   "Lei/m²", "EURO/m²"};

// Whether a cell's text may go on to a next line at position i: at a blank outside a
// bracketed value and not between two digits (a phone "0722 123 456", a date with its
// time), or between two bracketed values ("<COPOU><TATARASI>").
bool breakAllowed(const QString& t, qsizetype i) {
  if (i <= 0 || i >= t.size()) return false;
  if (t[i - 1] == '>' && t[i] == '<') return true;
  if (t[i] != ' ') return false;
  int depth = 0;
  for (qsizetype k = 0; k < i; ++k) {
    if (t[k] == '<') ++depth;
    else if (t[k] == '>' && depth > 0) --depth;
  }
  if (depth > 0) return false;
  return !(t[i - 1].isDigit() && i + 1 < t.size() && t[i + 1].isDigit());
}

// Whether the printed lines are the text whole, broken only where it may break.
bool laidOutWhole(const QStringList& lines, const QString& text) {
  const QString t = text.simplified();
  qsizetype p = 0;
  for (int k = 0; k < lines.size(); ++k) {
    if (k > 0) {
      if (!breakAllowed(t, p)) return false;
      if (t[p] == ' ') ++p;
    }
    if (!QStringView(t).mid(p).startsWith(lines[k])) return false;
    p += lines[k].size();
  }
  return p == t.size();
}

// A printed table as the print laid it out: each column where it stands on the page
// (points) and the texts its cells may show (its heading among them).
struct PrintedTable {
  std::vector<PrintedColumnRange> columns;
  std::vector<QStringList> texts;
  QStringList headings;
};

// The cells of every page of the PDF, under the headings, that are not their text laid
// out whole, each as "heading: line | line"; empty when no cell is broken inside a word.
QStringList brokenCells(const QString& pdf, const PrintedTable& table, int* cellsRead = nullptr) {
  QStringList broken;
  const std::vector<PdfWord> words = pdfWords(pdf);
  int pages = 0;
  for (const PdfWord& w : words) pages = std::max(pages, w.page);
  const QString heading = table.headings.value(0).section(' ', 0, 0);
  int read = 0;
  for (int p = 1; p <= pages; ++p) {
    // The rows from the first heading down (a grid's caption stands above it).
    double headings = -1;
    for (const PdfWord& w : words)
      if (w.page == p && w.text == heading && w.box.left() >= table.columns[0].left - 1 &&
          w.box.right() <= table.columns[0].right + 1 && (headings < 0 || w.box.top() < headings))
        headings = w.box.top();
    if (headings < 0) {
      broken << QStringLiteral("page %1: no heading %2").arg(p).arg(heading);
      continue;
    }
    const RenderedPage page(pdf, p);
    for (const PrintedCell& c : printedCells(words, p, table.columns, page.horizontalRules(100, headings + 1))) {
      ++read;
      const QStringList& texts = table.texts[static_cast<size_t>(c.column)];
      if (std::none_of(texts.begin(), texts.end(), [&](const QString& t) { return laidOutWhole(c.lines, t); }))
        broken << table.headings[c.column] + ": " + c.lines.join(" | ");
    }
  }
  if (cellsRead) *cellsRead = read;
  return broken;
}

// What DataReport1 lays out: its shown columns, the texts its value slots print.
PrintedTable reportTable(const platform::Report& r) {
  PrintedTable t;
  for (int k = 1; k <= 20; ++k) {
    const platform::ReportControl& h = r.section(2).control(k);
    const platform::ReportControl& v = r.section(3).control(k);
    if (!h.visible || h.caption.isEmpty()) continue;
    const double left = twipsToPoints(r.leftMargin + h.left);
    t.columns.push_back({left, left + twipsToPoints(h.width)});
    t.headings << h.caption;
    QStringList texts;
    const int field = r.dataSource->fieldIndex(v.dataField);
    for (int row = 0; row < r.dataSource->rowCount(); ++row)
      texts << platform::reportValueText(r.dataSource->value(row, field), v.format);
    t.texts.push_back(texts);
  }
  return t;
}

void keepPage(const QString& pdf, const QString& name) {
  const QString dir = qEnvironmentVariable("TARVEXA_SCREENSHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  RenderedPage(pdf, 1).image().save(dir + "/" + name + ".png");
}

class PrintedCellsTest : public SystemTest {
 protected:
  PrintedCellsTest() : SystemTest(ProgramFolder::Contents::Database) {
    // No print queue: the program's PDF output is the printer, landscape from the start.
    platform::setInstalledPrintersHook([] { return QStringList(); });
    platform::resetPrinterStateForTests();
  }
  ~PrintedCellsTest() override {
    platform::setReportShowHook({});
    platform::grid::setGridPreviewHook({});
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }

  // A day of offers as agents type them: long amounts, phones with and without blanks,
  // long street names in brackets, any-price offers.
  void addOffers(int count) {
    platform::db::Database db = folder.open();
    const QDate azi = QDate::currentDate();
    const char* strazi[] = {"<BD. INDEPENDENŢEI>", "<STR. PĂCURARI>", "<BRAILEI>"};
    const char* imobile[] = {"<APARTAMENT>", "<GARSONIERA>", "<CASA>"};
    const char* telefoane[] = {"0769910237", "0722 123 456", "0232 214 455"};
    const double lei[] = {665000, 1979640, 12345678.9, 497500};
    for (int i = 0; i < count; ++i) {
      QMap<QString, QVariant> v = {
          {"data", azi},
          {"Client", i % 2 ? QString::fromUtf8("POPESCU / ŞTEFAN") : QStringLiteral("S.C. CONSTRUCT INVEST S.R.L.")},
          {"Tel client", telefoane[i % 3]},
          {"Optiune", "<VANZARE>"},
          {"imobil", imobile[i % 3]},
          {"cod", QStringLiteral("A%1").arg(29856 + i)},
          {"Judet", "<IASI>"},
          {"localitatea", "<IASI>"},
          {"zona", "<COPOU><TATARASI>"},
          {"strada", QString::fromUtf8(strazi[i % 3])},
          {"confort", "<I>"},
          {"structura", "<DEC>"},
          {"Suprafata", 72.5 + i},
          {"etaj", i % 10},
          {"Camere", "<3>"},
          {"Lei", i % 5 == 4 ? -1.0 : lei[i % 4]},
          {"USD", i % 5 == 4 ? -1.0 : lei[i % 4] / 4.6},
          {"EURO", i % 5 == 4 ? -1.0 : lei[i % 4] / 5},
          {"Lei/m²", 9170.5},
          {"EURO/m²", 1834.1},
          {"agent", "<POPESCU>"},
      };
      ASSERT_GT(insertOffer(db, "vanzari", v), 0);
    }
  }
  // The agency's standard set of visible columns (the set both windows show when they
  // open and search): exactly these.
  void showColumns(const QStringList& shown) {
    platform::db::Database db = folder.open();
    for (const QString& c : schema::coloane_oferta())
      ASSERT_EQ(db.execute("update campimobil set [" + c + "] = ? where denumire like '%selectie%'",
                           {shown.contains(c)}),
                1);
  }

  // Runs a command that shows DataReport1; the report goes to the PDF and its layout is
  // kept. False when no report window opened.
  bool printReport(const std::function<void()>& command, const QString& pdf) {
    bool shown = false;
    platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
      shown = true;
      table = reportTable(report);
      fontSize = report.section(3).control(1).fontSize;
      EXPECT_TRUE(window.exportPdf(pdf));
      window.closeReport();
    });
    command();
    platform::setReportShowHook({});
    return shown;
  }

  // "&Oferte" of the main window.
  Form1& offers(MDIForm1& m) {
    EXPECT_TRUE(ui::chooseMenuItem(m.xxvz));
    Form1& f1 = ui::form<Form1>();
    EXPECT_TRUE(settle(f1));
    EXPECT_TRUE(waitForFieldListSave());
    return f1;
  }
  // From the offers window to the browser, then a search without criteria.
  Form2& searched(Form1& f1) {
    ui::activate(&f1);
    EXPECT_TRUE(ui::chooseMenuItem(f1.x2raport));
    Form2& f2 = ui::form<Form2>();
    EXPECT_TRUE(waitUntil([&] { return f2.isVisible() && !f1.Timer6->isEnabled() && f2.Picture22->isVisible(); }));
    EXPECT_TRUE(settle(f2));
    boxes.expect(kAllOffers, platform::vbYes, "INFO");
    EXPECT_TRUE(ui::click(f2.Command1));
    EXPECT_TRUE(settle(f2));
    return f2;
  }

  PrintedTable table;
  double fontSize = 0;
  QTemporaryDir dir;
};

}  // namespace

// Twenty columns, nothing dragged, Ctrl+P in the offers window and in grid 1: every
// amount, phone, date, code and bracketed value whole on its line, the long texts broken
// only between their words, the letters no smaller than paper allows.
TEST_F(PrintedCellsTest, TwentyColumnsOfAmountsPhonesAndBracketedValuesPrintWithNoCellBrokenInsideAWord) {
  addOffers(40);
  showColumns(kTwenty);
  RunningProgram program(kLargeScreen);
  Form1& f1 = offers(program.main());
  ASSERT_EQ(f1.Data4->recordset().recordCount(), 40);

  struct Road {
    const char* name;
    std::function<void()> print;
  };
  Form2* f2 = nullptr;
  const Road roads[] = {
      {"oferte_ctrl_p", [&] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }},
      {"tabel1_ctrl_p",
       [&] {
         f2 = &searched(f1);
         ASSERT_EQ(f2->Data1->recordset().recordCount(), 40);
         ui::activate(f2);
         keyboardKey(Qt::Key_P, Qt::ControlModifier);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const QString pdf = dir.filePath(QString::fromLatin1(road.name) + ".pdf");
    ASSERT_TRUE(printReport(road.print, pdf)) << "no report window";
    keepPage(pdf, road.name);
    ASSERT_EQ(table.headings.join("|").toStdString(), kTwenty.join("|").toStdString());
    EXPECT_GE(fontSize, 6.0) << "letters read on paper";
    int cells = 0;
    EXPECT_EQ(brokenCells(pdf, table, &cells).join("\n").toStdString(), "");
    EXPECT_GE(cells, 40 * 15) << "the cells of every row read back";
    // Amounts in the grid's format, the any-price marker as the grid shows it.
    const QString text = pdfText(pdf);
    for (const char* whole : {"1,979,640.00", "12,345,678.90", "<ORICE>", "0769910237", "A29856"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(whole))) << whole;
    EXPECT_FALSE(text.contains("-1.00"));
    // The table between the margins.
    const double right = platform::reportPageLayout().fullRectPoints().width() - 72;
    for (const PdfWord& w : pdfWords(pdf)) EXPECT_LE(w.box.right(), right + 1) << w.text.toStdString();
  }
  ASSERT_NE(f2, nullptr);
}

// Where even the smallest letters paper allows cannot hold the columns whole, the print
// says that the table is too wide, and opens no report.
TEST_F(PrintedCellsTest, WhereTheSmallestLettersCannotHoldTheColumnsWholeTheWidthMessageIsSaid) {
  addOffers(3);
  {
    platform::db::Database db = folder.open();
    // Twenty bracketed values no page holds side by side.
    const QString lung = QString::fromUtf8("<BULEVARDUL ŞTEFAN CEL MARE ŞI SFÂNT>");
    ASSERT_GE(db.execute("update vanzari set Client = ?, Optiune = ?, imobil = ?, Judet = ?, localitatea = ?, "
                         "zona = ?, strada = ?, confort = ?, structura = ?, Camere = ?, agent = ?, utilitati = ?, "
                         "informatia = ?, [Tip spatiu] = ?, [Tip teren] = ?, agentia = ?, observatii = ?, adresa = ?",
                         {lung, lung, lung, lung, lung, lung, lung, lung, lung, lung, lung, lung, lung, lung, lung,
                          lung, lung, lung}),
              3);
  }
  showColumns({"Client", "Optiune", "imobil", "Judet", "localitatea", "zona", "strada", "confort", "structura",
               "Camere", "agent", "utilitati", "informatia", "Tip spatiu", "Tip teren", "agentia", "observatii",
               "adresa", "cod", "data"});
  RunningProgram program(kLargeScreen);
  offers(program.main());
  boxes.expect(kTooWide, platform::vbOK, "STOP");
  EXPECT_FALSE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("lat.pdf")));
  EXPECT_EQ(boxes.pending(), 0);
}

// Client dragged wide in grid 1 prints by one rule, whatever happened before the start:
// the print right after the drag and the print after a restart, the column still as wide
// on the screen, lay the page out alike, every column fitted.
TEST_F(PrintedCellsTest, AWidthDraggedInGridOnePrintsTheSameBeforeAndAfterARestart) {
  addOffers(12);
  showColumns(kTwenty);
  PrintedTable before;
  double beforeFont = 0;
  double dragged = 0;
  {
    RunningProgram program(kLargeScreen);
    Form2& f2 = searched(offers(program.main()));
    const int client = f2.TDBGrid1->column("Client")->index();
    f2.TDBGrid1->resizeColumnByUser(client, 12000);
    dragged = f2.TDBGrid1->column(client)->width();
    ui::activate(&f2);
    ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("inainte.pdf")));
    EXPECT_EQ(brokenCells(dir.filePath("inainte.pdf"), table).join("\n").toStdString(), "");
    before = table;
    beforeFont = fontSize;
  }
  resetProgramState();
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  EXPECT_EQ(f2.TDBGrid1->column("Client")->width(), dragged) << "the width the user left on the screen";
  ui::activate(&f2);
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("dupa.pdf")));
  EXPECT_EQ(fontSize, beforeFont);
  ASSERT_EQ(table.columns.size(), before.columns.size());
  for (size_t c = 0; c < before.columns.size(); ++c) {
    EXPECT_NEAR(table.columns[c].left, before.columns[c].left, 0.01) << c;
    EXPECT_NEAR(table.columns[c].right, before.columns[c].right, 0.01) << c;
  }
  const double right = platform::reportPageLayout().fullRectPoints().width() - 72;
  EXPECT_LE(table.columns.back().right, right + 0.5) << "fitted to the page";
}

// The browser's "&Printare" (the grid's own print, rows twice their line on the screen):
// on paper a row of one line is as tall as its text, and no cell breaks inside a word.
TEST_F(PrintedCellsTest, TheBrowsersPrintareGivesARowOfOneLineTheHeightOfItsText) {
  addOffers(30);
  showColumns({"data", "Tel client", "imobil", "cod", "Suprafata", "Lei", "EURO"});
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  ASSERT_EQ(f2.Data1->recordset().recordCount(), 30);

  PrintedTable grid;
  const QString pdf = dir.filePath("lista.pdf");
  bool previewed = false;
  platform::grid::setGridPreviewHook([&](platform::grid::DataGrid& g, platform::grid::GridPreviewWindow& w) {
    previewed = true;
    const platform::grid::GridPages& pages = w.pages();
    ASSERT_EQ(pages.bands.size(), 1u);
    double x = pages.area.left();
    for (int ci : pages.bands[0]) {
      const double width = pages.widths[static_cast<size_t>(ci)];
      grid.columns.push_back({twipsToPoints(x), twipsToPoints(x + width)});
      grid.headings << g.column(ci)->caption();
      QStringList texts;
      for (int r = 0; r < g.rowCount(); ++r) texts << g.column(ci)->cellText(r);
      grid.texts.push_back(texts);
      x += width;
    }
    EXPECT_TRUE(w.exportPdf(pdf));
  });
  ASSERT_TRUE(ui::click(f2.Command8));
  platform::grid::setGridPreviewHook({});
  ASSERT_TRUE(previewed);
  keepPage(pdf, "printare_browser");
  EXPECT_EQ(brokenCells(pdf, grid).join("\n").toStdString(), "");

  // The rows of the first page: the rules under them, and the height of a line of text.
  const RenderedPage page(pdf, 1);
  std::vector<PdfWord> codes;
  for (const PdfWord& w : pdfWords(pdf))
    if (w.page == 1 && w.text.startsWith("A2") && w.text.size() == 6) codes.push_back(w);
  ASSERT_GE(codes.size(), 20u);
  std::sort(codes.begin(), codes.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
  const double line = codes.front().box.height();
  for (size_t i = 1; i < codes.size(); ++i) {
    const double pitch = codes[i].box.top() - codes[i - 1].box.top();
    EXPECT_LT(pitch, 1.6 * line) << "row " << i << ": " << pitch << " points for a line of " << line;
    EXPECT_GT(pitch, line) << "row " << i;
  }
  // Each row between its rules, no rule through its text.
  std::vector<PdfWord> words;
  for (const PdfWord& w : pdfWords(pdf))
    if (w.page == 1) words.push_back(w);
  EXPECT_EQ(page.wordsOnRules(words, page.horizontalRules(100)).join("\n").toStdString(), "");
}
