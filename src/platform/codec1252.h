#pragma once
// Windows-1252, the single-byte code page of the program's text files.
#include <QByteArray>
#include <QString>

namespace platform {

// Characters that have no Windows-1252 code become '?'.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

// The single-byte code of one character, or -1 when it has none.
int cp1252Code(QChar c);
// The character of one single-byte code (0..255).
QChar cp1252Char(int code);

}  // namespace platform
