// "&Modificare" of the record detail window opened from the browser: the window's record
// written, the window closed, the browser's grid queried again on the same row; a save that
// fails keeps the window open with the edits; a record another workstation changed or
// deleted after the window was opened.
#include "detail/detail_browser_fixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSignalBlocker>

#include "images/picture_files.h"
#include "support/text_roads.h"

using namespace detail_test;

namespace {

using testing_support::u;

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

// Another workstation's change since the window loaded its record is never written over:
// the save writes nothing, says so and loads the record again; the next save writes the
// window's own record, whatever row the browser's grid has moved to.
TEST_F(DetailWindowSave, AnotherWorkstationsChangeIsNeverWrittenOver) {
  Form2& b = browser("vanzari", "cod like 'V%'", "V1");
  const QVariant v1 = currentId();
  Form7& f = opened();
  // Meanwhile another workstation renames the client, and the browser's grid moves on.
  ASSERT_EQ(folder.open().execute("update vanzari set Client = 'ALTUL' where ID = ?", {v1}), 1);
  ASSERT_TRUE(b.Data1->recordset().findFirst({QStringLiteral("cod"), QStringLiteral("V2")}));
  const QVariant v2 = currentId();
  setText(f, 1, "0721000000");

  // The question names the grid's row; nothing is written, the record comes back as stored.
  boxes.expect("Confirmati modificarea ofertei cu codul 'V2'?", platform::vbYes, "INFO")
      .expect(u("Inregistrarea a fost modificatã de altã statie de lucru! Datele au fost reîncãrcate."), platform::vbOK,
              "STOP");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v1}), "ALTUL");
  EXPECT_EQ(text(f, "txtFields(0)"), "ALTUL");
  EXPECT_NE(text(f, "txtFields(1)"), "0721000000");
  EXPECT_EQ(f.my_id_x, v1.toString());

  // Saved again, the window's own record takes the change; the other one is untouched.
  setText(f, 1, "0721000000");
  boxes.expect("Confirmati modificarea ofertei cu codul 'V2'?", platform::vbYes, "INFO");
  f.Command3->click();
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v1}), "ALTUL");
  EXPECT_EQ(value("select [Tel client] from vanzari where ID = ?", {v1}), "0721000000");
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v2}), "ANA DINU");
  EXPECT_EQ(value("select count(*) from vanzari where cod = 'V1'"), 1);
  ASSERT_TRUE(browserBack());
  EXPECT_EQ(currentId(), v2);
}

// Two offers of an older numbering whose IDs one double cannot tell apart (2^53 and
// 2^53 + 1), each with a picture of its own: the detail window opened on each shows its
// own picture, and its save is stored on its own row alone, its picture kept.
TEST_F(DetailWindowSave, RecordsADoubleCannotTellApartAreEachSavedOnTheirOwnRow) {
  constexpr qlonglong k53 = 1LL << 53;
  QDir().mkpath(cale_imagini);
  {
    platform::db::Database db = folder.open();
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(testing_support::insertOffer(db, "vanzari",
                                             {{"ID", k53 + i},
                                              {"cod", QStringLiteral("VECHE%1").arg(i)},
                                              {"Client", QStringLiteral("CLIENT %1").arg(i)},
                                              {"Optiune", "<VANZARE>"},
                                              {"data", testing_support::sampleDay()}}),
                k53 + i);
      QImage img(12 + i, 9, QImage::Format_RGB32);
      img.fill(i ? Qt::blue : Qt::green);
      ASSERT_TRUE(img.save(cale_imagini + QStringLiteral("@%1@1.bmp").arg(k53 + i), "BMP"));
    }
  }
  const auto contents = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  };
  for (const int i : {1, 0}) {
    SCOPED_TRACE(QStringLiteral("2^53 + %1").arg(i).toStdString());
    const QString own = cale_imagini + QStringLiteral("@%1@1.bmp").arg(k53 + i);
    const QByteArray picture = contents(own);
    browser("vanzari", "cod like 'VECHE%'", QStringLiteral("VECHE%1").arg(i));
    ASSERT_EQ(currentId().toLongLong(), k53 + i);
    Form7& f = opened();
    EXPECT_EQ(text(f, "txtFields(0)"), QStringLiteral("CLIENT %1").arg(i));
    EXPECT_EQ(f.Imagini->cai_sursa(), QStringList{own}) << "its own picture alone";
    setText(f, 0, QStringLiteral("SALVAT %1").arg(i));
    boxes.expect(u("Confirmati modificarea ofertei cu codul 'VECHE%1'?").arg(i), platform::vbYes, "INFO");
    f.Command3->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.visible());
    ASSERT_TRUE(browserBack());
    for (int j = 0; j < 2; ++j) {
      const QString expected = j == 1 || i == 0 ? QStringLiteral("SALVAT %1").arg(j) : QStringLiteral("CLIENT %1").arg(j);
      EXPECT_EQ(value("select Client from vanzari where ID = ?", {k53 + j}), expected) << "2^53 + " << j;
    }
    EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, k53 + i), QStringList{QStringLiteral("@%1@1.bmp").arg(k53 + i)});
    EXPECT_EQ(contents(own), picture);
    (void)ui::unload<Form2>();
  }
}

// Whatever kind of column another workstation changed since the window loaded its record
// (a price, the code, the notes, a flag, the agent, the date), the save writes nothing,
// says so and loads the record again: the whole stored row is compared with the loaded one.
TEST_F(DetailWindowSave, AChangeToAnyColumnByAnotherWorkstationIsNeverWrittenOver) {
  Form2& b = browser("vanzari", "cod like 'V%'", "V1");
  const qlonglong v1 = currentId().toLongLong();
  Form7& f = opened();
  for (const testing_support::ColumnChange& change : testing_support::changesOfEveryKind()) {
    SCOPED_TRACE(change.what);
    setText(f, 0, "ION POPESCU");
    ASSERT_TRUE(testing_support::changeFromAnotherWorkstation(folder, "vanzari", v1, change));
    // The question names the code the browser's grid shows.
    boxes.expect(u("Confirmati modificarea ofertei cu codul '%1'?").arg(b.Data1->recordset().value("cod").toString()),
                 platform::vbYes, "INFO")
        .expect(u("Inregistrarea a fost modificatã de altã statie de lucru! Datele au fost reîncãrcate."),
                platform::vbOK, "STOP");
    f.Command3->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(testing_support::holdsChange(folder, "vanzari", v1, change));
    EXPECT_EQ(value("select Client from vanzari where ID = ?", {v1}), "ION POP");
    EXPECT_EQ(text(f, "txtFields(0)"), "ION POP");
  }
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

// An amount whose currency was taken away is refused by the save, the chooser to fill in,
// never stored as no price: the price and the price per m² alike.
TEST_F(DetailWindowSave, AnAmountWithoutItsCurrencyIsRefused) {
  const struct {
    int box;
    ui::ComboBox* RecordFieldSet::*chooser;
    const char* column;
    const char* message;
  } cases[] = {
      {23, &RecordFieldSet::Combo2, "Lei", "Pretul a fost introdus fãrã monedã! Alege moneda pretului!"},
      {3, &RecordFieldSet::Combo3, "Lei/m²", "Pretul/m² a fost introdus fãrã monedã! Alege moneda pretului/m²!"},
  };
  browser("vanzari", "cod like 'V%'", "V1");
  const QVariant v1 = currentId();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const QString sql = u("select [") + u(c.column) + u("] from vanzari where ID = ?");
    const QVariant stored = value(sql, {v1});
    Form7& f = opened();
    ui::ComboBox* chooser = f.Campuri->*c.chooser;
    chooser->setListIndex(-1);
    // Put there behind the chooser's back: its rules keep the box locked and empty.
    auto* box = static_cast<ui::TextBox*>(f.Campuri->txtFields.at(c.box));
    {
      const QSignalBlocker noRules(box);
      box->setReadOnly(false);
      box->setText("123");
    }
    boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
    boxes.expect(u(c.message), platform::vbOK, "STOP");
    f.Command3->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(box->text(), "123");
    EXPECT_EQ(chooser->window()->focusWidget(), chooser);
    EXPECT_EQ(value(sql, {v1}), stored);
    f.Command2->click();
    ASSERT_TRUE(browserBack());
    boxes.clearShown();
  }
}

// The detail window's number boxes on every road in: a text the box would take only in
// part is refused whole, and the save stores the number the box shows.
TEST_F(DetailWindowSave, NoRoadIntoAPriceBoxStoresAnotherNumber) {
  using testing_support::Road;
  browser("vanzari", "cod like 'V%'", "V1");
  const QVariant v1 = currentId();
  const struct {
    const char* text;
    const char* typed;  // what typing it key by key leaves in the box
  } cases[] = {{"4,6512", "4.65"}, {"450.000", "450.00"}, {"-5", "5"}, {"12,5", "12.5"}};
  for (Road road : testing_support::kRoads) {
    if (!testing_support::roadAvailable(road)) continue;
    SCOPED_TRACE(testing_support::roadName(road));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      Form7& f = opened();
      f.Campuri->Combo2->setText("LEI");
      auto* pret = static_cast<ui::TextBox*>(f.Campuri->txtFields.at(23));
      auto* supr = static_cast<ui::TextBox*>(f.Campuri->txtFields.at(17));
      for (ui::TextBox* caseta : {pret, supr}) {
        const QString inainte = caseta->text();
        ASSERT_TRUE(testing_support::enterText(caseta, QString::fromLatin1(c.text), road));
        // Ctrl+V is a refused key in a number box: nothing comes in. A refused paste leaves
        // the box as it was; a middle click and a drop went into the box emptied first.
        const bool nimic = road == Road::CtrlV;
        const bool golita = road == Road::MiddleClick || road == Road::Drop;
        QString asteptat = golita ? QString() : inainte;
        if (road == Road::Typed) asteptat = QLatin1String(c.typed);
        else if (!nimic && QLatin1String(c.text) == QLatin1String("12,5")) asteptat = QStringLiteral("12.5");
        EXPECT_EQ(caseta->text().toStdString(), asteptat.toStdString());
      }
      if (pret->text().isEmpty()) f.Campuri->Combo2->setListIndex(-1);
      const QString arata = pret->text(), arataSupr = supr->text();
      boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
      f.Command3->click();
      ASSERT_EQ(boxes.pending(), 0);
      ASSERT_FALSE(f.visible());
      const QVariant lei = value("select Lei from vanzari where ID = ?", {v1});
      EXPECT_EQ(lei.isValid(), !arata.isEmpty());
      if (!arata.isEmpty()) {
        EXPECT_DOUBLE_EQ(lei.toDouble(), arata.toDouble());
      }
      const QVariant s = value("select Suprafata from vanzari where ID = ?", {v1});
      EXPECT_EQ(s.isValid(), !arataSupr.isEmpty());
      if (!arataSupr.isEmpty()) {
        EXPECT_DOUBLE_EQ(s.toDouble(), arataSupr.toDouble());
      }
      ASSERT_TRUE(browserBack());
      boxes.clearShown();
    }
  }
  if (const std::string missing = testing_support::missingRoads(); !missing.empty()) GTEST_SKIP() << missing;
}

// A price left as loaded keeps its three stored amounts; and a picture whose file went
// away while the window was open is named, nothing is written, no other picture copied.
TEST_F(DetailWindowSave, AnUntouchedPriceKeepsItsAmountsAndAMissingPictureIsNamed) {
  ASSERT_EQ(folder.open().execute("update vanzari set Lei = 420000, USD = 131250, EURO = 107692.31 where cod = 'V1'"), 1);
  browser("vanzari", "cod like 'V%'", "V1");
  const qlonglong v1 = currentId().toLongLong();
  QStringList fisiere;
  for (int k = 1; k <= 5; ++k) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(k * 60, 255, 255));
    fisiere << QString("@%1@%2.bmp").arg(v1).arg(k);
    ASSERT_TRUE(img.save(cale_imagini + fisiere.last(), "BMP"));
  }
  Form7& f = opened();
  ASSERT_EQ(f.Imagini->cai_sursa().size(), 5);
  ASSERT_TRUE(QFile::remove(cale_imagini + fisiere.last()));
  setText(f, 0, "CLIENT NOU");
  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO")
      .expect(u("Fisierul imaginii '") + cale_imagini + fisiere.last() +
                  u("' nu mai existã! Anulati imaginea (clic dreapta pe imagine, 'Anulare imagine preluatã') si "
                    "salvati din nou. Modificãrile nu au fost salvate."),
              platform::vbOK, "STOP");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v1}), "ION POP");
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, v1), fisiere.mid(0, 4));
  // The missing picture dropped from the strip, the save goes through; the price, as
  // loaded, keeps its stored LEI.
  f.Imagini->anulare_img_load(f.Imagini->indexuri().last());
  ASSERT_EQ(text(f, "txtFields(23)"), "107692.31");
  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v1}), "CLIENT NOU");
  EXPECT_EQ(value("select Lei from vanzari where ID = ?", {v1}).toDouble(), 420000.0);
  EXPECT_EQ(value("select EURO from vanzari where ID = ?", {v1}).toDouble(), 107692.31);
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, v1).size(), 4);
  ASSERT_TRUE(browserBack());
}

// A modification that leaves the price and the price per m² as loaded writes the six stored
// amounts back exactly as they were: the amounts the boxes show (rounded EURO) are never
// converted back into other LEI or USD; also with the chooser on the stored LEI.
TEST_F(DetailWindowSave, AnUntouchedPricePerSquareMetreKeepsEveryStoredAmount) {
  ASSERT_EQ(folder.open().execute(u("update vanzari set Lei = 420000, USD = 131250, EURO = 107692.31, "
                                    "[Lei/m²] = 1000, [USD/m²] = 312.5, [EURO/m²] = 256.41 where cod = 'V1'")),
            1);
  const auto pret = [&](const char* coloana, const QVariant& id) {
    return value(u("select [%1] from vanzari where ID = ?").arg(u(coloana)), {id}).toDouble();
  };
  const struct {
    const char* alegere;
    const char* pretArata;
  } alegeri[] = {{"EURO", "107692.31"}, {"LEI", "420000"}};
  for (const auto& a : alegeri) {
    SCOPED_TRACE(a.alegere);
    browser("vanzari", "cod like 'V%'", "V1");
    const QVariant v1 = currentId();
    Form7& f = opened();
    ui::ComboBox* moneda = f.Campuri->Combo2;
    if (moneda->text() != a.alegere) moneda->setListIndex(moneda->findText(a.alegere));
    ASSERT_EQ(moneda->text(), a.alegere);
    ASSERT_EQ(text(f, "txtFields(23)"), a.pretArata);
    setText(f, 0, QString("CLIENT %1").arg(a.alegere));
    boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
    f.Command3->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(value("select Client from vanzari where ID = ?", {v1}), QString("CLIENT %1").arg(a.alegere));
    for (const auto& [coloana, stocat] : {std::pair{"Lei", 420000.0}, {"USD", 131250.0}, {"EURO", 107692.31},
                                          {"Lei/m²", 1000.0}, {"USD/m²", 312.5}, {"EURO/m²", 256.41}})
      EXPECT_EQ(pret(coloana, v1), stocat) << coloana;
    ASSERT_TRUE(browserBack());
  }
}

// A record moved to another day by the date picker takes that day's rates: the price and
// the price per m² are converted again from the amounts shown, though the user left them
// untouched; the stored amounts are kept only while the day is the one loaded.
TEST_F(DetailWindowSave, ARecordMovedToAnotherDayTakesThatDaysRates) {
  const QDate alta(2024, 3, 5);
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4, 5)", {alta}), 1);
    ASSERT_EQ(db.execute(u("update vanzari set [Lei/m²] = 3510, [USD/m²] = 1096.88, [EURO/m²] = 900 where cod = 'V1'")), 1);
  }
  browser("vanzari", "cod like 'V%'", "V1");
  const QVariant v1 = currentId();
  Form7& f = opened();
  ASSERT_EQ(f.Campuri->Combo2->text(), "EURO");
  ASSERT_EQ(text(f, "txtFields(23)"), "50000");
  ASSERT_EQ(text(f, "txtFields(3)"), "900");
  // The day typed over the picker's day, as the user types it.
  ui::DatePicker* zi = f.Campuri->DTPicker1;
  zi->setFocus();
  ui::pressKey(zi, Qt::Key_Home);  // the day's part, typed over
  ui::pressKey(zi, Qt::Key_5);
  ui::pressKey(zi, Qt::Key_Tab);
  ASSERT_EQ(zi->value(), alta);

  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(f.visible());
  const auto stocat = [&](const char* coloana) {
    return value(u("select [") + u(coloana) + u("] from vanzari where ID = ?"), {v1}).toDouble();
  };
  EXPECT_EQ(value("select data from vanzari where ID = ?", {v1}).toDate(), alta);
  for (const auto& [coloana, suma] : {std::pair{"EURO", 50000.0}, {"Lei", 250000.0}, {"USD", 62500.0},
                                      {"EURO/m²", 900.0}, {"Lei/m²", 4500.0}, {"USD/m²", 1125.0}})
    EXPECT_EQ(stocat(coloana), suma) << coloana;
  ASSERT_TRUE(browserBack());
}

// The detail window's save compares and stores a code without the blanks at its ends,
// also against a code an earlier save stored with blanks.
TEST_F(DetailWindowSave, ACodeIsStoredAndComparedWithoutTheBlanksAtItsEnds) {
  using testing_support::Road;
  ASSERT_EQ(folder.open().execute("update vanzari set cod = ' V7 ' where cod = 'V2'"), 1);
  browser("vanzari", "cod like '%V%'", "V1");
  const QVariant v1 = currentId();
  Form7& f = opened();
  QLineEdit* cod = f.Combo1[2]->lineEdit();
  ASSERT_TRUE(testing_support::enterText(cod, " v7  ", Road::Typed));
  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO")
      .expect(u("Codul 'v7' este deja folosit în baza de date! Vezi data de 01/mar/2024."), platform::vbOK, "INFO");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(value("select cod from vanzari where ID = ?", {v1}), "V1");

  ASSERT_TRUE(testing_support::enterText(cod, " t5-p1 ", Road::Typed));
  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
  f.Command3->click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(value("select cod from vanzari where ID = ?", {v1}), "T5-P1");
  ASSERT_TRUE(browserBack());
}
