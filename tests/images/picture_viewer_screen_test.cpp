// The picture viewer as a user meets it in the running program on the screens of 1600x1000
// and 1024x768: "Imagini" on an offer of the browser shows its first picture fitted to the
// screen, the window standing on the screen with its title whole, the keyboard its own;
// paged to the next picture and closed by "Iesire", the keyboard back in the browser. Again
// with the window manager standing still while the viewer opens, as on a busy machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <string>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "images/picture_viewer.h"
#include "platform/db/recordset.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

using PictureViewerInTheProgram = ProgramScreenTest;

namespace {
// Where code puts the viewer's frame: its moves that are not the window system's.
class ViewerFramePlaces : public QObject {
 public:
  ViewerFramePlaces() { qApp->installEventFilter(this); }
  QList<QPoint> places;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Move && !e->spontaneous())
      if (auto* v = qobject_cast<Form14*>(o)) places.append(v->pos());
    return false;
  }
};
}  // namespace

TEST_F(PictureViewerInTheProgram, ItStandsOnTheScreenWithThePictureAndTheKeyboard) {
  const qlonglong id = scalar(folder, "select ID from vanzari where cod = 'V1'").toLongLong();
  ASSERT_GT(id, 0);
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    // Two pictures of the offer: a large one, fitted to the screen, and a small one.
    QDir().mkpath(cale_imagini);
    const struct {
      const char* name;
      QSize size;
      Qt::GlobalColor colour;
    } pictures[] = {{"@%1@1.jpg", QSize(2400, 1800), Qt::green}, {"@%1@2.bmp", QSize(200, 150), Qt::blue}};
    for (const auto& p : pictures) {
      QImage img(p.size, QImage::Format_RGB32);
      img.fill(p.colour);
      ASSERT_TRUE(img.save(cale_imagini + QString::fromLatin1(p.name).arg(id)));
    }
    Form2& b = browserOnEveryOffer(program.main());
    platform::db::Recordset& rs = b.Data1->recordset();
    rs.moveFirst();
    ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), QStringLiteral("V1")}));
    b.TDBGrid1->clickCell(rs.absolutePosition(), 3);
    ASSERT_TRUE(waitUntil([&] { return !b.Timer2->isEnabled() && !b.Timer6->isEnabled(); }));
    ASSERT_TRUE(settle(b));
    // The window manager, standing still while the viewer opens and is sized, frames it late
    // and reports its first size, which the viewer answers by placing itself again.
    for (const int stillMs : {0, 50, 300}) {
      if (stillMs > 0 && !windowManagerRuns()) continue;  // a window manager only under xcb
      SCOPED_TRACE(stillMs > 0 ? "the window manager standing still " + std::to_string(stillMs) + " ms" : "");
      ASSERT_TRUE(hasTheKeyboard(b));
      const ViewerFramePlaces framePlaces;
      {
        const WindowManagerStopped still(stillMs);
        ASSERT_TRUE(ui::chooseMenuItem(b.xxxnrimgz));  // "Imagini"
        ASSERT_TRUE(ui::isLoaded<Form14>());
      }
      Form14& v = ui::form<Form14>();
      for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(v.caption().toStdString(), QStringLiteral("Vizualizare imagine %1 / 2").arg(page).toStdString());
        expectWindowAsShown(v);
        EXPECT_TRUE(v.Image1->isVisible() || v.Picture1->isVisible()) << "the picture is shown";
        EXPECT_LE(v.frameGeometry().width(), size.width());
        saveScreenshot(QStringLiteral("picture-viewer-%1-%2").arg(screenName(size)).arg(page));
        if (page == 1) {
          ASSERT_TRUE(ui::chooseMenuItem(v.xxxnext));
          ASSERT_TRUE(settle(v));
        }
      }
      ASSERT_TRUE(ui::chooseMenuItem(v.xxxiesire));
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form14>() || !ui::form<Form14>().isVisible(); }));
      EXPECT_TRUE(hasTheKeyboard(b)) << "the browser has the keyboard back";
      // Code puts the frame at a screen's corner alone, never a moment above the screen: a
      // window manager that carries a request out late would leave it there.
      for (const QPoint& p : framePlaces.places) {
        const QScreen* s = QGuiApplication::screenAt(p);
        EXPECT_TRUE(s != nullptr && s->geometry().topLeft() == p)
            << "code placed the viewer's frame at " << p.x() << "," << p.y();
      }
    }
  }
}
