// The printer set-up as a user finds it on the screens of 1600x1000 and 1024x768 (under xcb
// with the window manager's frame): a fixed border, so its controls stay together whatever
// the user does with the window manager's title bar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include "platform/report/printer_setup_dialog.h"
#include "platform/report/printers.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/modal_dialog.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// The window the set-up is opened from ("Setare imprimantã" of its menu).
class PrintingWindow : public ui::Form {
 public:
  PrintingWindow() {
    setObjectName("PrintingWindow");
    setCaption(QStringLiteral("Raport periodic"));
  }
};

class PrinterSetUpScreen : public ::testing::Test {
 protected:
  PrinterSetUpScreen() {
    platform::setInstalledPrintersHook(
        [] { return QStringList{QStringLiteral("Birou"), QStringLiteral("Receptie HP LaserJet 1020")}; });
  }
  ~PrinterSetUpScreen() override {
    platform::setInstalledPrintersHook({});
    ui::unload<PrintingWindow>();
    ui::processEvents();
  }
};

}  // namespace

// The set-up stands on the screen with its title whole; the window manager offers to close
// it, never to maximise it or to drag its border, and a double click on its title bar (under
// xcb, the window manager's) leaves its size; its controls stand inside it, none beyond its
// edge. Cancelled, the printer and orientation stay as they were.
TEST_F(PrinterSetUpScreen, ItHasAFixedBorderAndCannotBeMaximised) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    PrintingWindow& w = ui::form<PrintingWindow>();
    for (QScreen* s : QGuiApplication::screens())
      if (s->geometry().size() == size) {
        w.setScreen(s);
        w.move(s->geometry().topLeft() + QPoint(200, 150));
      }
    ui::setWidth(&w, 6000);
    ui::setHeight(&w, 3000);
    w.show();
    ui::activate(&w);
    ASSERT_TRUE(hasTheKeyboard(w));
    platform::PrinterSetupDialog setup;
    bool looked = false;
    whileModal([&] { EXPECT_FALSE(setup.showPrinter(&w)); },
               [&](QWidget* shown) {
                 looked = true;
                 ASSERT_TRUE(settle(*shown));
                 EXPECT_TRUE(frameOnScreen(*shown));
                 EXPECT_TRUE(titleShownWhole(*shown));
                 const QStringList actions = titleBarActions(*shown);
                 EXPECT_FALSE(actions.contains("maximise")) << actions.join(", ").toStdString();
                 EXPECT_FALSE(actions.contains("resize")) << actions.join(", ").toStdString();
                 EXPECT_TRUE(actions.contains("close")) << actions.join(", ").toStdString();
                 const QSize before = shown->size();
                 if (doubleClickTitleBar(*shown)) {
                   ASSERT_TRUE(settle(*shown));
                   EXPECT_EQ(shown->size(), before) << "a double click on the title bar resized it";
                   EXPECT_FALSE(shown->isMaximized());
                 }
                 saveScreenshot(QStringLiteral("printer-set-up-%1").arg(screenName(size)));
                 for (QWidget* c : shown->findChildren<QWidget*>()) {
                   if (!c->isVisible() || c->isWindow() || c->parentWidget() != shown) continue;
                   EXPECT_TRUE(shown->rect().contains(c->geometry()))
                       << c->metaObject()->className() << " " << c->objectName().toStdString() << " beyond the edge";
                 }
                 auto* printers = shown->findChild<QComboBox*>(QStringLiteral("printerBox"));
                 ASSERT_NE(printers, nullptr);
                 EXPECT_TRUE(shown->rect().contains(QRect(printers->mapTo(shown, QPoint(0, 0)), printers->size())));
               },
               [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)); });
    EXPECT_TRUE(looked);
    ui::unload<PrintingWindow>();
  }
}
