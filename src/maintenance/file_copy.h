#pragma once
// Whole-file copies of database files and the size text of a file.
//
//   if (!copiaza_baza_fara_intrebare(backup, cale_baza_date)) ...   // nothing was replaced
//   std::optional<QString> t = marime_fisier(path);                  // "1.00 MB"
//
// A copy writes a temporary file beside the target, flushes it to disk and renames it
// over the target only when it is whole, so a copy that fails part-way (a full disk, a
// read error, the program killed) leaves the old target as it was. Sizes are 64-bit:
// files over 2 GB are copied and measured like any other.
#include <QString>
#include <QtGlobal>
#include <optional>

// Copies source over target without a question or a message. Returns true when the
// target now holds exactly the source's bytes. A missing, unreadable or empty source, a
// read-only target, a missing folder or a failed write change nothing and return false.
// Copying a file onto itself leaves it as it is (true).
bool copiaza_baza_fara_intrebare(const QString& source, const QString& target);
// The second name of the same copy.
bool copiaza_baza_fara_intrebare2(const QString& source, const QString& target);

// The size of a file as text: "512 bytes", "1.00 KB", "1024.00 MB", "1.00 GB" (two
// decimals, the program's decimal point). Nothing when the path names no readable file.
std::optional<QString> marime_fisier(const QString& path);

// Tests: the copy fails as on a full disk once this many bytes were written (negative:
// no limit).
void setCopyWriteLimitForTests(qint64 bytes);
