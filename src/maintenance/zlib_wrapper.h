#pragma once
// clsZlibWrapper: compresses and decompresses byte arrays, texts and whole files with
// zlib, and remembers the two sizes of its latest call. A ready component: nothing in the
// program creates one.
//
//   clsZlibWrapper z;
//   QByteArray data = ...;
//   if (z.CompressByteArray(data, 9) == Z_OK) ... z.OriginalSize(), z.CompressedSize()
//   z.DecompressByteArray(data, z.OriginalSize());
//
// Results are zlib's codes (Z_OK 0; Z_BUF_ERROR, Z_DATA_ERROR, Z_STREAM_ERROR ...). A call
// that fails leaves its array or text as it was. Compressed file: the length of the
// original as a 4-byte little-endian signed integer, then the zlib stream. A stored length
// that no zlib stream of that size can give is refused before anything is allocated, and
// a target file is written (through a temporary file) only when the call succeeded.
#include <zlib.h>

#include <QByteArray>
#include <QString>
#include <cstdint>

class clsZlibWrapper {
 public:
  clsZlibWrapper();  // Class_Initialize: both sizes 0

  int CompressByteArray(QByteArray& data, int16_t level);
  // Texts go through the Windows-1252 code page, one character per byte.
  int CompressString(QString& text, int16_t level);
  int DecompressByteArray(QByteArray& data, int32_t originalSize);
  int DecompressString(QString& text, int32_t originalSize);
  // File system failures (a missing source, a target that cannot be written, a source
  // over 2 GB that the length field cannot hold) give Z_ERRNO. Files are streamed through
  // zlib a megabyte at a time (the same stream as one call on the whole file).
  int CompressFile(const QString& source, const QString& target, int16_t level);
  int DecompressFile(const QString& source, const QString& target);

  int32_t CompressedSize() const { return compressedSize_; }
  int32_t OriginalSize() const { return originalSize_; }

  // The room given to zlib for a length n: n + n * 0.01 + 12, halves to even.
  static qint64 bufferSize(qint64 n);

 private:
  void SetCompressedSize(int32_t value) { compressedSize_ = value; }
  void SetOriginalSize(int32_t value) { originalSize_ = value; }
  int32_t compressedSize_ = 0;
  int32_t originalSize_ = 0;
};
