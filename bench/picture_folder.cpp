// A pictures folder of 300,000 picture files (three for each of 100,000 offers) beside an
// empty one, rounds interleaved, the program's pictures folder set to each in turn: an
// arrow key in the browser's grid 1 (the key's own count of the offer's pictures and the
// one its timer makes), a new offer with one picture ("Adãugare", F9: the checks, the row
// and its picture's copy in one write, the day reloaded), and a "Modificare" of an offer
// with three pictures (the record loaded before, not timed). Each beside the empty folder's
// figure (target: at most 1.2x) and its floor: the offer's row read by its key, the bare
// INSERT, the bare UPDATE (sqlite3, their own transactions); and for the writes the time
// they held the database's write lock, which must be no longer with the full folder. Last,
// what one plain reading of the full folder's names costs (readdir): what every arrow key
// cost at least while an offer's pictures were found by listing the folder; and beside it
// the index's own reading of the folder whole, which a start's first look-up makes.
//
//   build/bench/bench_picture_folder [--size=files]
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "images/picture_files.h"
#include "images/picture_index.h"
#include "images/picture_strip.h"
#include "offers/offers_window.h"
#include "data/location.h"
#include "platform/db/database.h"
#include "platform/program_folder.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "search/search_statement.h"
#include "support/fault_vfs.h"

#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;
namespace ui = platform::ui;

namespace {

int gFiles = 300000;
const QDate kDay(2004, 3, 1);  // offers 61, 961, 1861 ...: offer i + 1 is dated 1 Jan 2004 + (i % 900) days
constexpr qlonglong kModified = 61;
int gCod = 0;
int gUnexpected = 0;
QString gPicture;  // the new offer's picture

// An empty file for every name (a picture the arrow keys only count).
bool emptyFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd >= 0 && ::close(fd) == 0;
}

// The folder as one that last changed a minute ago, as a pictures folder is between saves.
void settled(const QString& folder) {
  struct timespec t[2];
  ::clock_gettime(CLOCK_REALTIME, &t[0]);
  t[0].tv_sec -= 60;
  t[1] = t[0];
  ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), t, 0);
}

// One plain reading of a folder's names.
bool readdirPass(const QString& folder, int expected) {
  DIR* d = ::opendir(QFile::encodeName(folder).constData());
  if (!d) return false;
  int n = 0;
  while (const dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
  ::closedir(d);
  return n >= expected;
}

// An arrow key in grid 1: down, or up at every other key, as a user goes along the rows;
// the work of the timer it starts done at once (its 10 ms wait is no work).
bool arrow(Form2& f) {
  static bool down = true;
  ui::pressKey(f.TDBGrid1->view(), down ? Qt::Key_Down : Qt::Key_Up);
  down = !down;
  f.Timer6_Timer();
  return gUnexpected == 0;
}

// The panel of one new offer on the day, with a code no offer has and one picture.
void fillPanel(Form1& f) {
  f.Command2_Click();
  f.DTPicker1->setValue(kDay);
  f.Combo1[2]->setText(QStringLiteral("NOU%1").arg(++gCod));
  for (int k = 0; k < 2 && !f.List1[9]->isChecked(1); ++k) f.List1[9]->setChecked(1, true);
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), QStringLiteral("client nou"));
  f.Imagini->load_img();
}

// Stored: no message, the panel emptied of its picture.
bool add(Form1& f) {
  f.Command1_Click();
  return gUnexpected == 0 && f.Imagini->count() == 1;
}

// The offer loaded into the panel as "Preluare date din tabel" loads it, its client changed.
bool loadModified(Form1& f) {
  f.Command2_Click();
  f.DTPicker1->setValue(kDay);
  f.intrari_datex();
  Recordset& rs = f.Data4->recordset();
  if (!rs.findFirst({QStringLiteral("ID"), kModified, Criterion::Equal})) return false;
  f.xprel_Click();
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), QStringLiteral("client %1").arg(++gCod));
  return f.Imagini->count() == 4;
}

// Stored: no message but the question, the panel emptied.
bool modify(Form1& f) {
  f.Command3_Click();
  return gUnexpected == 0 && f.Imagini->count() == 1;
}

// A step's time and the write lock it held, in ms.
struct Figure {
  double ms = -1;
  double lockMs = -1;
};
template <class F>
Figure measured(F step) {
  const qint64 lock0 = testing_support::faultVfsWriteLockNs();
  QElapsedTimer t;
  t.start();
  if (!step()) return {};
  const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
  return {ms, static_cast<double>(testing_support::faultVfsWriteLockNs() - lock0) / 1e6};
}

}  // namespace

int main(int argc, char** argv) {
  gFiles = benchSize(argc, argv, gFiles);
  const int offers = std::max(1000, gFiles / 3);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Two program folders, each its database (the same offers) and its pictures folder
  // beside it: empty in the first, full in the second. The offer modified has three real
  // pictures in each; the new offers' picture lies outside.
  QTemporaryDir dir;
  const QString prog[2] = {dir.path() + QStringLiteral("/gol"), dir.path() + QStringLiteral("/plin")};
  for (const QString& p : prog)
    for (const char* sub : {"db", "setari", "imagini", "backup"}) QDir(p).mkpath(QLatin1String(sub));
  const QString path = prog[0] + QStringLiteral("/db/curenta.mdb");
  if (!bench_offers::makeProgramDatabase(path, [&](Database& db) {
        return bench_offers::insertOffers(db, offers, bench_offers::offerRow) &&
               db.execute(QStringLiteral("insert into valute (data, usd, euro) values (?, 3.2, 3.9)"), {kDay}) == 1;
      }) ||
      !QFile::copy(path, prog[1] + QStringLiteral("/db/curenta.mdb")))
    return 1;
  utilizator_curent = QStringLiteral("admin");
  const QString empty = prog[0] + QStringLiteral("/imagini/"), full = prog[1] + QStringLiteral("/imagini/");
  std::printf("Writing %d picture files ...\n", gFiles);
  std::fflush(stdout);
  for (int i = 0; i < gFiles; ++i) {
    const qlonglong id = 1 + i / 3;
    if (id == kModified) continue;
    if (!emptyFile(full + QStringLiteral("@%1@%2.jpg").arg(id).arg(1 + i % 3))) return 1;
  }
  QImage img(320, 240, QImage::Format_RGB32);
  for (int k = 1; k <= 3; ++k) {
    img.fill(QColor::fromHsv(k * 90, 200, 200));
    for (const QString& folder : {empty, full})
      if (!img.save(folder + QStringLiteral("@%1@%2.jpg").arg(kModified).arg(k), "JPEG")) return 1;
  }
  QDir().mkpath(dir.path() + QStringLiteral("/poze"));
  gPicture = dir.path() + QStringLiteral("/poze/fatada.bmp");
  if (!img.save(gPicture, "BMP")) return 1;
  for (const QString& p : prog) {
    platform::setProgramFolder(p);
    if (!scrie_cale_db(p + QStringLiteral("/db/curenta.mdb"))) return 1;
  }

  platform::setMessageBoxHook([](const platform::MessageBoxCall& c) {
    if (c.text.startsWith(QStringLiteral("Confirmati modificarea"))) return int(platform::vbYes);
    ++gUnexpected;
    std::fprintf(stderr, "message: %s\n", qPrintable(c.text));
    return int(platform::vbOK);
  });
  ui::setDialogHook([](const ui::DialogRequest&) { return ui::DialogAnswer{true, gPicture, {}, {}}; });
  // Every connection from here on counts the time it holds the write lock.
  testing_support::FaultVfsScope counted;

  tabel_intrare_date = QStringLiteral("vanzari");
  const std::optional<BoundSql> s = fraza_cautare(QStringLiteral("vanzari"), BoundSql(), true, false, QString());
  if (!s) return 1;
  Form2& f2 = ui::form<Form2>();
  f2.resize(1400, 900);
  f2.show();
  f2.Option1->setValue(true);
  f2.my_sql = *s;
  Form1& f1 = ui::form<Form1>();
  f1.resize(1400, 900);
  f1.show();
  f1.DTPicker1->setValue(kDay);
  f1.Form_Activate();
  for (const char* o : {"<ORICE>", "VANZARE", "INCHIRIERE"}) f1.List1[9]->addItem(QLatin1String(o));
  // The program on one folder: grid 1 on every offer, a row near its middle current, the
  // entry panel on the day.
  int current = -1;
  auto use = [&](int k) {
    if (k == current) return true;
    current = k;
    platform::setProgramFolder(prog[k]);
    cale_baza_date = prog[k] + QStringLiteral("/db/curenta.mdb");
    cale_imagini = prog[k] + QStringLiteral("/imagini/");
    f2.Data1->setDatabaseName(cale_baza_date);
    f2.Data1->setRecordSource({s->sql, s->params});
    if (!f2.Data1->refresh() || !f2.Data1->recordset().setAbsolutePosition(offers / 2)) return false;
    f2.TDBGrid1->view()->setFocus();
    f1.DTPicker1->setValue(kDay);
    f1.intrari_datex();
    return true;
  };

  Database db;
  if (!db.open(prog[1] + QStringLiteral("/db/curenta.mdb"))) return 1;
  const QString row = QStringLiteral("select * from vanzari where ID = ?");
  const QString insert = QStringLiteral("insert into vanzari (data, cod, optiune) values (?, ?, '<VANZARE>')");
  const QString update = QStringLiteral("update vanzari set client = ? where ID = ?");
  auto bareRow = [&] { return bench_offers::stepBare(db, row, {kModified}) == 1; };
  auto bareInsert = [&] {
    return db.beginImmediate() && db.execute(insert, {kDay, QStringLiteral("G%1").arg(++gCod)}) == 1 && db.commit();
  };
  auto bareUpdate = [&] {
    return db.beginImmediate() && db.execute(update, {QStringLiteral("CLIENT %1").arg(++gCod), kModified}) == 1 &&
           db.commit();
  };

  // Every step once in each folder, before the rounds: the folders read once, as a session
  // reads them at its first look.
  for (int k = 0; k < 2; ++k) {
    if (!use(k)) return 1;
    fillPanel(f1);
    const char* failed = !arrow(f2) ? "the arrow key" : !add(f1) ? "the add" : !loadModified(f1) ? "the load"
                                                     : !modify(f1)      ? "the Modificare"
                                                                        : nullptr;
    if (failed) {
      std::fprintf(stderr, "%s failed in %s\n", failed, qPrintable(prog[k]));
      return 1;
    }
  }

  constexpr int kRounds = 15, kKeys = 10;
  std::vector<double> keys[2], adds[2], addLocks[2], mods[2], modLocks[2], floorRow, floorInsert, floorUpdate;
  bool ok = true;
  // The arrow keys over folders that last changed a minute ago (the first key of each
  // folder sees it changed once more, by the time set back, and reads it once the step of
  // that change is over, and the first key a step later finds it final: not measured).
  for (int k = 0; k < 2; ++k) {
    settled(k == 0 ? empty : full);
    ok = ok && use(k) && arrow(f2);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  for (int k = 0; k < 2; ++k) ok = ok && use(k) && arrow(f2);
  for (int r = 0; r < kRounds && ok; ++r) {
    floorRow.push_back(medianMs(bareRow, kKeys));
    for (int k = 0; k < 2; ++k) {
      ok = ok && use(k);
      keys[k].push_back(medianMs([&] { return arrow(f2); }, kKeys));
    }
  }
  // The writes, one after the other as a user saves.
  for (int r = 0; r < kRounds && ok; ++r) {
    floorInsert.push_back(medianMs(bareInsert, 1));
    floorUpdate.push_back(medianMs(bareUpdate, 1));
    for (int k = 0; k < 2; ++k) {
      ok = ok && use(k);
      fillPanel(f1);
      const Figure a = measured([&] { return add(f1); });
      ok = ok && loadModified(f1);
      const Figure m = measured([&] { return modify(f1); });
      adds[k].push_back(a.ms);
      addLocks[k].push_back(a.lockMs);
      mods[k].push_back(m.ms);
      modLocks[k].push_back(m.lockMs);
      ok = ok && a.ms >= 0 && m.ms >= 0;
    }
  }
  // The index's own reading of the full folder (what a start's first look-up, and the first
  // after another workstation's change, costs) beside the plain reading, rounds interleaved.
  const auto [tReaddir, tIndex] = interleavedMs(
      7, [&] { return readdirPass(full, gFiles - 3); },
      [&] {
        index_imagini::uita_tot();
        return fisiere_imagini_oferta(full, kModified).size() == 3;
      });
  auto line = [](const char* what, const std::vector<double>* t, double floor, const char* floorWhat) {
    const double e = medianOf(t[0]), f = medianOf(t[1]);
    std::printf("  %s\n    empty folder %8.3f ms   %d files %8.3f ms   ratio %.2f (target at most 1.2)   floor, %s: "
                "%.3f ms\n",
                what, e, gFiles, f, f / e, floorWhat, floor);
    return e >= 0 && f >= 0;
  };
  std::printf("A pictures folder of %d picture files beside an empty one, %d offers, medians of %d rounds:\n", gFiles,
              offers, kRounds);
  ok = line("an arrow key in grid 1 (the offer's pictures counted by the key and by its timer)", keys,
            medianOf(floorRow), "the offer's row read by its key") &&
       ok;
  ok = line("a new offer with one picture (Adãugare: checks, row and copy in one write, the day reloaded)", adds,
            medianOf(floorInsert), "bare INSERT in its transaction") &&
       ok;
  ok = line("the write lock a new offer holds", addLocks, medianOf(floorInsert), "bare INSERT") && ok;
  ok = line("a Modificare of an offer with three pictures (the record loaded before)", mods, medianOf(floorUpdate),
            "bare UPDATE in its transaction") &&
       ok;
  ok = line("the write lock a Modificare holds", modLocks, medianOf(floorUpdate), "bare UPDATE") && ok;
  std::printf("  one plain reading of the %d files' names (readdir): %.3f ms\n", gFiles, tReaddir);
  std::printf("  the index reading them whole (a start's first look-up): %.3f ms (ratio %.2f)\n\n", tIndex,
              tIndex / tReaddir);
  std::fflush(stdout);
  if (!ok || tReaddir < 0 || tIndex < 0) return 1;

  settled(full);
  if (!use(1) || !arrow(f2)) return 1;
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  if (!arrow(f2)) return 1;
  benchmark::RegisterBenchmark("BM_ArrowKeyFullFolder", [&](benchmark::State& st) {
    for (auto _ : st)
      if (!arrow(f2)) st.SkipWithError("arrow key failed");
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_NewOfferFullFolder", [&](benchmark::State& st) {
    for (auto _ : st) {
      st.PauseTiming();
      fillPanel(f1);
      st.ResumeTiming();
      if (!add(f1)) st.SkipWithError("not added");
    }
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db.close();
  ui::unload<Form1>();
  ui::unload<Form2>();
  platform::setMessageBoxHook({});
  ui::setDialogHook({});
  return 0;
}
