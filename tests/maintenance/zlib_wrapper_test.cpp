// The compression wrapper: arrays, texts, files, and damaged input.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "maintenance/zlib_wrapper.h"

namespace {

// A file that cannot be opened gives a marker text, so a missing file is not mistaken for an empty
// one in a comparison.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The function returns void because the ASSERT macros need it. A failed ASSERT leaves only this
// helper; the calling test goes on.
void writeFile(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(b), b.size());
}

// The text is a run of numbers, 0 31 62 and so on up to 961, then 15 (32 * 31 = 992, less 977). It
// is the same on each call, compresses well without being uniform, and is cut to exactly n bytes,
// if need be inside a number.
QByteArray sample(int n) {
  QByteArray b;
  for (int i = 0; b.size() < n; ++i) b += QByteArray::number(i * 31 % 977) + ' ';
  return b.left(n);
}

}  // namespace

TEST(ZlibWrapper, ByteArraysRoundTripWithTheirSizes) {
  clsZlibWrapper z;
  EXPECT_EQ(z.CompressedSize(), 0);
  EXPECT_EQ(z.OriginalSize(), 0);
  // The room is the length plus one percent plus 12: 1000 + 10 + 12 = 1022.
  EXPECT_EQ(clsZlibWrapper::bufferSize(1000), 1022);
  EXPECT_EQ(clsZlibWrapper::bufferSize(50), 62) << "50.5 + 12 rounds to even";

  const QByteArray original(1000, 'A');
  QByteArray data = original;
  ASSERT_EQ(z.CompressByteArray(data, 9), Z_OK);
  EXPECT_LT(data.size(), 40);
  EXPECT_EQ(z.OriginalSize(), 1000);
  EXPECT_EQ(z.CompressedSize(), data.size());
  const QByteArray compressed = data;

  // A new wrapper shows that decompressing needs nothing remembered from the compression: the
  // caller has to supply the original length.
  clsZlibWrapper fresh;
  ASSERT_EQ(fresh.DecompressByteArray(data, 1000), Z_OK);
  EXPECT_EQ(data, original);
  EXPECT_EQ(fresh.OriginalSize(), 1000);
  EXPECT_EQ(fresh.CompressedSize(), compressed.size());

  // Too little room for the stated length: zlib's buffer error, the array kept.
  data = compressed;
  EXPECT_EQ(z.DecompressByteArray(data, 100), Z_BUF_ERROR);
  EXPECT_EQ(data, compressed);
  // A level zlib does not know.
  data = original;
  EXPECT_EQ(z.CompressByteArray(data, 10), Z_STREAM_ERROR);
  EXPECT_EQ(data, original);
  // An empty array is refused and stays empty.
  QByteArray empty;
  EXPECT_NE(z.CompressByteArray(empty, 6), Z_OK);
  EXPECT_NE(z.DecompressByteArray(empty, 10), Z_OK);
  EXPECT_TRUE(empty.isEmpty());
  // Every level, zlib's default included, gives back the data.
  for (int16_t level : {-1, 0, 1, 6, 9}) {
    SCOPED_TRACE(level);
    QByteArray d = sample(70000);
    ASSERT_EQ(z.CompressByteArray(d, level), Z_OK);
    ASSERT_EQ(z.DecompressByteArray(d, 70000), Z_OK);
    EXPECT_EQ(d, sample(70000));
  }
}

TEST(ZlibWrapper, TextsRoundTripThroughTheCodePage) {
  QString text = QString::fromUtf8("Apartament 3 camere, bloc reabilitat, zonã linistitã, încãlzire proprie; ");
  text = text.repeated(20);
  // Every character of the code page; the compressed text itself uses all 256 codes.
  QString all;
  // The count starts at 1 to leave out the null character. The 32 places from 0x80 to 0x9F are
  // filled with the euro sign, because a character of that number is not what the code page holds
  // there.
  for (int i = 1; i < 256; ++i) all += QChar(i < 0x80 || i >= 0xA0 ? i : 0x20AC);
  for (const QString& original : {text, all}) {
    QString t = original;
    clsZlibWrapper z;
    ASSERT_EQ(z.CompressString(t, 9), Z_OK);
    // Both sizes count characters of the text, since each one stands for a single byte of the code
    // page.
    EXPECT_EQ(z.OriginalSize(), original.size());
    EXPECT_EQ(z.CompressedSize(), t.size());
    clsZlibWrapper other;
    ASSERT_EQ(other.DecompressString(t, original.size()), Z_OK);
    EXPECT_EQ(t, original);
  }
}

TEST(ZlibWrapper, FilesRoundTripAndReplaceTheTargetWhole) {
  QTemporaryDir dir;
  const QString src = dir.path() + "/date.txt", packed = dir.path() + "/date.z", out = dir.path() + "/inapoi.txt";
  const QByteArray original = sample(300000);
  writeFile(src, original);
  // The old targets are longer than what replaces them, so bytes left over at the end would show
  // in the checks below.
  writeFile(packed, QByteArray(2000000, 'x'));  // an older, longer file
  writeFile(out, QByteArray(1000000, 'y'));
  clsZlibWrapper z;
  ASSERT_EQ(z.CompressFile(src, packed, 6), Z_OK);
  const QByteArray file = readFile(packed);
  ASSERT_GT(file.size(), 4);
  // The file begins with the original length in four bytes, lowest first: 300000 is 0x000493E0,
  // stored as E0 93 04 00. CompressedSize leaves these four bytes out.
  EXPECT_EQ(qFromLittleEndian<qint32>(file.constData()), 300000);
  EXPECT_EQ(file.size(), 4 + z.CompressedSize());
  ASSERT_EQ(z.DecompressFile(packed, out), Z_OK);
  EXPECT_EQ(readFile(out), original);
  EXPECT_EQ(z.OriginalSize(), 300000);

  // A missing source fails before the target is touched.
  EXPECT_EQ(z.CompressFile(dir.path() + "/lipsa.txt", out, 6), Z_ERRNO);
  EXPECT_EQ(z.DecompressFile(dir.path() + "/lipsa.z", out), Z_ERRNO);
  EXPECT_EQ(readFile(out), original);
}

TEST(ZlibWrapper, ADamagedOrTruncatedCompressedFileIsRefusedAndWritesNothing) {
  QTemporaryDir dir;
  const QString src = dir.path() + "/date.txt", packed = dir.path() + "/date.z", out = dir.path() + "/inapoi.txt";
  writeFile(src, sample(100000));
  clsZlibWrapper z;
  ASSERT_EQ(z.CompressFile(src, packed, 9), Z_OK);
  const QByteArray good = readFile(packed);
  // Only the four length bytes of a copy are overwritten; the compressed data after them and the
  // good file stay as they were.
  auto withLength = [&](qint32 n) {
    QByteArray b = good;
    qToLittleEndian<qint32>(n, b.data());
    return b;
  };
  QByteArray flipped = good;
  // An exclusive or with a value other than zero is sure to change the byte, and the middle of the
  // file lies well past the header.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5A);
  // A sound stream is not enough: with 100100 stated for 100000 bytes the data unpack without
  // error, yet the file must be refused because the lengths differ.
  const std::pair<const char*, QByteArray> cases[] = {
      {"cut in half", good.left(good.size() / 2)},
      {"last byte missing", good.left(good.size() - 1)},
      {"a byte changed", flipped},
      {"header only", good.left(4)},
      {"shorter than the header", good.left(3)},
      {"empty", QByteArray()},
      {"huge stated length", withLength(0x7FFFFFFF)},
      {"negative stated length", withLength(-5)},
      {"stated length too small", withLength(1000)},
      {"stated length too large", withLength(100100)},
      {"not compressed at all", withLength(100000).left(4) + sample(5000)},
  };
  for (const auto& [what, content] : cases) {
    SCOPED_TRACE(what);
    writeFile(packed, content);
    // The target is written anew for each case, so damage done by one case cannot be blamed on the
    // next.
    writeFile(out, "previous");
    EXPECT_NE(z.DecompressFile(packed, out), Z_OK);
    EXPECT_EQ(readFile(out), QByteArray("previous"));
  }
  // The undamaged file is read last with the same wrapper, which shows that the refusals came from
  // the contents and left the wrapper usable.
  writeFile(packed, good);
  EXPECT_EQ(z.DecompressFile(packed, out), Z_OK);
  EXPECT_EQ(readFile(out), sample(100000));
}
