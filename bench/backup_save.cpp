// "Salvare" of a database of 125,000 offers and 125,000 requests (every column filled,
// about 76 MB): the program's backup copy (copie_baza_de_date: the copy in steps, its
// check, the rename) beside its floor, the file copied whole and flushed to disk, rounds
// interleaved; then the same save while another workstation inserts an offer every 100 ms
// on its own connection: how long its longest insert waited, how often the copy began
// again, and whether the saved copy passes the integrity check and holds every row
// committed before the save began.
//
//   build/bench/bench_backup_save [--size=rows]
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <thread>

#include "data/schema.h"
#include "maintenance/database_copy.h"
#include "platform/db/backup.h"
#include "platform/db/database.h"

#include "bench_folder.h"
#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using platform::db::Database;

namespace {

int gRows = 125000;
constexpr int kRounds = 5;
constexpr int kWriterPauseMs = 100;

bool fill(Database& db) {
  return bench_offers::insertOffersAndRequests(db, gRows, bench_offers::offerRow, [](Database&) { return true; });
}

// The floor: the file's bytes read and written to another file, flushed to disk.
bool fileCopy(const QString& from, const QString& to) {
  QFile::remove(to);
  QFile in(from), out(to);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
  QByteArray chunk;
  while (!(chunk = in.read(1 << 20)).isEmpty())
    if (out.write(chunk) != chunk.size()) return false;
  return out.flush() && ::fsync(out.handle()) == 0;
}

// The rows of vanzari and the highest key, on a connection of its own.
std::pair<qlonglong, qlonglong> offers(const QString& path) {
  Database db;
  if (!db.open(path)) return {-1, -1};
  platform::db::Recordset rs = db.openRecordset("select count(*), max(ID) from vanzari");  // one moment
  if (rs.recordCount() != 1) return {-1, -1};
  return {rs.value(0, 0).toLongLong(), rs.value(0, 1).toLongLong()};
}

}  // namespace

int main(int argc, char** argv) {
  gRows = benchSize(argc, argv, gRows);
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = benchDatabasePath(dir);
  QDir(dir.path()).mkpath(QStringLiteral("backup"));
  const QString copy = dir.filePath(QStringLiteral("backup/curenta.mdb"));
  const QString raw = dir.filePath(QStringLiteral("backup/fisier.mdb"));
  if (!bench_offers::makeProgramDatabase(path, fill)) return 1;
  platform::db::setLiveDatabase([path] { return path; });
  const double mb = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
  auto save = [&] {
    platform::db::DbError e;
    const bool ok = copie_baza_de_date(path, copy, &e);
    if (!ok) std::fprintf(stderr, "the save failed: %s\n", qPrintable(e.description));
    return ok;
  };
  const auto [floor, saved] = interleavedMs(kRounds, [&] { return fileCopy(path, raw); }, save);
  std::printf("\"Salvare\" of %d offers and %d requests (%.1f MB), median of %d rounds:\n", gRows, gRows, mb, kRounds);
  std::printf("  file copy + flush to disk:                       %8.1f ms\n", floor);
  std::printf("  the program's copy (steps, check, rename):       %8.1f ms  (%.2fx)\n", saved, saved / floor);
  std::fflush(stdout);

  // The same save with a writer beside it.
  int beganAgain = -1;  // the first beginning is not again
  platform::db::BackupOptions counting;
  counting.progress = [&](int remaining, int) {
    if (remaining < 0) ++beganAgain;
    return 0;
  };
  setCopyOptionsForTests(counting);
  std::atomic<bool> done{false};
  std::atomic<int> inserts{0}, refused{0};
  std::atomic<bool> saving{false};
  std::atomic<int> duringSave{0};
  std::atomic<qint64> longestNs{0};
  std::thread writer([&] {
    Database other;
    if (!other.open(path)) {
      ++refused;
      return;
    }
    for (int i = 0; !done; ++i) {
      QElapsedTimer t;
      t.start();
      const bool during = saving;
      const bool ok = bench_offers::insertOffers(other, 1, [i](int) { return bench_offers::offerRow(gRows + i); });
      longestNs = std::max<qint64>(longestNs, t.nsecsElapsed());
      ok ? ++inserts : ++refused;
      if (ok && during && saving) ++duringSave;
      QThread::msleep(kWriterPauseMs);
    }
  });
  QThread::msleep(3 * kWriterPauseMs);  // the writer under way
  const auto committed = offers(path);
  QElapsedTimer t;
  t.start();
  saving = true;
  const bool ok = save();
  saving = false;
  const double withWriter = static_cast<double>(t.nsecsElapsed()) / 1e6;
  QThread::msleep(2 * kWriterPauseMs);
  done = true;
  writer.join();
  setCopyOptionsForTests({});
  bool sound = false;
  qlonglong held = -1;
  {
    Database b;
    if (b.open(copy)) {
      sound = platform::db::quickCheck(b);
      held = b.scalar("select count(*) from vanzari where ID <= ?", {committed.second}).toLongLong();
    }
  }
  std::printf("  with another workstation inserting an offer every %d ms:\n", kWriterPauseMs);
  std::printf("    the save:                                      %8.1f ms  (%d inserts made during it; the copy "
              "began again %d times)\n",
              withWriter, duringSave.load(), beganAgain);
  std::printf("    the writer's longest insert:                   %8.1f ms  (target: at most 1000 ms; %d inserts, %d "
              "refused)\n",
              static_cast<double>(longestNs.load()) / 1e6, inserts.load(), refused.load());
  std::printf("    the saved copy: integrity check %s, %lld of the %lld offers committed before the save\n",
              sound ? "passed" : "FAILED", held, committed.first);
  return ok && sound && held == committed.first && refused == 0 && floor >= 0 && saved >= 0 ? 0 : 1;
}
