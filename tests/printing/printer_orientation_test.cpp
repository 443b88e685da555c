// setare_orientare_imprimanta and the program-wide printer defaults it writes.
#include <gtest/gtest.h>

#include <QPrinter>

#include "printing/printer_orientation.h"
#include "printing/report_layout.h"
#include "report_test_util.h"
#include "support/msgbox_script.h"

using namespace platform;
using namespace printing_test;

namespace {

// Drives the printer defaults from both ends: the tests write them with
// setare_orientare_imprimanta, then read them back from the store, from a QPrinter and from the
// page size of a PDF that a real report print produces. The defaults are kept per printer name, so
// each test sets its printer list before it writes any.
class PrinterOrientationTest : public PrintingTest {
 protected:
  // Prints a one-column DataReport1 into a PDF through its window and returns the size
  // of its page.
  QSizeF printedPage(const QString& name) {
    auto src = fixture(1, 2);
    DataReport1& r = DataReport1::instance();
    r.dataSource = src;
    r.title = QStringLiteral("ORIENTARE");
    asezare_coloane_raport(r, {{QStringLiteral("C1"), 1500, std::nullopt}}, 7.5);
    const QString pdf = path(name);
    // The hook does the user's part while showModal runs: it exports the PDF, then closes the
    // report so that showModal can return.
    setReportShowHook([&](Report&, ReportWindow& w) {
      EXPECT_TRUE(w.exportPdf(pdf));
      w.closeReport();
    });
    r.showModal();
    // The hook holds references to locals of this call, so it has to be cleared before they go out
    // of scope.
    setReportShowHook({});
    return pdfPageSize(pdf);
  }
};

}  // namespace

TEST_F(PrinterOrientationTest, TheOrientationWrittenReachesThePrintsOfTheProgram) {
  testing_support::MsgBoxScript script;
  setPrinters({QStringLiteral("Laser"), QStringLiteral("Birou")});
  ASSERT_EQ(currentPrinterName(), QStringLiteral("Laser"));

  // The first argument is the duplex code and the second the orientation, so (1, 2) is read back
  // as duplex 1, orientation 2 (landscape).
  setare_orientare_imprimanta(1, 2);
  auto stored = storedPrinterDefaults(QStringLiteral("Laser"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->orientation, 2);
  EXPECT_EQ(stored->duplex, 1);
  EXPECT_EQ(currentPrinterDuplex(), 1);
  QSizeF page = printedPage(QStringLiteral("landscape.pdf"));
  EXPECT_GT(page.width(), page.height());

  QPrinter printer;
  // Portrait is set first so that the landscape found below can only come from
  // applyPrinterDefaults.
  printer.setPageOrientation(QPageLayout::Portrait);
  applyPrinterDefaults(printer, false);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(effectivePrinterDefaults().duplex, 1);

  setare_orientare_imprimanta(1, 1);
  page = printedPage(QStringLiteral("portrait.pdf"));
  EXPECT_LT(page.width(), page.height());
}

TEST_F(PrinterOrientationTest, TheDefaultsLastBeyondTheProgramAndBelongToTheCurrentPrinter) {
  setPrinters({QStringLiteral("Laser"), QStringLiteral("Birou")});
  ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Birou")));
  // A name outside the printer list is refused and the current printer stays as it was.
  EXPECT_FALSE(setCurrentPrinter(QStringLiteral("Alta")));
  EXPECT_EQ(currentPrinterName(), QStringLiteral("Birou"));
  setare_orientare_imprimanta(2, 2);
  EXPECT_FALSE(storedPrinterDefaults(QStringLiteral("Laser")));
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->duplex, 2);

  // A new run of the program (no current printer chosen yet, no duplex of this run).
  resetPrinterStateForTests();
  // With no choice made in this run the first printer of the list is current; nothing is stored
  // for Laser, hence portrait on the next line.
  EXPECT_EQ(currentPrinterName(), QStringLiteral("Laser"));
  EXPECT_EQ(defaultPageLayout().orientation(), QPageLayout::Portrait);
  ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Birou")));
  EXPECT_EQ(defaultPageLayout().orientation(), QPageLayout::Landscape);
  // The reset dropped the duplex of the run, so this 2 can only come from what was stored for
  // Birou.
  EXPECT_EQ(effectivePrinterDefaults().duplex, 2);

  // Writing the other printer keeps the first one's line.
  ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Laser")));
  setare_orientare_imprimanta(1, 1);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->orientation, 2);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 1);
}

TEST_F(PrinterOrientationTest, ValuesAreStoredUnchanged) {
  setPrinters({QStringLiteral("Laser")});
  setare_orientare_imprimanta(1, 7);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 7);
  // An orientation the printer does not know leaves the printer's own.
  QPrinter printer;
  // Starts from landscape, so a fall back to portrait on the unknown code 7 would show.
  printer.setPageOrientation(QPageLayout::Landscape);
  applyPrinterDefaults(printer, false);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  // The duplex code is kept as a 16-bit value.
  setare_orientare_imprimanta(65536 + 3, 2);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->duplex, 3);
}

TEST_F(PrinterOrientationTest, WithoutAPrintQueueThePdfOutputIsThePrinterAndTakesTheOrientation) {
  testing_support::MsgBoxScript script;
  setPrinters({});
  const QString pdfPrinter = QString::fromLatin1(kPdfPrinter);
  EXPECT_EQ(installedPrinters(), QStringList{pdfPrinter});
  EXPECT_FALSE(hasPrintQueue());
  EXPECT_EQ(currentPrinterName(), pdfPrinter);
  // Nothing is stored for the PDF printer yet, so the page comes out portrait.
  QSizeF page = printedPage(QStringLiteral("portrait.pdf"));
  EXPECT_LT(page.width(), page.height());
  setare_orientare_imprimanta(1, 2);  // start-up
  EXPECT_EQ(storedPrinterDefaults(pdfPrinter)->orientation, 2);
  page = printedPage(QStringLiteral("landscape.pdf"));
  EXPECT_GT(page.width(), page.height());
  // A print queue makes the PDF output no printer of the list.
  setPrinters({QStringLiteral("Laser")});
  EXPECT_EQ(installedPrinters(), QStringList{QStringLiteral("Laser")});
  EXPECT_TRUE(hasPrintQueue());
}

TEST_F(PrinterOrientationTest, WhenTheDefaultsCannotBeStoredNothingChanges) {
  setPrinters({QStringLiteral("Laser")});
  // Without this folder the write that follows has nowhere to go.
  ASSERT_TRUE(QDir(path(QStringLiteral("setari"))).removeRecursively());
  setare_orientare_imprimanta(1, 2);
  EXPECT_FALSE(storedPrinterDefaults(QStringLiteral("Laser")));
  // The duplex of the run stays 0 too: a failed store must not leave memory and disk disagreeing.
  EXPECT_EQ(currentPrinterDuplex(), 0);
  EXPECT_EQ(defaultPageLayout().orientation(), QPageLayout::Portrait);
}
