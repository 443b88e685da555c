// "Setare imprimantã" of the work windows (setare_imprimanta_fereastra) and its printer
// set-up dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "platform/report/printer_setup_dialog.h"
#include "platform/ui/dialogs.h"
#include "printing/grid_reports.h"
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
  // The "Setare imprimantã" of the work windows, run on a window's dialog control.
  platform::ui::CommonDialog cdl;

  // Answers the dialog itself when it opens: `look` sees its printer box and orientation
  // buttons (and may change them), then OK.
  void whenTheDialogOpens(std::function<void(QComboBox&, QRadioButton& portrait, QRadioButton& landscape)> look) {
    QTimer::singleShot(0, [this, look] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printerBox"));
      auto* portrait = dialog->findChild<QRadioButton*>(QStringLiteral("portrait"));
      auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
      ASSERT_TRUE(printers && portrait && landscape);
      sawDialog = true;
      look(*printers, *portrait, *landscape);
      dialog->accept();
    });
  }
  bool sawDialog = false;
};
}  // namespace

TEST_F(PrinterSetupTest, TheChosenPrinterBecomesCurrentAndACancelWritesNothing) {
  setPrinters({QStringLiteral("Laser"), QStringLiteral("Birou")});
  EXPECT_EQ(cdl.orientation(), 1);
  PrinterSetupChoice seen;
  setPrinterSetupHook([&](const QStringList& printers, const PrinterSetupChoice& preset) {
    EXPECT_EQ(printers, (QStringList{QStringLiteral("Laser"), QStringLiteral("Birou")}));
    seen = preset;
    return std::optional<PrinterSetupChoice>(PrinterSetupChoice{QStringLiteral("Birou"), 2});
  });
  setare_imprimanta_fereastra(cdl, nullptr);
  EXPECT_EQ(seen.printer, QStringLiteral("Laser"));
  EXPECT_EQ(seen.orientation, 1);
  EXPECT_EQ(currentPrinterName(), QStringLiteral("Birou"));
  EXPECT_EQ(cdl.orientation(), 2);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->orientation, 2);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->duplex, 1);
  EXPECT_FALSE(storedPrinterDefaults(QStringLiteral("Laser")));

  // Opened again: it shows the printer with the orientation stored for it, which prints
  // take, whatever was confirmed here before; cancelled, it writes nothing.
  setPrinterSetupHook([&](const QStringList&, const PrinterSetupChoice& preset) {
    seen = preset;
    return std::optional<PrinterSetupChoice>();
  });
  ASSERT_TRUE(storePrinterDefaults(QStringLiteral("Birou"), 1, 3));
  setare_imprimanta_fereastra(cdl, nullptr);
  EXPECT_EQ(seen.printer, QStringLiteral("Birou"));
  EXPECT_EQ(seen.orientation, 1);
  EXPECT_EQ(cdl.orientation(), 2) << "the window still holds its last confirmed choice";
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->orientation, 1);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Birou"))->duplex, 3);
  EXPECT_EQ(currentPrinterName(), QStringLiteral("Birou"));
}

TEST_F(PrinterSetupTest, CancelledRightAfterStartKeepsTheStartUpLandscape) {
  setPrinters({QStringLiteral("Laser")});
  setare_orientare_imprimanta(1, 2);  // start-up
  setPrinterSetupHook([](const QStringList&, const PrinterSetupChoice&) {
    return std::optional<PrinterSetupChoice>();
  });
  setare_imprimanta_fereastra(cdl, nullptr);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 2);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->duplex, 1);
  EXPECT_EQ(defaultPageLayout().orientation(), QPageLayout::Landscape);
}

// The dialog opens on what prints take: the stored landscape of the current printer,
// not the portrait a window holds before its first choice; another printer chosen in it
// shows that printer's stored orientation, and OK keeps landscape.
TEST_F(PrinterSetupTest, TheDialogOpensOnTheStoredOrientationOfThePrinterChosenInIt) {
  setPrinters({QStringLiteral("Laser"), QStringLiteral("Birou")});
  setare_orientare_imprimanta(1, 2);  // start-up: landscape for the current printer
  ASSERT_TRUE(storePrinterDefaults(QStringLiteral("Birou"), 1, 1));
  ASSERT_EQ(cdl.orientation(), 1);
  whenTheDialogOpens([](QComboBox& printers, QRadioButton& portrait, QRadioButton& landscape) {
    EXPECT_EQ(printers.currentText(), QStringLiteral("Laser"));
    EXPECT_TRUE(landscape.isChecked());
    printers.setCurrentIndex(1);
    EXPECT_TRUE(portrait.isChecked()) << "Birou is stored portrait";
    printers.setCurrentIndex(0);
    EXPECT_TRUE(landscape.isChecked());
  });
  setare_imprimanta_fereastra(cdl, nullptr);
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 2);
  EXPECT_EQ(defaultPageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrinterSetupTest, TheDialogItselfOffersThePrintersAndTheOrientation) {
  setPrinters({QStringLiteral("Laser"), QStringLiteral("Birou")});
  PrinterSetupDialog cdl;
  whenTheDialogOpens([](QComboBox& printers, QRadioButton& portrait, QRadioButton& landscape) {
    EXPECT_EQ(printers.count(), 2);
    EXPECT_EQ(printers.currentText(), QStringLiteral("Laser"));
    EXPECT_TRUE(portrait.isChecked());
    printers.setCurrentIndex(1);
    landscape.setChecked(true);
  });
  EXPECT_TRUE(cdl.showPrinter());
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(currentPrinterName(), QStringLiteral("Birou"));
  EXPECT_EQ(cdl.orientation(), 2);
}
