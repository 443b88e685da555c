// The agency's day printed from the windows, as the user prints it: its twenty columns of
// long names, phones in every notation, lists, streets, dashed addresses and amounts from
// the offers window's and grid 1's Ctrl+P in landscape, its standard columns in portrait
// (also right after the rates table's print, and where the smallest letters must break
// words, against a layout a person would choose), every word of every cell where it must
// stand and every cell read back whole (support/printed_list.h); where nothing fits, the
// width message and its advice; an any price per m² as "<ORICE>"; a width dragged on the
// screen printing the same before and after a restart; the browser's "&Printare" with rows
// as tall as their text; the rows typed into the entry panel. With TARVEXA_SCREENSHOTS
// naming a folder, the PDFs and their first pages are left there to look at.
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "data/schema.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_print.h"
#include "platform/report/column_fit.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/text_wrap.h"
#include "platform/ui/menu.h"
#include "printing/data_report1.h"
#include "printing/list_prints.h"
#include "printing/printer_orientation.h"
#include "printing/report_layout.h"
#include "rates/rates_window.h"
#include "support/agency_list.h"
#include "support/agency_offers.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/printed_list.h"
#include "support/program_window.h"
#include "support/qstring_printer.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

// The agency's twenty columns, nothing dragged, Ctrl+P in the offers window and in grid 1,
// on the landscape page the program starts with.
TEST_F(PrintedCellsTest, TwentyColumnsOfTheAgencysValuesPrintInLandscapeNoNumberBrokenAndWordsOnlyWhereTheyMust) {
  addOffers(40);
  showColumns(kTwenty);
  RunningProgram program(kLargeScreen);
  Form1& f1 = offers(program.main());
  ASSERT_EQ(f1.Data4->recordset().recordCount(), 40);
  ASSERT_EQ(platform::reportPageLayout().orientation(), QPageLayout::Landscape);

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
    keepForLooking(pdf, road.name);
    // Lei in the grid's format; USD and EURO in the 18th and 19th slots, without decimals.
    expectPrintedWhole(pdf, list, kTwenty, fontSize, 40,
                       {"12,345,678.90", "2,683,843", "2,469,136", "NR.12,", "BL.A3,", "ET.4,", "AP.45"});
  }
  ASSERT_NE(f2, nullptr);
}

// The standard columns of the agency in portrait: Form1's day and grid 1, Ctrl+P, with the
// portrait the printer set-up leaves.
TEST_F(PrintedCellsTest, TheStandardColumnsOfTheAgencysValuesPrintInPortrait) {
  addOffers(68);
  showColumns(kStandard);
  RunningProgram program(kLargeScreen);
  Form1& f1 = offers(program.main());
  setare_orientare_imprimanta(1, 1);
  ASSERT_EQ(platform::reportPageLayout().orientation(), QPageLayout::Portrait);
  const QString day = dir.filePath("zi_portret.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, day)) << "no report window";
  keepForLooking(day, "zi_portret");
  expectPrintedWhole(day, list, kStandard, fontSize, 68, {"2,469,135.78"});

  Form2& f2 = searched(f1);
  ui::activate(&f2);
  const QString grid = dir.filePath("tabel1_portret.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, grid)) << "no report window";
  expectPrintedWhole(grid, list, kStandard, fontSize, 68, {"2,469,135.78"});
}

// The standard columns of the agency's day in portrait, where the smallest letters cannot
// hold every word whole: no heading breaks on any page, and the rows take no more pages,
// nor more as the help weighs lines and broken cells, than in a layout a person would
// choose by that rule (pagesOfAStatedLayout, takenByTheRule); the pages read back from the
// PDF.
TEST_F(PrintedCellsTest, ThePortraitDayBreaksNoHeadingAndTakesNoMoreThanALayoutAPersonWouldChoose) {
  addOffers(68);
  showColumns(kStandard);
  RunningProgram program(kLargeScreen);
  offers(program.main());
  setare_orientare_imprimanta(1, 1);
  const QString pdf = dir.filePath("portret_cuvinte.pdf");
  AgainstAPerson rule;
  ASSERT_TRUE(printAgainstAPerson(pdf, rule)) << "no report window";
  keepForLooking(pdf, "portret_cuvinte");
  ASSERT_EQ(headingsOf(list), kStandard);
  ASSERT_EQ(fontSize, platform::kSmallestPrintedFont) << "a page where some word must break";
  int cells = 0;
  EXPECT_EQ(printedListFaults(pdf, list, &cells).join("\n").toStdString(), "");
  EXPECT_GE(cells, 68 * kStandard.size());
  // Every heading whole on every page: each of its pieces a printed word.
  const std::vector<PdfWord> words = pdfWords(pdf);
  int pages = 0;
  for (const PdfWord& w : words) pages = std::max(pages, w.page);
  for (int p = 1; p <= pages; ++p)
    for (const QString& heading : kStandard)
      for (const QString& piece : piecesOf(heading))
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [&](const PdfWord& w) { return w.page == p && w.text == piece; }))
            << "page " << p << ": " << piece.toStdString();
  ASSERT_GT(rule.personPages, 0);
  EXPECT_LE(pages, rule.personPages);
  EXPECT_LE(rule.printed.weighed(), rule.person.weighed())
      << rule.printed.lines << " lines past the first, " << rule.printed.broken << " cells broken; the person's "
      << rule.person.lines << ", " << rule.person.broken;
}

// The rates window's "Printare tabel" leaves the printer in portrait; Form1's Ctrl+P right
// after it prints the day's standard columns there.
TEST_F(PrintedCellsTest, FormOnesPrintRightAfterTheRatesTablePrintIsInPortraitAndWhole) {
  addOffers(68);
  showColumns(kStandard);
  RunningProgram program(kLargeScreen);
  offers(program.main());
  ASSERT_TRUE(ui::chooseMenuItem(ui::form<Form1>().xxxcursv));  // "Curs valutar"
  Form4& f4 = ui::form<Form4>();
  ASSERT_TRUE(settle(f4));
  ASSERT_TRUE(printReport([&] { ASSERT_TRUE(ui::chooseMenuItem(f4.zzzprintxxs)); }, dir.filePath("curs.pdf")));
  EXPECT_EQ(platform::reportPageLayout().orientation(), QPageLayout::Portrait);
  ASSERT_TRUE(ui::click(f4.Command55));  // its exit
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
  Form1& f1 = ui::form<Form1>();
  ui::activate(&f1);
  ASSERT_TRUE(settle(f1));
  const QString pdf = dir.filePath("dupa_curs.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf)) << "no report window";
  keepForLooking(pdf, "dupa_curs");
  const QRectF paper = RenderedPage(pdf, 1).image().rect();
  EXPECT_LT(paper.width(), paper.height()) << "a portrait page";
  expectPrintedWhole(pdf, list, kStandard, fontSize, 68, {"2,469,135.78"});
}

// Where even the smallest letters cannot hold the columns (the agency's twenty on a
// portrait page: their amounts, dates and codes and their headings' words, which never
// break, reach past it), the print says that the table is too wide, names the first column
// that does not fit there (the columns before it fit at their narrowest: Lei, whose
// "12,345,678.90" never breaks) and opens no report; the message's advice then works: in
// landscape the same columns print, and so do fewer columns in portrait.
TEST_F(PrintedCellsTest, WhereTheSmallestLettersCannotHoldTheColumnsTheWidthMessageIsSaidAndItsAdviceWorks) {
  addOffers(40);
  showColumns(kTwenty);
  {
    RunningProgram program(kLargeScreen);
    Form1& f1 = offers(program.main());
    setare_orientare_imprimanta(1, 1);  // Portret
    boxes.expect(kTooWide + QString::fromUtf8("\r\nColoana 'Lei' nu încape în paginã!"), platform::vbOK, "STOP");
    EXPECT_FALSE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("lat.pdf")));
    EXPECT_EQ(boxes.pending(), 0);

    setare_orientare_imprimanta(1, 2);  // Peisaj
    ui::activate(&f1);
    ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("peisaj.pdf")));
    EXPECT_EQ(headingsOf(list), kTwenty);
  }
  // Fewer columns, in portrait.
  showColumns(kStandard);
  resetProgramState();
  RunningProgram program(kLargeScreen);
  offers(program.main());
  setare_orientare_imprimanta(1, 1);
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("portret.pdf")));
  EXPECT_EQ(headingsOf(list), kStandard);
}

// An any price per m² (-1) shows in grid 1 and prints as "<ORICE>", as in the three
// prices: in the six price columns of the agency's offers, on the screen and on paper; on
// the screen "<ORICE>" stands at the right of its column, where the prices stand.
TEST_F(PrintedCellsTest, AnAnyPricePerSquareMetreShowsAndPrintsAsOriceLikeTheThreePrices) {
  addOffers(40);
  const QStringList prices = {"cod", "Lei", "USD", "EURO", "Lei/m²", "USD/m²", "EURO/m²"};
  showColumns(prices);
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  ASSERT_EQ(f2.Data1->recordset().recordCount(), 40);
  // The offers of any price per m²: codes A29861, A29867 … (every sixth from the sixth).
  int anyPerM2 = 0;
  for (int row = 0; row < f2.TDBGrid1->rowCount(); ++row) {
    const int i = f2.TDBGrid1->column("cod")->cellText(row).right(5).toInt() - 29856;
    SCOPED_TRACE(i);
    for (const char* column : {"Lei/m²", "USD/m²", "EURO/m²"}) {
      const QString shown = shownCell(*f2.TDBGrid1, row, QString::fromUtf8(column));
      if (i % 6 == 5) {
        EXPECT_EQ(shown, "<ORICE>") << column;
      } else {
        EXPECT_FALSE(shown.contains("ORICE") || shown.startsWith("-")) << column << " " << shown.toStdString();
      }
    }
    anyPerM2 += i % 6 == 5;
  }
  ASSERT_EQ(anyPerM2, 6);
  ASSERT_TRUE(settle(f2));
  for (const char* column : {"Lei", "USD", "EURO", "Lei/m²", "USD/m²", "EURO/m²"}) {
    SCOPED_TRACE(column);
    std::optional<ShownTextPlace> orice, price;
    for (int row : shownRows(*f2.TDBGrid1)) {
      const bool any = shownCell(*f2.TDBGrid1, row, QString::fromUtf8(column)) == "<ORICE>";
      std::optional<ShownTextPlace>& place = any ? orice : price;
      if (!place) place = shownTextPlace(*f2.TDBGrid1, row, QString::fromUtf8(column));
    }
    ASSERT_TRUE(orice && price) << "an any price and a price shown";
    EXPECT_NEAR(orice->fromRight, price->fromRight, 1) << "at the right, as the prices";
    EXPECT_GT(orice->fromLeft, orice->fromRight);
  }

  ui::activate(&f2);
  const QString pdf = dir.filePath("preturi.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf));
  keepForLooking(pdf, "preturi");
  ASSERT_EQ(headingsOf(list), prices);
  EXPECT_EQ(printedListFaults(pdf, list).join("\n").toStdString(), "");
  // On paper, each price column holds its "<ORICE>" cells; no price shows as -1.
  for (int c = 1; c < prices.size(); ++c) {
    const PrintedColumn& range = list.columns[static_cast<size_t>(c)];
    int orice = 0;
    for (const PdfWord& w : pdfWords(pdf)) {
      const bool inside = w.box.left() >= range.left - 0.5 && w.box.right() <= range.right + 0.5;
      if (!inside) continue;
      orice += w.text == "<ORICE>";
      EXPECT_FALSE(w.text.startsWith("-1")) << prices[c].toStdString();
    }
    EXPECT_EQ(orice, c <= 3 ? 8 : 6) << prices[c].toStdString();
  }
}

// Client dragged wide in grid 1 prints by one rule, whatever happened before the start:
// the print right after the drag and the print after a restart, the column still as wide
// on the screen, lay the page out alike, every column fitted.
TEST_F(PrintedCellsTest, AWidthDraggedInGridOnePrintsTheSameBeforeAndAfterARestart) {
  addOffers(12);
  showColumns(kTwenty);
  PrintedList before;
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
    EXPECT_EQ(printedListFaults(dir.filePath("inainte.pdf"), list).join("\n").toStdString(), "");
    before = list;
    beforeFont = fontSize;
  }
  resetProgramState();
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  EXPECT_EQ(f2.TDBGrid1->column("Client")->width(), dragged) << "the width the user left on the screen";
  ui::activate(&f2);
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("dupa.pdf")));
  EXPECT_EQ(fontSize, beforeFont);
  ASSERT_EQ(list.columns.size(), before.columns.size());
  for (size_t c = 0; c < before.columns.size(); ++c) {
    EXPECT_NEAR(list.columns[c].left, before.columns[c].left, 0.01) << c;
    EXPECT_NEAR(list.columns[c].right, before.columns[c].right, 0.01) << c;
  }
  const double right = platform::reportPageLayout().fullRectPoints().width() - 72;
  EXPECT_LE(list.columns.back().ruleRight, right + 0.5) << "fitted to the page";
}

// The browser's "&Printare" (the grid's own print, rows twice their line on the screen):
// on paper a row is as tall as its text, a line or the lines a phone list takes, and no
// cell breaks inside a word.
TEST_F(PrintedCellsTest, TheBrowsersPrintareGivesARowTheHeightOfItsText) {
  addOffers(30);
  showColumns({"data", "Tel client", "imobil", "cod", "Suprafata", "Lei", "EURO"});
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  ASSERT_EQ(f2.Data1->recordset().recordCount(), 30);

  PrintedList grid;
  const QString pdf = dir.filePath("lista.pdf");
  bool previewed = false;
  platform::grid::setGridPreviewHook([&](platform::grid::DataGrid& g, platform::grid::GridPreviewWindow& w) {
    previewed = true;
    ASSERT_EQ(w.pages().bands.size(), 1u);
    grid = printedGrid(g, w.pages());
    EXPECT_TRUE(w.exportPdf(pdf));
  });
  ASSERT_TRUE(ui::click(f2.Command8));
  platform::grid::setGridPreviewHook({});
  ASSERT_TRUE(previewed);
  keepForLooking(pdf, "printare_browser");
  EXPECT_EQ(printedListFaults(pdf, grid).join("\n").toStdString(), "");
  EXPECT_TRUE(pdfText(pdf).contains("AP 29863")) << "a code with a blank on one line";

  // The rows of the first page: the rules under them, and the height of a line of text.
  const RenderedPage page(pdf, 1);
  std::vector<PdfWord> codes;
  for (const PdfWord& w : pdfWords(pdf))
    if (w.page == 1 && ((w.text.startsWith("A2") && w.text.size() == 6) || w.text == "AP")) codes.push_back(w);
  ASSERT_GE(codes.size(), 20u);
  std::sort(codes.begin(), codes.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
  const double line = codes.front().box.height();
  std::vector<PdfWord> words;
  for (const PdfWord& w : pdfWords(pdf))
    if (w.page == 1) words.push_back(w);
  for (size_t i = 1; i < codes.size(); ++i) {
    // The lines of the row above: its words' rows (a phone list takes two).
    const double top = codes[i - 1].box.top(), next = codes[i].box.top();
    std::vector<double> tops;
    for (const PdfWord& w : words)
      if (w.box.top() >= top - 0.5 && w.box.top() < next - 0.5 &&
          std::none_of(tops.begin(), tops.end(), [&](double t) { return std::abs(t - w.box.top()) < 0.5 * line; }))
        tops.push_back(w.box.top());
    const double lines = static_cast<double>(tops.size());
    const double pitch = next - top;
    EXPECT_LT(pitch, (lines + 0.6) * line) << "row " << i << ": " << pitch << " points for " << lines << " lines of "
                                           << line;
    EXPECT_GT(pitch, lines * line) << "row " << i;
  }
  // Each row between its rules, no rule through its text.
  EXPECT_EQ(page.wordsOnRules(words, page.horizontalRules(100)).join("\n").toStdString(), "");
}

// What an agent types into the entry panel of the offers window, read back from the
// database, prints with the day's offers: a phone list in the "+40" notation and a company
// "SC IMOBILIARE-2000-INVEST-GRUP SRL", then an address typed with dashes, in the standard
// columns in portrait and the twenty in landscape, every page read back whole.
TEST_F(PrintedCellsTest, TheRowsTypedIntoTheEntryPanelPrintInPortraitAndLandscape) {
  addOffers(60);
  showColumns(kTwenty);
  const struct {
    const char* client;
    const char* phones;
    const char* address;
  } typed[] = {{"SC IMOBILIARE-2000-INVEST-GRUP SRL", "+40722123456/+40744555666/+40721000111", "NR. 7"},
               {"POPESCU ION", "0722.123.456/0744.555.666", "STR.MIHAI-EMINESCU-NR.12-BL.A3-SC.B-ET.4-AP.45"}};
  {
    RunningProgram program(kLargeScreen);
    Form1& f1 = offers(program.main());
    const auto type = [](QWidget* box, const char* text) {
      box->setFocus();
      ui::pressKey(box, Qt::Key_A, Qt::ControlModifier);
      ui::pressKey(box, Qt::Key_Delete);
      ui::typeText(box, QString::fromUtf8(text));
      EXPECT_EQ(RecordFieldSet::text(box), QString::fromUtf8(text));
    };
    for (const auto& t : typed) {
      type(f1.Campuri->txtFields.at(0), t.client);
      type(f1.Campuri->txtFields.at(1), t.phones);
      type(f1.Campuri->txtFields.at(10), t.address);
      {
        // The option ticked as a loaded record ticks it.
        const QScopedValueRollback<bool> quiet(f1.expand_lista, false);
        ui::ListBox* optiune = f1.List1[9];
        for (int i = 0; i < optiune->listCount(); ++i) optiune->setChecked(i, optiune->list(i) == "VANZARE");
      }
      ASSERT_TRUE(ui::chooseMenuItem(f1.xxxada));  // "Adãugare"
      ASSERT_TRUE(waitUntil([&] { return !f1.Timer5->isEnabled(); }));
      // The row stored last, read back.
      const QString last = "select %1 from vanzari where ID = (select max(ID) from vanzari)";
      EXPECT_EQ(scalar(folder, last.arg("Client")).toString(), QString::fromUtf8(t.client));
      EXPECT_EQ(scalar(folder, last.arg("[Tel client]")).toString(), QString::fromUtf8(t.phones));
      EXPECT_EQ(scalar(folder, last.arg("adresa")).toString(), QString::fromUtf8(t.address));
    }
  }
  for (const auto& [columns, orientation] : {std::pair{kStandard, 1}, std::pair{kTwenty, 2}}) {
    SCOPED_TRACE(orientation);
    showColumns(columns);
    resetProgramState();
    RunningProgram program(kLargeScreen);
    offers(program.main());
    setare_orientare_imprimanta(1, static_cast<short>(orientation));
    const QString pdf = dir.filePath(QStringLiteral("tastate_%1.pdf").arg(orientation));
    ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf)) << "printed, not refused";
    keepForLooking(pdf, QStringLiteral("tastate_%1").arg(orientation));
    // The typed rows leave most columns empty: the cells of the agency's rows at least.
    expectPrintedWhole(pdf, list, columns, fontSize, 60, {});
    for (const auto& t : typed)
      EXPECT_TRUE(std::any_of(list.columns[1].texts.begin(), list.columns[1].texts.end(),
                              [&](const QString& c) { return c == QString::fromUtf8(t.client); }));
  }
}
