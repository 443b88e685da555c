// The picture buttons of the offers window and of the browser as the user sees them: every
// shown button of the toolbars shows a picture of its own (no two commands alike), keeps
// its tool tip, and one command has one picture in both windows; the buttons the browser
// gives a caption keep it.
#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>

#include "browser/browser_window.h"
#include "offers/offers_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;

namespace {

QImage picture(const QIcon& icon) { return icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32); }

// A painted widget that shows more than its background.
bool showsSomething(QWidget* w) {
  const QImage img = w->grab().toImage();
  const QRgb first = img.pixel(img.width() / 2, 1);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != first) return true;
  return false;
}

class ToolbarPicturesTest : public testing_support::OffersWindowFixture {
 protected:
  ToolbarPicturesTest() { cale_baza_date = folder.dbPath(); }
  // The shown buttons of a bar: each a picture of its own, on screen, with its tool tip.
  static void expectPictureButtons(ui::ToolBar* bar, const std::map<int, QString>& tips) {
    std::vector<QImage> seen;
    for (const auto& [index, tip] : tips) {
      SCOPED_TRACE(tip.toStdString());
      QAction* a = bar->button(index);
      ASSERT_TRUE(a->isVisible());
      EXPECT_EQ(a->toolTip(), tip);
      const QImage img = picture(a->icon());
      ASSERT_FALSE(img.isNull()) << "a picture";
      for (const QImage& other : seen) EXPECT_NE(img, other) << "a picture no other button has";
      seen.push_back(img);
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isVisible());
      EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
      EXPECT_TRUE(bar->rect().contains(button->geometry())) << "inside the bar";
      QWidget* panel = bar->parentWidget();
      EXPECT_TRUE(panel->rect().contains(QRect(button->mapTo(panel, QPoint(0, 0)), button->size())))
          << "inside the panel the bar stands in";
      EXPECT_TRUE(showsSomething(button));
    }
  }
};

}  // namespace

TEST_F(ToolbarPicturesTest, TheOffersToolbarShowsAPicturePerCommand) {
  for (QSize screen : {QSize(1600, 1000), QSize(1024, 768)}) {
    SCOPED_TRACE(screen.width());
    ui::setScreenSizeForTests(screen);
    Form1& f = openOnDay();
    ASSERT_TRUE(testing_support::waitUntil([&] { return f.asxToolbar2->isVisible(); }));
    ui::processEvents();
    expectPictureButtons(f.asxToolbar2, {{1, QString::fromUtf8("Adãugare [F9]")},
                                         {5, QStringLiteral("Anulare [F4]")},
                                         {10, QString::fromUtf8("Raport cãutãri si corelatii")},
                                         {11, QStringLiteral("Curs valutar")},
                                         {12, QStringLiteral("Cereri")}});
    // A row taken into the panel: modify and delete, with pictures of their own.
    f.TDBGrid1->setFocus();
    f.xprel_Click();
    ui::processEvents();
    expectPictureButtons(f.asxToolbar2, {{2, QStringLiteral("Modificare [F12]")},
                                         {3, QStringLiteral("Stergere [Ctrl + D]")},
                                         {5, QStringLiteral("Anulare [F4]")},
                                         {10, QString::fromUtf8("Raport cãutãri si corelatii")}});
    ui::unload<Form1>();
  }
}

TEST_F(ToolbarPicturesTest, TheBrowserShowsThePicturesOfTheSameCommands) {
  Form1& f1 = openOnDay();
  for (QSize screen : {QSize(1024, 768), QSize(1600, 1000)}) {
    SCOPED_TRACE(screen.width());
    ui::setScreenSizeForTests(screen);
    // The browser as "Raport cãutãri si corelatii" of the offers window shows it.
    f1.asxToolbar2->button(10)->trigger();
    Form2& f2 = ui::form<Form2>();
    ASSERT_TRUE(testing_support::waitUntil([&] { return f2.isVisible() && f2.Frame3->isVisible(); }));
    ui::processEvents();
    expectPictureButtons(f2.asxToolbar2, {{1, QString::fromUtf8("Cãutare")},
                                          {3, QStringLiteral("Anulare")},
                                          {4, QStringLiteral("Curs valutar")},
                                          {6, QString::fromUtf8("Intrãri cereri")},
                                          {7, QString::fromUtf8("Intrãri oferte")}});
    f2.hide();
    f1.show();
  }
  Form2& f2 = ui::form<Form2>();
  // The buttons without caption of the search bar: the toolbar's pictures for the same
  // commands; the rates look alike in both windows.
  const std::pair<ui::CommandButton*, int> buttons[] = {{f2.Command4, 4}, {f2.Command5, 7}, {f2.Command6, 6}};
  for (const auto& [button, index] : buttons) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_EQ(picture(button->icon()), picture(f2.asxToolbar2->button(index)->icon()));
  }
  EXPECT_EQ(picture(f2.asxToolbar2->button(4)->icon()), picture(f1.asxToolbar2->button(11)->icon()));
  // The two buttons the browser gives a caption keep it.
  EXPECT_EQ(f2.asxToolbar2->button(2)->text(), "Potrivire tranzactii");
  EXPECT_EQ(f2.asxToolbar2->button(5)->text(), "Raport periodic");
}
