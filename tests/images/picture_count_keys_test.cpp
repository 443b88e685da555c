// Down keys in the browser's grid 1 over a pictures folder whose clock runs ahead of this
// computer's, agrees with it or runs behind it (a share whose server sets the folder's
// times), or keeps whole seconds: each key counts the pictures of the offer it reaches, and
// the folder is read whole once for each change another workstation made (on a clock of
// whole seconds, never more than once a step of it), as often as for a folder whose clock
// agrees, never at every key, also with no change of the program's own before it; the
// count shown is the folder's as it is.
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
  // Seventy offers, each with a picture; grid 1 on them in the order of their IDs.
  Form2& gridOne() {
    platform::db::Database db = folder.open();
    EXPECT_GE(db.execute("DELETE FROM vanzari"), 0);
    for (int i = 1; i <= 70; ++i)
      ids.push_back(testing_support::insertOffer(db, "vanzari", {{"cod", QStringLiteral("A%1").arg(i)},
                                                                {"Client", QStringLiteral("CLIENT %1").arg(i)}}));
    for (qlonglong id : ids) addedElsewhere(id, 1);
    Form2& f = ui::form<Form2>();
    f.show();
    f.tabel_nume = "vanzari";
    f.my_sql = "select * from vanzari";
    f.Data1->setRecordSource(f.my_sql.sql + " order by ID");
    EXPECT_TRUE(f.Data1->refresh());
    f.TDBGrid1->setVisible(true);
    f.TDBGrid1->setFocus();
    return f;
  }
  // A Down (or Up) key as the user presses it, its timer's count done: the offer reached.
  void key(Form2& f, bool down = true) {
    ui::pressKey(f.TDBGrid1->view(), down ? Qt::Key_Down : Qt::Key_Up);
    ui::processEvents();
    EXPECT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
    row += down ? 1 : -1;
    EXPECT_EQ(f.Data1->recordset().absolutePosition(), row);
  }
  // The program started again on a folder whose clock runs `aheadNs` ahead of this
  // computer's (behind when negative), grid 1 on the row `from`.
  bool startOver(Form2& f, qint64 aheadNs, int from) {
    index_imagini::uita_tot();
    index_imagini::ceasul_folderului_pentru_teste([aheadNs](index_imagini::TimpiFolder& t) {
      t.mtimeNs += aheadNs;
      t.ctimeNs += aheadNs;
    });
    row = from;
    return f.Data1->recordset().setAbsolutePosition(row);
  }
  // The count the menu item shows.
  static QString shown(Form2& f) {
    return f.xxxnrimgz->isVisible() ? f.xxxnrimgz->caption() : QStringLiteral("<none>");
  }
  static void wait(int ms) {
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(testing_support::waitUntil([&] { return t.elapsed() > ms; }, ms + 5000));
  }

  std::vector<qlonglong> ids;
  int row = 0;
};

}  // namespace

TEST_F(PictureCountKeys, DownKeysReadTheFolderOnceAChangeWhicheverWayItsClockRuns) {
  Form2& f = gridOne();
  const auto down = [&] { key(f); };
  const auto aStepLater = [] { wait(200); };

  std::map<std::string, int> readings;
  int start = 0;  // each clock on offers of its own
  for (const auto& [what, ahead] : {std::pair{"agreeing", qint64(0)}, std::pair{"five minutes ahead", 5 * kMinute},
                                    std::pair{"five minutes behind", -5 * kMinute}}) {
    SCOPED_TRACE(std::string("the folder's clock ") + what);
    ASSERT_TRUE(startOver(f, ahead, start));
    // The user goes down while the other workstation adds a picture to the offer below:
    // the key after it reads the folder.
    addedElsewhere(ids[row + 1], 2);
    down();
    EXPECT_EQ(shown(f), "Imagini existente [2]");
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
      EXPECT_EQ(shown(f), "Imagini existente [3]");
      for (int k = 0; k < 5; ++k) {
        down();
        EXPECT_EQ(shown(f), "Imagini existente [1]");
      }
    }
    readings[what] = index_imagini::citiri_intregi() - before;
    EXPECT_EQ(readings[what], 3) << "one reading of the folder for each change, none for the other keys";
    start = row + 2;
  }
}

// Grid 1 in use when another workstation adds a picture, the program having changed
// nothing in the folder itself (its only knowledge of the folder's clock the readings it
// made since it started, a while after the folder last changed): the keys going on while
// the picture is added, or coming a moment later, read the folder once for it, on a folder
// whose clock keeps parts of a second, whichever way it runs from this computer's.
TEST_F(PictureCountKeys, AnotherWorkstationsPictureIsReadOnceWithNoChangeOfTheProgramsOwnBeforeIt) {
  Form2& f = gridOne();
  wait(500);  // the folder last changed a while before the program looks at it
  int start = 0;
  for (const auto& [what, ahead] : {std::pair{"agreeing", qint64(0)}, std::pair{"five minutes ahead", 5 * kMinute},
                                    std::pair{"five minutes behind", -5 * kMinute}}) {
    for (const bool keysGoingOn : {true, false}) {
      SCOPED_TRACE(std::string("the folder's clock ") + what + (keysGoingOn ? ", the keys going on" : ", a moment later"));
      ASSERT_TRUE(startOver(f, ahead, start));
      // The program's first look at the folder, and one a step later.
      key(f);
      wait(200);
      key(f, false);
      const int before = index_imagini::citiri_intregi();
      // Up and down between two offers, the other workstation's picture for the lower one.
      for (int k = 0; keysGoingOn && k < 6; ++k) key(f, k % 2 == 0);
      addedElsewhere(ids[row + 1], 2);
      if (!keysGoingOn) wait(250);
      QElapsedTimer sinceTheChange;
      sinceTheChange.start();
      for (int k = 0; k < 12 || sinceTheChange.elapsed() < 400; ++k) {
        key(f, k % 2 == 0);
        EXPECT_EQ(shown(f), k % 2 == 0 ? "Imagini existente [2]" : "Imagini existente [1]");
      }
      EXPECT_EQ(index_imagini::citiri_intregi() - before, 1) << "one reading for the change";
      start = row + 3;
    }
  }
}

// The same on a folder kept in whole seconds (a FAT disk, an older server), a key held
// three seconds from a moment before the picture is added: the picture shows at the next
// key, and the folder is read no more than once a step of its clock (two seconds), not at
// every key while its change is recent.
TEST_F(PictureCountKeys, AHeldKeyReadsAFolderOfWholeSecondsAtMostOnceAStep) {
  // The step of a clock of whole seconds (FAT keeps two), as this test knows it.
  constexpr qint64 kStepMs = 2000;
  Form2& f = gridOne();
  index_imagini::ceasul_folderului_pentru_teste([](index_imagini::TimpiFolder& t) {
    t.mtimeNs = t.mtimeNs / 1'000'000'000 * 1'000'000'000;
    t.ctimeNs = t.ctimeNs / 1'000'000'000 * 1'000'000'000;
  });
  ASSERT_TRUE(f.Data1->recordset().setAbsolutePosition(row));
  // The program's first look at the folder, and one a step later.
  key(f);
  wait(kStepMs + 200);
  key(f, false);
  const int before = index_imagini::citiri_intregi();
  for (int k = 0; k < 6; ++k) key(f, k % 2 == 0);
  addedElsewhere(ids[row + 1], 2);
  QElapsedTimer sinceTheChange;
  sinceTheChange.start();
  int keys = 0;
  for (; sinceTheChange.elapsed() < 3000; ++keys) {
    key(f, keys % 2 == 0);
    EXPECT_EQ(shown(f), keys % 2 == 0 ? "Imagini existente [2]" : "Imagini existente [1]");
  }
  const int readings = index_imagini::citiri_intregi() - before;
  EXPECT_GE(readings, 1);
  EXPECT_LE(readings, 2 + sinceTheChange.elapsed() / kStepMs) << "at most one reading a step, over " << keys << " keys";
}
