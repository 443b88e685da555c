// Printing of the data grid: pages with the header on each, landscape from the printer
// defaults, the columns fitted to the page and, where no letters hold them, on further
// pages, rows as tall as their text, the preview window and its texts.
#include <QDate>
#include <algorithm>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>

#include "grid_test_support.h"
#include "platform/format.h"
#include "platform/grid/grid_print.h"
#include "platform/report/printers.h"
#include "platform/ui/input.h"
#include "support/dialog_script.h"
#include "support/msgbox_script.h"
#include "support/pdf_pages.h"
#include "support/printed_list.h"

using namespace platform::grid;
using grid_testing::GridTest;

namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path) {
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {path}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfPageText(const QString& path, int page) {
  return run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
}

class GridPrintTest : public GridTest {
 protected:
  GridPrintTest() {
    platform::setInstalledPrintersHook([] { return QStringList{"Imprimanta"}; });
    platform::resetPrinterStateForTests();
    auto db = folder.open();
    EXPECT_GE(db.execute("CREATE TABLE lung (ID INTEGER PRIMARY KEY AUTOINCREMENT, nume TEXT(50), Lei DOUBLE)"), 0);
    for (int i = 1; i <= 60; ++i)
      db.execute("INSERT INTO lung (nume, Lei) VALUES (?, ?)", {QString("RAND%1").arg(i, 2, 10, QChar('0')), i * 1000.5});
  }
  ~GridPrintTest() override {
    setGridPreviewHook({});
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }
  QString pdf(const QString& name) const { return folder.path() + "/" + name; }
};

}  // namespace

TEST_F(GridPrintTest, SixtyRowsGiveTheirPagesWithTheHeaderOnEach) {
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationLandscape, 1));
  bind("select * from lung order by ID");
  grid->setCaption("Lista lunga");
  grid->column("Lei")->setNumberFormat("#,###.00");
  grid->column("ID")->setVisible(false);
  grid->setRowHeight(0);
  grid->setRowHeight(grid->rowHeight() * 2);
  grid->printInfo().pageHeader = "Antet stanga\\tMijloc\\tPagina \\p din \\P";
  grid->printInfo().pageFooter = "\\d";

  const GridPages pages = paginateGrid(*grid, gridPageLayout());
  // Landscape: the paper is wider than high.
  EXPECT_GT(pages.paper.width(), pages.paper.height());
  const int perPage = pages.pages[0].rows;
  ASSERT_GT(perPage, 0);
  const int expected = (60 + perPage - 1) / perPage;
  ASSERT_GE(expected, 2);
  EXPECT_EQ(pages.pageCount(), expected);

  const QString path = pdf("lista.pdf");
  ASSERT_TRUE(printGridToPdf(*grid, path));
  ASSERT_EQ(pdfPages(path), expected);
  const QString info = run("pdfinfo", {path});
  EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+84[12][.\d]* x 595)"))) << info.toStdString();
  QStringList seen;
  for (int p = 1; p <= expected; ++p) {
    const QString text = pdfPageText(path, p);
    EXPECT_TRUE(text.contains("Antet stanga")) << p;
    EXPECT_TRUE(text.contains(QString("Pagina %1 din %2").arg(p).arg(expected))) << p;
    EXPECT_TRUE(text.contains("Lista lunga")) << p;
    EXPECT_TRUE(text.contains("nume")) << p;  // column headings on every page
    EXPECT_TRUE(text.contains(platform::shortDate(QDate::currentDate()))) << p;
    for (const auto& m : QRegularExpression(R"(RAND\d\d)").globalMatch(text)) seen << m.captured(0);
  }
  // Every row once, in order, none lost.
  ASSERT_EQ(seen.size(), 60);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(seen[i], QString("RAND%1").arg(i + 1, 2, 10, QChar('0')));
  EXPECT_TRUE(pdfPageText(path, 1).contains("1,000.50"));
}

// Bank accounts typed one after another without a blank or a mark between them, in a
// column that keeps its values whole as it keeps a code: one value that never breaks, so
// long that two of them stand side by side on no page, even in the smallest letters paper
// allows.
const QString kLung = "RO49RNCB0082004512340001RO49RNCB0082004512340002RO49RNCB0082004512340003";
void keepWhole(DataGrid& grid, const QStringList& columns) {
  for (const QString& c : columns) grid.column(c)->setKeptWhole(true);
}

// The grid's widths fit the page whatever set them: the program's and the user's come
// down alike. Where even the smallest letters cannot hold the columns whole, they go on
// to further pages, in the grid's own letters.
TEST_F(GridPrintTest, PortraitDefaultsEveryWidthFitsThePageAndWhatNoLettersHoldGoesOnFurtherPages) {
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationPortrait, 1));
  bind();
  for (int i = 0; i < grid->columnCount(); ++i) grid->column(i)->setWidth(4000.0);
  grid->column("zona")->setFooterText("TOTAL");
  grid->setColumnFooters(true);
  const GridPages fitted = paginateGrid(*grid, gridPageLayout());
  ASSERT_EQ(fitted.bands.size(), 1u);
  double total = 0;
  for (double w : fitted.widths) total += w;
  EXPECT_LE(total, fitted.area.width() + 0.5);
  EXPECT_EQ(fitted.fontScale, 1) << "the grid's own letters, where they fit";
  EXPECT_EQ(grid->column("nume")->width(), 4000.0) << "the grid keeps its own widths";
  for (int i = 0; i < grid->columnCount(); ++i) grid->resizeColumnByUser(i, 4000.0);
  EXPECT_EQ(paginateGrid(*grid, gridPageLayout()).widths, fitted.widths) << "dragged, the same widths print alike";

  {
    auto db = folder.open();
    ASSERT_EQ(db.execute("UPDATE preturi SET nume = ?, zona = ? WHERE nume IN ('ANA', 'RADU')", {kLung, kLung}), 2);
  }
  bind();
  keepWhole(*grid, {"nume", "zona"});
  for (int i = 0; i < grid->columnCount(); ++i) grid->column(i)->setWidth(1000.0);
  grid->column("zona")->setFooterText("TOTAL");
  const GridPages pages = paginateGrid(*grid, gridPageLayout());
  EXPECT_LT(pages.paper.width(), pages.paper.height());
  ASSERT_GE(pages.bands.size(), 2u);
  EXPECT_EQ(pages.fontScale, 1);
  const QString path = pdf("lat.pdf");
  ASSERT_TRUE(printGridToPdf(*grid, path));
  ASSERT_EQ(pdfPages(path), pages.pageCount());
  QString all;
  for (int p = 1; p <= pages.pageCount(); ++p) all += pdfPageText(path, p);
  for (const char* caption : {"ID", "nume", "Lei", "etaj", "bifat", "zona", "TOTAL", "DAN", "RO49RNCB0082004512340001"})
    EXPECT_TRUE(all.contains(caption)) << caption;
  // Hidden columns are not printed.
  grid->column("zona")->setVisible(false);
  ASSERT_TRUE(printGridToPdf(*grid, path));
  all.clear();
  for (int p = 1; p <= pdfPages(path); ++p) all += pdfPageText(path, p);
  EXPECT_FALSE(all.contains("TITAN"));
}

// Where no page holds the columns, the bands take the printed widths: a column the user
// dragged far wider than its texts prints as wide as they need on one line, beside other
// columns, not alone on pages of its own.
TEST_F(GridPrintTest, WhereNothingFitsTheBandsTakeThePrintedWidthsNotTheDraggedOnes) {
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationPortrait, 1));
  {
    auto db = folder.open();
    ASSERT_EQ(db.execute("UPDATE preturi SET nume = ?, zona = ? WHERE nume = 'ION'", {kLung, kLung}), 1);
  }
  bind();
  keepWhole(*grid, {"nume", "zona"});
  grid->resizeColumnByUser(grid->column("Lei")->index(), 30000.0);
  const GridPages pages = paginateGrid(*grid, gridPageLayout());
  ASSERT_GE(pages.bands.size(), 2u) << "no page holds both phone lists";
  const int lei = grid->column("Lei")->index();
  const double printed = pages.widths[static_cast<size_t>(lei)];
  EXPECT_LT(printed, 2000) << "as wide as its texts on one line";
  for (const std::vector<int>& band : pages.bands) {
    double used = 0;
    for (int c : band) used += pages.widths[static_cast<size_t>(c)];
    EXPECT_LE(used, pages.area.width() + 0.5);
    if (std::find(band.begin(), band.end(), lei) != band.end()) {
      EXPECT_GE(band.size(), 2u) << "beside other columns";
    }
  }
}

TEST(GridPageText, SectionsAndFields) {
  const struct {
    const char* text;
    QStringList sections;
  } cases[] = {
      {"12:00:00 / 01-03-2024\\t ' \\tPagina \\p", {"12:00:00 / 01-03-2024", " ' ", "Pagina 3"}},
      {"Doar stanga", {"Doar stanga", "", ""}},
      {"\\t\\tdreapta \\p/\\P", {"", "", "dreapta 3/7"}},
      {"a\tb\tc", {"a", "b", "c"}},
      {"cale \\\\p", {"cale \\p", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(pageTextSections(c.text, 3, 7), c.sections) << c.text;
}

TEST(GridPrintInfo, TwentyEightTexts) {
  PrintInfo info;
  for (int item : {-1, 28, 100}) EXPECT_FALSE(info.setMenuText(item, "x")) << item;
  for (int item : {0, 13, 27}) {
    EXPECT_TRUE(info.setMenuText(item, QString("T%1").arg(item)));
    EXPECT_EQ(info.menuText(item), QString("T%1").arg(item));
  }
  EXPECT_EQ(info.menuText(28), "");
  EXPECT_EQ(info.menuText(1), PrintInfo::defaultMenuText(1));
}

TEST_F(GridPrintTest, PreviewShowsTheTextsAndPrintsToPdf) {
  // What the page count relies on, stated here rather than left to the machine: A4
  // landscape and rows of 400 twips, so the 60 rows need more than one page whatever
  // face "Arial" resolves to.
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationLandscape, 1));
  bind("select * from lung order by ID");
  grid->setRowHeight(400);  // sixty rows take more than one page whatever the face's height
  grid->printInfo().setMenuText(kTextFileMenu, "&Fisier");
  grid->printInfo().setMenuText(kTextViewMenu, "&Vizualizare");
  grid->printInfo().setMenuText(kTextStop, "Stop");
  grid->printInfo().setMenuText(kTextNextPage, "Pagina &urmatoare");
  grid->printInfo().setMenuText(kTextPage, "Pagina");
  grid->printInfo().previewCaption = "Previzualizare";
  grid->printInfo().pageHeader = "Antet \\p";
  int shown = 0;
  setGridPreviewHook([&](DataGrid& g, GridPreviewWindow& w) {
    ++shown;
    EXPECT_EQ(&g, grid.get());
    EXPECT_EQ(w.windowTitle(), "Previzualizare");
    ASSERT_GE(w.menuBar()->actions().size(), 2);
    EXPECT_EQ(w.menuBar()->actions()[0]->text(), "&Fisier");
    EXPECT_EQ(w.menuBar()->actions()[1]->text(), "&Vizualizare");
    EXPECT_EQ(w.itemText(kTextStop), "Stop");
    EXPECT_EQ(w.itemText(kTextNextPage), "Pagina &urmatoare");
    EXPECT_GE(w.pageCount(), 2);
    EXPECT_EQ(w.currentPage(), 1);
    w.action(kTextNextPage)->trigger();
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_TRUE(w.itemText(kTextPage).startsWith("Pagina 2 / "));
    w.action(kTextLastPage)->trigger();
    EXPECT_EQ(w.currentPage(), w.pageCount());
    EXPECT_FALSE(w.pageImage(1).isNull());
    const QString path = pdf("previz.pdf");
    ASSERT_TRUE(w.exportPdf(path));
    EXPECT_EQ(pdfPages(path), w.pageCount());
    EXPECT_TRUE(pdfPageText(path, 2).contains("Antet 2"));
  });
  grid->printPreview();
  EXPECT_EQ(shown, 1);
}

TEST_F(GridPrintTest, APrintedCellWrapsItsValuesInsideItsColumnAndItsRowGrows) {
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationPortrait, 1));
  // More zones than the column holds on one line, also when it takes its share of the page.
  const QString zones = QString::fromUtf8(
      "<COPOU><SÃRÃRIE><TATARASI><PACURARI><NICOLINA><GALATA><CENTRU CIVIC><PODU ROS><BUCIUM><CANTA>"
      "<ALEXANDRU CEL BUN><DACIA><MIRCEA CEL BATRAN>");
  {
    auto db = folder.open();
    ASSERT_EQ(db.execute("INSERT INTO preturi (nume, zona) VALUES ('ZED', ?)", {zones}), 1);
  }
  bind("select nume, zona from preturi order by ID");
  grid->column("nume")->setWidth(1200);
  grid->column("zona")->setWidth(1300);
  grid->printInfo().variableRowHeight = true;
  const GridPages pages = paginateGrid(*grid, gridPageLayout());
  const QString path = pdf("zone.pdf");
  ASSERT_TRUE(printGridToPdf(*grid, path));
  EXPECT_EQ(testing_support::printedListFaults(path, testing_support::printedGrid(*grid, pages)).join("\n").toStdString(), "");
  // The zone column as printed: after the name's, to the page's right margin.
  const double left = testing_support::twipsToPoints(pages.area.left() + pages.widths[0]);
  const double right = testing_support::twipsToPoints(pages.area.left() + pages.widths[0] + pages.widths[1]);
  EXPECT_NEAR(testing_support::twipsToPoints(pages.area.right()), right, 0.5) << "as wide as the page";
  QString shown;
  int lines = 0;
  double lastTop = -1;
  for (const testing_support::PdfWord& w : testing_support::pdfWords(path)) {
    if (!zones.contains(w.text) || w.text == QStringLiteral("zona") || w.box.left() < left - 1) continue;
    EXPECT_LE(w.box.right(), right + 1) << w.text.toStdString();
    shown += (shown.isEmpty() || shown.endsWith('>') ? "" : " ") + w.text;
    if (w.box.top() > lastTop + 1) ++lines, lastTop = w.box.top();
  }
  EXPECT_EQ(shown, zones);
  EXPECT_GE(lines, 2);
  EXPECT_GT(pages.rowHeights[0].back(), pages.rowHeights[0].front());
}

// With columns on several pages side by side (two bank accounts kept whole that no page
// holds together), a row is as high as the cells of that band need: a long zone grows its
// rows only where the zone is printed.
TEST_F(GridPrintTest, EachBandOfColumnsTakesItsRowHeightsFromItsOwnCells) {
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationPortrait, 1));
  {
    auto db = folder.open();
    ASSERT_GE(db.execute("UPDATE preturi SET nume = ?, zona = ?",
                         {kLung, kLung + QString::fromUtf8("<COPOU><SÃRÃRIE><TATARASI><PACURARI><NICOLINA>") + kLung}),
              1);
  }
  bind("select nume, Lei, zona, nume as cont from preturi order by ID");
  keepWhole(*grid, {"nume", "cont"});
  grid->printInfo().variableRowHeight = true;
  grid->column(1)->setWidth(1500);
  grid->column(2)->setWidth(1200);
  const GridPages pages = paginateGrid(*grid, gridPageLayout());
  ASSERT_EQ(pages.bands.size(), 3u);
  ASSERT_EQ(pages.bands[1], std::vector<int>{2});
  const double oneLine = pages.rowHeights[0][0];
  for (size_t band : {0, 2})
    for (double h : pages.rowHeights[band]) EXPECT_EQ(h, oneLine);
  for (double h : pages.rowHeights[1]) EXPECT_GT(h, 2 * oneLine);
}

// A heading narrower than its caption and cells of several lines, read off the rendered
// page: no rule runs through or touches a letter's box, and the column rules run
// unbroken from the headings to the last row.
TEST_F(GridPrintTest, RulesKeepOffTheTextsAndTheColumnRulesRunFromTheHeadingsToTheLastRow) {
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationLandscape, 1));
  {
    auto db = folder.open();
    ASSERT_EQ(db.execute("UPDATE preturi SET nume = ?, zona = ? WHERE nume = 'ANA'",
                         {QString::fromUtf8("POPESCU / ŞTEFAN"), QString::fromUtf8("<ÎNCÃ O ZONÃ><ŞTEFAN CEL MARE>")}),
              1);
  }
  bind("select nume, Lei, etaj, zona from preturi order by ID");
  grid->column("Lei")->setNumberFormat("#,###.00");
  grid->setCaption("Preturi");
  grid->printInfo().variableRowHeight = true;
  grid->printInfo().printCaption = true;
  grid->resizeColumnByUser(0, 900);
  grid->resizeColumnByUser(2, 420);
  grid->resizeColumnByUser(3, 1100);
  grid->column("etaj")->setCaption("Etajul cladirii");
  const QString path = pdf("reguli.pdf");
  ASSERT_TRUE(printGridToPdf(*grid, path));
  EXPECT_EQ(testing_support::printedListFaults(path, testing_support::printedGrid(*grid, paginateGrid(*grid, gridPageLayout())))
                .join("\n")
                .toStdString(),
            "");

  const testing_support::RenderedPage page(path, 1);
  ASSERT_FALSE(page.isNull());
  const std::vector<testing_support::PdfWord> words = testing_support::pdfWords(path);
  const std::vector<testing_support::PageRule> rules = page.horizontalRules(100);
  EXPECT_EQ(page.wordsOnRules(words, rules), QStringList());
  // The headings' top rule: the last rule above the first heading.
  double headings = -1, top = -1;
  for (const testing_support::PdfWord& w : words)
    if (w.text == QStringLiteral("nume")) headings = w.box.top();
  for (const testing_support::PageRule& r : rules)
    if (r.y < headings) top = r.y;
  ASSERT_GT(top, 0);
  int columnRules = 0;
  EXPECT_EQ(page.brokenColumnRules(top, rules.back().y, &columnRules), QStringList());
  EXPECT_EQ(columnRules, 5) << "the left edge and a rule after each of the four columns";
  // The narrow heading wrapped inside its column, every letter of it there.
  const GridPages pages = paginateGrid(*grid, gridPageLayout());
  const double x0 = testing_support::twipsToPoints(pages.area.left() + pages.widths[0] + pages.widths[1]);
  const double x1 = x0 + testing_support::twipsToPoints(pages.widths[2]);
  double below = 0;
  for (const testing_support::PageRule& r : rules)
    if (r.y > top + 1 && below == 0) below = r.y;
  std::vector<testing_support::PdfWord> heading;
  for (const testing_support::PdfWord& w : words)
    if (w.box.top() > top && w.box.bottom() < below && w.box.right() > x0 && w.box.left() < x1) heading.push_back(w);
  std::sort(heading.begin(), heading.end(), [](const auto& a, const auto& b) {
    return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
  });
  QString etaj;
  for (const testing_support::PdfWord& w : heading) {
    EXPECT_GE(w.box.left(), x0 - 1) << w.text.toStdString();
    EXPECT_LE(w.box.right(), x1 + 1) << w.text.toStdString();
    etaj += w.text;
  }
  EXPECT_EQ(etaj, QStringLiteral("Etajulcladirii"));
}
