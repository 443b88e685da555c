// The day query of the offers grid (one day's offers, newest first) on 100,000 offers,
// without the indexes (a database made before them) and after the upgrade that adds
// them, each beside the bare statement in the same run.
//
//   build/bench/bench_day_query [--size=offers]
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/program_folder.h"

#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;

namespace {

int gOffers = 100000;
// The offers of one day, as the offers window asks for them.
const QString kDayQuery = QStringLiteral("select * from vanzari where data = DateValue('15/03/2005') order by id desc");

struct Figures {
  double layer;
  double bare;
};

Figures measure(Database& db) {
  const int expected = bench_offers::stepBare(db, kDayQuery);
  const auto [layer, bare] =
      interleavedMs(21, [&] { return db.openRecordset(kDayQuery).recordCount() == expected; },
                    [&] { return bench_offers::stepBare(db, kDayQuery) == expected; });
  return {expected > 0 ? layer : -1, bare};
}

}  // namespace

int main(int argc, char** argv) {
  gOffers = benchSize(argc, argv, gOffers);
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = bench_offers::benchDatabasePath(dir);
  if (!bench_offers::makeOffersDatabase(path, gOffers)) {
    std::fprintf(stderr, "cannot build the benchmark database\n");
    return 1;
  }
  Database db;
  if (!db.open(path)) return 1;
  for (const char* t : {"vanzari", "cumparari"})
    for (const char* i : {"data", "cod", "agent"})
      db.execute(QStringLiteral("DROP INDEX [%1_%2]").arg(QString::fromLatin1(t), QString::fromLatin1(i)));
  db.execute(QStringLiteral("DROP INDEX [valute_data]"));
  const Figures before = measure(db);
  QElapsedTimer upgrade;
  upgrade.start();
  const bool upgraded = schema::adauga_indexuri(db);
  const double upgradeMs = static_cast<double>(upgrade.nsecsElapsed()) / 1e6;
  const Figures after = measure(db);
  std::printf("Day query on %d offers (%d of them that day), median of 21 rounds:\n", gOffers,
              bench_offers::stepBare(db, kDayQuery));
  std::printf("  without indexes:  recordset %8.3f ms   bare statement %8.3f ms   ratio %.2f\n", before.layer,
              before.bare, before.layer / before.bare);
  std::printf("  with indexes:     recordset %8.3f ms   bare statement %8.3f ms   ratio %.2f\n", after.layer,
              after.bare, after.layer / after.bare);
  std::printf("  speed-up of the day query: %.1fx; the once-on-open upgrade took %.0f ms\n", before.layer / after.layer,
              upgradeMs);
  return upgraded && before.layer > 0 && after.layer > 0 ? 0 : 1;
}
