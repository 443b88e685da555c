// The matching of one offer against 100,000 requests and of one request against 100,000
// offers: the statement built from the record and run through the database layer, and the
// same through a data control to the second grid's first screen painted, beside the bare
// statement (the same SQL prepared and stepped with sqlite3 directly, every column read)
// in the same run, with the ratios.
//
//   build/bench/bench_matching
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "browser/matching_query.h"
#include "data/schema.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/grid/data_grid.h"
#include "platform/program_folder.h"

#include "bench_folder.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 7;
const QStringList kBifate = {"OPTIUNE", "IMOBIL", "ZONA", "PRET [EURO]", "CAMERE", "ETAJ"};

QVariantList row(int i) {
  const int z = (i * 7) % 40;
  QString zona = QStringLiteral("<Z%1>").arg(z);
  if (i % 3 == 0) zona += QStringLiteral("<Z%1>").arg((z + 1) % 40);
  if (i % 50 == 0) zona = QStringLiteral("<ORICE>");
  const double euro = i % 33 == 0 ? -1.0 : 20000.0 + (i * 37) % 200000;
  QVariantList v;
  v << QDate(2024, 1, 1).addDays(i % 300) << QStringLiteral("CLIENT %1").arg(i) << QStringLiteral("07%1").arg(i)
    << (i % 5 ? QStringLiteral("<VANZARE>") : QStringLiteral("<INCHIRIERE>"))
    << QStringLiteral("<IMOBIL %1>").arg(i % 4) << QStringLiteral("V%1").arg(i)
    << QStringLiteral("<CLUJ>") << QStringLiteral("<CLUJ-NAPOCA>") << zona << QStringLiteral("<STR. %1>").arg(i % 300)
    << QStringLiteral("BL. %1").arg(i % 97) << QStringLiteral("<I>") << QStringLiteral("<DECOMANDAT>")
    << 40.0 + i % 60 << (i % 11) - 1 << 4 + i % 7 << QStringLiteral("<%1>").arg(1 + i % 5) << i % 3 << 1
    << euro * 5 << euro * 1.1 << euro << QStringLiteral("OBSERVATII %1").arg(i)
    << QStringLiteral("<AGENT %1>").arg(i % 12) << QStringLiteral("<APA><GAZ>") << QStringLiteral("<NORD>")
    << QStringLiteral("<ZIAR>") << QStringLiteral("NU") << (i % 10 ? QStringLiteral("NU") : QStringLiteral("DA"))
    << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << 2500.0 << 750.0 << 700.0;
  return v;
}

// Both tables: the offers, then the requests as a copy with their own codes.
bool fill(Database& db) {
  if (!bench_offers::insertOffers(db, kRows, row) || !db.beginImmediate()) return false;
  if (db.execute("INSERT INTO cumparari SELECT * FROM vanzari") != kRows) return false;
  if (db.execute("UPDATE cumparari SET cod = 'C' || ID") != kRows) return false;
  return db.commit();
}

// The statement of the record `id` of `tabel`, as the matching run builds it from the row.
BoundSql statement(Database& db, const QString& tabel, qlonglong id) {
  Recordset rs = db.openRecordset("SELECT * FROM " + tabel + " WHERE ID = ?", {id});
  QVariantList r;
  for (int f = 0; f < rs.fieldCount(); ++f) r << rs.value(f);
  return *fraza_corelatie(tabel, conditii_corelatie(tabel, kBifate, r), id, false);
}

// The bare statement: prepared, bound and stepped through sqlite3, every column read.
int bare(Database& db, const BoundSql& s) { return bench_offers::stepBare(db, s.sql, s.params); }

// The three ways, taken in turn in every round so that a busy machine weighs on each alike;
// the medians of the rounds.
void run(const QString& path, const QString& tabel, qlonglong id) {
  Database db;
  if (!db.open(path)) return;
  const int found = bare(db, statement(db, tabel, id));
  platform::db::DataControl Data2;
  Data2.setDatabaseName(path);
  platform::grid::DataGrid grid;
  grid.resize(1200, 350);
  grid.show();
  grid.setDataSource(&Data2);
  std::vector<double> tBare, tLayer, tGrid;
  for (int k = 0; k < kRuns; ++k) {
    const BoundSql s = statement(db, tabel, id);
    tBare.push_back(medianMs([&] { return bare(db, s) == found; }, 1));
    tLayer.push_back(medianMs(
        [&] {
          const BoundSql q = statement(db, tabel, id);
          Recordset rs = db.openRecordset(q.sql, q.params);
          return rs.recordCount() == found;
        },
        1));
    tGrid.push_back(medianMs(
        [&] {
          const BoundSql q = statement(db, tabel, id);
          Data2.setRecordSource(q.sql, q.params);
          if (!Data2.refresh() || Data2.recordset().recordCount() != found) return false;
          return !grid.grab().isNull();  // paints the first screen
        },
        1));
  }
  auto median = [](std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  };
  const double b = median(tBare), l = median(tLayer), g = median(tGrid);
  std::printf("%s %lld against %d %s: %d matches, median of %d rounds\n", qPrintable(tabel), id, kRows,
              qPrintable(tabel_opus(tabel)), found, kRuns);
  std::printf("  bare statement (sqlite3, every column read):   %8.1f ms\n", b);
  std::printf("  built from the record, run by the layer:       %8.1f ms  (%.2fx)\n", l, l / b);
  std::printf("  the same to the second grid's first screen:    %8.1f ms  (%.2fx)\n\n", g, g / b);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = benchDatabasePath(dir);
  {
    Database db;
    if (!createDatabase(path) || !db.open(path) || !schema::createTables(db, "-", "-") || !fill(db)) {
      std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.lastError().description));
      return 1;
    }
  }
  run(path, QStringLiteral("vanzari"), 4242);
  run(path, QStringLiteral("cumparari"), 777);
  return 0;
}
