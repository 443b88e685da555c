// "Export PDF..." of the report window (Form1's Ctrl+P) and of the grid preview (the
// browser's "&Printare") into a folder that cannot be written and onto a full disk: the
// message says why, whole, the preview stays open, no file of that name is left (nor any
// other in the folder); the same export into a folder that can be written then writes
// every page.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/schema.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_print.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_window.h"
#include "platform/ui/menu.h"
#include "support/agency_offers.h"
#include "support/dialog_script.h"
#include "support/file_faults.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

const QString kAllOffersQuestion = QString::fromUtf8(
    "Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor ofertelor netranzactionate?");

QString unwritableText(const QString& folder) {
  return QString::fromUtf8("Fisierul PDF nu a fost salvat: în dosarul '%1' nu se poate scrie!").arg(folder);
}
QString fullDiskText(const QString& path) {
  return QString::fromUtf8("Fisierul PDF nu a fost salvat: nu mai existã spatiu pe disc pentru '%1'!").arg(path);
}

class PdfExportTest : public SystemTest {
 protected:
  PdfExportTest() : SystemTest(ProgramFolder::Contents::Database) {
    // No print queue: export is the one road to paper.
    platform::setInstalledPrintersHook([] { return QStringList(); });
    platform::resetPrinterStateForTests();
    platform::db::Database db = folder.open();
    for (int i = 0; i < 30; ++i) EXPECT_GT(insertOffer(db, "vanzari", agencyOffer(i, QDate::currentDate())), 0);
    QDir(dir.path()).mkpath("blocat");
    QDir(dir.path()).mkpath("plin");
    QDir(dir.path()).mkpath("bun");
  }
  ~PdfExportTest() override {
    platform::setReportShowHook({});
    platform::grid::setGridPreviewHook({});
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }

  // The export of a preview (`exportPdf`, the user's gesture: the button or the menu item)
  // into a folder that cannot be written, onto a full disk, then into a good folder:
  // whether each wrote its file, the preview still shown after each.
  void exportThreeTimes(QWidget& preview, const std::function<void()>& exportPdf) {
    const QString blocked = dir.filePath("blocat"), full = dir.filePath("plin");
    {
      const UnwritableFolder unwritable(blocked);
      ASSERT_TRUE(unwritable.active());
      const QString pdf = blocked + "/lista.pdf";
      dialogs.expectFile(ui::DialogKind::Save, pdf, "Export PDF");
      boxes.expect(unwritableText(blocked), platform::vbOK, "Export PDF");
      exportPdf();
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_FALSE(QFile::exists(pdf)) << "no file claimed";
      EXPECT_TRUE(preview.isVisible()) << "the preview stays open";
    }
    EXPECT_EQ(QDir(blocked).entryList(QDir::Files | QDir::Hidden), QStringList());
    const QString pdf = full + "/lista.pdf";
    {
      const FullDisk disk;
      ASSERT_TRUE(disk.active());
      dialogs.expectFile(ui::DialogKind::Save, pdf, "Export PDF");
      boxes.expect(fullDiskText(pdf), platform::vbOK, "Export PDF");
      exportPdf();
      EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(QFile::exists(pdf)) << "no file claimed";
    EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden), QStringList()) << "nothing half written left";
    EXPECT_TRUE(preview.isVisible()) << "the preview stays open";
    // The same export where the file can be written.
    const QString good = dir.filePath("bun/lista.pdf");
    dialogs.expectFile(ui::DialogKind::Save, good, "Export PDF");
    exportPdf();
    EXPECT_TRUE(pdfText(good).contains("AP 29863")) << "every page written";
    EXPECT_EQ(dialogs.pending(), 0);
  }

  Form1& offers(MDIForm1& m) {
    EXPECT_TRUE(ui::chooseMenuItem(m.xxvz));
    Form1& f1 = ui::form<Form1>();
    EXPECT_TRUE(settle(f1));
    EXPECT_TRUE(waitForFieldListSave());
    return f1;
  }

  QTemporaryDir dir;
  DialogScript dialogs;
};

}  // namespace

TEST_F(PdfExportTest, TheReportWindowSaysWhyItsPdfWasNotWrittenAndStaysOpen) {
  RunningProgram program(kLargeScreen);
  offers(program.main());
  bool shown = false;
  platform::setReportShowHook([&](platform::Report&, platform::ReportWindow& window) {
    shown = true;
    ASSERT_TRUE(settle(window));
    auto* button = window.findChild<QPushButton*>("exportButton");
    ASSERT_NE(button, nullptr);
    exportThreeTimes(window, [&] { ASSERT_TRUE(ui::click(button)); });
    window.closeReport();
  });
  keyboardKey(Qt::Key_P, Qt::ControlModifier);
  platform::setReportShowHook({});
  EXPECT_TRUE(shown);
}

TEST_F(PdfExportTest, TheGridPreviewSaysWhyItsPdfWasNotWrittenAndStaysOpen) {
  RunningProgram program(kLargeScreen);
  Form1& f1 = offers(program.main());
  ui::activate(&f1);
  ASSERT_TRUE(ui::chooseMenuItem(f1.x2raport));
  Form2& f2 = ui::form<Form2>();
  ASSERT_TRUE(waitUntil([&] { return f2.isVisible() && !f1.Timer6->isEnabled() && f2.Picture22->isVisible(); }));
  ASSERT_TRUE(settle(f2));
  boxes.expect(kAllOffersQuestion, platform::vbYes, "INFO");
  ASSERT_TRUE(ui::click(f2.Command1));
  ASSERT_TRUE(settle(f2));
  bool previewed = false;
  platform::grid::setGridPreviewHook([&](platform::grid::DataGrid&, platform::grid::GridPreviewWindow& w) {
    previewed = true;
    w.show();
    ASSERT_TRUE(settle(w));
    QAction* item = w.findChild<QAction*>("previewPdf");
    ASSERT_NE(item, nullptr);
    exportThreeTimes(w, [&] { item->trigger(); });
  });
  ASSERT_TRUE(ui::click(f2.Command8));
  platform::grid::setGridPreviewHook({});
  EXPECT_TRUE(previewed);
}
