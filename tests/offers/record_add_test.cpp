// "Adãugare" of the offers/requests window: the checks with their messages and focus, the
// row stored in its forms, the pictures of a new offer, the grid afterwards and Timer5.
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "offers/record_operations_support.h"
#include "support/database_faults.h"
#include "support/fault_vfs.h"
#include "support/qstring_printer.h"
#include "support/text_roads.h"

using namespace record_operations_test;
using platform::ui::DialogKind;

namespace {

const QDate kNoRates(2024, 3, 5);

using testing_support::u;

QByteArray contentsOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST_F(RecordOperationsTest, EveryCheckOfAnAddHasItsMessageAndFocus) {
  const struct {
    const char* name;
    std::function<void(Form1&)> setup;
    const char* message;
    const char* title;
    const char* focus;  // the control with the focus afterwards, or nullptr: not checked
  } cases[] = {
      {"user account", [](Form1& f) { minimal(f); utilizator_curent = "User"; },
       "Contul de 'user' nu permite adãugarea în baza de date!", "STOP", nullptr},
      {"no date", [](Form1& f) { minimal(f); f.DTPicker1->setValue(std::nullopt); }, "Data nu a fost selectatã!",
       "STOP", "DTPicker1"},
      {"code used", [](Form1& f) { minimal(f); f.Combo1[2]->setText("v1"); },
       "Codul 'v1' este deja folosit în baza de date! Vezi data de 01/mar/2024.", "INFO", "Combo1(2)"},
      {"no option", [](Form1&) {}, "Nu existã selectatã nici o valoare din câmpul 'Optiune'! Verificã!", "stop",
       "List1(9)"},
      {"no price", [](Form1& f) { minimal(f); f.Campuri->Combo2->setText("LEI"); },
       "Nu este introdusã nici o valoare pentru imobil!", "STOP", "txtFields(23)"},
      {"unit without value, with a price",
       [](Form1& f) {
         minimal(f);
         f.Campuri->Combo2->setText("EURO");
         setText(f, 23, "100");
         f.Campuri->Combo3->setText(u("LEI/m²"));
       },
       "Pretul/m² nu a fost introdus!", "STOP", nullptr},
      {"floor above levels",
       [](Form1& f) {
         minimal(f);
         setText(f, 14, "5");
         setText(f, 18, "4");
       },
       "Etajul nu poate sã fie superior numãrului de nivele!", "STOP", "txtFields(14)"},
      {"3A above 2 levels",
       [](Form1& f) {
         minimal(f);
         setText(f, 14, "3A");
         setText(f, 18, "2");
       },
       "Etajul nu poate sã fie superior numãrului de nivele!", "STOP", "txtFields(14)"},
      {"unit without value, no price",
       [](Form1& f) {
         minimal(f);
         f.Campuri->Combo3->setText(u("USD/m²"));
       },
       "Valoarea pe metru pãtrat a terenului nu a fost introdusã!", "STOP", "txtFields(3)"},
      {"surface no number",
       [](Form1& f) {
         minimal(f);
         setText(f, 17, "55m");
       },
       "In câmpul 'Suprafata' valoarea introdusã nu este un numãr! Verificã!", "STOP", "txtFields(17)"},
      // An amount without its currency would be stored as no price at all.
      {"price without currency",
       [](Form1& f) {
         minimal(f);
         setLockedText(f, 23, "100");
       },
       "Pretul a fost introdus fãrã monedã! Alege moneda pretului!", "STOP", "Combo2"},
      {"price per m² without unit",
       [](Form1& f) {
         minimal(f);
         setLockedText(f, 3, "10");
       },
       "Pretul/m² a fost introdus fãrã monedã! Alege moneda pretului/m²!", "STOP", "Combo3"},
      {"per-m² unit on a day without rates",
       [](Form1& f) {
         minimal(f);
         f.DTPicker1->setValue(kNoRates);
         f.Campuri->Combo3->setText("<ORICE>");
       },
       "Cursul valutar nu a fost introdus!", "STOP", nullptr},
      {"dollar rate 0",
       [](Form1& f) {
         minimal(f);
         f.DTPicker1->setValue(QDate(2024, 3, 6));
         f.Campuri->Combo2->setText("LEI");
         setText(f, 23, "100");
       },
       "Cursul din data de 06/mar/2024 pentru dolar nu a fost introdus!", "INFO", nullptr},
  };
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 0, 4)", {QDate(2024, 3, 6)}), 1);
  }
  Form1& f = open();
  const int before = count("vanzari");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    utilizator_curent = "admin";
    f.DTPicker1->setValue(testing_support::sampleDay());
    c.setup(f);
    boxes.expect(u(c.message), platform::vbOK, c.title);
    f.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0);
    if (c.focus) {
      ASSERT_NE(focused(), nullptr);
      EXPECT_EQ(focused()->objectName(), c.focus);
    }
    EXPECT_EQ(count("vanzari"), before);
    EXPECT_TRUE(f.TDBGrid1->isVisible());
    EXPECT_FALSE(f.Frame8->isVisible());
    // The panel keeps what was typed: the option stays ticked.
    if (QLatin1String(c.name) != QLatin1String("no option")) {
      EXPECT_TRUE(f.List1[9]->isChecked(1));
    }
    for (ui::Form* w : ui::loadedForms())
      if (QLatin1String(w->metaObject()->className()) == QLatin1String("Form4")) w->unload();
    for (int i = 0; i < 13; ++i)
      for (int k = 0; k < f.List1[i]->listCount(); ++k) f.List1[i]->setChecked(k, false);
    for (int i : {3, 14, 17, 18, 23}) setText(f, i, "");
    f.Campuri->Combo2->setListIndex(-1);
    f.Campuri->Combo3->setListIndex(-1);
    f.Combo1[2]->setText("");
  }
}

TEST_F(RecordOperationsTest, AMissingRateOpensTheRatesWindowOnTheRecordsDay) {
  Form1& f = open();
  minimal(f);
  f.DTPicker1->setValue(kNoRates);
  f.Campuri->Combo2->setText("EURO");  // no price: the rates come first
  boxes.expect("Cursul valutar nu a fost introdus pentru data de 05/mar/2024!");
  f.Command1_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "");
  EXPECT_EQ(boxes.shown()[0].icon(), 0);
  ASSERT_TRUE(ui::isLoaded<Form4>());
  Form4& f4 = ui::form<Form4>();
  EXPECT_EQ(f4.Calendar1->value(), kNoRates);
  EXPECT_EQ(f4.Frame1->title(), "Cursul valutar din data 05/mar/2024");
  EXPECT_EQ(focused(), f4.Text1);
}

TEST_F(RecordOperationsTest, AListOverTheLimitStoresNothing) {
  Form1& f = open();
  minimal(f);
  f.List1[1]->addItem(QString(253, u'L'));  // <...> 255 characters: passes
  tick(f, 1, QString(253, u'L'));
  f.List1[9]->addItem(QString(300, u'O'));
  tick(f, 9, QString(300, u'O'));
  boxes.expect(u("In câmpul 'Optiune' sunt prea multe selectii!\r\nNumãrul maxim de caractere admis este 255! "
                 "Verificã datele introduse!"));
  const int before = count("vanzari");
  f.Command1_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "");
  EXPECT_EQ(count("vanzari"), before);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
}

TEST_F(RecordOperationsTest, OffersAndRequestsAreStoredWithEachPriceKind) {
  const struct {
    const char* table;
    const char* currency;
    const char* price;
    const char* unit;
    const char* perM2;
    std::optional<double> lei, usd, euro, leiM2, usdM2, euroM2;
  } cases[] = {
      // Rates of the sample day: 3.2 lei a dollar, 3.9 lei a euro.
      {"vanzari", "LEI", "1000", "", "", 1000, 312.5, 256.41, {}, {}, {}},
      // The amounts per m² rounded to cents, the lei computed from another currency too.
      {"vanzari", "USD", "100", "EURO/m²", "10.01", 320, 100, 82.05, 39.04, 12.2, 10.01},
      {"cumparari", "EURO", "50000", "USD/m²", "2.57", 195000, 60937.5, 50000, 8.22, 2.57, 2.11},
      {"cumparari", "<ORICE>", "777", "<ORICE>", "", -1, -1, -1, -1, -1, -1},
      {"vanzari", "", "500", "LEI/m²", "3.125", {}, {}, {}, 3.12, 0.98, 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.currency + " " + c.unit);
    Form1& f = open(c.table);
    minimal(f);
    f.Combo1[2]->setText(QStringLiteral("P%1").arg(count(c.table)));
    f.Campuri->Combo2->setText(c.currency);
    setText(f, 23, c.price);
    f.Campuri->Combo3->setText(u(c.unit));
    setText(f, 3, c.perM2);
    f.Command1_Click();
    ASSERT_EQ(boxes.shown().size(), 0u) << boxes.shown()[0].text.toStdString();
    const qlonglong id = f.id_adaugat;
    ASSERT_GT(id, 0);
    const QStringList cols = {"Lei", "USD", "EURO", "Lei/m²", "USD/m²", "EURO/m²"};
    const std::optional<double> expected[] = {c.lei, c.usd, c.euro, c.leiM2, c.usdM2, c.euroM2};
    for (int i = 0; i < 6; ++i) {
      const QVariant v = value("select [" + cols[i] + "] from " + QString(c.table) + " where ID = ?", {id});
      EXPECT_EQ(v.isValid(), expected[i].has_value()) << cols[i].toStdString();
      if (expected[i] && v.isValid()) {
        EXPECT_DOUBLE_EQ(v.toDouble(), *expected[i]) << cols[i].toStdString();
      }
    }
    f.unload();
    ui::processEvents();
  }
}

TEST_F(RecordOperationsTest, AnAddedOfferIsInTheDayGridWithItsPicturesAndTheGridMovesToIt) {
  Form1& f = open();
  // Sorted by client, the new offer is not the last row.
  minimal(f);
  f.Combo1[2]->setText("n7");
  setText(f, 0, "aaron");
  f.Combo1[8]->setText("POPESCU");
  ASSERT_TRUE(f.Imagini);
  const QString a = picture("a.JPG", "JPEG"), b = picture("b.gif", "BMP"), c = picture("c.bmp");
  for (const QString& p : {a, b, c}) {
    dialogs.expectFile(DialogKind::Open, p);
    f.Imagini->load_img();
  }
  ASSERT_EQ(f.Imagini->cai_sursa().size(), 3);
  f.Command1_Click();
  ASSERT_EQ(boxes.shown().size(), 0u);
  const qlonglong id = value("select ID from vanzari where cod = 'N7'").toLongLong();
  ASSERT_GT(id, 0);
  EXPECT_EQ(f.id_adaugat, id);
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "AARON");
  EXPECT_EQ(value("select agent from vanzari where ID = ?", {id}), "<POPESCU>");
  EXPECT_EQ(pictureFiles(), QStringList({QString("@%1@1.jpg").arg(id), QString("@%1@2.gif").arg(id),
                                         QString("@%1@3.bmp").arg(id)}));
  EXPECT_TRUE(QFile::exists(a));  // the chosen files stay where they were
  // The grid: the day's three offers, the caption, the panel empty, the date kept.
  EXPECT_EQ(f.TDBGrid1->caption(), u("Oferte din data de 01/mar/2024/Oferte gãsite: 3"));
  EXPECT_EQ(f.Combo1[2]->text(), "");
  EXPECT_FALSE(f.List1[9]->isChecked(1));
  EXPECT_TRUE(f.Imagini->cai_sursa().isEmpty());
  EXPECT_EQ(f.DTPicker1->value(), testing_support::sampleDay());
  EXPECT_TRUE(f.xxxcumparari->isVisible());
  EXPECT_FALSE(f.xxxvzxxx->isVisible());
  // The keyboard at once in "Cod", where it stays for the next offer's code.
  const auto inCod = [&] { return focused() == f.Combo1[2] || f.Combo1[2]->isAncestorOf(focused()); };
  EXPECT_TRUE(inCod());
  // Timer5 puts the grid on the new row, the keyboard left where it is.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
  EXPECT_EQ(f.Data4->recordset().value("ID").toLongLong(), id);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  EXPECT_TRUE(inCod());
}

// Files may already bear the ID the database would hand out next: pictures of an offer a
// restore took away (it may bring it back), files an add that never ended left, pictures an
// older version put aside in imagini_fara_oferta. The new offer, with pictures of its own
// or without, takes an ID above every ID a picture file names: it takes none of them, and
// they stay whole where they are.
TEST_F(RecordOperationsTest, ANewOfferTakesNoPictureFileItDidNotAdd) {
  Form1& f = open();
  const struct {
    const char* what;
    bool withPicture;
    const char* folder;  // where the files bearing the next IDs lie
  } cases[] = {{"with a picture of its own", true, "/imagini/"},
               {"without pictures", false, "/imagini/"},
               {"files put aside by an older version", true, "/imagini_fara_oferta/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // From the second case on, the window has read the folder (the Preluare below) before
    // the files come.
    const qlonglong next = value("select seq from sqlite_sequence where name = 'vanzari'").toLongLong() + 1;
    const QString left1 = QString("@%1@1.jpg").arg(next), left3 = QString("@%1@3.bmp").arg(next + 2);
    const QString where = folder.path() + c.folder;
    QDir().mkpath(where);
    for (const QString& n : {left1, left3}) {
      QFile l(where + n);
      ASSERT_TRUE(l.open(QIODevice::WriteOnly));
      l.write(("poza ofertei sterse " + n).toUtf8());
    }
    minimal(f);
    const QString code = QString("R%1").arg(next);
    f.Combo1[2]->setText(code);
    QByteArray own;
    if (c.withPicture) {
      const QString a = picture("fatada.bmp");
      own = contentsOf(a);
      dialogs.expectFile(DialogKind::Open, a);
      ASSERT_TRUE(ui::click(f.Imagini->Command5));
    }
    f.Command1_Click();
    ASSERT_EQ(boxes.shown().size(), 0u);
    const qlonglong id = value("select ID from vanzari where cod = ?", {code}).toLongLong();
    EXPECT_EQ(id, next + 3) << "above every ID a file names";
    const QString mine = QString("@%1@1.bmp").arg(id);
    EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id), c.withPicture ? QStringList{mine} : QStringList{});
    if (c.withPicture) {
      EXPECT_EQ(contentsOf(cale_imagini + mine), own);
    }
    // The files it found stay whole where they were.
    for (const QString& n : {left1, left3}) EXPECT_EQ(contentsOf(where + n), ("poza ofertei sterse " + n).toUtf8());
    // Loaded into the panel, it shows no picture but its own.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
    ASSERT_EQ(f.Data4->recordset().value("ID").toLongLong(), id);
    ASSERT_TRUE(ui::chooseMenuItem(f.xprel));
    EXPECT_EQ(f.Imagini->cai_sursa(), c.withPicture ? QStringList{cale_imagini + mine} : QStringList{});
    f.Command2_Click();
  }
}

// The highest ID, 2,147,483,647, is handed out once; past it every add is refused with its
// own reason, nothing stored and no picture left, whatever set the numbering there (the
// counter, a row of an older numbering, the engine's own end of the counter), and a full
// disk keeps its own reason.
TEST_F(RecordOperationsTest, TheHighestIdIsHandedOutOnceThenAnAddIsRefusedWithItsOwnReason) {
  static constexpr qlonglong kHighest = 2147483647;
  const QString noNumbers = u("Nu mai existã numere de identificare libere pentru oferte! Oferta nu a fost salvatã.");
  const struct {
    const char* what;
    const char* table;
    std::function<void(platform::db::Database&)> numbering;  // where the numbering stands before the add
    std::optional<qlonglong> stored;                          // the new row's ID, or nothing: refused
    QString message;
    bool fullDisk = false;
  } cases[] = {
      {"the counter one below", "vanzari",
       [](platform::db::Database& db) {
         ASSERT_EQ(db.execute("update sqlite_sequence set seq = ? where name = 'vanzari'", {kHighest - 1}), 1);
       },
       kHighest, {}},
      {"the highest handed out", "vanzari", [](platform::db::Database&) {}, {}, noNumbers},
      {"a row of an older numbering beyond it", "vanzari",
       [](platform::db::Database& db) {
         ASSERT_EQ(db.execute("update sqlite_sequence set seq = 5000 where name = 'vanzari'"), 1);
         ASSERT_GT(testing_support::insertOffer(db, "vanzari",
                                                {{"ID", (1LL << 53) + 1}, {"cod", "VECHE"}, {"Optiune", "<VANZARE>"}}),
                   0);
       },
       {}, noNumbers},
      {"the engine's own end of the counter", "vanzari",
       [](platform::db::Database& db) {
         ASSERT_GE(db.execute("delete from vanzari where ID > ?", {kHighest}), 1);
         ASSERT_EQ(db.execute("update sqlite_sequence set seq = 9223372036854775807 where name = 'vanzari'"), 1);
       },
       {}, noNumbers},
      {"requests at the highest", "cumparari",
       [](platform::db::Database& db) {
         ASSERT_GT(testing_support::insertOffer(db, "cumparari", {{"ID", kHighest}, {"cod", "CERERE"}}), 0);
       },
       {}, u("Nu mai existã numere de identificare libere pentru cereri! Cererea nu a fost salvatã.")},
      {"a full disk, numbers left", "vanzari",
       [](platform::db::Database& db) {
         ASSERT_EQ(db.execute("delete from vanzari where ID >= ?", {kHighest}), 1);
         ASSERT_EQ(db.execute("update sqlite_sequence set seq = 7000 where name = 'vanzari'"), 1);
       },
       {}, u("Nu mai existã spatiu pe disc! Modificarea nu a fost salvatã."), true},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      platform::db::Database db = folder.open();
      c.numbering(db);
    }
    if (HasFatalFailure()) return;
    Form1& f = open(c.table);
    minimal(f);
    const QString code = QStringLiteral("ID%1").arg(++k);
    f.Combo1[2]->setText(code);
    const bool offer = QLatin1String(c.table) == "vanzari";
    const QString own = picture(QStringLiteral("poza %1.bmp").arg(k));
    if (offer) {
      dialogs.expectFile(DialogKind::Open, own);
      ASSERT_TRUE(ui::click(f.Imagini->Command5));
    }
    const int rows = count(c.table);
    const QVariant counter = value("select seq from sqlite_sequence where name = ?", {c.table});
    const QStringList filesBefore = pictureFiles();
    if (!c.message.isEmpty()) boxes.expect(c.message, platform::vbOK, "STOP");
    {
      std::optional<testing_support::FaultVfsScope> disk;
      if (c.fullDisk) disk.emplace(testing_support::FaultPlan{-1, QStringLiteral("curenta.mdb"), 0});
      f.Command1_Click();
    }
    EXPECT_EQ(boxes.pending(), 0);
    if (c.stored) {
      ASSERT_EQ(boxes.shown().size(), 0u) << boxes.shown()[0].text.toStdString();
      EXPECT_EQ(value("select ID from " + QString(c.table) + " where cod = ?", {code}).toLongLong(), *c.stored);
      EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, *c.stored), QStringList{QString("@%1@1.bmp").arg(*c.stored)});
      EXPECT_EQ(contentsOf(cale_imagini + QString("@%1@1.bmp").arg(*c.stored)), contentsOf(own));
    } else {
      EXPECT_EQ(count(c.table), rows) << "nothing stored";
      EXPECT_EQ(value("select seq from sqlite_sequence where name = ?", {c.table}), counter) << "the counter as it was";
      EXPECT_EQ(pictureFiles(), filesBefore) << "no picture left";
      // The panel keeps what the user gave.
      EXPECT_EQ(f.Combo1[2]->text(), code);
      EXPECT_EQ(f.Imagini->cai_sursa(), offer ? QStringList{own} : QStringList{});
      EXPECT_TRUE(f.TDBGrid1->isVisible());
    }
    boxes.clearShown();
    f.unload();
    ui::processEvents();
  }
}

TEST_F(RecordOperationsTest, APictureThatCannotBeCopiedLeavesNoRowAndNoFile) {
  Form1& f = open();
  minimal(f);
  f.Combo1[2]->setText("P1");
  const QString a = picture("a.bmp"), gone = picture("gone.bmp");
  for (const QString& p : {a, gone}) {
    dialogs.expectFile(DialogKind::Open, p);
    f.Imagini->load_img();
  }
  ASSERT_TRUE(QFile::remove(gone));
  const int before = count("vanzari");
  boxes.expect(u("Fisierul imaginii '") + gone +
                   u("' nu mai existã! Anulati imaginea (clic dreapta pe imagine, 'Anulare imagine preluatã') si "
                     "salvati din nou. Modificãrile nu au fost salvate."),
               platform::vbOK, "STOP");
  f.Command1_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(count("vanzari"), before);
  EXPECT_TRUE(pictureFiles().isEmpty());
  EXPECT_EQ(f.Combo1[2]->text(), "P1");
  EXPECT_EQ(f.Imagini->cai_sursa().size(), 2);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
}

TEST_F(RecordOperationsTest, AWriteTheDatabaseRefusesIsReportedAndKeepsThePanel) {
  Form1& f = open();
  minimal(f);
  setText(f, 0, "ion");
  const int before = count("vanzari");
  {
    testing_support::ReadOnlyDatabase ro(folder);
    if (!ro.active()) GTEST_SKIP() << "the file cannot be made read-only here";
    boxes.expect(u("Baza de date poate fi numai cititã (fisierul sau folderul ei nu permite scrierea)! "
                   "Modificarea nu a fost salvatã."),
                 platform::vbOK, "STOP");
    f.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0);
  }
  EXPECT_EQ(count("vanzari"), before);
  EXPECT_EQ(text(f, 0), "ion");
  EXPECT_TRUE(f.List1[9]->isChecked(1));
}

// A computed price shows only as a number the price box reads back: surface times price
// per m² beyond the box's 15 digits leaves the price empty and says why, never
// "9.99999999999998E+29" refused afterwards as no number; a product within them is stored
// as shown. A stored amount too long for the box (a LEI price converted from such an EURO
// one) is not shown in exponent form by the currency chooser either.
TEST_F(RecordOperationsTest, AComputedPriceShowsOnlyAsANumberTheBoxReads) {
  using testing_support::Road;
  Form1& f = open();
  minimal(f);
  f.Combo1[2]->setText("T1");
  ui::ComboBox* unitate = f.Campuri->Combo3;
  unitate->setCurrentIndex(unitate->findText(u("EURO/m²")));
  auto* suprafata = static_cast<QLineEdit*>(f.Campuri->txtFields.at(2));
  auto* pretMp = static_cast<QLineEdit*>(f.Campuri->txtFields.at(3));
  ASSERT_TRUE(testing_support::enterText(suprafata, "999999999999999", Road::Typed));
  ASSERT_TRUE(testing_support::enterText(pretMp, "999999999999999", Road::Typed));
  EXPECT_EQ(f.Campuri->Combo2->text(), "EURO");
  EXPECT_EQ(text(f, 23), "");
  EXPECT_EQ(f.StatusBar1->panelText(1), u("Pretul calculat poate avea cel mult 15 cifre!"));
  boxes.expect(u("Nu este introdusã nici o valoare pentru imobil!"), platform::vbOK, "STOP");
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxada));  // "Adaugare"
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select count(*) from vanzari where cod = 'T1'").toInt(), 0);

  ASSERT_TRUE(testing_support::enterText(suprafata, "99999999", Road::Typed));
  ASSERT_TRUE(testing_support::enterText(pretMp, "9999999", Road::Typed));
  EXPECT_EQ(text(f, 23), "999999890000001");
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxada));
  EXPECT_EQ(boxes.pending(), 0);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
  const qlonglong id = value("select ID from vanzari where cod = 'T1'").toLongLong();
  ASSERT_GT(id, 0);
  EXPECT_EQ(value("select EURO from vanzari where ID = ?", {id}).toDouble(), 999999890000001.0);
  ASSERT_GT(value("select Lei from vanzari where ID = ?", {id}).toDouble(), 1e15);

  // The record taken again: its LEI has 16 digits, too long for the box.
  ASSERT_TRUE(f.Data4->recordset().findFirst({"ID", id, platform::db::Criterion::Equal}));
  ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
  ui::ComboBox* moneda = f.Campuri->Combo2;
  EXPECT_EQ(text(f, 23), "999999890000001");
  moneda->setCurrentIndex(moneda->findText("LEI"));
  ui::processEvents();
  EXPECT_EQ(text(f, 23), "");
  moneda->setCurrentIndex(moneda->findText("EURO"));
  ui::processEvents();
  EXPECT_EQ(text(f, 23), "999999890000001");
}
