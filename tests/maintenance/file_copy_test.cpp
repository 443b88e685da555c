// The silent whole-file copy and the size text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "maintenance/file_copy.h"

namespace {

// Fills n bytes with seed, seed + 7, seed + 14 and so on, cut to one byte: seed 1 gives 1, 8, 15.
// The pattern repeats only after 256 bytes, and files made with different small seeds differ at
// every position, so old and new content can't be confused.
QByteArray bytes(int n, char seed) {
  QByteArray b(n, '\0');
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>(seed + i * 7);
  return b;
}

// A failed ASSERT here leaves only this helper: the failure is recorded, but the calling test goes
// on.
void write(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(b), b.size());
}

// The marker text keeps a file that can't be opened distinct from an empty one, which reads as an
// empty array.
QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class FileCopy : public ::testing::Test {
 protected:
  // The write limit outlives a test object, so it is lifted here, even after an ASSERT has ended
  // the test early.
  ~FileCopy() override { setCopyWriteLimitForTests(-1); }
  QString file(const QString& name) const { return dir.path() + "/" + name; }
  // Sorted by name so that the lists compare exactly; folders are left out.
  QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(FileCopy, ACopyReplacesALongerTargetWholeAndCreatesAMissingOne) {
  const QByteArray source = bytes(1000, 1);
  write(file("a.mdb"), source);
  // The old target is 4000 bytes longer than the source, so a copy written over it without cutting
  // it short would leave a tail.
  write(file("b.mdb"), bytes(5000, 9));
  EXPECT_TRUE(copiaza_baza_fara_intrebare(file("a.mdb"), file("b.mdb")));
  EXPECT_EQ(read(file("b.mdb")), source);
  EXPECT_TRUE(copiaza_baza_fara_intrebare2(file("a.mdb"), file("c.mdb")));
  EXPECT_EQ(read(file("c.mdb")), source);
  EXPECT_EQ(entries(), (QStringList{"a.mdb", "b.mdb", "c.mdb"})) << "no temporary file left";
}

TEST_F(FileCopy, ACopyThatCannotBeMadeLeavesTheTargetAsItWas) {
  const QByteArray old = bytes(3000, 5);
  write(file("target.mdb"), old);
  write(file("empty.mdb"), {});
  write(file("source.mdb"), bytes(10000, 3));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mdb"));
  struct Case {
    const char* what;
    QString source, target;
    // Cases that name no limit keep -1, which lets the copy write everything.
    qint64 writeLimit = -1;
  } cases[] = {
      {"missing source", file("lipsa.mdb"), file("target.mdb")},
      {"missing source, no target", file("lipsa.mdb"), file("nou.mdb")},
      {"empty source", file("empty.mdb"), file("target.mdb")},
      {"folder missing", file("source.mdb"), file("nu/exista/target.mdb")},
      {"source is a folder", dir.path(), file("target.mdb")},
      {"target is a folder", file("source.mdb"), file("folder.mdb")},
      {"the disk fills up", file("source.mdb"), file("target.mdb"), 4000},
  };
  // Both names of the copy; none of these faults depends on the rights of the user.
  for (auto* copy : {&copiaza_baza_fara_intrebare, &copiaza_baza_fara_intrebare2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Set for each case, because the last one's 4000 bytes would otherwise still apply when the
      // second function starts the list again.
      setCopyWriteLimitForTests(c.writeLimit);
      EXPECT_FALSE(copy(c.source, c.target));
      // Checked even when the case names another target; since the content must never change, the
      // cases don't depend on their order.
      EXPECT_EQ(read(file("target.mdb")), old);
    }
  }
  setCopyWriteLimitForTests(-1);
  EXPECT_FALSE(QFile::exists(file("nou.mdb")));
  EXPECT_TRUE(QFileInfo(file("folder.mdb")).isDir());

  // A read-only target is not replaced (an administrator may write it all the same).
  QFile::setPermissions(file("target.mdb"), QFileDevice::ReadOwner);
  if (!QFileInfo(file("target.mdb")).isWritable()) {
    EXPECT_FALSE(copiaza_baza_fara_intrebare2(file("source.mdb"), file("target.mdb")));
    EXPECT_EQ(read(file("target.mdb")), old);
  }
  EXPECT_EQ(entries(), (QStringList{"empty.mdb", "source.mdb", "target.mdb"})) << "no temporary file left";
}

TEST_F(FileCopy, ACopyInterruptedPartWayLeavesTheOldTargetIntact) {
  const QByteArray old = bytes(2000, 8);
  write(file("target.mdb"), old);
  write(file("source.mdb"), bytes(10 << 20, 2));  // three chunks
  // 5 MiB of the 10 MiB source: with equal chunks, three in all, the first fits and the second is
  // cut.
  setCopyWriteLimitForTests(5 << 20);             // the disk fills up in the middle
  EXPECT_FALSE(copiaza_baza_fara_intrebare(file("source.mdb"), file("target.mdb")));
  EXPECT_EQ(read(file("target.mdb")), old);
  EXPECT_EQ(entries(), (QStringList{"source.mdb", "target.mdb"})) << "the temporary file is removed";
  // The same copy succeeds once the limit is gone, so the failed attempt left nothing that blocks
  // the next one.
  setCopyWriteLimitForTests(-1);
  EXPECT_TRUE(copiaza_baza_fara_intrebare(file("source.mdb"), file("target.mdb")));
  EXPECT_EQ(read(file("target.mdb")), read(file("source.mdb")));
}

TEST_F(FileCopy, CopyingAFileOntoItselfLeavesItUnchanged) {
  const QByteArray b = bytes(4096, 4);
  write(file("a.mdb"), b);
  EXPECT_TRUE(copiaza_baza_fara_intrebare(file("a.mdb"), file("a.mdb")));
  // The same file spelled differently: comparing the two path strings wouldn't reveal it.
  EXPECT_TRUE(copiaza_baza_fara_intrebare(file("a.mdb"), dir.path() + "/./a.mdb"));
  EXPECT_EQ(read(file("a.mdb")), b);
  EXPECT_EQ(entries(), QStringList{"a.mdb"});
}

TEST_F(FileCopy, SizeTextsByUnit) {
  // Sparse files: the sizes need no disk space.
  const std::pair<qint64, const char*> cases[] = {
      {0, "0 bytes"},
      {512, "512 bytes"},
      {1023, "1023 bytes"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1024.00 KB"},
      {1048576, "1.00 MB"},
      {1073741823, "1024.00 MB"},
      {1073741824, "1.00 GB"},
      {qint64(3) << 30, "3.00 GB"},  // past the 32-bit limit
  };
  // The unit follows the byte count before rounding: 1048575 is below 1 MB, so it is divided by
  // 1024, and 1023.999 prints as 1024.00 KB.
  for (const auto& [size, text] : cases) {
    SCOPED_TRACE(text);
    QFile f(file("x.bin"));
    // WriteOnly empties the file left by the previous case before it is resized.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
    f.close();
    EXPECT_EQ(marime_fisier(file("x.bin")), std::optional<QString>(QString::fromLatin1(text)));
  }
  // A missing file gives no value, unlike an empty one, which gives "0 bytes".
  EXPECT_FALSE(marime_fisier(file("lipsa.bin")).has_value());
  EXPECT_FALSE(marime_fisier(dir.path()).has_value()) << "a folder has no file size";
}
