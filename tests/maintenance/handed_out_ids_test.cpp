// The IDs a database has handed out stay handed out on every road that puts another
// database in its place: a restore over it or onto its missing file, a copy saved onto it,
// a compaction; and the IDs a picture file names count as handed out. The next offer and
// the next request then take IDs above them.
#include "maintenance_support.h"

#include "data/id_numbering.h"
#include "data/schema.h"

using namespace maintenance_testing;
using platform::db::DbError;

namespace {

class HandedOutIds : public MaintenanceTest {
 protected:
  HandedOutIds() { cale_imagini = folder.path() + "/imagini/"; }
  // The counter of a table of a database file.
  static qlonglong counter(const QString& db, const char* table) {
    platform::db::Database d;
    EXPECT_TRUE(d.open(db));
    return d.scalar("select seq from sqlite_sequence where name = ?", {QString::fromLatin1(table)}).toLongLong();
  }
  // The ID the database gives a new row of the table.
  static qlonglong nextId(const QString& db, const char* table) {
    platform::db::Database d;
    EXPECT_TRUE(d.open(db));
    const qlonglong id = testing_support::insertOffer(d, QString::fromLatin1(table), {{"cod", "NOU"}});
    EXPECT_GT(id, 0);
    return id;
  }
  // Offers and requests added and deleted again: handed out, held by no row.
  static void handOut(const QString& db, int offers, int requests) {
    platform::db::Database d;
    ASSERT_TRUE(d.open(db));
    for (const auto& [table, n] : {std::pair{"vanzari", offers}, std::pair{"cumparari", requests}})
      for (int i = 0; i < n; ++i) {
        const qlonglong id = testing_support::insertOffer(d, table, {{"cod", QString("D%1").arg(i)}});
        ASSERT_GT(id, 0);
        ASSERT_EQ(d.execute(QString("delete from %1 where ID = ?").arg(table), {id}), 1);
      }
  }
};

}  // namespace

TEST_F(HandedOutIds, EveryRoadThatReplacesTheDatabaseKeepsWhatItHandedOut) {
  const QString live = folder.dbPath();
  const QString older = folder.path() + "/backup/curenta.mdb";
  struct Road {
    const char* what;
    bool picture;  // a picture file names an ID 40 above what the database gave
    std::function<bool(DbError*)> run;
    int offers, requests;  // kept at least: what the database gave before, plus these
    int handedOffers = 3, handedRequests = 2;  // handed out after the older copy was made
  };
  const Road roads[] = {
      {"a restore over the database", false,
       [&](DbError* e) { return restaureaza_baza_de_date(older, live, cale_imagini, e); }, 3, 2},
      {"a restore over it, a picture above", true,
       [&](DbError* e) { return restaureaza_baza_de_date(older, live, cale_imagini, e); }, 40, 2},
      {"a restore over it, only requests handed out since", false,
       [&](DbError* e) { return restaureaza_baza_de_date(older, live, cale_imagini, e); }, 0, 2, 0, 2},
      {"a restore over it, only offers handed out since", false,
       [&](DbError* e) { return restaureaza_baza_de_date(older, live, cale_imagini, e); }, 3, 0, 3, 0},
      {"a restore onto its missing file", true,
       [&](DbError* e) { return QFile::remove(live) && restaureaza_baza_de_date(older, live, cale_imagini, e); }, 40,
       0},
      {"a copy saved onto it", true, [&](DbError* e) { return copie_baza_de_date(older, live, e); }, 40, 2},
      {"a compaction", true, [&](DbError* e) { return compacteaza_pe_loc(live, cale_imagini, e); }, 40, 2},
      {"a compaction by an exchange of names", true,
       [&](DbError* e) {
         return compacteaza_cu_copie(live, cale_imagini, folder.path() + "/backup/inainte.mdb", e);
       },
       40, 2},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    // The older copy, then the database goes on handing out offers and requests.
    const IduriDate before = iduri_date(live);
    ASSERT_GT(before.vanzari, 0);
    QFile::remove(older);
    ASSERT_TRUE(copie_baza_de_date(live, older));
    handOut(live, road.handedOffers, road.handedRequests);
    for (const QString& n : QDir(cale_imagini).entryList(QDir::Files)) QFile::remove(cale_imagini + n);
    if (road.picture)
      writeAll(cale_imagini + QStringLiteral("@%1@1.jpg").arg(before.vanzari + 40), "poza unei oferte noi");
    const IduriDate copy = iduri_date(older);
    DbError e;
    ASSERT_TRUE(road.run(&e)) << e.description.toStdString();
    const IduriDate kept{before.vanzari + road.offers, before.cumparari + road.requests};
    EXPECT_GE(counter(live, "vanzari"), kept.vanzari);
    EXPECT_GE(counter(live, "cumparari"), kept.cumparari);
    EXPECT_GT(nextId(live, "vanzari"), kept.vanzari);
    EXPECT_GT(nextId(live, "cumparari"), kept.cumparari);
    EXPECT_EQ(iduri_date(older), copy) << "the copy restored or saved is not written";
    EXPECT_EQ(QDir(folder.path() + "/db").entryList({"*.restaurare*"}, QDir::Files), QStringList{})
        << "no copy of its own left beside the database";
    platform::db::Database d;
    ASSERT_TRUE(d.open(live));
    EXPECT_EQ(d.scalar("select count(*) from vanzari where cod = 'NOU'").toInt(), 1) << "the rows are the copy's";
    ASSERT_GE(d.execute("delete from vanzari where cod = 'NOU'"), 0);
    ASSERT_GE(d.execute("delete from cumparari where cod = 'NOU'"), 0);
  }
}
