// The two reports over 100,000 offers and 100,000 requests with every column filled (the
// rows as wide as an agency's), all dated in one year: the periodic report ("Raport
// periodic", three options, both tables) and the per-agent report (its list, then the
// detail of the first agent), each run as its window runs it, "&Procesare date" clicked,
// beside the best bare plan: the same counts prepared and stepped with sqlite3 on an open
// connection, once through the date index and once reading the table whole (the periodic
// report's rewrite of table today included). The whole year, then shorter periods, where
// the index is the better plan; rounds interleaved, medians, ratios to the best plan.
//
//   build/bench/bench_period_report [--size=rows]
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "data/program_state.h"
#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "reports/agent_report.h"
#include "reports/agent_report_window.h"
#include "reports/period_report.h"
#include "reports/period_report_window.h"

#include "bench_folder.h"
#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using platform::db::Database;

namespace {

int gRows = 100000;
constexpr int kRounds = 7;
const QStringList kOptiuni = {"VANZARE", "INCHIRIERE", "SCHIMB"};
const QDate kAn(2005, 1, 1);

// The benchmarks' offer with every column, one of three options, one in five transacted,
// one in thirteen cancelled, twelve agents; entered day by day through 2005, as an agency
// enters them (the keys follow the dates).
QVariantList row(int i) {
  QVariantList v = bench_offers::offerRow(i);
  v[0] = kAn.addDays(static_cast<int>(static_cast<qint64>(i) * 365 / gRows));
  v[3] = QLatin1Char('<') + kOptiuni[i % 3] + QLatin1Char('>');
  v[21] = i % 11 == 0 ? -1.0 : 20000.0 + i;                                   // EURO
  v[23] = QStringLiteral("<AGENT %1>").arg(i % 12);                             // agent
  v[27] = i % 13 ? QStringLiteral("NU") : QStringLiteral("DA");                 // anulare
  v[28] = i % 5 ? QStringLiteral("NU") : QStringLiteral("DA");                  // tranzactionare
  return v;
}

bool fill(Database& db) {
  return bench_offers::insertOffersAndRequests(db, gRows, row, [](Database& d) {
    for (const QString& o : kOptiuni)
      if (d.execute("INSERT INTO optiune (optiune) VALUES (?)", {o}) != 1) return false;
    return true;
  });
}

void legaText(sqlite3_stmt* st, int i, const QString& s) {
  const QByteArray u = s.toUtf8();
  sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// A bare statement with the period's two days and the values after them, stepped to its
// end, every column read; the rows, or -1.
int bare(sqlite3* h, const QString& jetSql, const QDate& d1, const QDate& d2, const QStringList& valori = {}) {
  sqlite3_stmt* st = nullptr;
  const QByteArray s = platform::db::translateJetSql(jetSql).toUtf8();
  if (sqlite3_prepare_v2(h, s.constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
  legaText(st, 1, platform::db::storedDate(d1));
  legaText(st, 2, platform::db::storedDate(d2));
  for (int k = 0; k < valori.size(); ++k) legaText(st, 3 + k, valori[k]);
  int n = 0;
  int rc;
  size_t sink = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++n;
    for (int c = 0; c < sqlite3_column_count(st); ++c) sink += static_cast<size_t>(sqlite3_column_bytes(st, c));
  }
  sqlite3_finalize(st);
  bench_offers::gSink = sink;
  return rc == SQLITE_DONE ? n : -1;
}

bool pas(sqlite3* h, const char* sql) { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The rewrite of today with the report's 24 rows and its reading, bare.
bool bareToday(sqlite3* h) {
  if (!pas(h, "BEGIN IMMEDIATE") || !pas(h, "delete from today")) return false;
  sqlite3_stmt* ins = nullptr;
  if (sqlite3_prepare_v2(h, "insert into today (categorie, Inregistrari, numar, [Valoare Euro]) values (?, ?, ?, ?)",
                         -1, &ins, nullptr) != SQLITE_OK)
    return false;
  for (int i = 0; i < 24; ++i) {
    legaText(ins, 1, QStringLiteral("Oferte vanzare"));
    legaText(ins, 2, QStringLiteral("totale"));
    sqlite3_bind_int64(ins, 3, i);
    sqlite3_bind_double(ins, 4, i * 10.0);
    if (sqlite3_step(ins) != SQLITE_DONE) return false;
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, "select * from today", -1, &st, nullptr) != SQLITE_OK) return false;
  int n = 0;
  while (sqlite3_step(st) == SQLITE_ROW) ++n;
  sqlite3_finalize(st);
  return n == 24 && pas(h, "COMMIT");
}

// The periodic report's counts, bare: each table's options grouped in one statement,
// through the date index or reading the table whole; the rewrite of today.
bool barePeriod(sqlite3* h, const QDate& d1, const QDate& d2, bool integral) {
  QStringList valori;
  for (const QString& o : kOptiuni) valori << '<' + o + '>';
  for (const char* t : {"vanzari", "cumparari"})
    if (bare(h, interogare_raport_periodic(QLatin1String(t), 3, integral), d1, d2, valori) < 0) return false;
  return bareToday(h);
}

// The per-agent report, bare: the agent list (through the index or reading the table
// whole), then the offers of the agent with the largest sum.
bool bareAgents(sqlite3* h, const QDate& d1, const QDate& d2, bool integral) {
  filtru_optiuni f = construieste_filtru(kOptiuni);
  f.integral = integral;
  QStringList valori;
  for (const QVariant& v : f.valori) valori << v.toString();
  if (bare(h, sql_lista_agenti(1, "DESC", f), d1, d2, valori) < 0) return false;
  const QString detaliu = sql_detaliu_agent(true, "euro", "DESC", f).replace("agent is null", "agent = '<AGENT 0>'");
  return bare(h, detaliu, d1, d2, valori) >= 0;
}

template <class F>
void ticks(F& f, const QDate& d1, const QDate& d2) {
  f.DTPicker1->setValue(d1);
  f.DTPicker2->setValue(d2);
  for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, true);
}

// "&Procesare date" of the periodic report: counts, today rewritten and read, grid laid
// out and painted.
bool periodWindow(Form13& f, const QDate& d1, const QDate& d2) {
  ticks(f, d1, d2);
  f.Check1->setValue(1);
  f.Check3->setValue(1);
  f.Command1_Click();
  return f.Data1->recordset().recordCount() == 24 && !f.TDBGrid1->grab().isNull();
}

// "&Procesare date" of the per-agent report, then the detail timer's tick: both grids
// filled and painted.
bool agentWindow(Form99& f, const QDate& d1, const QDate& d2) {
  ticks(f, d1, d2);
  f.Command1_Click();
  f.Timer1_Timer();
  return f.Data1->recordset().recordCount() > 0 && f.Data2->recordset().recordCount() > 0 &&
         !f.grab().isNull();
}

}  // namespace

int main(int argc, char** argv) {
  gRows = benchSize(argc, argv, gRows);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = bench_offers::programDatabaseForWindows(dir, fill);
  if (path.isEmpty()) return 1;
  Database db;
  if (!db.open(path)) return 1;
  sqlite3* h = db.handle();
  Form13& periodic = platform::ui::form<Form13>();
  Form99& agenti = platform::ui::form<Form99>();
  periodic.show();
  agenti.show();
  if (periodic.List1->listCount() != kOptiuni.size() || agenti.List1->listCount() != kOptiuni.size()) {
    std::fprintf(stderr, "the windows did not list the options\n");
    return 1;
  }
  std::printf("%d offers and %d requests of 2005, every column filled, 3 options; medians of %d rounds "
              "(bare through the index, bare reading the table whole, the window; ratio to the better bare plan):\n",
              gRows, gRows, kRounds);
  bool ok = true;
  for (const auto& [zile, nume] : {std::pair{365, "the whole year"}, std::pair{274, "nine months"},
                                   std::pair{183, "half a year"}, std::pair{91, "a quarter"},
                                   std::pair{31, "a month"}, std::pair{7, "a week"}}) {
    const QDate d1 = kAn, d2 = kAn.addDays(zile - 1);
    const auto [pi, pw, pf] = interleavedMs(
        kRounds, [&] { return barePeriod(h, d1, d2, false); }, [&] { return barePeriod(h, d1, d2, true); },
        [&] { return periodWindow(periodic, d1, d2); });
    const auto [ai, aw, af] = interleavedMs(
        kRounds, [&] { return bareAgents(h, d1, d2, false); }, [&] { return bareAgents(h, d1, d2, true); },
        [&] { return agentWindow(agenti, d1, d2); });
    const double bestP = std::min(pi, pw), bestA = std::min(ai, aw);
    std::printf("  %s:\n", nume);
    std::printf("    periodic report:  index %8.1f ms   whole %8.1f ms   window %8.1f ms   %.2fx\n", pi, pw, pf,
                pf / bestP);
    std::printf("    per-agent report: index %8.1f ms   whole %8.1f ms   window %8.1f ms   %.2fx\n", ai, aw, af,
                af / bestA);
    std::fflush(stdout);
    ok = ok && std::min({pi, pw, pf, ai, aw, af}) >= 0;
  }
  std::printf("  target: the whole year at most 1.5x the better bare plan\n");
  periodic.unload();
  agenti.unload();
  return ok ? 0 : 1;
}
