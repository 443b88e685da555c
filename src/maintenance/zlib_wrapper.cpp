#include "maintenance/zlib_wrapper.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <limits>

#include "platform/codec1252.h"

namespace {

// Deflate never expands data by more than 1032 to 1; a longer stated length is a lie
// (a damaged header) and would only make us allocate for nothing.
bool plausibleLength(qint64 original, qint64 compressed) {
  return original >= 0 && original <= compressed * 1032 + 64;
}

int compressInto(const QByteArray& in, int level, QByteArray& out) {
  uLongf room = static_cast<uLongf>(clsZlibWrapper::bufferSize(in.size()));
  QByteArray buffer(static_cast<qsizetype>(room), '\0');
  const int rc = compress2(reinterpret_cast<Bytef*>(buffer.data()), &room,
                           reinterpret_cast<const Bytef*>(in.constData()), static_cast<uLong>(in.size()), level);
  if (rc == Z_OK) out = buffer.left(static_cast<qsizetype>(room));
  return rc;
}

int uncompressInto(const QByteArray& in, qint64 original, QByteArray& out) {
  if (!plausibleLength(original, in.size())) return Z_DATA_ERROR;
  uLongf room = static_cast<uLongf>(clsZlibWrapper::bufferSize(original));
  QByteArray buffer(static_cast<qsizetype>(room), '\0');
  const int rc = uncompress(reinterpret_cast<Bytef*>(buffer.data()), &room,
                            reinterpret_cast<const Bytef*>(in.constData()), static_cast<uLong>(in.size()));
  if (rc == Z_OK) out = buffer.left(static_cast<qsizetype>(room));
  return rc;
}

// A text goes to an array call as its code-page bytes, and comes back only on success.
template <typename Call>
int throughCodePage(QString& text, Call call) {
  if (text.isEmpty()) return Z_STREAM_ERROR;
  QByteArray bytes = platform::toCp1252(text);
  const int rc = call(bytes);
  if (rc == Z_OK) text = platform::fromCp1252(bytes);
  return rc;
}

constexpr qint64 kBucataZlib = 1 << 20;

// The file functions stream through zlib in chunks of a megabyte: the same zlib stream
// as one compress2 call gives, without holding the file (twice) in memory. The target is a
// temporary file until the whole stream checked out.
int deflateFile(QFile& in, QSaveFile& out, int level, qint64& produced) {
  z_stream zs = {};
  int rc = deflateInit(&zs, level);
  if (rc != Z_OK) return rc;
  QByteArray input, output(static_cast<qsizetype>(kBucataZlib), '\0');
  int flush = Z_NO_FLUSH;
  produced = 0;
  do {
    input = in.read(kBucataZlib);
    if (in.error() != QFileDevice::NoError) rc = Z_ERRNO;
    flush = in.atEnd() ? Z_FINISH : Z_NO_FLUSH;
    zs.next_in = reinterpret_cast<Bytef*>(input.data());
    zs.avail_in = static_cast<uInt>(input.size());
    do {
      zs.next_out = reinterpret_cast<Bytef*>(output.data());
      zs.avail_out = static_cast<uInt>(output.size());
      const int step = deflate(&zs, flush);
      if (step == Z_STREAM_ERROR) rc = step;
      const qint64 n = output.size() - zs.avail_out;
      if (rc == Z_OK && out.write(output.constData(), n) != n) rc = Z_ERRNO;
      produced += n;
    } while (rc == Z_OK && zs.avail_out == 0);
  } while (rc == Z_OK && flush != Z_FINISH);
  deflateEnd(&zs);
  return rc;
}

// Inflates the rest of in into out; the stream must end exactly after `expected` bytes.
int inflateFile(QFile& in, QSaveFile& out, qint64 expected) {
  z_stream zs = {};
  int rc = inflateInit(&zs);
  if (rc != Z_OK) return rc;
  const qint64 room = clsZlibWrapper::bufferSize(expected);
  QByteArray input, output(static_cast<qsizetype>(kBucataZlib), '\0');
  qint64 total = 0;
  int step = Z_OK;
  while (rc == Z_OK && step != Z_STREAM_END) {
    input = in.read(kBucataZlib);
    if (in.error() != QFileDevice::NoError) rc = Z_ERRNO;
    if (input.isEmpty()) {
      if (rc == Z_OK) rc = Z_BUF_ERROR;  // the stream stops short: a truncated file
      break;
    }
    zs.next_in = reinterpret_cast<Bytef*>(input.data());
    zs.avail_in = static_cast<uInt>(input.size());
    do {
      zs.next_out = reinterpret_cast<Bytef*>(output.data());
      zs.avail_out = static_cast<uInt>(output.size());
      step = inflate(&zs, Z_NO_FLUSH);
      if (step == Z_NEED_DICT) step = Z_DATA_ERROR;
      if (step != Z_OK && step != Z_STREAM_END && step != Z_BUF_ERROR) rc = step;
      const qint64 n = output.size() - zs.avail_out;
      total += n;
      if (rc == Z_OK && total > room) rc = Z_BUF_ERROR;  // more than the stated length allows
      if (rc == Z_OK && out.write(output.constData(), n) != n) rc = Z_ERRNO;
    } while (rc == Z_OK && step != Z_STREAM_END && zs.avail_out == 0);
  }
  // A whole stream that gives other than the stated length, or data after its end, means
  // a damaged file.
  if (rc == Z_OK && (total != expected || zs.avail_in != 0 || !in.atEnd())) rc = Z_DATA_ERROR;
  inflateEnd(&zs);
  return rc;
}

}  // namespace

clsZlibWrapper::clsZlibWrapper() {
  SetCompressedSize(0);
  SetOriginalSize(0);
}

qint64 clsZlibWrapper::bufferSize(qint64 n) {
  const double room = double(n) + double(n) * 0.01 + 12;
  return static_cast<qint64>(std::nearbyint(room));  // the default rounding: halves to even
}

int clsZlibWrapper::CompressByteArray(QByteArray& data, int16_t level) {
  if (data.isEmpty() || data.size() > std::numeric_limits<int32_t>::max()) return Z_STREAM_ERROR;
  SetOriginalSize(static_cast<int32_t>(data.size()));
  QByteArray out;
  const int rc = compressInto(data, level, out);
  if (rc == Z_OK) data = out;
  SetCompressedSize(static_cast<int32_t>(rc == Z_OK ? out.size() : 0));
  return rc;
}

int clsZlibWrapper::DecompressByteArray(QByteArray& data, int32_t originalSize) {
  if (data.isEmpty()) return Z_STREAM_ERROR;
  SetOriginalSize(originalSize);
  SetCompressedSize(static_cast<int32_t>(data.size()));
  QByteArray out;
  const int rc = uncompressInto(data, originalSize, out);
  if (rc == Z_OK) data = out;
  return rc;
}

int clsZlibWrapper::CompressString(QString& text, int16_t level) {
  const auto length = static_cast<int32_t>(text.size());
  const int rc = throughCodePage(text, [&](QByteArray& bytes) { return CompressByteArray(bytes, level); });
  SetOriginalSize(length);
  return rc;
}

int clsZlibWrapper::DecompressString(QString& text, int32_t originalSize) {
  const auto length = static_cast<int32_t>(text.size());
  const int rc = throughCodePage(text, [&](QByteArray& bytes) { return DecompressByteArray(bytes, originalSize); });
  SetCompressedSize(length);
  return rc;
}

int clsZlibWrapper::CompressFile(const QString& source, const QString& target, int16_t level) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly) || in.size() > std::numeric_limits<int32_t>::max()) return Z_ERRNO;
  const qint32 length = static_cast<qint32>(in.size());
  if (length == 0) return Z_STREAM_ERROR;  // as an empty array
  SetOriginalSize(length);
  QSaveFile out(target);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) return Z_ERRNO;
  QByteArray header(4, '\0');
  qToLittleEndian<qint32>(length, header.data());
  qint64 produced = 0;
  int rc = out.write(header) == header.size() ? deflateFile(in, out, level, produced) : Z_ERRNO;
  // As for an array: zlib is given the room of the rule, no more.
  if (rc == Z_OK && produced > bufferSize(length)) rc = Z_BUF_ERROR;
  if (rc != Z_OK) {
    out.cancelWriting();
    return rc;
  }
  SetCompressedSize(static_cast<int32_t>(produced));
  return out.commit() ? Z_OK : Z_ERRNO;
}

int clsZlibWrapper::DecompressFile(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return Z_ERRNO;
  const QByteArray header = in.read(4);
  if (header.size() < 4) return Z_DATA_ERROR;
  const qint32 length = qFromLittleEndian<qint32>(header.constData());
  const qint64 compressed = in.size() - 4;
  if (compressed <= 0) return Z_DATA_ERROR;
  SetOriginalSize(length);
  SetCompressedSize(static_cast<int32_t>(qMin<qint64>(compressed, std::numeric_limits<int32_t>::max())));
  if (!plausibleLength(length, compressed)) return Z_DATA_ERROR;
  QSaveFile out(target);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) return Z_ERRNO;
  const int rc = inflateFile(in, out, length);
  if (rc != Z_OK) {
    out.cancelWriting();
    return rc;
  }
  return out.commit() ? Z_OK : Z_ERRNO;
}
