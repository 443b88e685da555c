// "Modificare" of the offers/requests window: the question and the checks, the update of
// the record loaded into the panel (never another one), the pictures renumbered, failures.
#include <QAbstractButton>
#include <thread>

#include "data/price_conversion.h"
#include "data/record_loading.h"
#include "data/record_store.h"
#include "images/picture_files.h"
#include "offers/record_operations_support.h"
#include "support/database_faults.h"
#include "support/text_roads.h"

using namespace record_operations_test;
using platform::ui::DialogKind;

namespace {

using testing_support::u;

class ModifyTest : public RecordOperationsTest {
 protected:
  qlonglong idOf(const QString& table, const QString& cod) {
    return value("select ID from " + table + " where cod = ?", {cod}).toLongLong();
  }
  // What the panel's loader leaves: the record's ID and stored row remembered, its code
  // and option, its pictures in the strip.
  void load(Form1& f, qlonglong id, const QString& cod) {
    f.Combo1[2]->setText(cod);
    tick(f, 9, "VANZARE");
    f.id_preluat = id;
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset("select * from " + tabel_intrare_date + " where ID = ?", {id});
    f.rand_preluat = rand_curent(rs).value_or(RandInregistrare{});
    f.pot_sa_modific = true;
    if (tabel_intrare_date == QLatin1String("vanzari")) f.Imagini->incarca_imagini_oferta(id);
  }
  QString question(const char* kind, const QString& cod) {
    return cod.isEmpty() ? u("Confirmati modificarea %1 selectate?").arg(kind)
                         : u("Confirmati modificarea %1 cu codul '%2'?").arg(kind, cod);
  }
  void storedPicture(qlonglong id, int n, const char* ext) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(cale_imagini + QString("@%1@%2.%3").arg(id).arg(n).arg(ext), "BMP"));
  }
};

}  // namespace

TEST_F(ModifyTest, EveryCheckOfAModificationHasItsMessageAndFocus) {
  const struct {
    const char* name;
    std::function<void(Form1&)> setup;
    const char* message;
    const char* title;
    const char* focus;
  } cases[] = {
      {"no date", [](Form1& f) { f.DTPicker1->setValue(std::nullopt); }, "Data nu a fost selectatã!", "STOP", nullptr},
      {"no option", [](Form1& f) { f.List1[9]->setChecked(1, false); }, "Nu existã selectatã nici o optiune! Verificã!",
       "stop", "List1(9)"},
      {"another row's code", [](Form1& f) { f.Combo1[2]->setText("v2"); },
       "Codul 'v2' este deja folosit în baza de date! Vezi data de 01/mar/2024.", "INFO", "Combo1(2)"},
      {"currency without price", [](Form1& f) { f.Campuri->Combo2->setText("USD"); },
       "Valoarea imobilului nu a fost introdusã!", "STOP", "txtFields(23)"},
      {"unit without price", [](Form1& f) { f.Campuri->Combo3->setText(u("EURO/m²")); },
       "Pretul/m² nu a fost introdus!", "STOP", "txtFields(3)"},
      {"floor above levels",
       [](Form1& f) {
         setText(f, 14, "5");
         setText(f, 18, "4");
       },
       "Etajul nu poate sã fie superior numãrului de nivele!", "STOP", "txtFields(14)"},
      {"levels no number", [](Form1& f) { setText(f, 18, "zece"); },
       "In câmpul 'nivele' valoarea introdusã nu este un numãr! Verificã!", "STOP", "txtFields(18)"},
      {"price without currency", [](Form1& f) { setLockedText(f, 23, "100"); },
       "Pretul a fost introdus fãrã monedã! Alege moneda pretului!", "STOP", "Combo2"},
      {"price per m² without unit", [](Form1& f) { setLockedText(f, 3, "10"); },
       "Pretul/m² a fost introdus fãrã monedã! Alege moneda pretului/m²!", "STOP", "Combo3"},
      {"list too long",
       [](Form1& f) {
         f.List1[1]->addItem(QString(300, u'L'));
         tick(f, 1, QString(300, u'L'));
         f.List1[9]->addItem(QString(300, u'O'));
         tick(f, 9, QString(300, u'O'));
       },
       "In câmpul 'LOCALITATE' sunt prea multe selectii!\r\nNumãrul maxim de caractere admis este 255! Verificã "
       "datele introduse!",
       "", "List1(1)"},
  };
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  const QString stored = value("select Client || '|' || etaj || '|' || cod from vanzari where ID = ?", {id}).toString();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.DTPicker1->setValue(testing_support::sampleDay());
    load(f, id, "V1");
    c.setup(f);
    boxes.expect(question("ofertei", "V1"), platform::vbYes, "INFO").expect(u(c.message), platform::vbOK, c.title);
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    if (c.focus) {
      ASSERT_NE(focused(), nullptr);
      EXPECT_EQ(focused()->objectName(), c.focus);
    }
    EXPECT_EQ(value("select Client || '|' || etaj || '|' || cod from vanzari where ID = ?", {id}), stored);
    EXPECT_TRUE(f.TDBGrid1->isVisible());
    EXPECT_FALSE(f.Frame8->isVisible());
    EXPECT_EQ(f.id_preluat, id);  // the panel keeps its record
    for (int i = 0; i < 13; ++i)
      for (int k = 0; k < f.List1[i]->listCount(); ++k) f.List1[i]->setChecked(k, false);
    for (int i : {3, 14, 18, 23}) setText(f, i, "");
    f.Campuri->Combo2->setListIndex(-1);
    f.Campuri->Combo3->setListIndex(-1);
  }
}

TEST_F(ModifyTest, TheAccountUserAndTheAnswerNoChangeNothing) {
  Form1& f = open("cumparari");
  const qlonglong id = idOf("cumparari", "C1");
  // No record taken from the grid: nothing to modify, not even a question.
  boxes.expect(u("Nu existã nici o înregistrare preluatã din tabel pentru modificare!"), platform::vbOK, "STOP");
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  ASSERT_EQ(folder.open().execute("update cumparari set cod = null where ID = ?", {id}), 1);
  load(f, id, "");
  utilizator_curent = "USER";
  boxes.expect(u("Contul de 'user' nu permite modificarea bazei de date!"), platform::vbOK, "STOP");
  f.Command3_Click();
  utilizator_curent = "admin";
  f.DTPicker1->setValue(std::nullopt);  // not even looked at after No
  boxes.expect(question("cererii", ""), platform::vbNo, "INFO");
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(boxes.shown().back().icon(), 0);
  EXPECT_EQ(value("select Client from cumparari where ID = ?", {id}), "DAN RADU");
}

TEST_F(ModifyTest, AMissingRateOpensTheRatesWindowAndWritesNothing) {
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  load(f, id, "V1");
  f.DTPicker1->setValue(QDate(2024, 3, 5));
  f.Campuri->Combo3->setText(u("LEI/m²"));
  setText(f, 3, "100");
  boxes.expect(question("ofertei", "V1"), platform::vbYes)
      .expect("Cursul din data de 05/mar/2024 pentru dolar nu a fost introdus!", platform::vbOK, "INFO");
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  ASSERT_TRUE(ui::isLoaded<Form4>());
  EXPECT_EQ(ui::form<Form4>().Calendar1->value(), QDate(2024, 3, 5));
  EXPECT_EQ(focused(), ui::form<Form4>().Text1);
  EXPECT_EQ(value("select data from vanzari where ID = ?", {id}).toDate(), testing_support::sampleDay());
}

TEST_F(ModifyTest, TheLoadedRecordIsWrittenInTheStoredFormsWhereverTheGridMoved) {
  Form1& f = open();
  const qlonglong v1 = idOf("vanzari", "V1"), v2 = idOf("vanzari", "V2");
  load(f, v1, "V1");
  // The grid's cursor moves to V2 after the load: V1 is still the one written.
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", v2, platform::db::Criterion::Equal}));
  setText(f, 0, "maria ene");
  setText(f, 17, "");          // an empty number: Null
  setText(f, 20, "2");
  f.Campuri->Check3->setValue(1);  // intermediate floor: -1
  f.Campuri->Combo2->setText("USD");
  setText(f, 23, "100");
  f.Campuri->Combo3->setText(u("EURO/m²"));
  setText(f, 3, "0");  // a price per m² of 0 is written as Null
  tick(f, 3, "TITAN");
  f.Campuri->Check1.at(13)->setValue(1);
  boxes.expect(question("ofertei", "V1"), platform::vbYes);
  f.Command3_Click();
  ASSERT_EQ(boxes.pending(), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  const QVariantMap expected = {{"Client", "MARIA ENE"}, {"cod", "V1"},  {"zona", "<TITAN>"},   {"imobil", ""},
                                {"Balcoane", 2.0},       {"etaj", -1.0}, {"USD", 100.0},         {"Lei", 320.0},
                                {"EURO", 82.05},         {"agent", QVariant()}, {"Suprafata", QVariant()},
                                {"Lei/m²", QVariant()},  {"tranzactionare", "DA"}, {"anulare", "NU"}};
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    const QVariant v = value("select [" + it.key() + "] from vanzari where ID = ?", {v1});
    EXPECT_EQ(v.isValid(), it.value().isValid()) << it.key().toStdString();
    if (it.value().isValid()) {
      EXPECT_EQ(v.toString(), it.value().toString()) << it.key().toStdString();
    }
  }
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {v2}), "ANA DINU");
  // The grid is back on the modified record, the panel empty.
  EXPECT_EQ(f.Data4->recordset().value("ID").toLongLong(), v1);
  EXPECT_EQ(f.TDBGrid1->caption(), u("Oferte din data de 01/mar/2024/Oferte gãsite: 2"));
  EXPECT_FALSE(f.id_preluat);
  EXPECT_EQ(f.Combo1[2]->text(), "");
  EXPECT_TRUE(f.TDBGrid1->isVisible());
}

TEST_F(ModifyTest, PicturesKeepTheirFilesAndNewOnesFollowThem) {
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  storedPicture(id, 1, "jpg");
  storedPicture(id, 2, "gif");
  storedPicture(id + 10, 1, "jpg");  // another offer's file (ID with a digit more) stays
  load(f, id, "V1");
  ASSERT_EQ(f.Imagini->cai_sursa().size(), 2);
  const QString added = picture("nou.bmp");
  dialogs.expectFile(DialogKind::Open, added);
  f.Imagini->load_img();
  boxes.expect(question("ofertei", "V1"), platform::vbYes);
  f.Command3_Click();
  ASSERT_EQ(boxes.pending(), 0);
  // The stored pictures stay; the new one follows them.
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id),
            QStringList({QString("@%1@1.jpg").arg(id), QString("@%1@2.gif").arg(id), QString("@%1@3.bmp").arg(id)}));
  EXPECT_TRUE(QFile::exists(cale_imagini + QString("@%1@1.jpg").arg(id + 10)));
  // Again, with the first picture dropped: its file goes, the others stay.
  load(f, id, "V1");
  f.Imagini->anulare_img_load(f.Imagini->indexuri().at(1));  // the first picture dropped
  boxes.expect(question("ofertei", "V1"), platform::vbYes);
  f.Command3_Click();
  ASSERT_EQ(boxes.pending(), 0);
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id),
            QStringList({QString("@%1@2.gif").arg(id), QString("@%1@3.bmp").arg(id)}));
}

TEST_F(ModifyTest, AFailedWriteChangesNothingAndRenumbersNoPicture) {
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  storedPicture(id, 1, "bmp");
  load(f, id, "V1");
  setText(f, 0, "nou");
  {
    testing_support::ReadOnlyDatabase ro(folder);
    if (!ro.active()) GTEST_SKIP() << "the file cannot be made read-only here";
    boxes.expect(question("ofertei", "V1"), platform::vbYes)
        .expect(u("Baza de date poate fi numai cititã (fisierul sau folderul ei nu permite scrierea)! "
                  "Modificarea nu a fost salvatã."),
                platform::vbOK, "STOP");
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
  }
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "ION POP");
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id), QStringList({QString("@%1@1.bmp").arg(id)}));
  EXPECT_EQ(text(f, 0), "nou");
  EXPECT_EQ(f.id_preluat, id);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  EXPECT_FALSE(f.Frame8->isVisible());
}

// A record another workstation deleted while it was loaded in the panel: "Modificare"
// says so and writes nothing; the panel goes back to a new record's state with what the
// user typed, and "Adãugare" then stores it as a new record. The same when the record is
// gone before the question.
TEST_F(ModifyTest, ARecordDeletedMeanwhileLeavesTheTypedValuesReadyToBeAdded) {
  for (const auto& [cod, inainteDeIntrebare] : {std::pair{"V1", false}, {"V2", true}}) {
    SCOPED_TRACE(inainteDeIntrebare ? "gone before the question" : "gone after the question");
    Form1& f = open();
    const int oferte = count("vanzari");
    const qlonglong id = idOf("vanzari", cod);
    const double euro = value("select EURO from vanzari where ID = ?", {id}).toDouble();
    ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
    ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
    ASSERT_TRUE(f.xxxmod->isEnabled());
    const QString codNou = u(cod) + "B";
    ASSERT_TRUE(testing_support::enterText(f.Combo1[2]->lineEdit(), codNou, testing_support::Road::Typed));
    ASSERT_TRUE(testing_support::enterText(static_cast<QLineEdit*>(f.Campuri->txtFields.at(0)), "ion nou",
                                           testing_support::Road::Typed));
    const auto sterge = [&] { ASSERT_EQ(folder.open().execute("delete from vanzari where ID = ?", {id}), 1); };
    if (inainteDeIntrebare)
      sterge();
    else
      boxes.expect(question("ofertei", cod), platform::vbYes, "INFO", sterge);
    boxes.expect(u("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã. Datele introduse au "
                   "rãmas în panou: le puteti salva ca înregistrare nouã cu Adãugare."),
                 platform::vbOK, "STOP");
    ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));  // "Modificare"
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(value("select count(*) from vanzari where ID = ?", {id}).toInt(), 0);
    EXPECT_EQ(count("vanzari"), oferte - 1);
    // A new record's state, the typed values kept; the day no longer shows the record.
    EXPECT_FALSE(f.id_preluat.has_value());
    EXPECT_TRUE(f.xxxada->isEnabled());
    EXPECT_FALSE(f.xxxmod->isEnabled());
    EXPECT_TRUE(f.asxToolbar2->button(1)->isVisible());
    EXPECT_FALSE(f.asxToolbar2->button(2)->isVisible());
    EXPECT_TRUE(f.TDBGrid1->isVisible());
    EXPECT_EQ(f.Combo1[2]->text(), codNou);
    EXPECT_EQ(text(f, 0), "ion nou");
    EXPECT_EQ(f.Campuri->Combo2->text(), "EURO");
    EXPECT_EQ(citeste_suma(text(f, 23)), euro);
    EXPECT_FALSE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));

    ASSERT_TRUE(ui::chooseMenuItem(f.xxxada));  // "Adaugare"
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
    EXPECT_EQ(count("vanzari"), oferte);
    const qlonglong nou = f.id_adaugat;
    EXPECT_GT(nou, id);
    EXPECT_EQ(value("select cod from vanzari where ID = ?", {nou}), codNou);
    EXPECT_EQ(value("select Client from vanzari where ID = ?", {nou}), "ION NOU");
    EXPECT_EQ(value("select EURO from vanzari where ID = ?", {nou}).toDouble(), euro);
    EXPECT_EQ(value("select Optiune from vanzari where ID = ?", {nou}), "<VANZARE>");
    boxes.clearShown();
  }
}

// The record deleted by another workstation took its picture files with it: the refusal
// takes those pictures out of the strip and says so; the picture the user had just chosen
// from another folder stays, and "Adãugare" then stores the record with it, with no
// picture to cancel by hand first.
TEST_F(ModifyTest, ARecordDeletedMeanwhileLeavesOnlyThePicturesThatCanStillBeStored) {
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  for (int n : {1, 2}) storedPicture(id, n, "bmp");
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
  ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
  ASSERT_EQ(f.Imagini->cai_sursa().size(), 2);
  const QString chosen = picture("balcon inchis.bmp");
  dialogs.expectFile(DialogKind::Open, chosen);
  ASSERT_TRUE(ui::click(f.Imagini->Command5));  // "Imagine"
  ASSERT_EQ(f.Imagini->cai_sursa().size(), 3);
  // The other workstation's delete: the row and its pictures.
  ASSERT_EQ(folder.open().execute("delete from vanzari where ID = ?", {id}), 1);
  ASSERT_TRUE(sterge_imaginile_ofertei(cale_imagini, id));
  boxes.expect(u("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã. Datele introduse au "
                 "rãmas în panou: le puteti salva ca înregistrare nouã cu Adãugare. Imaginile ofertei, ale cãror "
                 "fisiere au fost sterse împreunã cu ea, au fost scoase din panou (numãr de imagini: 2)."),
               platform::vbOK, "STOP");
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));  // "Modificare"
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(f.Imagini->cai_sursa(), QStringList{chosen});
  EXPECT_EQ(f.Imagini->afisat() > 0 ? f.Imagini->tag(f.Imagini->afisat()) : QString(), chosen);

  ASSERT_TRUE(ui::chooseMenuItem(f.xxxada));  // "Adaugare"
  EXPECT_EQ(boxes.pending(), 0);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
  const qlonglong nou = f.id_adaugat;
  EXPECT_EQ(value("select cod from vanzari where ID = ?", {nou}), "V1");
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, nou), QStringList{QString("@%1@1.bmp").arg(nou)});
}

// The currency choosers show the amounts of the record loaded into the panel, the one
// "Modificare" writes, however the keys move the grid's cursor meanwhile (the panel is
// not reloaded by them).
TEST_F(ModifyTest, ChoosersActOnTheLoadedRecordWhereverTheGridsCursorMoves) {
  ui::setScreenSizeForTests(QSize(1600, 1000));
  Form1& f = open();
  ui::form<UtilitiesFrame>().resize(1600, 1000);
  f.setState(ui::vbMaximized);
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.height() > 900; }));
  f.show_tabel();  // the grid sized to the maximized window's free area
  // Shown and settled: both rows of the day on screen in the grid.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    const QTableView* v = f.TDBGrid1->view();
    return f.TDBGrid1->isVisible() && f.TDBGrid1->rowCount() == 2 && v->rowViewportPosition(1) >= 0 &&
           v->rowViewportPosition(1) + v->rowHeight(1) <= v->viewport()->height();
  }));
  f.TDBGrid1->view()->setFocus();
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_Home);
  const QString incarcat = f.Data4->recordset().value("cod").toString();
  ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.pot_sa_modific && f.xxxmod->isEnabled(); }));
  ASSERT_EQ(f.Campuri->Combo1.at(2)->text(), incarcat);
  const qlonglong id = idOf("vanzari", incarcat);
  const QString alta = incarcat == "V1" ? "V2" : "V1";
  const QVariant pretAlta = value("select Lei || '|' || USD || '|' || EURO from vanzari where cod = ?", {alta});
  const QVariant pretIncarcat = value("select Lei || '|' || USD || '|' || EURO from vanzari where ID = ?", {id});
  ASSERT_NE(pretIncarcat, pretAlta);

  f.TDBGrid1->view()->setFocus();
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_PageDown);
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.Data4->recordset().value("cod").toString() == alta; }));
  ui::processEvents();
  EXPECT_EQ(f.Campuri->Combo1.at(2)->text(), incarcat);  // the panel still holds the loaded record

  // "LEI" shows the loaded record's lei, on the shown panel.
  ui::ComboBox* moneda = f.Campuri->Combo2;
  moneda->setCurrentIndex(moneda->findText("LEI"));
  ui::processEvents();
  const QString lei = value("select Lei from vanzari where ID = ?", {id}).toString();
  EXPECT_EQ(text(f, 23), lei);
  EXPECT_TRUE(f.Campuri->txtFields.at(23)->isVisible());
  EXPECT_FALSE(static_cast<ui::TextBox*>(f.Campuri->txtFields.at(23))->isLocked());

  boxes.expect(question("ofertei", incarcat), platform::vbYes, "INFO");
  ui::click(qobject_cast<QAbstractButton*>(f.asxToolbar2->widgetForAction(f.asxToolbar2->button(2))));  // "Modificare"
  EXPECT_EQ(boxes.pending(), 0);
  // Its own prices again (its lei at 3.2 and 3.9 give back its USD and EURO), the other
  // row untouched.
  EXPECT_EQ(value("select Lei || '|' || USD || '|' || EURO from vanzari where ID = ?", {id}), pretIncarcat);
  EXPECT_EQ(value("select Lei || '|' || USD || '|' || EURO from vanzari where cod = ?", {alta}), pretAlta);
}

// A modification that leaves the price as loaded writes its three stored amounts back as
// they were: the EURO amount the panel shows is never converted back into another LEI.
TEST_F(ModifyTest, AnUntouchedPriceKeepsItsStoredAmounts) {
  // An offer of 420,000 LEI, the other amounts rounded from it (rates 3.2 and 3.9).
  ASSERT_EQ(folder.open().execute(u("update vanzari set Lei = 420000, USD = 131250, EURO = 107692.31, "
                                    "[Lei/m²] = 1000, [USD/m²] = 312.5, [EURO/m²] = 256.41 where cod = 'V1'")),
            1);
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  const auto preia = [&] {
    ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
    f.xprel_Click();  // "Preluare date din tabel"
  };
  const auto pret = [&](const char* coloana) {
    return value(u("select [%1] from vanzari where ID = ?").arg(u(coloana)), {id}).toDouble();
  };
  const auto salveaza = [&] {
    boxes.expect(question("ofertei", "V1"), platform::vbYes);
    f.Command3_Click();
    ASSERT_EQ(boxes.pending(), 0);
  };
  preia();
  ASSERT_EQ(f.Campuri->Combo2->text(), "EURO");
  ASSERT_EQ(text(f, 23), "107692.31");
  setText(f, 0, "client nou");
  salveaza();
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "CLIENT NOU");
  for (const auto& [coloana, stocat] : {std::pair{"Lei", 420000.0}, {"USD", 131250.0}, {"EURO", 107692.31},
                                        {"Lei/m²", 1000.0}, {"USD/m²", 312.5}, {"EURO/m²", 256.41}})
    EXPECT_EQ(pret(coloana), stocat) << coloana;
  // The stored LEI shown by the chooser, left as it is, stays as well.
  preia();
  f.Campuri->Combo2->setListIndex(0);  // "LEI"
  ASSERT_EQ(text(f, 23), "420000");
  salveaza();
  EXPECT_EQ(pret("Lei"), 420000.0);
  EXPECT_EQ(pret("EURO"), 107692.31);
  // A price the user changes is converted again.
  preia();
  setText(f, 23, "100000");
  salveaza();
  EXPECT_EQ(pret("EURO"), 100000.0);
  EXPECT_EQ(pret("Lei"), 390000.0);
  EXPECT_EQ(pret("Lei/m²"), 1000.0) << "the price per m², untouched, stays";
}

// Two workstations: the record one of them loaded and another changed meanwhile is never
// overwritten. The write compares the stored row with the row loaded inside its
// transaction, writes nothing, says so and loads the record again.
TEST_F(ModifyTest, AnotherWorkstationsChangeIsNeverOverwritten) {
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
  f.xprel_Click();
  setText(f, 0, "client statia 2");
  // The other workstation: its own connection, in a thread of its own.
  bool scris = false;
  std::thread alta([&] {
    platform::db::Database db;
    scris = db.open(folder.dbPath()) &&
            db.execute("update vanzari set Client = 'STATIA 1', tranzactionare = 'DA' where ID = ?", {id}) == 1;
  });
  alta.join();
  ASSERT_TRUE(scris);
  boxes.expect(question("ofertei", "V1"), platform::vbYes)
      .expect(u("Inregistrarea a fost modificatã de altã statie de lucru! Datele au fost reîncãrcate."), platform::vbOK,
              "STOP");
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "STATIA 1");
  EXPECT_EQ(value("select tranzactionare from vanzari where ID = ?", {id}), "DA");
  // The panel holds the record as it is stored now, ready to be changed again.
  EXPECT_EQ(f.id_preluat, id);
  EXPECT_EQ(text(f, 0), "STATIA 1");
  EXPECT_EQ(f.Campuri->Check1.at(13)->value(), 1);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  setText(f, 0, "client statia 2");
  boxes.expect(question("ofertei", "V1"), platform::vbYes);
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "CLIENT STATIA 2");
  EXPECT_EQ(value("select tranzactionare from vanzari where ID = ?", {id}), "DA");
}

// Whatever kind of column another workstation changed since the record was loaded (a
// price, the code, the notes, a flag, the agent, the date), "Modificare" writes nothing,
// says so and loads the record again: the whole stored row is compared with the loaded one.
TEST_F(ModifyTest, AChangeToAnyColumnByAnotherWorkstationIsNeverOverwritten) {
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
  f.xprel_Click();
  for (const testing_support::ColumnChange& change : testing_support::changesOfEveryKind()) {
    SCOPED_TRACE(change.what);
    ASSERT_EQ(f.id_preluat, id);
    setText(f, 0, "client statia 2");
    ASSERT_TRUE(testing_support::changeFromAnotherWorkstation(folder, "vanzari", id, change));
    boxes.expect(question("ofertei", value("select cod from vanzari where ID = ?", {id}).toString()), platform::vbYes)
        .expect(u("Inregistrarea a fost modificatã de altã statie de lucru! Datele au fost reîncãrcate."), platform::vbOK,
                "STOP");
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(testing_support::holdsChange(folder, "vanzari", id, change));
    EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "ION POP");
    // The panel holds the record as it is stored now.
    EXPECT_EQ(text(f, 0), "ION POP");
  }
}

// A picture whose file is gone by the time of the save: named in the message, nothing
// written, and no other picture copied in its place; the others keep their files in order.
TEST_F(ModifyTest, APictureFileGoneAtTheSaveIsNamedAndNoOtherTakesItsPlace) {
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  const QColor culori[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
  QStringList fisiere;
  for (int k = 1; k <= 5; ++k) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(culori[k - 1]);
    fisiere << QString("@%1@%2.bmp").arg(id).arg(k);
    ASSERT_TRUE(img.save(cale_imagini + fisiere.last(), "BMP"));
  }
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
  f.xprel_Click();
  ASSERT_EQ(f.Imagini->cai_sursa().size(), 5);
  ASSERT_TRUE(QFile::remove(cale_imagini + fisiere.last()));
  setText(f, 0, "nou");
  boxes.expect(question("ofertei", "V1"), platform::vbYes)
      .expect(u("Fisierul imaginii '") + QDir::toNativeSeparators(cale_imagini + fisiere.last()) +
                  u("' nu mai existã! Anulati imaginea (clic dreapta pe imagine, 'Anulare imagine preluatã') si "
                    "salvati din nou. Modificãrile nu au fost salvate."),
              platform::vbOK, "STOP");
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "ION POP");
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id), fisiere.mid(0, 4));
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(QImage(cale_imagini + fisiere[k - 1]).pixelColor(0, 0), culori[k - 1]) << fisiere[k - 1].toStdString();
}

// A record moved to another day by the panel's date picker takes that day's rates: the
// price and the price per m², untouched, are converted again with the new day's rates.
TEST_F(ModifyTest, ARecordMovedToAnotherDayTakesThatDaysRates) {
  const QDate alta(2024, 3, 5);
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4, 5)", {alta}), 1);
    ASSERT_EQ(db.execute(u("update vanzari set [Lei/m²] = 3510, [USD/m²] = 1096.88, [EURO/m²] = 900 where cod = 'V1'")), 1);
  }
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
  ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
  ASSERT_EQ(f.Campuri->Combo2->text(), "EURO");
  ASSERT_EQ(text(f, 23), "50000");
  ASSERT_EQ(text(f, 3), "900");
  f.DTPicker1->setFocus();
  ui::pressKey(f.DTPicker1, Qt::Key_Home);  // the day's part, typed over
  ui::pressKey(f.DTPicker1, Qt::Key_5);
  ui::pressKey(f.DTPicker1, Qt::Key_Tab);
  ASSERT_EQ(f.DTPicker1->value(), alta);

  boxes.expect(question("ofertei", "V1"), platform::vbYes, "INFO");
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));  // "Modificare"
  EXPECT_EQ(boxes.pending(), 0);
  const auto stocat = [&](const char* coloana) {
    return value(u("select [") + u(coloana) + u("] from vanzari where ID = ?"), {id}).toDouble();
  };
  EXPECT_EQ(value("select data from vanzari where ID = ?", {id}).toDate(), alta);
  for (const auto& [coloana, suma] : {std::pair{"EURO", 50000.0}, {"Lei", 250000.0}, {"USD", 62500.0},
                                      {"EURO/m²", 900.0}, {"Lei/m²", 4500.0}, {"USD/m²", 1125.0}})
    EXPECT_EQ(stocat(coloana), suma) << coloana;
}

// A code is compared and stored without the blanks at its ends: typed with blanks into
// the Cod box, "Modificare" stores it bare and "Adãugare" then finds it taken; a code an
// earlier save stored with blanks is found as well, and a code that only begins like a
// stored one is free.
TEST_F(ModifyTest, ACodeIsStoredAndComparedWithoutTheBlanksAtItsEnds) {
  using testing_support::Road;
  ASSERT_EQ(folder.open().execute("update vanzari set cod = ' V7 ' where cod = 'V2'"), 1);
  const int oferte = count("vanzari");
  Form1& f = open();
  const qlonglong id = idOf("vanzari", "V1");
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
  ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
  QLineEdit* cod = f.Combo1[2]->lineEdit();
  const auto folosit = [](const char* c) {
    return u("Codul '") + u(c) + u("' este deja folosit în baza de date! Vezi data de 01/mar/2024.");
  };

  ASSERT_TRUE(testing_support::enterText(cod, " v7", Road::Typed));
  boxes.expect(question("ofertei", "V1"), platform::vbYes, "INFO").expect(folosit("v7"), platform::vbOK, "INFO");
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));  // "Modificare"
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select cod from vanzari where ID = ?", {id}), "V1");

  ASSERT_TRUE(testing_support::enterText(cod, " t5-p1 ", Road::Typed));
  boxes.expect(question("ofertei", "V1"), platform::vbYes, "INFO");
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select cod from vanzari where ID = ?", {id}), "T5-P1");

  // New offers: the code taken, however its blanks and letters are typed, is refused.
  ASSERT_TRUE(f.xxxada->isEnabled());
  minimal(f);
  for (const auto& [tastat, aratat] : {std::pair{"T5-P1", "T5-P1"}, {"  t5-p1 ", "t5-p1"}, {"v7 ", "v7"}}) {
    SCOPED_TRACE(tastat);
    ASSERT_TRUE(testing_support::enterText(cod, u(tastat), Road::Typed));
    boxes.expect(folosit(aratat), platform::vbOK, "INFO");
    ASSERT_TRUE(ui::chooseMenuItem(f.xxxada));  // "Adaugare"
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(count("vanzari"), oferte);
  }
  ASSERT_TRUE(testing_support::enterText(cod, " t5-p10 ", Road::Typed));
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxada));
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
  EXPECT_EQ(count("vanzari"), oferte + 1);
  EXPECT_EQ(value("select cod from vanzari where ID = ?", {f.id_adaugat}), "T5-P10");
}
