// The one report of a failed database read or write tells a busy, a read-only and a
// damaged database apart, from the errors the database layer really gives.
#include <gtest/gtest.h>

#include "data/database_failure.h"
#include "support/database_faults.h"
#include "support/fixture.h"

using testing_support::ProgramFolder;

// The blocks share one folder, so their order counts: the lock and the read-only state belong to
// objects that end with their block, while the damage to valute stays and so comes after the cases
// that need the table whole.
TEST(DatabaseFailure, TheCauseComesFromTheEnginesError) {
  testing_support::ShortLockWait wait;
  ProgramFolder folder;
  const QString write = QStringLiteral("update valute set usd = 1");
  {
    testing_support::HeldWriteLock lock(folder);
    ASSERT_TRUE(lock.held());
    platform::db::Database db;
    // With the lock held the open itself fails, so the cause is read from the error of the open
    // and not from a write.
    EXPECT_FALSE(db.open(folder.dbPath()));
    EXPECT_EQ(cauza_esec_bd(db.lastError()), CauzaEsecBd::Ocupata);
  }
  {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute(QStringLiteral("PRAGMA query_only = 1")), 0);
    EXPECT_LT(db.execute(write), 0);
    EXPECT_EQ(cauza_esec_bd(db.lastError()), CauzaEsecBd::DoarCitire);
  }
  {
    testing_support::ReadOnlyDatabase readOnly(folder);
    ASSERT_TRUE(readOnly.active());
    platform::db::Database db = folder.open();
    EXPECT_LT(db.execute(write), 0);
    EXPECT_EQ(cauza_esec_bd(db.lastError()), CauzaEsecBd::DoarCitire);
  }
  ASSERT_TRUE(testing_support::damageTable(folder, "valute"));
  {
    platform::db::Database db = folder.open();
    EXPECT_LT(db.execute(write), 0);
    EXPECT_EQ(cauza_esec_bd(db.lastError()), CauzaEsecBd::Deteriorata);
  }
  platform::db::Database none;
  // A missing file is neither busy, read-only nor damaged, so it falls to Alta.
  EXPECT_FALSE(none.open(folder.path() + "/db/lipsa.mdb"));
  EXPECT_EQ(cauza_esec_bd(none.lastError()), CauzaEsecBd::Alta);
  EXPECT_EQ(mesaj_scriere_esuata(none.lastError()),
            QString::fromUtf8("Eroare la scrierea în baza de date! Modificarea nu a fost salvatã."));
  EXPECT_EQ(mesaj_citire_esuata(none.lastError()), QString::fromUtf8("Baza de date nu poate fi cititã acum!"));
}
