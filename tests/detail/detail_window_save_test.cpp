// "&Modificare" of the record detail window opened from the browser: the window's record
// written, the window closed, the browser's grid queried again on the same row; a save that
// fails keeps the window open with the edits; a record another workstation changed or
// deleted after the window was opened.
#include "detail/detail_browser_fixture.h"

#include <QApplication>

using namespace detail_test;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class DetailWindowSave : public BrowserDetailTest {};

}  // namespace

TEST_F(DetailWindowSave, ASaveWritesTheRecordClosesAndPutsTheGridBackOnIt) {
  Form2& b = browser("vanzari", "cod like 'V%'", "V2");
  b.xxxvz->setItemChecked(true);
  b.xxxnetra->setItemChecked(true);
  b.xxxanulate->setItemChecked(false);
  const QVariant v2 = currentId();
  Form7& f = opened();
  EXPECT_EQ(f.caption(), "Detaliere date cod V2");
  EXPECT_EQ(text(f, "txtFields(0)"), "ANA DINU");
  setText(f, 0, "ANA DINU NOU");

  boxes.expect("Confirmati modificarea ofertei cu codul 'V2'?", platform::vbYes, "INFO");
  f.Command3->click();
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(f.verif_daca_am_sters_delete);
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v2}), "ANA DINU NOU");
  EXPECT_EQ(value("select count(*) from vanzari where Client = 'ANA DINU NOU'"), 1);
  // The window is emptied for the next record.
  EXPECT_EQ(text(f, "txtFields(0)"), "");
  EXPECT_EQ(f.Combo1[2]->text(), "");
  EXPECT_EQ(f.Imagini->count(), 1);

  ASSERT_TRUE(browserBack());
  EXPECT_FALSE(f.verif_daca_am_sters_delete);
  EXPECT_EQ(currentId(), v2);
  EXPECT_EQ(b.Data1->recordset().value("Client"), "ANA DINU NOU");
  EXPECT_EQ(b.StatusBar1->panelText(1), "Oferte netranzactionate 3");
  EXPECT_TRUE(b.TDBGrid1->isVisibleTo(&b));
  EXPECT_FALSE(b.Frame5->isVisibleTo(&b));
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(DetailWindowSave, ASaveThatFailsKeepsTheWindowOpenWithTheEdits) {
  browser("vanzari", "cod like 'V%'", "V1");
  const QVariant v1 = currentId();
  Form7& f = opened();
  setText(f, 0, "ION POPESCU");
  // Another workstation deletes the record while the window shows it.
  ASSERT_EQ(folder.open().execute("delete from vanzari where ID = ?", {v1}), 1);

  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
  boxes.expect(u("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã."), platform::vbOK,
               "STOP");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(text(f, "txtFields(0)"), "ION POPESCU");
  EXPECT_FALSE(f.verif_daca_am_sters_delete);
  EXPECT_FALSE(ui::form<Form2>().isEnabled());
  EXPECT_EQ(value("select count(*) from vanzari where Client = 'ION POPESCU'"), 0);
  EXPECT_EQ(value("select count(*) from vanzari where ID = ?", {v1}), 0);  // not brought back
}

TEST_F(DetailWindowSave, AnotherWorkstationsChangeIsWrittenOverOnTheSameRecordOnly) {
  Form2& b = browser("vanzari", "cod like 'V%'", "V1");
  const QVariant v1 = currentId();
  Form7& f = opened();
  // Meanwhile another workstation renames the client, and the browser's grid moves on.
  ASSERT_EQ(folder.open().execute("update vanzari set Client = 'ALTUL' where ID = ?", {v1}), 1);
  ASSERT_TRUE(b.Data1->recordset().findFirst({QStringLiteral("cod"), QStringLiteral("V2")}));
  const QVariant v2 = currentId();
  setText(f, 1, "0721000000");

  // The question names the grid's row; the write goes to the window's own record.
  boxes.expect("Confirmati modificarea ofertei cu codul 'V2'?", platform::vbYes, "INFO");
  f.Command3->click();
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v1}), "ION POP");
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v2}), "ANA DINU");
  EXPECT_EQ(value("select count(*) from vanzari where cod = 'V1'"), 1);
  ASSERT_TRUE(browserBack());
  EXPECT_EQ(currentId(), v2);
}

// A record without a price per m² opened after one with: the per-m² box is locked with no
// unit, as the unit chooser's rule leaves it; an amount that still reaches the box without
// a unit is refused by the save, never stored as nothing.
TEST_F(DetailWindowSave, APricePerSquareMetreWithoutItsUnitIsNeverLost) {
  ASSERT_EQ(folder.open().execute(u("update vanzari set [Lei/m²] = 97.5, [USD/m²] = 30.47, [EURO/m²] = 25 where cod = 'V1'")), 1);
  Form2& b = browser("vanzari", "cod like 'V%'", "V1");
  Form7& f = opened();
  auto* pretMp = static_cast<ui::TextBox*>(f.Campuri->txtFields.at(3));
  EXPECT_EQ(f.Campuri->Combo3->text(), u("EURO/m²"));
  EXPECT_EQ(pretMp->text(), "25");
  EXPECT_FALSE(pretMp->isReadOnly());
  f.Command2->click();
  ASSERT_TRUE(browserBack());

  ASSERT_TRUE(b.Data1->recordset().findFirst({QStringLiteral("cod"), QStringLiteral("V2")}));
  const QVariant v2 = currentId();
  opened();
  EXPECT_EQ(f.Campuri->Combo3->text(), "");
  EXPECT_EQ(pretMp->text(), "");
  EXPECT_TRUE(pretMp->isReadOnly());
  pretMp->setFocus();
  ui::typeText(pretMp, "123");
  EXPECT_EQ(pretMp->text(), "");

  // Put there behind the chooser's back, it is refused with the chooser to fill in.
  pretMp->setReadOnly(false);
  setText(f, 3, "123");
  boxes.expect("Confirmati modificarea ofertei cu codul 'V2'?", platform::vbYes, "INFO");
  boxes.expect(u("Pretul/m² a fost introdus fãrã monedã! Alege moneda pretului/m²!"), platform::vbOK, "STOP");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(pretMp->text(), "123");
  EXPECT_EQ(QApplication::focusWidget(), f.Campuri->Combo3);
  EXPECT_FALSE(value(u("select [EURO/m²] from vanzari where ID = ?"), {v2}).isValid());
}
