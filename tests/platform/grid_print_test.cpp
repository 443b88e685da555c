// Printing of the data grid: pages with the header on each, landscape from the printer
// defaults, columns wider than the page on further pages, the preview window and its
// texts.
#include <QDate>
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

TEST_F(GridPrintTest, PortraitDefaultsAndWideColumnsOnFurtherPages) {
  ASSERT_TRUE(platform::storePrinterDefaults("Imprimanta", platform::kOrientationPortrait, 1));
  bind();
  for (int i = 0; i < grid->columnCount(); ++i) grid->column(i)->setWidth(4000.0);
  grid->column("zona")->setFooterText("TOTAL");
  grid->setColumnFooters(true);
  const GridPages pages = paginateGrid(*grid, gridPageLayout());
  EXPECT_LT(pages.paper.width(), pages.paper.height());
  ASSERT_GE(pages.bands.size(), 2u);
  const QString path = pdf("lat.pdf");
  ASSERT_TRUE(printGridToPdf(*grid, path));
  ASSERT_EQ(pdfPages(path), pages.pageCount());
  QString all;
  for (int p = 1; p <= pages.pageCount(); ++p) all += pdfPageText(path, p);
  for (const char* caption : {"ID", "nume", "Lei", "etaj", "bifat", "zona", "TOTAL", "RADU", "MILITARI"})
    EXPECT_TRUE(all.contains(caption)) << caption;
  // Hidden columns are not printed.
  grid->column("zona")->setVisible(false);
  ASSERT_TRUE(printGridToPdf(*grid, path));
  all.clear();
  for (int p = 1; p <= pdfPages(path); ++p) all += pdfPageText(path, p);
  EXPECT_FALSE(all.contains("MILITARI"));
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
  const QString zones = QString::fromUtf8("<COPOU><SÃRÃRIE><TATARASI><PACURARI>");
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
  // The zone column spans [left margin + 1200, left margin + 2500] twips.
  const double left = testing_support::twipsToPoints(pages.area.left() + 1200);
  const double right = testing_support::twipsToPoints(pages.area.left() + 2500);
  QString shown;
  int lines = 0;
  double lastTop = -1;
  for (const testing_support::PdfWord& w : testing_support::pdfWords(path)) {
    if (!w.text.startsWith(QLatin1Char('<')) || w.text == QStringLiteral("<ORICE>")) continue;
    EXPECT_GE(w.box.left(), left - 1) << w.text.toStdString();
    EXPECT_LE(w.box.right(), right + 1) << w.text.toStdString();
    shown += w.text;
    if (w.box.top() > lastTop + 1) ++lines, lastTop = w.box.top();
  }
  EXPECT_EQ(shown, zones);
  EXPECT_GE(lines, 2);
  EXPECT_GT(pages.rowHeights.back(), pages.rowHeights.front());
}

TEST_F(GridPrintTest, WithoutAPrintQueueThePreviewExportsPdfAndPrintingSaysNoPrinter) {
  platform::setInstalledPrintersHook([] { return QStringList(); });
  platform::resetPrinterStateForTests();
  EXPECT_EQ(platform::installedPrinters(), QStringList{QString::fromLatin1(platform::kPdfPrinter)});
  bind();
  const QString path = pdf("fara_imprimanta.pdf");
  testing_support::MsgBoxScript boxes;
  testing_support::DialogScript dialogs;
  int shown = 0;
  setGridPreviewHook([&](DataGrid&, GridPreviewWindow& w) {
    ++shown;
    w.show();
    platform::ui::processEvents();
    auto* pdfItem = w.findChild<QAction*>("previewPdf");
    ASSERT_NE(pdfItem, nullptr);
    EXPECT_TRUE(pdfItem->isEnabled());
    dialogs.expectFile(platform::ui::DialogKind::Save, path, "Export PDF");
    pdfItem->trigger();
    EXPECT_EQ(pdfPages(path), 1);
    EXPECT_TRUE(pdfPageText(path, 1).contains("MILITARI"));
    boxes.expect(QString::fromUtf8("Nu existã nici o imprimantã instalatã!"), platform::vbOK, "STOP");
    w.action(kTextPrint)->trigger();
    EXPECT_EQ(boxes.pending(), 0);
    w.close();
  });
  grid->printPreview();
  EXPECT_EQ(shown, 1);
}
