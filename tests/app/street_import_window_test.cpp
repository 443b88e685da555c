// The street import of Form12: the county list of the streets database and the import
// of its streets into the lookup list strada.
#include <gtest/gtest.h>

#include <QPointer>

#include "app/street_import.h"
#include "operating_mode_support.h"
#include "support/database_faults.h"

namespace {

using mode_test::ModeTest;
namespace ui = platform::ui;

class StreetImportTest : public ModeTest {
 protected:
  // The streets of strada, in table order.
  QStringList streets() const {
    QStringList out;
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset("select strada from strada order by ID");
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.value(i, 0).toString();
    return out;
  }
  // Ticks the named counties of the open window's list.
  static void tick(Form12& f, const QStringList& counties) {
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, counties.contains(f.List1->list(i)));
  }
  // Opens the window, ticks the counties and runs the import to its end (the window
  // closes and the program end is asked for).
  void importCounties(const QStringList& counties) {
    Form12& f = openWindow();
    tick(f, counties);
    boxes.expect(QString::fromUtf8("Preluati strãzile pentru ") + counties.join(", ") + "?", platform::vbYes, "INFO");
    boxes.expect(QString::fromUtf8("Lista de strãzi a fost încãrcatã!"), platform::vbOK, "INFO");
    boxes.expect("Programul trebuie repornit!", platform::vbOK, "INFO");
    f.Command5_Click();
    EXPECT_FALSE(ui::isLoaded<Form12>());
    EXPECT_EQ(boxes.pending(), 0);
  }
  void reopenMainWindow() {
    main = &ui::form<mode_test::MainWindowStandIn>();
    main->show();
  }
};

TEST_F(StreetImportTest, CountyListHoldsOnlyTheCountyTables) {
  makeStreets(folder.streetsPath(), {{"ALBA", {}}, {"ARAD", {}}, {"MSysObjects", {}}, {"~TMPCLP1", {}}, {"Satu Mare", {}}});
  EXPECT_EQ(judete_baza_strazi(folder.streetsPath()), (QStringList{"ALBA", "ARAD", "SATU MARE"}));
  Form12& f = openWindow();
  EXPECT_EQ(f.List1->listCount(), 3);
  // Filling again (as "&Conectare" with the local choice does) shows each county once.
  f.Command7_Click();
  ASSERT_EQ(f.List1->listCount(), 3);
  EXPECT_EQ(f.List1->list(0), "ALBA");
  EXPECT_EQ(f.List1->list(1), "ARAD");
  EXPECT_EQ(f.List1->list(2), "SATU MARE");
  EXPECT_TRUE(f.List1->hasCheckBoxes());
}

TEST_F(StreetImportTest, StreetsDatabasePathIsBesideTheLocation) {
  EXPECT_EQ(cale_baza_strazi(folder.dbPath()), folder.streetsPath());
  EXPECT_EQ(cale_baza_strazi(local("db/CURENTA.MDB")), folder.streetsPath());
  EXPECT_EQ(cale_baza_strazi(local("db/alta.mdb")), QString());
  EXPECT_EQ(judete_baza_strazi(local("db/lipsa.mdb")), QStringList());
  EXPECT_EQ(judete_baza_strazi(QString()), QStringList());
}

TEST_F(StreetImportTest, ImportAddsNewStreetsOnceAndImportingAgainAddsNothing) {
  // The fixture's strada holds BRAILEI and CUZA VODA. Names differing only in case are
  // the same street; a street in two counties is added once; an apostrophe is a letter
  // like any other; a county given in other case names its table.
  makeStreets(folder.streetsPath(), {{"Alba", {"Str. Mare", "brailei", "STR. D'ALBA", "Str. Mare", "Str. Mică"}},
                                     {"ARAD", {"STR. MARE", "Str. d'Alba", "O'NEILL", "Aleea Florilor"}}});
  importCounties({"ALBA", "ARAD"});
  const QStringList first = streets();
  EXPECT_EQ(first, (QStringList{"BRAILEI", "CUZA VODA", "Str. Mare", "STR. D'ALBA", "Str. Mică", "O'NEILL",
                                "Aleea Florilor"}));
  EXPECT_EQ(ends, 1);

  reopenMainWindow();
  importCounties({"ALBA", "ARAD"});
  EXPECT_EQ(streets(), first);
  EXPECT_EQ(ends, 2);
}

TEST_F(StreetImportTest, EmptyValuesAreSkippedButCountedAndAnEmptyCountyIsPassed) {
  makeStreets(folder.streetsPath(), {{"ALBA", {}}, {"ARAD", {"", QVariant(), "STR. A", "STR. B"}}, {"CLUJ", {"STR. C"}}});
  Form12& f = openWindow();
  tick(f, {"ALBA", "ARAD"});
  QList<int> values;
  QList<bool> buttonShownDuringImport;
  QObject::connect(f.ARProgressBar100, &QProgressBar::valueChanged, [&](int v) {
    values << v;
    buttonShownDuringImport << !f.Command5->isHidden();
  });
  boxes.expect(QString::fromUtf8("Preluati strãzile pentru ALBA, ARAD?"), platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Lista de strãzi a fost încãrcatã!"), platform::vbOK, "INFO");
  boxes.expect("Programul trebuie repornit!", platform::vbOK, "INFO");
  Form12* window = &f;
  const QPointer<ui::ProgressBar> bar = f.ARProgressBar100;
  f.Command5_Click();
  EXPECT_EQ(streets(), (QStringList{"BRAILEI", "CUZA VODA", "STR. A", "STR. B"}));
  // ALBA has no records: the bar counts the four records of ARAD, one step each, empty
  // values included.
  EXPECT_EQ(values.mid(0, 4), (QList<int>{1, 2, 3, 4}));
  EXPECT_FALSE(buttonShownDuringImport.contains(true));
  if (bar) {
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(window->Command5->isHidden());
  }
  EXPECT_EQ(ends, 1);
}

// An import that adds nothing because there is nothing to take never reports the list
// loaded nor asks for a restart: the county tables of a new streets database (as the
// program makes it) are empty, and a county whose table cannot be read stops the import
// before anything is written. The window stays, the list as it was.
TEST_F(StreetImportTest, AnImportWithNothingToTakeSaysSoAndLoadsNothing) {
  const QString empty = QString::fromUtf8("Judetele alese nu au nici o stradã în '") + folder.streetsPath() +
                        QString::fromUtf8("': %1! Lista de strãzi nu a fost modificatã. Tabelele judetelor dintr-o bazã "
                                          "de strãzi nouã sunt goale: adãugati strãzile în lista de strãzi a ferestrei "
                                          "ofertelor (Câmpuri predefinite - 6. Strada).");
  const QString unreadable = QString::fromUtf8("Strãzile judetelor urmãtoare nu pot fi citite din '") +
                             folder.streetsPath() + QString::fromUtf8("': %1! Lista de strãzi nu a fost modificatã.");
  const struct {
    const char* what;
    bool newDatabase;  // the streets database as the program makes it, else ALBA and CLUJ hold these
    QVariantList alba;
    const char* dropAfterListing;  // a county table gone once the list was filled
    QStringList ticked;
    QString said;
  } cases[] = {
      {"the county tables of a new streets database", true, {}, nullptr, {"ALBA", "CLUJ"}, empty.arg("ALBA, CLUJ")},
      {"only empty names", false, {"", QVariant()}, nullptr, {"ALBA"}, empty.arg("ALBA")},
      {"a county table that cannot be read", false, {"STR. A"}, "CLUJ", {"ALBA", "CLUJ"}, unreadable.arg("CLUJ")},
  };
  const QStringList before = streets();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.newDatabase) makeStreets(folder.streetsPath(), {{"ALBA", c.alba}, {"CLUJ", {"STR. C"}}});
    Form12& f = openWindow();
    if (c.dropAfterListing) {
      platform::db::Database db;
      ASSERT_TRUE(db.open(folder.streetsPath()));
      ASSERT_GE(db.execute(QStringLiteral("DROP TABLE [%1]").arg(c.dropAfterListing)), 0);
    }
    tick(f, c.ticked);
    boxes.expect(QString::fromUtf8("Preluati strãzile pentru ") + c.ticked.join(", ") + "?", platform::vbYes, "INFO");
    boxes.expect(c.said, platform::vbOK, "STOP");
    f.Command5_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(ui::isLoaded<Form12>()) << "no success, no restart";
    EXPECT_FALSE(f.am_dat_click);
    EXPECT_FALSE(f.Command5->isHidden());
    EXPECT_TRUE(f.ARProgressBar100->isHidden());
    EXPECT_EQ(streets(), before);
    EXPECT_EQ(ends, 0);
    ui::unload<Form12>();
    main->xxxutilxxxw->setVisible(true);
  }
}

TEST_F(StreetImportTest, NoCountyTickedOrQuestionDeclinedChangesNothing) {
  makeStreets(folder.streetsPath(), {{"ALBA", {"STR. NOUA"}}});
  Form12& f = openWindow();
  boxes.expect("Alegeti un judet!", platform::vbOK, "STOP");
  f.Command5_Click();
  tick(f, {"ALBA"});
  boxes.expect(QString::fromUtf8("Preluati strãzile pentru ALBA?"), platform::vbNo, "INFO");
  f.Command5_Click();
  EXPECT_EQ(streets(), (QStringList{"BRAILEI", "CUZA VODA"}));
  EXPECT_TRUE(ui::isLoaded<Form12>());
  EXPECT_FALSE(f.am_dat_click);
}

TEST_F(StreetImportTest, ImportWithTheDatabaseUnreachableStopsAtTheConnectionMessage) {
  makeStreets(folder.streetsPath(), {{"ALBA", {"STR. NOUA"}}});
  Form12& f = openWindow();
  tick(f, {"ALBA"});
  ASSERT_TRUE(scrie_cale_db(local("db/lipsa/curenta.mdb")));
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK, "Eroare de conectare");
  f.Command5_Click();
  EXPECT_EQ(streets(), (QStringList{"BRAILEI", "CUZA VODA"}));
  EXPECT_FALSE(f.am_dat_click);
}

TEST_F(StreetImportTest, ImportIntoADatabaseOnTheNetworkEndsLikeALocalOne) {
  makeStreets(stationPath("Prog/db/strazi.mdb"), {{"IASI", {"STR. PACURARI"}}});
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  importCounties({"IASI"});
  platform::db::Database db;
  ASSERT_TRUE(db.open(stationDb()));
  EXPECT_EQ(db.scalar("select count(*) from strada where strada = ?", {"STR. PACURARI"}).toInt(), 1);
  EXPECT_EQ(streets(), (QStringList{"BRAILEI", "CUZA VODA"}));
  EXPECT_EQ(ends, 1);
}

}  // namespace

TEST_F(StreetImportTest, AnImportThatCannotWriteIsAFailureAndStoresNothing) {
  testing_support::ShortLockWait wait;
  makeStreets(folder.streetsPath(), {{"ALBA", {"Str. Mare", "Str. Mică"}}});
  const QStringList before = streets();
  Form12& f = openWindow();
  tick(f, {"ALBA"});
  {
    // Another workstation holds the exclusive lock: the list cannot be read now.
    testing_support::HeldWriteLock lock(folder);
    ASSERT_TRUE(lock.held());
    boxes.expect(QString::fromUtf8("Preluati strãzile pentru ALBA?"), platform::vbYes, "INFO");
    boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! "
                                   "Încercati din nou!"),
                 platform::vbOK, "STOP");
    f.Command5_Click();
  }
  {
    // Another workstation is writing: the list is read, the import waits once for the
    // write lock and says it could not write.
    platform::db::Database other = folder.open();
    ASSERT_TRUE(other.beginImmediate());
    boxes.expect(QString::fromUtf8("Preluati strãzile pentru ALBA?"), platform::vbYes, "INFO");
    boxes.expect(QString::fromUtf8("Baza de date este folositã acum de altã statie de lucru! Modificarea nu a fost "
                                   "salvatã. Încercati din nou!"),
                 platform::vbOK, "STOP");
    f.Command5_Click();
    other.rollback();
  }
  EXPECT_TRUE(ui::isLoaded<Form12>()) << "no success, no restart";
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(streets(), before);
  EXPECT_TRUE(f.Command5->isVisible());
  // A database that refuses the second street: nothing of the county is stored.
  {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("CREATE TRIGGER refuza BEFORE INSERT ON strada WHEN new.strada = 'Str. Mică' "
                         "BEGIN SELECT RAISE(ABORT, 'refuzat'); END"),
              0);
  }
  boxes.expect(QString::fromUtf8("Preluati strãzile pentru ALBA?"), platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Eroare la scrierea în baza de date! Modificarea nu a fost salvatã."), platform::vbOK,
               "STOP");
  f.Command5_Click();
  EXPECT_TRUE(ui::isLoaded<Form12>());
  EXPECT_EQ(streets(), before) << "all the streets or none";
}
