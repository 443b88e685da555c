#pragma once
// The benchmarks' offers: a program database (the program's own tables and indexes)
// filled with generated offers, and the bare statement every figure is set beside: the
// same SQL prepared and stepped with sqlite3 directly on the keyed connection, every
// column of every row read.
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QStringList>
#include <QVariantList>

#include "bench_folder.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/program_folder.h"

namespace bench_offers {

// One generated offer: the 38 columns after ID, in table order. Offer i is dated
// 1 January 2004 + (i % 900) days, so about n / 900 offers share a day.
inline QVariantList offerRow(int i) {
  QVariantList v;
  v << QDate(2004, 1, 1).addDays(i % 900) << QStringLiteral("CLIENT %1").arg(i)
    << QStringLiteral("07%1").arg(i, 8, 10, QChar('0')) << QStringLiteral("<VANZARE>")
    << QStringLiteral("<APARTAMENT>") << QStringLiteral("C%1").arg(i) << QStringLiteral("<CLUJ>")
    << QStringLiteral("<CLUJ-NAPOCA>") << QStringLiteral("<CENTRU><GARA>") << QStringLiteral("<STR. %1>").arg(i % 300)
    << QStringLiteral("BL. %1").arg(i % 97) << QStringLiteral("<I>") << QStringLiteral("<DECOMANDAT>")
    << 40.0 + i % 60 << (i % 10 == 0 ? -1 : i % 10) << 10 << QStringLiteral("<%1>").arg(1 + i % 4) << i % 3 << 1
    << (i % 7 == 0 ? -1.0 : 150000.0 + i) << 45000.0 + i << 40000.0 + i << QStringLiteral("OBSERVATII %1").arg(i)
    << QStringLiteral("<AGENT %1>").arg(i % 12) << QStringLiteral("<APA><GAZ>") << QVariant()
    << QStringLiteral("<ZIAR>") << QStringLiteral("NU") << (i % 5 ? QStringLiteral("NU") : QStringLiteral("DA"))
    << QString() << QVariant() << QVariant() << QString() << QVariant() << QVariant() << 2500.0 << 750.0 << 700.0;
  return v;
}

// The database path of a benchmark's program folder (dir, made the program folder, with
// its db/ folder).
using ::benchDatabasePath;

// Inserts n rows made by row(i) (the 38 columns after ID, in table order) into vanzari,
// in one transaction.
template <class Row>
bool insertOffers(platform::db::Database& db, int n, Row row) {
  QStringList names, marks;
  for (const QString& c : schema::coloane_oferta().mid(1)) {
    names << u'[' + c + u']';
    marks << QStringLiteral("?");
  }
  const QString ins = QStringLiteral("INSERT INTO vanzari (") + names.join(u',') + QStringLiteral(") VALUES (") +
                      marks.join(u',') + u')';
  if (!db.beginImmediate()) return false;
  for (int i = 0; i < n; ++i)
    if (db.execute(ins, row(i)) != 1) return false;
  return db.commit();
}

// n offers made by row(i) in vanzari, and the same rows as requests in cumparari (one
// transaction each); then extra(db), the benchmark's own rows, in a third.
template <class Row, class Extra>
bool insertOffersAndRequests(platform::db::Database& db, int n, Row row, Extra extra) {
  if (!insertOffers(db, n, row) || !db.beginImmediate()) return false;
  if (db.execute("INSERT INTO cumparari SELECT * FROM vanzari") != n || !db.commit()) return false;
  platform::db::Transaction t(db);
  return extra(db) && t.commit();
}

// A new program database at path (the program's tables) filled by fill(db); the reason is
// printed when it cannot be made. The fills prepare one statement per row: the heap is kept
// from being given back and taken again after each one (that churn, not the database,
// made such fills take minutes).
template <class Fill>
bool makeProgramDatabase(const QString& path, Fill fill) {
  platform::db::Database db;
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  const bool filled = platform::db::createDatabase(path) && db.open(path) &&
                      schema::createTables(db, QStringLiteral("-"), QStringLiteral("-")) && fill(db);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  if (!filled) std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.lastError().description));
  return filled;
}

// A benchmark of the program's windows: a program database in dir filled by fill(db), the
// program's state pointing at it as after an admin's login. Empty when it cannot be made.
template <class Fill>
QString programDatabaseForWindows(const QTemporaryDir& dir, Fill fill) {
  const QString path = benchDatabasePath(dir);
  if (!makeProgramDatabase(path, fill)) return {};
  cale_baza_date = path;
  utilizator_curent = QStringLiteral("admin");
  return path;
}

// A new encrypted program database at path with n offers in vanzari.
inline bool makeOffersDatabase(const QString& path, int n) {
  platform::db::Database db;
  if (!platform::db::createDatabase(path) || !db.open(path)) return false;
  if (!schema::createTables(db, QStringLiteral("x"), QStringLiteral("x"))) return false;
  return insertOffers(db, n, offerRow);
}

// Binds values to a bare statement: texts as text, numbers with a fraction as reals,
// anything else as an integer.
inline void bindBare(sqlite3_stmt* st, const QVariantList& params) {
  for (int i = 0; i < params.size(); ++i) {
    if (params[i].typeId() == QMetaType::QString) {
      const QByteArray t = params[i].toString().toUtf8();
      sqlite3_bind_text(st, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    } else if (params[i].typeId() == QMetaType::QDate) {
      // A date as the layer stores it.
      const QByteArray t = platform::db::storedDate(params[i].toDate()).toUtf8();
      sqlite3_bind_text(st, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    } else if (params[i].typeId() == QMetaType::Double) {
      sqlite3_bind_double(st, i + 1, params[i].toDouble());
    } else {
      sqlite3_bind_int64(st, i + 1, params[i].toLongLong());
    }
  }
}

// Where the bare statement's column reads end up, so that none is optimised away.
inline volatile size_t gSink = 0;

// The bare statement: prepared, bound (bindBare) and stepped with sqlite3 on the
// connection, every column of every row read. The number of rows, or -1.
inline int stepBare(platform::db::Database& db, const QString& jetSql, const QVariantList& params = {}) {
  const QByteArray sql = platform::db::translateJetSql(jetSql).toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
  bindBare(st, params);
  int rows = 0;
  const int n = sqlite3_column_count(st);
  size_t sink = 0;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sink += static_cast<size_t>(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: sink += static_cast<size_t>(sqlite3_column_double(st, c)); break;
        case SQLITE_NULL: break;
        default: sink += static_cast<size_t>(sqlite3_column_bytes(st, c)); (void)sqlite3_column_text(st, c);
      }
    }
  }
  sqlite3_finalize(st);
  gSink = sink;  // the reads are kept: the compiler must write the sum
  return rc == SQLITE_DONE ? rows : -1;
}

}  // namespace bench_offers
