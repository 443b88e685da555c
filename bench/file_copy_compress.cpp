// Copying and compressing a 200 MB database file: the silent copy beside `cp`, the
// compression wrapper at level 6 beside `gzip -6` of the same file, in the same run.
// The database is encrypted, so its pages hardly compress: the figure is zlib's speed
// on such data.
//
//   build/bench/bench_file_copy_compress [--size=offers]   (405,000 offers: about 200 MB)
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "maintenance/file_copy.h"
#include "maintenance/zlib_wrapper.h"
#include "platform/db/database.h"
#include "support/fixture.h"

#include "bench_size.h"
#include "median.h"

namespace {

// Fills the fixture database with offers (405,000 make a file of about 200 MB).
bool fill(const testing_support::ProgramFolder& folder, int offers) {
  platform::db::Database db = folder.open();
  // The recursive query counts i from 1 to offers and inserts one row for each. Row 3 gets cod C3,
  // Lei 3000, USD 900 and EURO 750. The 120 random bytes become 240 hex characters, which bulk up
  // the file with text that differs from row to row. Since the count starts from a fixed first
  // row, a size of 0 still inserts one offer.
  const QByteArray sql = QByteArrayLiteral(
      "BEGIN;"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
      "INSERT INTO vanzari (data, Client, Optiune, imobil, cod, zona, Lei, USD, EURO, observatii, anulare, "
      "tranzactionare) SELECT '2024-03-01', 'CLIENT ' || i, '<VANZARE>', '<APARTAMENT>', 'C' || i, '<TITAN>', "
      "i * 1000.0, i * 300.0, i * 250.0, 'Apartament ' || i || ' ' || hex(randomblob(120)), 'NU', 'NU' FROM n;"
      "COMMIT;").replace("%1", QByteArray::number(offers));
  return sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a program to its end and accepts only a normal exit with code 0. Arguments are passed as a
// list without a shell, so paths with spaces need no quoting; outFile takes the place of a shell's
// > redirection.
bool run(const QString& program, const QStringList& args, const QString& outFile = {}) {
  QProcess p;
  // Has to be set before start to take effect.
  if (!outFile.isEmpty()) p.setStandardOutputFile(outFile);
  p.start(program, args);
  // -1 waits without limit; the default of 30 seconds could cut off a large file. The exit code
  // means something only after a normal exit, hence the order of the checks.
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int offers = benchSize(argc, argv, 405000);
  QCoreApplication app(argc, argv);
  testing_support::ProgramFolder folder(testing_support::ProgramFolder::Contents::Database);
  if (!fill(folder, offers)) {
    std::fprintf(stderr, "could not fill the database\n");
    return 1;
  }
  const QString db = folder.dbPath();
  const QString copy = folder.path() + "/backup/curenta.mdb";
  const QString packed = folder.path() + "/backup/curenta.z";
  const double mb = double(QFileInfo(db).size()) / (1 << 20);
  std::printf("database file: %.1f MB\n", mb);
  constexpr int runs = 5;

  // The silent copy flushes its file to disk before the rename; cp does not.
  const auto [ours, cp, cpSync] =
      interleavedMs(runs, [&] { return copiaza_baza_fara_intrebare(db, copy); },
                    [&] { return run("cp", {db, copy + ".cp"}); },
                    [&] { return run("cp", {db, copy + ".cp"}) && run("sync", {copy + ".cp"}); });
  // Ratios are the program's time over the tool's: 300 ms beside 200 ms prints 1.50, and below 1
  // the program is the faster one.
  std::printf("copy:     copiaza_baza_fara_intrebare %8.1f ms   cp %8.1f ms (ratio %.2f)   cp + sync %8.1f ms (ratio %.2f)\n",
              ours, cp, ours / cp, cpSync, ours / cpSync);

  clsZlibWrapper z;
  // The bare library calls on the bytes in memory, no files.
  QByteArray bytes;
  {
    // The whole file is held in memory, so the bare zlib figures contain no disk time.
    QFile f(db);
    if (!f.open(QIODevice::ReadOnly)) return 1;
    bytes = f.readAll();
  }
  // compressBound gives the worst-case size, slightly above the input. Encrypted pages hardly
  // shrink and may even grow, and compress2 fails with Z_BUF_ERROR when the buffer is too small.
  QByteArray packedBytes(static_cast<qsizetype>(compressBound(static_cast<uLong>(bytes.size()))), '\0');
  // Lives outside the lambda because the uncompress rounds further down need the length left by
  // the last compression.
  uLongf packedSize = 0;
  const auto [zl, gz, bare] = interleavedMs(
      runs, [&] { return z.CompressFile(db, packed, 6) == Z_OK; },
      [&] { return run("gzip", {"-6", "-c", db}, packed + ".gz"); },
      [&] {
        // compress2 reads this as the buffer's capacity and overwrites it with the compressed
        // length, so it is set back before each round.
        packedSize = static_cast<uLongf>(packedBytes.size());
        return compress2(reinterpret_cast<Bytef*>(packedBytes.data()), &packedSize,
                         reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uLong>(bytes.size()), 6) == Z_OK;
      });
  std::printf("compress: clsZlibWrapper level 6       %8.1f ms   gzip -6 %8.1f ms   ratio %.2f   (%.1f MB -> %.1f MB, "
              "gzip %.1f MB)\n",
              zl, gz, zl / gz, mb, double(QFileInfo(packed).size()) / (1 << 20),
              double(QFileInfo(packed + ".gz").size()) / (1 << 20));
  QByteArray unpacked(bytes.size(), '\0');
  // Depends on the compression rounds above: they left the .z file, the .gz file and packedBytes
  // that are expanded here.
  const auto [back, gunzip, bareBack] = interleavedMs(
      runs, [&] { return z.DecompressFile(packed, copy) == Z_OK; },
      [&] { return run("gzip", {"-d", "-c", packed + ".gz"}, copy + ".gunzip"); },
      [&] {
        // A fresh length each round, since uncompress also takes the capacity in and returns the
        // size written.
        uLongf n = static_cast<uLongf>(unpacked.size());
        return uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &n,
                          reinterpret_cast<const Bytef*>(packedBytes.constData()), packedSize) == Z_OK;
      });
  // The wrapper ratio sets file-to-file compression against zlib on memory alone, at the same
  // level 6, so it shows what reading and writing files adds.
  std::printf("          bare compress2 in memory     %8.1f ms (wrapper ratio %.2f)   bare uncompress %8.1f ms\n", bare,
              zl / bare, bareBack);
  std::printf("expand:   clsZlibWrapper               %8.1f ms   gzip -d %8.1f ms   ratio %.2f   bare uncompress ratio %.2f\n",
              back, gunzip, back / gunzip, back / bareBack);
  // The smallest of the nine medians decides: one negative value is enough for exit code 1.
  return std::min({ours, cp, cpSync, zl, gz, bare, bareBack, back, gunzip}) >= 0 ? 0 : 1;
}
