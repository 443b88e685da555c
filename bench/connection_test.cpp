// The connection test that every database command runs first, followed by the command's
// own connection and a short query, on a program database of 10,000 offers built by the
// schema of the new-database tool, printed beside the layer's own open and the same query
// in the same run (the difference is what the connection test adds). Target: at most 1 ms.
//
//   build/bench/bench_connection_test [--size=offers]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/location.h"
#include "data/program_state.h"
#include "platform/db/database.h"
#include "support/fixture.h"

#include "bench_size.h"
#include "offers_data.h"
#include "median.h"

namespace {

bool fill(const testing_support::ProgramFolder& folder, int offers) {
  platform::db::Database db = folder.open();
  platform::db::Transaction t(db);
  for (int i = 0; i < offers; ++i) {
    if (db.execute("INSERT INTO vanzari (data, Client, Optiune, imobil, cod, zona, Lei, USD, EURO, anulare, "
                   "tranzactionare) VALUES (?, ?, '<VANZARE>', '<APARTAMENT>', ?, '<TITAN>', ?, ?, ?, 'NU', 'NU')",
                   {QDate(2020, 1, 1).addDays(i % 1500), QString("CLIENT %1").arg(i), QString("C%1").arg(i),
                    1000.0 * i, 300.0 * i, 250.0 * i}) != 1)
      return false;
  }
  return t.commit();
}

// The short query the commands run: one offer by its key, the day's rates.
bool shortQuery(platform::db::Database& db) {
  const QVariant cod = db.scalar("select cod from vanzari where ID = ?", {1});
  db.scalar("select usd from valute where data = DateValue(?)", {QStringLiteral("01/Mar/2024")});
  return cod.isValid() && !db.lastError().isError();
}

// What a command costs: the connection test, then its own connection and the query.
bool testAndQuery() {
  if (test_conexiune() != "0") return false;
  platform::db::Database db;
  return deschide_bd(db) && shortQuery(db);
}

// The baseline in the same run: the layer's own open of the same file and the same query.
bool openAndQuery() {
  platform::db::Database db;
  return db.open(cale_baza_date) && shortQuery(db);
}

bool connectionTestOnly() { return test_conexiune() == "0"; }

// An open that finds no idle connection: the whole schema is read again.
bool freshOpenAndQuery() {
  platform::db::closeIdleConnections();
  return openAndQuery();
}

}  // namespace

int main(int argc, char** argv) {
  const int offers = benchSize(argc, argv, 10000);
  QCoreApplication app(argc, argv);
  testing_support::ProgramFolder folder(testing_support::ProgramFolder::Contents::Database);
  if (!fill(folder, offers)) {
    std::fprintf(stderr, "could not fill the database\n");
    return 1;
  }
  if (!testAndQuery()) {
    std::fprintf(stderr, "the connection test or the query failed\n");
    return 1;
  }
  const int runs = 301;
  // The bare statements: the same two queries prepared and stepped with sqlite3 on an open
  // connection, every column read.
  platform::db::Database held;
  const auto bareQueries = [&] {
    return bench_offers::stepBare(held, "select cod from vanzari where ID = ?", {1}) == 1 &&
           bench_offers::stepBare(held, "select usd from valute where data = DateValue(?)",
                                  {QStringLiteral("01/Mar/2024")}) >= 0;
  };
  if (!held.open(cale_baza_date)) return 1;
  const auto [command, open, test, fresh, bare] =
      interleavedMs(runs, testAndQuery, openAndQuery, connectionTestOnly, freshOpenAndQuery, bareQueries);
  held.close();
  std::printf("On a program database of %d offers, median of %d rounds:\n", offers, runs);
  std::printf("  test_conexiune + open + short query: %.3f ms (target: at most 1 ms)\n", command);
  std::printf("  the layer's open + the same query:   %.3f ms (ratio %.2f)\n", open, open > 0 ? command / open : 0.0);
  std::printf("  test_conexiune alone:                %.3f ms\n", test);
  std::printf("  a fresh open (no idle connection):   %.3f ms\n", fresh);
  std::printf("  the bare statements (sqlite3, every column read): %.3f ms (command %.2fx, layer %.2fx)\n\n", bare,
              bare > 0 ? command / bare : 0.0, bare > 0 ? open / bare : 0.0);
  std::fflush(stdout);

  benchmark::RegisterBenchmark("test_conexiune+query", [](benchmark::State& s) {
    for (auto _ : s)
      if (!testAndQuery()) s.SkipWithError("failed");
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("open+query", [](benchmark::State& s) {
    for (auto _ : s)
      if (!openAndQuery()) s.SkipWithError("failed");
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return command >= 0 && open >= 0 && bare >= 0 ? 0 : 1;
}
