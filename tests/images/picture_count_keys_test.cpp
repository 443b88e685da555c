// Down keys in the browser's grid 1 over a pictures folder whose clock runs ahead of this
// computer's, agrees with it or runs behind it (a share whose server sets the folder's
// times): each key counts the pictures of the offer it reaches, and the folder is read
// whole once for each change another workstation made, as often as for a folder whose
// clock agrees, never at every key; the count shown is the folder's as it is.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "images/picture_files.h"
#include "images/picture_index.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/menu.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "support/fixture.h"
#include "support/qstring_printer.h"
#include "support/wait_until.h"

namespace ui = platform::ui;

namespace {

constexpr qint64 kMinute = 60'000'000'000LL;

class PictureCountKeys : public testing_support::SystemTest {
 protected:
  PictureCountKeys() {
    cale_baza_date = folder.dbPath();
    cale_imagini = folder.path() + "/imagini/";
    utilizator_curent = "admin";
    index_imagini::uita_tot();
  }
  ~PictureCountKeys() override {
    index_imagini::ceasul_folderului_pentru_teste({});
    index_imagini::uita_tot();
    (void)ui::unload<Form2>();
    ui::processEvents();
  }
  // Another workstation's picture for the offer.
  void addedElsewhere(qlonglong id, int k) {
    QFile f(cale_imagini + QStringLiteral("@%1@%2.jpg").arg(id).arg(k));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("poza");
  }
};

}  // namespace

TEST_F(PictureCountKeys, DownKeysReadTheFolderOnceAChangeWhicheverWayItsClockRuns) {
  // Seventy offers, each with a picture; grid 1 on them in the order of their IDs.
  std::vector<qlonglong> ids;
  {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    for (int i = 1; i <= 70; ++i)
      ids.push_back(testing_support::insertOffer(db, "vanzari", {{"cod", QStringLiteral("A%1").arg(i)},
                                                               {"Client", QStringLiteral("CLIENT %1").arg(i)}}));
  }
  for (qlonglong id : ids) addedElsewhere(id, 1);
  Form2& f = ui::form<Form2>();
  f.show();
  f.tabel_nume = "vanzari";
  f.my_sql = "select * from vanzari";
  f.Data1->setRecordSource(f.my_sql.sql + " order by ID");
  ASSERT_TRUE(f.Data1->refresh());
  f.TDBGrid1->setVisible(true);
  f.TDBGrid1->setFocus();
  int row = 0;
  // A Down key as the user presses it, its timer's count done: the offer reached and the
  // count its menu item shows.
  const auto down = [&] {
    ui::pressKey(f.TDBGrid1->view(), Qt::Key_Down);
    ui::processEvents();
    EXPECT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
    ++row;
    EXPECT_EQ(f.Data1->recordset().absolutePosition(), row);
  };
  const auto shown = [&] {
    return f.xxxnrimgz->isVisible() ? f.xxxnrimgz->caption() : QStringLiteral("<none>");
  };
  const auto aStepLater = [] {
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(testing_support::waitUntil([&] { return t.elapsed() > 200; }));
  };

  std::map<std::string, int> readings;
  int start = 0;  // each clock on offers of its own
  for (const auto& [what, ahead] : {std::pair{"agreeing", qint64(0)}, std::pair{"five minutes ahead", 5 * kMinute},
                                    std::pair{"five minutes behind", -5 * kMinute}}) {
    SCOPED_TRACE(std::string("the folder's clock ") + what);
    index_imagini::uita_tot();
    index_imagini::ceasul_folderului_pentru_teste([ahead = ahead](index_imagini::TimpiFolder& t) {
      t.mtimeNs += ahead;
      t.ctimeNs += ahead;
    });
    row = start;
    ASSERT_TRUE(f.Data1->recordset().setAbsolutePosition(row));
    // The user goes down while the other workstation adds a picture to the offer below:
    // the key after it reads the folder, and once more the key after the step of its
    // clock in which the reading may have fallen.
    addedElsewhere(ids[row + 1], 2);
    down();
    EXPECT_EQ(shown(), "Imagini existente [2]");
    aStepLater();
    down();
    const int before = index_imagini::citiri_intregi();
    // Then pictures added now and then, the keys coming a moment later: each change read
    // once, never at a key that finds none.
    for (int change = 1; change <= 3; ++change) {
      SCOPED_TRACE(change);
      addedElsewhere(ids[row + 1], 2);
      addedElsewhere(ids[row + 1], 3);
      aStepLater();
      down();
      EXPECT_EQ(shown(), "Imagini existente [3]");
      for (int key = 0; key < 5; ++key) {
        down();
        EXPECT_EQ(shown(), "Imagini existente [1]");
      }
    }
    readings[what] = index_imagini::citiri_intregi() - before;
    EXPECT_EQ(readings[what], 3) << "one reading of the folder for each change, none for the other keys";
    start = row + 2;
  }
}
