#pragma once
// A QString in a test's failure message as its text, in quotes, not as GoogleTest's bytes:
//
//     #include "support/qstring_printer.h"
//
// One definition for every test file that wants it: the files of a folder are compiled
// together in batches, where two files' own copies would meet.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
