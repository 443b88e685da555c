// The record commands of the browser's grid pop-ups (transact, cancel or reconsider,
// delete) from each grid and view, with their questions, the rows and picture files
// afterwards, the account check and the failures; the pop-up states on the window and
// the row-change ticks of both grids.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "support/database_faults.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using platform::vbNo;
using platform::vbYes;
using testing_support::insertOffer;
using testing_support::scalar;
using testing_support::SystemTest;

namespace {

const QString kRefuz = QStringLiteral("Contul de 'user' nu permite efectuarea acestei operatii!");

class StateOperationsTest : public SystemTest {
 protected:
  StateOperationsTest() {
    cale_baza_date = folder.dbPath();
    cale_imagini = folder.path() + "/imagini/";
    utilizator_curent = "admin";
    db = folder.open();
  }
  ~StateOperationsTest() override {
    db.close();
    for (bool ok : {ui::unload<Form7>(), ui::unload<Form2>()}) (void)ok;
    ui::processEvents();
  }
  // The browser on a view ("O&ferte"/"Ce&reri", then the state selectors) after a search.
  Form2& searched(bool oferte = true, bool tranzactionate = false, bool anulate = false) {
    Form2& f = ui::form<Form2>();
    f.show();
    ui::activate(&f);
    if (oferte) {
      if (!f.Option7->value()) {
        EXPECT_TRUE(ui::click(f.Option7));
      }
      f.Option7_Click();  // the table even when the selector already stood on it
    } else {
      EXPECT_TRUE(ui::click(f.Option8));
    }
    if (tranzactionate) {
      EXPECT_TRUE(ui::click(f.Option9));
    }
    if (anulate) {
      EXPECT_TRUE(ui::click(f.Check5));
    }
    search(f);
    return f;
  }
  static void search(Form2& f) {
    f.Command1_Click();
    ui::processEvents();
  }
  // The codes of grid 1 in its order.
  static QStringList codes(Form2& f) {
    QStringList out;
    const platform::db::Recordset& rs = f.Data1->recordset();
    const int cod = rs.fieldIndex("cod");
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.value(i, cod).toString();
    return out;
  }
  static void select(Form2& f, const QString& code) {
    const QStringList c = codes(f);
    ASSERT_TRUE(c.contains(code)) << code.toStdString();
    ASSERT_TRUE(f.Data1->recordset().setAbsolutePosition(static_cast<int>(c.indexOf(code))));
  }
  static QString current(Form2& f) { return f.Data1->recordset().value("cod").toString(); }
  // Grid 2 with the rows of a query, as the matching run leaves it.
  static void fillGrid2(Form2& f, const QString& sql) {
    f.Data2->setRecordSource(sql);
    ASSERT_TRUE(f.Data2->refresh());
    f.TDBGrid2->setVisible(true);
  }
  QString flag(const QString& table, const QString& column, qlonglong id) {
    return scalar(folder, "select " + column + " from " + table + " where ID = ?", {id}).toString();
  }
  qlonglong idOf(const QString& table, const QString& code) {
    return scalar(folder, "select ID from " + table + " where cod = ?", {code}).toLongLong();
  }
  qlonglong count(const QString& table) { return scalar(folder, "select count(*) from " + table).toLongLong(); }
  qlonglong offer(const QString& code, QMap<QString, QVariant> values = {}) {
    values["cod"] = code;
    if (!values.contains("data")) values["data"] = QDate::currentDate();
    return insertOffer(db, "vanzari", values);
  }
  void picture(const QString& name) {
    QDir().mkpath(cale_imagini);
    QFile f(cale_imagini + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  platform::db::Database db;
};

}  // namespace

// ---- Pop-up states on the window and the row change ----

TEST_F(StateOperationsTest, RowChangeOfGridOneWritesTheAgeThePicturesAndThePopUp) {
  const qlonglong azi = offer("AZI");
  offer("VIITOR", {{"data", QDate::currentDate().addDays(5)}});
  offer("IERI", {{"data", QDate::currentDate().addDays(-1)}});
  for (const char* n : {"1.jpg", "2.jpg", "3.gif"}) picture(QString("@%1@%2").arg(azi).arg(n));
  Form2& f = searched();
  const struct {
    const char* code;
    QString age;
    bool pictures;
  } rows[] = {{"AZI", "Ofertã de astãzi", true},
              {"VIITOR", "Oferta depãseste data curentã cu 5 zile", false},
              {"IERI", "Ofertã de 1 zile", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    select(f, r.code);
    f.Timer6->setEnabled(true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
    EXPECT_EQ(f.StatusBar1->panelText(2), r.age);
    EXPECT_EQ(f.xxxnrimgz->isVisible(), r.pictures);
    EXPECT_EQ(f.imglinieviz->isVisible(), r.pictures);
    if (r.pictures) {
      EXPECT_EQ(f.xxxnrimgz->caption(), "Imagini existente [3]");
    }
    EXPECT_EQ(f.xdeletelinie->caption(), QString("Sterge ofertã cod ") + r.code);
    EXPECT_EQ(f.xanulare_linie->caption(), QString("Anulare ofertã cod ") + r.code);
    EXPECT_EQ(f.xcor->caption(), QString("Corelatii pentru codul ") + r.code);
    EXPECT_EQ(f.xxoptranz->caption(), "Netranzactionatã -> Tranzactionatã");
  }
  // With no row the age text stays; the timer still stops.
  f.Data1->setRecordSource("select * from vanzari where ID = -5");
  ASSERT_TRUE(f.Data1->refresh());
  f.Timer6->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
  EXPECT_EQ(f.StatusBar1->panelText(2), "Ofertã de 1 zile");
  EXPECT_FALSE(f.xxxnrimgz->isVisible());
}

TEST_F(StateOperationsTest, RequestsShowNoPictureItemsAndGridTwoTellsItsOwnTable) {
  const qlonglong id = insertOffer(db, "cumparari", {{"cod", "CAZI"}, {"data", QDate::currentDate()}});
  picture(QString("@%1@1.jpg").arg(id));
  Form2& f = searched(false);
  select(f, "CAZI");
  f.Timer6->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
  EXPECT_EQ(f.StatusBar1->panelText(2), "Cerere de astãzi");
  EXPECT_FALSE(f.xxxnrimgz->isVisible());
  EXPECT_EQ(f.xdeletelinie->caption(), "Sterge cerere cod CAZI");
  // Grid 2 holds offers here.
  offer("OAZI");
  fillGrid2(f, "select * from vanzari where cod = 'OAZI'");
  f.Timer7->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer7->isEnabled(); }));
  EXPECT_EQ(f.StatusBar1->panelText(2), "Ofertã de astãzi");
  EXPECT_EQ(f.x2_anulare->caption(), "Anulare ofertã cod OAZI");
  EXPECT_EQ(f.xxx2_tranz__x->caption(), "Tranzactionare ofertã cod OAZI");
  EXPECT_EQ(f.xxx2_ster_x->caption(), "Stergere ofertã cod OAZI");
}

TEST_F(StateOperationsTest, TheAccountUserSeesTheItemsAgainAfterARowChange) {
  utilizator_curent = "user";
  Form2& f = searched();
  f.test_user1();
  EXPECT_FALSE(f.xxoptranz->isVisible());
  f.Timer6->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
  EXPECT_TRUE(f.xxoptranz->isVisible());
  EXPECT_TRUE(f.xdeletelinie->isVisible());
}

TEST_F(StateOperationsTest, TwoSelectedRowsHideTheRecordItems) {
  offer("A1");
  Form2& f = searched();
  const platform::db::Recordset& rs = f.Data1->recordset();
  f.TDBGrid1->addSelBookmark(rs.bookmarkAt(0));
  f.TDBGrid1->addSelBookmark(rs.bookmarkAt(1));
  f.menu_vz_xxx();
  for (ui::MenuItem* m : {f.xpre2, f.xxxout3, f.xcor, f.xxoptranz, f.xdeletelinie, f.xanulare_linie, f.xxxnimic444})
    EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString();
  f.TDBGrid1->clearSelBookmarks();
  f.menu_vz_xxx();
  EXPECT_TRUE(f.xdeletelinie->isVisible());
}

TEST_F(StateOperationsTest, StatusPanelOneFollowsTheSelectors) {
  Form2& f = ui::form<Form2>();
  f.show();
  ASSERT_TRUE(ui::click(f.Option8));
  ASSERT_TRUE(ui::click(f.Option9));
  // Ticking "Operatii anu&late" in the transacted view is possible only from code.
  f.Check5->setEnabled(true);
  f.Check5->setValue(1);
  f.xxxanulate->setItemChecked(true);
  f.afish_status1();
  EXPECT_EQ(f.StatusBar1->panelText(1), "Cereri tranzactionate anulate");
  f.Option8->setValue(false);
  f.Option7->setValue(false);
  f.afish_status1();
  EXPECT_EQ(f.StatusBar1->panelText(1), QString()) << "no table selected";
}
