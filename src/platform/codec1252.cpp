/*
 * Converts text to and from Windows-1252 one UTF-16 unit at a time, using a single table for
 * 0x80..0x9F that decoding indexes and encoding searches.
 */
#include "platform/codec1252.h"

namespace platform {

namespace {
// 0x80..0x9F; 0 marks the five unassigned codes, read as the control character itself.
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QChar cp1252Char(int code) {
  code &= 0xFF;
  if (code >= 0x80 && code <= 0x9F && kHigh[code - 0x80] != 0) return QChar(kHigh[code - 0x80]);
  return QChar(static_cast<char16_t>(code));
}

int cp1252Code(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u && u != 0) return 0x80 + i;
  // U+0081 goes back to 0x81 because its slot is 0, while U+0080 gets -1 because its slot holds
  // the euro sign.
  if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0) return u;
  return -1;
}

QByteArray toCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const int code = cp1252Code(c);
    // A character beyond U+FFFF is two QChars, so it becomes two question marks.
    out.append(static_cast<char>(code < 0 ? '?' : code));
  }
  return out;
}

QString fromCp1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  // Each byte gives exactly one character, so decoding has no failure case.
  for (char b : bytes) out.append(cp1252Char(static_cast<unsigned char>(b)));
  return out;
}

}  // namespace platform
