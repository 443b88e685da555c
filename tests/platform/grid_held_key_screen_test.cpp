// A key held down in a grid that cannot keep up with the keyboard (every row it reaches
// costs it longer than the keyboard takes to repeat the key, as a window that reads a large
// folder at each row does): the grid moves while the key is held and stops where it is let
// go, within two rows, never running on through the repeats it had not yet taken; and
// separate taps of the key, however quick, each move it a row. Under xcb the X server's
// keyboard repeats the key and queues its repeats while the grid works.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <thread>

#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/key_bursts.h"
#include "support/screen_check.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// Each row reached costs the grid this long: well past the keyboard's 40 ms between repeats.
constexpr int kRowCostMs = 150;

class SlowGridWindow : public ui::Form {
 public:
  SlowGridWindow() {
    setObjectName("SlowGridWindow");
    setCaption(QStringLiteral("Oferte"));
    Data1 = new platform::db::DataControl(this);
    TDBGrid1 = ui::create<platform::grid::DataGrid>(client(), "TDBGrid1");
    ui::move(TDBGrid1, 120, 120, 9000, 5400);
    TDBGrid1->setDataSource(Data1);
    connect(TDBGrid1, &platform::grid::DataGrid::KeyDown, this, [this](int& code, int) {
      if (code != 40) return;
      ++downs;
      std::this_thread::sleep_for(std::chrono::milliseconds(kRowCostMs));
    });
    connect(TDBGrid1, &platform::grid::DataGrid::KeyUp, this, [this](int& code, int) {
      if (code == 40) ++letGo;
    });
  }
  platform::db::DataControl* Data1 = nullptr;
  platform::grid::DataGrid* TDBGrid1 = nullptr;
  int downs = 0;  // presses of Down the grid took
  int letGo = 0;  // Down let go in the grid
};

class GridHeldKeyScreen : public PlatformTest {
 protected:
  void TearDown() override {
    ui::unload<SlowGridWindow>();
    ui::processEvents();
  }
  // The window on 400 offers, its grid on the first with the keyboard.
  SlowGridWindow& shownOnTheFirstRow() {
    {
      platform::db::Database db = folder.open();
      EXPECT_GE(db.execute("CREATE TABLE vanzari (ID INTEGER PRIMARY KEY AUTOINCREMENT, cod TEXT(50), Client TEXT(50))"),
                0);
      platform::db::Transaction t(db);
      for (int i = 1; i <= 400; ++i)
        EXPECT_EQ(db.execute("INSERT INTO vanzari (cod, Client) VALUES (?, ?)",
                             {QStringLiteral("A%1").arg(i), QStringLiteral("CLIENT %1").arg(i)}),
                  1);
      EXPECT_TRUE(t.commit());
    }
    SlowGridWindow& w = ui::form<SlowGridWindow>();
    ui::setWidth(&w, 9600);
    ui::setHeight(&w, 6300);
    w.Data1->setDatabaseName(folder.dbPath());
    w.Data1->setRecordSource(QStringLiteral("select * from vanzari order by ID"));
    EXPECT_TRUE(w.Data1->refresh());
    w.show();
    ui::activate(&w);
    w.TDBGrid1->setFocus();
    EXPECT_TRUE(settle(w));
    EXPECT_TRUE(hasTheKeyboard(w));
    EXPECT_EQ(w.TDBGrid1->row(), 0);
    return w;
  }
};

}  // namespace

TEST_F(GridHeldKeyScreen, ADownHeldInAGridThatCannotKeepUpStopsWhereItIsLetGo) {
  SlowGridWindow& w = shownOnTheFirstRow();
  ASSERT_FALSE(HasFailure());

  keyOnTheKeyboard(Qt::Key_Down, true);
  QElapsedTimer held;
  held.start();
  // Held as a user holds it, and until the grid has taken a few of its repeats: a busy
  // machine may give the program no processor for a while, which only makes the hold longer.
  EXPECT_TRUE(waitUntil([&] { return held.elapsed() >= kKeyHeldMs && w.downs >= 4; }, 30000))
      << "the grid took " << w.downs << " presses while the key was held";
  // What the user sees as the key comes up.
  const int rowAtRelease = w.TDBGrid1->row();
  const int letGo = w.letGo;  // a window system may let a repeat's release through as one
  keyOnTheKeyboard(Qt::Key_Down, false);
  ASSERT_TRUE(waitUntil([&] { return w.letGo > letGo; }, 30000)) << "the grid had the key's release";
  ASSERT_TRUE(settle(w));
  EXPECT_GE(rowAtRelease, 3) << "the grid moved while the key was held (" << w.downs << " presses taken)";
  EXPECT_LE(w.TDBGrid1->row() - rowAtRelease, 2)
      << "row " << rowAtRelease << " when let go, " << w.TDBGrid1->row() << " afterwards (" << w.downs
      << " presses taken)";
}

// Ten taps of Down 30 ms apart, given while the grid is still busy with the first: each tap is
// a press of its own, not the key repeating, and moves the grid a row, however long each row
// takes it.
TEST_F(GridHeldKeyScreen, QuickTapsInAGridThatCannotKeepUpEachMoveItARow) {
  SlowGridWindow& w = shownOnTheFirstRow();
  ASSERT_FALSE(HasFailure());
  tapsWhileBusy(Qt::Key_Down, 10, 30);
  ASSERT_TRUE(settle(w));
  EXPECT_EQ(w.TDBGrid1->row(), 10) << w.downs << " presses taken";
  EXPECT_EQ(w.letGo, 10);
}
