// "Compactare bazã de date" of an agency of 100,000 offers and 100,000 requests, with a
// pictures folder of three files for each offer, as the user waits for it: the whole
// command, from the click to its success message (the connection tests, the database
// compacted into a file beside it and checked, its ID counters raised to the highest ID a
// picture file names, the exchange that puts it in place and makes the file as it was the
// backup copy backup/curenta.mdb, the wait frame and its bar), its questions answered at
// once, beside its floor, a VACUUM of the same file on a connection of the layer, rounds
// interleaved (target: at most 1.1x). Then the same command as the first one after a start,
// the pictures folder's names not yet read by this process, beside the same floor.
//
//   build/bench/bench_compaction [--size=offers]
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "app/main_window.h"
#include "app/program_end.h"
#include "data/program_state.h"
#include "images/picture_index.h"
#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"

#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using platform::db::Database;

namespace {

int gOffers = 100000;
constexpr int kRounds = 7;
const int kPictureAbove = 2000000;  // the ID of a picture file of no offer the database holds

bool fill(Database& db) {
  return bench_offers::insertOffersAndRequests(db, gOffers, bench_offers::offerRow, [](Database&) { return true; });
}

bool emptyFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd >= 0 && ::close(fd) == 0;
}

// Three picture files of every offer (empty: the compaction reads their names alone) and
// one of an offer a restore may bring back, above every ID the database gave; the folder's
// times set a minute back, as a pictures folder is between saves.
bool pictures(const QString& folder) {
  if (!QDir().mkpath(folder) || !emptyFile(folder + QStringLiteral("@%1@1.jpg").arg(kPictureAbove))) return false;
  for (int id = 1; id <= gOffers; ++id)
    for (int k = 1; k <= 3; ++k)
      if (!emptyFile(folder + QStringLiteral("@%1@%2.jpg").arg(id).arg(k))) return false;
  struct timespec t[2];
  ::clock_gettime(CLOCK_REALTIME, &t[0]);
  t[0].tv_sec -= 60;
  t[1] = t[0];
  return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), t, 0) == 0;
}

// The floor: VACUUM of the file on a connection of the layer.
bool vacuum(const QString& path) {
  Database db;
  return db.open(path) && sqlite3_exec(db.handle(), "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// "Compactare bazã de date" as the user gives it, its questions answered Yes and OK as they
// come: true when it said it succeeded.
bool compaction(MDIForm1& m) {
  bool reusit = false;
  platform::setMessageBoxHook([&reusit](const platform::MessageBoxCall& call) {
    if (call.text == QStringLiteral("Compactarea bazei de date s-a realizat cu succes!")) reusit = true;
    return call.text == QStringLiteral("Doriti compactarea bazei de date?") ? platform::vbYes : platform::vbOK;
  });
  m.xxxcompactz_Click();
  platform::setMessageBoxHook({});
  return reusit;
}

}  // namespace

int main(int argc, char** argv) {
  gOffers = benchSize(argc, argv, gOffers);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = bench_offers::programDatabaseForWindows(dir, fill);
  if (path.isEmpty()) return 1;
  cale_imagini = dir.path() + QStringLiteral("/imagini/");
  if (!pictures(cale_imagini)) {
    std::fprintf(stderr, "cannot make the pictures folder\n");
    return 1;
  }
  if (!QDir(dir.path()).mkpath(QStringLiteral("backup"))) return 1;
  const qint64 size = QFileInfo(path).size();
  // The main window as the user has it before the login, where the command is offered.
  setEndProgramHookForTests([] {});
  MDIForm1& m = platform::ui::form<MDIForm1>();
  m.resize(1600, 1000);
  m.show();
  platform::ui::processEvents();

  const auto [floor, program] = interleavedMs(kRounds, [&] { return vacuum(path); }, [&] { return compaction(m); });
  // The first compaction after a start: the index of the pictures folder forgotten before it.
  const auto [floorFirst, first] = interleavedMs(
      kRounds, [&] { return vacuum(path); },
      [&] {
        index_imagini::uita_tot();
        return compaction(m);
      });

  Database db;
  platform::db::DbError e;
  if (!db.open(path) || !platform::db::quickCheck(db, &e) ||
      db.scalar("select count(*) from vanzari").toInt() != gOffers ||
      db.scalar("select count(*) from cumparari").toInt() != gOffers ||
      db.scalar("select seq from sqlite_sequence where name = 'vanzari'").toLongLong() < kPictureAbove) {
    std::fprintf(stderr, "the compacted database is not the one compacted\n");
    return 1;
  }
  std::printf("Compaction of %d offers and %d requests (%.1f MB) with %d picture files, median of %d rounds:\n",
              gOffers, gOffers, size / 1e6, 3 * gOffers + 1, kRounds);
  std::printf("  VACUUM on a connection of the layer:                           %8.1f ms\n", floor);
  std::printf("  \"Compactare baza de date\", the whole command (compacted beside it,\n"
              "    checked, counters, the file as it was made the backup copy):  %8.1f ms  (%.2fx; target: at most 1.1x)\n",
              program, program / floor);
  std::printf("  VACUUM, in the rounds below:                                   %8.1f ms\n", floorFirst);
  std::printf("  the first command after a start (the folder read):             %8.1f ms  (%.2fx)\n\n", first,
              first / floorFirst);
  std::fflush(stdout);
  (void)platform::ui::unload<MDIForm1>();
  return floor >= 0 && program >= 0 && floorFirst >= 0 && first >= 0 ? 0 : 1;
}
