// The connection test that every database command runs first, followed by a short
// query, on a program database of 10,000 offers built by the schema of the new-database
// tool. The target is a median of at most 5 ms.
//
//   build/bench/bench_connection_test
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

void testAndQuery() {
  if (test_conexiune() != "0") std::abort();
  platform::db::Database db;
  deschide_bd(db);
  // A short query as the commands run them: one offer by its key, the day's rates.
  benchmark::DoNotOptimize(db.scalar("select cod from vanzari where ID = ?", {5000}));
  benchmark::DoNotOptimize(db.scalar("select usd from valute where data = DateValue(?)", {QStringLiteral("01/Mar/2024")}));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing_support::ProgramFolder folder(testing_support::ProgramFolder::Contents::Database);
  if (!fill(folder, 10000)) {
    std::fprintf(stderr, "could not fill the database\n");
    return 1;
  }
  const double median = medianMs(
      [] {
        testAndQuery();
        return true;
      },
      200);
  std::printf("test_conexiune + short query on 10,000 offers: median %.3f ms (target 5 ms)\n", median);

  benchmark::RegisterBenchmark("test_conexiune+query", [](benchmark::State& s) {
    for (auto _ : s) testAndQuery();
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
