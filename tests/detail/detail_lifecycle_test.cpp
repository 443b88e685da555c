// The record detail window's delete, its closes and reset, and the browser it gives back:
// re-queried only after a save or a delete, enabled after every close.
#include <QFile>

#include "detail/detail_browser_fixture.h"
#include "images/images_support.h"
#include "support/database_faults.h"

using namespace detail_test;

namespace {

using testing_support::u;

// Adds to the browser fixture what these tests need of their own: rows with known IDs and picture
// files named after them.
class DetailLifecycle : public BrowserDetailTest {
 protected:
  // Returns the new row's ID. The map is taken by value, so the default date goes into a copy, and
  // only when the caller gave none.
  qlonglong adauga(const QString& tabel, QMap<QString, QVariant> valori) {
    platform::db::Database db = folder.open();
    if (!valori.contains("data")) valori.insert("data", testing_support::sampleDay());
    return testing_support::insertOffer(db, tabel, valori);
  }
  QString picture(qlonglong id, int k) {
    return images_test::writePicture(cale_imagini + QString("@%1@%2.jpg").arg(id).arg(k), Qt::blue);
  }
};

}  // namespace

// A picture that cannot be removed is said once the row is gone; the others go.
TEST_F(DetailLifecycle, APictureThatCannotBeRemovedIsSaidAfterTheDelete) {
  const qlonglong id = adauga("vanzari", {{"cod", "D1"}});
  const QString sters = picture(id, 1), ramas = picture(id, 2);
  // The hold lasts as long as this object, to the end of the test, so the file is still blocked
  // when the delete runs.
  const testing_support::UnremovableFile held(ramas);
  if (!held.active()) GTEST_SKIP() << "a file cannot be kept from removal here";
  browser("vanzari", "cod = 'D1'", "D1");
  Form7& f = opened();
  boxes.expect("Confirmati stergerea ofertei cu codul 'D1'?", platform::vbYes, "INFO")
      .expect(u("Unele imagini ale ofertei nu au putut fi sterse din folderul imagini!"), platform::vbOK, "STOP");
  f.Command4->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select count(*) from vanzari where ID = ?", {id}), 0);
  EXPECT_FALSE(QFile::exists(sters));
  EXPECT_TRUE(QFile::exists(ramas));
  // The file left behind does not undo the delete: the record still counts as deleted.
  EXPECT_TRUE(f.verif_daca_am_sters_delete);
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}

TEST_F(DetailLifecycle, DeleteRemovesTheRowThenItsPicturesAndTheCloseEmptiesTheGrid) {
  const qlonglong id = adauga("vanzari", {{"cod", "D1"}, {"Client", "DAN"}});
  const QStringList proprii = {picture(id, 1), picture(id, 2)};
  const QString alta = picture(id * 10, 1);  // "@" closes the ID: another offer's file
  Form2& b = browser("vanzari", "cod = 'D1'", "D1");
  Form7& f = opened();
  // The count is one above the number of pictures: 3 for two files, and 1 after the reset checked
  // in the last test.
  EXPECT_EQ(f.Imagini->count(), 3);

  // Answering No first shows that the question alone changes nothing; the same open window then
  // takes the Yes.
  boxes.expect("Confirmati stergerea ofertei cu codul 'D1'?", platform::vbNo, "INFO");
  f.Command4->click();
  EXPECT_FALSE(f.verif_daca_am_sters_delete);
  EXPECT_EQ(value("select count(*) from vanzari where ID = ?", {id}), 1);

  boxes.expect("Confirmati stergerea ofertei cu codul 'D1'?", platform::vbYes, "INFO");
  f.Command4->click();
  EXPECT_EQ(value("select count(*) from vanzari where ID = ?", {id}), 0);
  for (const QString& p : proprii) EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
  EXPECT_TRUE(QFile::exists(alta));
  // The window stays on the deleted record, with nothing left to save or delete.
  EXPECT_TRUE(f.visible());
  EXPECT_TRUE(f.verif_daca_am_sters_delete);
  EXPECT_EQ(text(f, "txtFields(0)"), "DAN");
  EXPECT_FALSE(f.Command3->isEnabled());
  EXPECT_FALSE(f.Command4->isEnabled());

  f.Command2->click();
  ASSERT_TRUE(browserBack());
  // The browser's query asks for cod = 'D1', which no row meets now, so 0 rows prove that the
  // close ran it again.
  EXPECT_EQ(b.Data1->recordset().recordCount(), 0);
  EXPECT_FALSE(b.xxutilv->isVisible());
  // The close also clears the mark of the delete and enables both buttons, since the same window
  // object serves the next record.
  EXPECT_FALSE(f.verif_daca_am_sters_delete);
  EXPECT_TRUE(f.Command3->isEnabled());
  EXPECT_TRUE(f.Command4->isEnabled());
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(DetailLifecycle, DeleteChecksTheAccountAndWarnsOfATransactedRequestWithoutTouchingFiles) {
  const qlonglong id = adauga("cumparari", {{"cod", "R1"}, {"tranzactionare", "DA"}});
  // The file name holds no table name, so an offer in vanzari with the same ID would own this very
  // file; deleting a request must therefore leave it.
  const QString fisier = picture(id, 1);
  browser("cumparari", "cod = 'R1'", "R1");
  Form7& f = opened();

  // The account is changed with the window already open, so the check has to read it at the click.
  utilizator_curent = "user";
  boxes.expect("Contul de 'user' nu permite stergerea din baza de date!", platform::vbOK, "STOP");
  f.Command4->click();
  EXPECT_EQ(value("select count(*) from cumparari where ID = ?", {id}), 1);
  EXPECT_FALSE(f.verif_daca_am_sters_delete);

  utilizator_curent = "admin";
  boxes.expect(u("Linia selectatã a fost deja tranzactionatã! Confirmare totusi aceastã stergere?"), platform::vbYes,
               "INFO");
  f.Command4->click();
  EXPECT_EQ(value("select count(*) from cumparari where ID = ?", {id}), 0);
  EXPECT_TRUE(QFile::exists(fisier));  // requests have no pictures
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(DetailLifecycle, EveryCloseHidesResetsAndGivesTheBrowserBackWithoutARequery) {
  const struct {
    const char* name;
    std::function<void(Form7&)> close;
  } paths[] = {
      {"button", [](Form7& f) { f.Command2->click(); }},
      {"menu item", [](Form7& f) { f.xxxies->trigger(); }},
      {"close box", [](Form7& f) { f.close(); }},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.name);
    Form2& b = browser("vanzari", "cod like 'V%'", "V2");
    const QVariant v2 = currentId();
    b.compactare_x->setItemChecked(true);
    Form7& f = opened();
    setText(f, 0, "NESALVAT");
    // A row another workstation adds shows only if the browser queries again.
    adauga("vanzari", {{"cod", "V9"}});

    p.close(f);
    // A close only hides this window. It stays loaded, which is why f can still be read below.
    EXPECT_TRUE(ui::isLoaded<Form7>());
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(b.compactare_x->isItemChecked());
    // The reset: no text, no tick, no selection, the state boxes unticked and disabled.
    EXPECT_EQ(text(f, "txtFields(0)"), "");
    EXPECT_EQ(f.Combo1[8]->listIndex(), -1);
    EXPECT_EQ(f.Campuri->Combo2->listIndex(), -1);
    for (ui::ListBox* l : f.List1) {
      EXPECT_EQ(l->listIndex(), -1);
      for (int i = 0; i < l->listCount(); ++i) EXPECT_FALSE(l->isChecked(i));
    }
    EXPECT_FALSE(f.Campuri->Check1[12]->isEnabled());
    EXPECT_EQ(f.Imagini->count(), 1);

    ASSERT_TRUE(browserBack());
    // Three rows match 'V%' from the start and V9 makes a fourth, so a count of 3 means the
    // browser kept its old rows.
    EXPECT_EQ(b.Data1->recordset().recordCount(), 3);
    EXPECT_EQ(currentId(), v2);
    EXPECT_EQ(value("select Client from vanzari where ID = ?", {v2}), "ANA DINU");
    // The result of 1 confirms that V9 was really stored, so the 3 above was no accident; removing
    // it gives the next pass the same three rows.
    ASSERT_EQ(folder.open().execute("delete from vanzari where cod = 'V9'"), 1);

    // Opening again shows the stored row, not the discarded edit.
    opened();
    EXPECT_EQ(text(f, "txtFields(0)"), "ANA DINU");
    f.Command2->click();
    ASSERT_TRUE(browserBack());
  }
}
