// Common dialogs, the notification-area icon, opening documents, the clipboard and the
// simulated Shift key.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QClipboard>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "platform/ui/shell.h"
#include "support/dialog_script.h"

namespace ui = platform::ui;
using testing_support::DialogScript;

// The script's answers are used up in the order they were queued, one for each dialog shown. A
// confirmed dialog writes its answer into the CommonDialog's properties, and a cancelled one
// leaves them as they were.
TEST(UiDialogs, AScriptAnswersEachKindAndACancelReportsCancel) {
  ui::CommonDialog cdl;
  cdl.setDialogTitle("Restaurare bazã de date");
  cdl.setFilter("Baze de date (*.mdb)|*.mdb");
  cdl.setFileName("curenta.mdb");
  QFont chosenFont("Arial", 12);
  {
    // The inner block ends the script's life before the last check, which expects its dialog hook
    // to be gone.
    DialogScript script;
    script.expectFile(ui::DialogKind::Open, "/tmp/x/curenta.mdb", "Restaurare")
        .expectCancel(ui::DialogKind::Open)
        .expect(ui::DialogKind::Font, ui::DialogAnswer{true, {}, chosenFont, {}})
        .expectCancel(ui::DialogKind::Color)
        .expectFile(ui::DialogKind::Folder, "/tmp/backup");
    EXPECT_TRUE(cdl.showOpen());
    EXPECT_EQ(cdl.fileName(), QString("/tmp/x/curenta.mdb"));
    EXPECT_FALSE(cdl.showOpen());
    EXPECT_EQ(cdl.fileName(), QString("/tmp/x/curenta.mdb")) << "a cancel keeps the properties";
    EXPECT_TRUE(cdl.showFont());
    EXPECT_EQ(cdl.font(), chosenFont);
    cdl.setColor(Qt::red);
    EXPECT_FALSE(cdl.showColor());
    EXPECT_EQ(cdl.color(), QColor(Qt::red));
    EXPECT_EQ(ui::browseForFolder("Alege"), std::optional<QString>("/tmp/backup"));
    // Two open dialogs, font, colour and folder. It is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(script.shown().size(), 5u);
    EXPECT_EQ(script.shown()[0].filter, QString("Baze de date (*.mdb)|*.mdb"));
    // The request is recorded as it was when shown, so it still has the name set at the start and
    // not the path the script answered with.
    EXPECT_EQ(script.shown()[0].fileName, QString("curenta.mdb"));
  }
  EXPECT_FALSE(ui::hasDialogHook());
}

TEST(UiDialogs, AnUnexpectedDialogFailsTheTestAndIsCancelled) {
  // The failure is expected here: the macro passes only if the block reports exactly one non-fatal
  // failure containing this text. showSave must still return false, as for a cancel.
  EXPECT_NONFATAL_FAILURE(
      {
        DialogScript script;
        ui::CommonDialog cdl;
        EXPECT_FALSE(cdl.showSave());
      },
      "unexpected save dialog");
  // An answer left unused is reported when the script is destroyed, so the script has to live and
  // die inside the macro's statement.
  EXPECT_NONFATAL_FAILURE({ DialogScript script; script.expectCancel(ui::DialogKind::Open); },
                          "expected open dialog not shown");
}

TEST(UiDialogs, ThePrinterSetUpIsAnsweredByTheSameScript) {
  ui::CommonDialog cdl;
  DialogScript script;
  // The 2 is the orientation the second dialog hands back; the cancelled first one leaves the
  // initial 1.
  script.expectPrinterCancel().expectPrinter({QString(), 2});
  EXPECT_FALSE(cdl.showPrinter());
  EXPECT_EQ(cdl.orientation(), 1);
  EXPECT_TRUE(cdl.showPrinter());
  EXPECT_EQ(cdl.orientation(), 2);
}

TEST(UiDialogs, FiltersTurnIntoQtsForm) {
  struct Case {
    const char *in, *out;
  };
  // Patterns lose their semicolons for spaces and go in brackets after the description, and pairs
  // are joined by two semicolons. The first case already has its pattern in the description, so it
  // is not added twice.
  for (const Case& c : {Case{"Baze de date (*.mdb)|*.mdb", "Baze de date (*.mdb)"},
                        Case{"Imagini|*.bmp;*.jpg;*.gif|Toate|*.*", "Imagini (*.bmp *.jpg *.gif);;Toate (*.*)"},
                        Case{"", ""}}) {
    EXPECT_EQ(ui::qtFilter(c.in), QString(c.out)) << c.in;
  }
}

TEST(UiShell, TrayIconReportsWhetherItWasAdded) {
  ui::TrayIcon tray;
  ui::setTrayAvailableForTests(false);
  EXPECT_FALSE(tray.add(QIcon(), "Tarvexa"));
  EXPECT_FALSE(tray.isAdded());
  ui::setTrayAvailableForTests(true);
  EXPECT_TRUE(tray.add(QIcon(), "Tarvexa"));
  EXPECT_TRUE(tray.add(QIcon(), "Tarvexa")) << "adding again keeps the one icon";
  EXPECT_EQ(tray.toolTip(), QString("Tarvexa"));
  tray.remove();
  EXPECT_FALSE(tray.isAdded());
  // Removing an icon that is not there must do no harm.
  tray.remove();
  // The notification area gone since the icon went in: the icon goes with it.
  ASSERT_TRUE(tray.add(QIcon(), "Tarvexa"));
  ui::setTrayAvailableForTests(false);
  EXPECT_FALSE(tray.add(QIcon(), "Tarvexa"));
  EXPECT_FALSE(tray.isAdded());
  // The setting outlives this test, so the override is dropped here.
  ui::setTrayAvailableForTests(std::nullopt);
}

TEST(UiShell, OpeningADocumentReportsTheResult) {
  EXPECT_FALSE(ui::openDocument("/nonexistent/help/help.chm"));
  QString asked;
  // The hook takes the place of really opening the file, and its return value becomes
  // openDocument's result.
  ui::setOpenDocumentHook([&](const QString& p) {
    asked = p;
    return true;
  });
  EXPECT_TRUE(ui::openDocument("/prog/help/help.chm"));
  EXPECT_EQ(asked, QString("/prog/help/help.chm"));
  // The hook refers to the local variable asked, so it has to go before the test returns; no
  // fixture does it here.
  ui::setOpenDocumentHook({});
}

TEST(UiShell, ClearingTheClipboard) {
  QApplication::clipboard()->setText("parola");
  ui::clearClipboard();
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

namespace {
class ShellKeyWindow : public ui::Form {
 public:
  ShellKeyWindow() {
    // Lets Form_KeyDown see the key although the text box has the focus.
    setKeyPreview(true);
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
  }
  void Form_KeyDown(int& code, int shift) override { keys.push_back({code, shift}); }
  ui::TextBox* Text1;
  std::vector<std::pair<int, int>> keys;
};
}  // namespace

TEST(UiShell, OneShiftPressReachesTheActiveWindowBeforeTheCallReturns) {
  ShellKeyWindow& w = ui::form<ShellKeyWindow>();
  w.show();
  ui::activate(&w);
  w.Text1->setFocus();
  ui::sendShiftKeyToActiveWindow();
  // Checked with no processEvents in between, so the key must have arrived during the call. One
  // pair means one press: code 16 with the shift argument 1.
  EXPECT_EQ(w.keys, (std::vector<std::pair<int, int>>{{16, 1}}));
  EXPECT_TRUE(w.Text1->text().isEmpty());
  // These tests have no fixture to unload windows, so this one clears up its own.
  w.unload();
  ui::processEvents();
}
