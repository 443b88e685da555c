// The periodic report over 100,000 offers and 100,000 requests: three options, both
// tables, a period of a year. The report's run (the counting queries, then the rewrite of
// today and its reading in one transaction) beside the same statements prepared and
// stepped with sqlite3 directly on the same connection, every column read, in the same
// run.
//
//   build/bench/bench_period_report
#include <QCoreApplication>
#include <cstdio>
#include <sqlite3.h>

#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "reports/period_report.h"
#include "support/fixture.h"

#include "median.h"

using platform::db::Database;

namespace {

constexpr int kRows = 100000;
const QStringList kOptiuni = {"VANZARE", "INCHIRIERE", "SCHIMB"};
const QDate kDeLa(2005, 1, 1);
const QDate kPanaLa(2005, 12, 31);

// Filled with one prepared statement per table: 200,000 rows through the layer's
// execute() would take minutes.
bool fill(Database& db) {
  sqlite3* h = db.handle();
  if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  for (const char* tabel : {"vanzari", "cumparari"}) {
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (data, Client, Optiune, imobil, cod, EURO, agent, anulare, "
                                          "tranzactionare) VALUES (?, ?, ?, '<APARTAMENT>', ?, ?, ?, ?, ?)")
                               .arg(QLatin1String(tabel))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
    for (int i = 0; i < kRows; ++i) {
      const QStringList text = {platform::db::storedDate(QDate(2004, 1, 1).addDays(i % 900)),
                                QStringLiteral("CLIENT %1").arg(i),
                                QLatin1Char('<') + kOptiuni[i % 3] + QLatin1Char('>'), QStringLiteral("C%1").arg(i)};
      for (int k = 0; k < text.size(); ++k) {
        const QByteArray u = text[k].toUtf8();
        sqlite3_bind_text(st, k + 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
      }
      sqlite3_bind_double(st, 5, i % 11 == 0 ? -1.0 : 20000.0 + i);
      const QByteArray agent = QStringLiteral("<AGENT %1>").arg(i % 12).toUtf8();
      sqlite3_bind_text(st, 6, agent.constData(), static_cast<int>(agent.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 7, i % 13 ? "NU" : "DA", 2, SQLITE_STATIC);
      sqlite3_bind_text(st, 8, i % 5 ? "NU" : "DA", 2, SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_DONE) return false;
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  return sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The report as the window runs it.
bool raport(Database& db) {
  const auto randuri = calculeaza_raport_periodic(db, kOptiuni, true, true, kDeLa, kPanaLa);
  platform::db::Transaction t(db);
  if (!randuri || !rescrie_today(db, *randuri)) return false;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("today"));
  return rs.recordCount() == 24 && t.commit();
}

bool pas(sqlite3* h, const char* sql) { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void legaText(sqlite3_stmt* st, int i, const QString& s) {
  const QByteArray u = s.toUtf8();
  sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// The same statements, bare.
bool bare(sqlite3* h) {
  if (!pas(h, "BEGIN IMMEDIATE")) return false;
  struct Valori {
    QString categorie, stare;
    qlonglong numar;
    double valoare;
  };
  std::vector<Valori> randuri;
  for (const QString& o : kOptiuni) {
    for (const char* tabel : {"vanzari", "cumparari"}) {
      const QString sql = interogare_bloc_raport_periodic(QLatin1String(tabel));
      sqlite3_stmt* st = nullptr;
      const QByteArray s = platform::db::translateJetSql(sql).toUtf8();
      if (sqlite3_prepare_v2(h, s.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
      legaText(st, 1, platform::db::storedDate(kDeLa));
      legaText(st, 2, platform::db::storedDate(kPanaLa));
      legaText(st, 3, QLatin1Char('<') + o + QLatin1Char('>'));
      if (sqlite3_step(st) != SQLITE_ROW) return false;
      for (int i = 0; i < 3; ++i)
        randuri.push_back({o, QString(), sqlite3_column_int64(st, 2 * i), sqlite3_column_double(st, 2 * i + 1)});
      sqlite3_finalize(st);
      randuri.push_back({o, QString(), 0, 0});  // the pending row, computed
    }
  }
  if (!pas(h, "delete from today")) return false;
  sqlite3_stmt* ins = nullptr;
  if (sqlite3_prepare_v2(h, "insert into today (categorie, Inregistrari, numar, [Valoare Euro]) values (?, ?, ?, ?)",
                         -1, &ins, nullptr) != SQLITE_OK)
    return false;
  for (const Valori& v : randuri) {
    legaText(ins, 1, v.categorie);
    legaText(ins, 2, QStringLiteral("totale"));
    sqlite3_bind_int64(ins, 3, v.numar);
    sqlite3_bind_double(ins, 4, v.valoare);
    if (sqlite3_step(ins) != SQLITE_DONE) return false;
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, "select * from today", -1, &st, nullptr) != SQLITE_OK) return false;
  int n = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
    ++n;
  }
  sqlite3_finalize(st);
  return n == 24 && pas(h, "COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing_support::ProgramFolder folder(testing_support::ProgramFolder::Contents::Database);
  Database db = folder.open();
  if (!fill(db)) {
    std::fprintf(stderr, "could not fill the database: %s\n", qPrintable(db.lastError().description));
    return 1;
  }
  const double base = medianMs([&] { return bare(db.handle()); }, 9);
  const double run = medianMs([&] { return raport(db); }, 9);
  std::printf("Periodic report, %d offers and %d requests, 3 options, both tables (median of 9 runs):\n", kRows, kRows);
  std::printf("  bare statements (sqlite3 directly):  %8.1f ms\n", base);
  std::printf("  the report's run:                    %8.1f ms\n", run);
  std::printf("  ratio:                               %8.2f\n", base > 0 ? run / base : -1.0);
  return base >= 0 && run >= 0 ? 0 : 1;
}
