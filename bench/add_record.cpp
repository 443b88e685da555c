// "Adãugare" of the offers window on a table of 100,000 offers: the panel checked (code,
// option, rates, numbers, lists), the row inserted in its transaction with the code checked
// again, and the day's grid reloaded and laid out; beside the bare INSERT of the same row
// (prepared, bound and stepped with sqlite3 in its own transaction) in the same run, and
// the write alone (record_store's insert). Then a bulk fill: 5,000 inserts of such rows
// through the database layer (execute, one transaction) beside the bare loop (one
// statement prepared, then bound, stepped and reset for each row, one transaction).
//
//   build/bench/bench_add_record [--size=offers]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/passwords.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "data/record_store.h"
#include "data/schema.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/form.h"

#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;

namespace {

int gOffers = 100000;
const QDate kDay(2004, 3, 1);  // one of the generated days: about 111 offers
int gCod = 0;
int gBoxes = 0;

// A tick as the user gives it: the first one on a folded list only opens it.
void tick(platform::ui::ListBox* l, int item) {
  if (!l->isChecked(item)) l->setChecked(item, true);
  if (!l->isChecked(item)) l->setChecked(item, true);
}

// The panel of one new offer, with a code no offer has.
void fillPanel(Form1& f) {
  f.DTPicker1->setValue(kDay);
  f.Combo1[2]->setText(QStringLiteral("NOU%1").arg(++gCod));
  tick(f.List1[9], 1);
  tick(f.List1[5], 0);
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), QStringLiteral("client nou"));
  RecordFieldSet::setText(f.Campuri->txtFields.at(17), QStringLiteral("55.5"));
  RecordFieldSet::setText(f.Campuri->txtFields.at(14), QStringLiteral("3"));
  RecordFieldSet::setText(f.Campuri->txtFields.at(18), QStringLiteral("10"));
  f.Campuri->Combo2->setText(QStringLiteral("EURO"));
  RecordFieldSet::setText(f.Campuri->txtFields.at(23), QStringLiteral("75,000"));
}

bool add(Form1& f) {
  fillPanel(f);
  const qlonglong before = f.id_adaugat;
  f.Command1_Click();
  return gBoxes == 0 && f.id_adaugat != before;
}

// The same row through record_store alone.
bool store(Database& db) {
  Form1& f = platform::ui::form<Form1>();
  fillPanel(f);
  const PanouInregistrare p = citeste_panou(&f);
  const RandOferta r = rand_adaugare(p, conversie_pret(p.moneda, p.text(23), {3.2, 3.9}, true), {});
  return adauga_inregistrare(db, QStringLiteral("vanzari"), r).stare == RezultatScriere::Scris;
}

// The bare INSERT of the same columns and values, in its own transaction.
bool bare(Database& db, const QString& sql, QVariantList values) {
  values[5] = QStringLiteral("NOU%1").arg(++gCod);
  return db.beginImmediate() && bench_offers::stepBare(db, sql, values) == 0 && db.commit();
}

// A bulk fill through the layer: n rows, each its own execute, in one transaction.
bool bulkThroughLayer(Database& db, const QString& sql, QVariantList values, int n) {
  if (!db.beginImmediate()) return false;
  for (int i = 0; i < n; ++i) {
    values[5] = QStringLiteral("NOU%1").arg(++gCod);
    if (db.execute(sql, values) != 1) {
      db.rollback();
      return false;
    }
  }
  return db.commit();
}

// The bare loop: one statement prepared, then bound, stepped and reset for each row, in
// one transaction.
bool bulkBare(Database& db, const QString& sql, QVariantList values, int n) {
  const QByteArray text = platform::db::translateJetSql(sql).toUtf8();
  sqlite3_stmt* st = nullptr;
  if (!db.beginImmediate() || sqlite3_prepare_v2(db.handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK)
    return false;
  bool ok = true;
  for (int i = 0; i < n && ok; ++i) {
    values[5] = QStringLiteral("NOU%1").arg(++gCod);
    bench_offers::bindBare(st, values);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (!ok) {
    db.rollback();
    return false;
  }
  return db.commit();
}

}  // namespace

int main(int argc, char** argv) {
  gOffers = benchSize(argc, argv, gOffers);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = bench_offers::benchDatabasePath(dir);
  for (const char* sub : {"setari", "imagini"}) QDir(dir.path()).mkpath(QLatin1String(sub));
  parole_rapide_pentru_teste(true);
  if (!schema::createProgramDatabase(path, QStringLiteral("a1"), QStringLiteral("b2")).error.isEmpty()) return 1;
  {
    Database db;
    if (!db.open(path) || !bench_offers::insertOffers(db, gOffers, bench_offers::offerRow) ||
        db.execute(QStringLiteral("insert into valute (data, usd, euro) values (?, 3.2, 3.9)"), {kDay}) != 1) {
      std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.lastError().description));
      return 1;
    }
  }
  platform::setMessageBoxHook([](const platform::MessageBoxCall& c) {
    ++gBoxes;
    std::fprintf(stderr, "message: %s\n", qPrintable(c.text));
    return int(platform::vbOK);
  });
  cale_baza_date = path;
  cale_imagini = dir.path() + QStringLiteral("/imagini/");
  utilizator_curent = QStringLiteral("admin");
  tabel_intrare_date = QStringLiteral("vanzari");
  Form1& f = platform::ui::form<Form1>();
  f.resize(1400, 900);
  f.show();
  f.DTPicker1->setValue(kDay);
  f.Form_Activate();
  f.intrari_datex();
  for (const char* o : {"<ORICE>", "VANZARE", "INCHIRIERE"}) f.List1[9]->addItem(QLatin1String(o));
  f.List1[5]->addItem(QStringLiteral("APARTAMENT"));
  if (!add(f)) {
    std::fprintf(stderr, "the add did not store the offer\n");
    return 1;
  }
  Database db;
  if (!db.open(path)) return 1;
  // The bare statement: the columns and values the add wrote.
  fillPanel(f);
  const PanouInregistrare p = citeste_panou(&f);
  QStringList names, marks;
  QVariantList values;
  for (const auto& [c, v] : rand_adaugare(p, conversie_pret(p.moneda, p.text(23), {3.2, 3.9}, true), {})) {
    names << u'[' + schema::coloane_oferta().at(c) + u']';
    marks << QStringLiteral("?");
    values << (v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v);
  }
  const QString sql = QStringLiteral("insert into vanzari (") + names.join(u',') + QStringLiteral(") values (") +
                      marks.join(u',') + u')';
  if (!bare(db, sql, values)) return 1;

  // The three in turn in every round, so that the disk's and the machine's moods weigh on
  // each alike; the medians of the rounds.
  constexpr int kRounds = 21;
  std::vector<double> rBare, rStore, rAdd;
  for (int k = 0; k < kRounds; ++k) {
    rBare.push_back(medianMs([&] { return bare(db, sql, values); }, 1));
    rStore.push_back(medianMs([&] { return store(db); }, 1));
    rAdd.push_back(medianMs([&] { return add(f); }, 1));
  }
  const double tBare = medianOf(rBare), tStore = medianOf(rStore), tAdd = medianOf(rAdd);
  std::printf("Adding one offer to a table of %d offers (%d on its day), median of %d rounds:\n", gOffers,
              f.Data4->recordset().recordCount(), kRounds);
  std::printf("  bare INSERT (prepared, bound, stepped; its own transaction): %8.2f ms\n", tBare);
  std::printf("  record_store: code check + insert in one transaction:        %8.2f ms  (%.2fx; target at most 1.2x)\n",
              tStore, tStore / tBare);
  std::printf("  Form1 \"Adãugare\": checks, insert, day grid reloaded:         %8.2f ms  (%.2fx)\n\n", tAdd,
              tAdd / tBare);
  std::fflush(stdout);

  const int bulk = std::min(5000, gOffers);
  const auto [tBulkBare, tBulkLayer] = interleavedMs(5, [&] { return bulkBare(db, sql, values, bulk); },
                                                     [&] { return bulkThroughLayer(db, sql, values, bulk); });
  std::printf("A bulk fill of %d such offers in one transaction, median of 5 rounds:\n", bulk);
  std::printf("  bare loop (prepared once; bound, stepped, reset per row):    %8.1f ms\n", tBulkBare);
  std::printf("  the layer's execute per row:                                 %8.1f ms  (%.2fx; target at most 1.3x)\n\n",
              tBulkLayer, tBulkLayer / tBulkBare);
  std::fflush(stdout);
  if (tBare < 0 || tStore < 0 || tAdd < 0 || tBulkBare < 0 || tBulkLayer < 0) return 1;

  benchmark::RegisterBenchmark("BM_BareInsert", [&](benchmark::State& s) {
    for (auto _ : s)
      if (!bare(db, sql, values)) s.SkipWithError("insert failed");
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_AddRecord", [&](benchmark::State& s) {
    for (auto _ : s)
      if (!add(f)) s.SkipWithError("not added");
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::ui::unload<Form1>();
  return 0;
}
