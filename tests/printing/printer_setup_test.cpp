// The printer set-up dialog followed by setare_orientare_imprimanta, as the
// "Setare imprimantã" commands use them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>

#include "platform/report/printer_setup_dialog.h"
#include "printing/printer_orientation.h"
#include "report_test_util.h"

using namespace platform;
using namespace printing_test;

namespace {
class PrinterSetupTest : public PrintingTest {
 protected:
  void TearDown() override {
    setPrinterSetupHook({});
    PrintingTest::TearDown();
  }
  // Runs a "Setare imprimantã" command: the dialog, then its orientation written with
  // one-sided printing whether it was confirmed or not.
  void setareImprimanta(PrinterSetupDialog& cdl) {
    cdl.showPrinter();
    setare_orientare_imprimanta(1, static_cast<short>(cdl.orientation()));
  }
};
}  // namespace

TEST_F(PrinterSetupTest, TheChosenPrinterBecomesCurrentAndTheOrientationIsKept) {
  setPrinters({QStringLiteral("Laser"), QStringLiteral("Birou")});
  PrinterSetupDialog cdl;
  EXPECT_EQ(cdl.orientation(), 1);
  PrinterSetupChoice seen;
  setPrinterSetupHook([&](const QStringList& printers, const PrinterSetupChoice& preset) {
    EXPECT_EQ(printers, (QStringList{QStringLiteral("Laser"), QStringLiteral("Birou")}));
    seen = preset;
    return std::optional<PrinterSetupChoice>(PrinterSetupChoice{QStringLiteral("Birou"), 2});
  });
  setareImprimanta(cdl);
  EXPECT_EQ(seen.printer, QStringLiteral("Laser"));
  EXPECT_EQ(seen.orientation, 1);
  EXPECT_EQ(currentPrinterName(), QStringLiteral("Birou"));
  EXPECT_EQ(cdl.orientation(), 2);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->orientation, 2);
  EXPECT_FALSE(storedPrinterDefaults(QStringLiteral("Laser")));

  // Opened again and cancelled: landscape is written again, to the same printer.
  setPrinterSetupHook([&](const QStringList&, const PrinterSetupChoice& preset) {
    seen = preset;
    return std::optional<PrinterSetupChoice>();
  });
  ASSERT_TRUE(storePrinterDefaults(QStringLiteral("Birou"), 1, 1));
  setareImprimanta(cdl);
  EXPECT_EQ(seen.printer, QStringLiteral("Birou"));
  EXPECT_EQ(seen.orientation, 2);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->orientation, 2);
}

TEST_F(PrinterSetupTest, CancelledRightAfterStartWritesPortrait) {
  setPrinters({QStringLiteral("Laser")});
  setare_orientare_imprimanta(1, 2);  // start-up
  PrinterSetupDialog cdl;
  setPrinterSetupHook([](const QStringList&, const PrinterSetupChoice&) {
    return std::optional<PrinterSetupChoice>();
  });
  setareImprimanta(cdl);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 1);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->duplex, 1);
}

TEST_F(PrinterSetupTest, TheDialogItselfOffersThePrintersAndTheOrientation) {
  setPrinters({QStringLiteral("Laser"), QStringLiteral("Birou")});
  PrinterSetupDialog cdl;
  bool sawDialog = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    sawDialog = true;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printerBox"));
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->count(), 2);
    EXPECT_EQ(printers->currentText(), QStringLiteral("Laser"));
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("portrait"))->isChecked());
    printers->setCurrentIndex(1);
    dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))->setChecked(true);
    dialog->accept();
  });
  EXPECT_TRUE(cdl.showPrinter());
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(currentPrinterName(), QStringLiteral("Birou"));
  EXPECT_EQ(cdl.orientation(), 2);
}
