#pragma once
// The Jet SQL dialect the program writes, on SQLite: the text rewrites applied before a
// statement is prepared, the Jet functions and the text collation registered on every
// connection, and the stored forms of dates.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>
#include <string>

struct sqlite3;

namespace platform::db {

// Rewrites one Jet statement into SQLite's dialect. Outside quoted strings and
// [bracketed names]:
//  - #mm/dd/yyyy# date literals (also with a time) become 'yyyy-mm-dd' texts;
//  - "select top N ..." drops "top N" and ends the statement with "LIMIT N";
//  - "distinctrow" is dropped (on one table it selects every row, as Jet does);
//  - "delete * from" becomes "delete from";
//  - the literals True and False become -1 and 0 (Jet's Boolean values);
//  - isnull(x) becomes jet_isnull(x) (isnull is an operator keyword in SQLite).
// Bracketed names, between, LEFT JOIN and mixed-case keywords pass unchanged.
QString translateJetSql(const QString& jet);

// Name of the collation that compares text without regard to case, like Jet, the
// Romanian letters included (ã/ă, â, î, ş/ș, ţ/ț and their capitals; the cedilla and the
// comma forms are the same letter). Registered on every connection.
inline constexpr char kTextCollation[] = "RO_NOCASE";

// Declared type of a text column of the given length: "TEXT(255) COLLATE RO_NOCASE".
// A value longer than the length is refused when written through a recordset.
QString textColumnType(int maxLength = 255);
// Declared type of a memo column (no length limit), with the same collation.
QString memoColumnType();

// The collation's comparison: negative, zero or positive.
int compareText(QStringView a, QStringView b);
// Position (1-based) of needle in haystack from position start, compared like the
// collation; 0 when absent. This is Jet's instr.
int instrText(QStringView haystack, QStringView needle, int start = 1);

// Stored form of dates: "yyyy-mm-dd", or "yyyy-mm-dd hh:mm:ss" when there is a time of
// day; sortable as text, so between and ORDER BY work.
QString storedDate(const QDate& date);
QString storedDateTime(const QDateTime& dt);
// Reads a stored date (with or without time).
std::optional<QDateTime> parseStoredDate(const QString& text);
// DateValue: reads the stored form, "dd/mmm/yyyy", "dd-mmm-yyyy" (the Romanian months the
// program writes, "13/ian/2026", and the English ones of older texts, "13/Jan/2026") and
// the short date dd/mm/yyyy (also ISO), and gives the day.
std::optional<QDate> dateValue(const QString& text);

// A function of one value that the program adds to the SQL of every connection beside
// the Jet functions, under its own name, for a rule of its own the statements apply to a
// column. `fn` gets the stored value (Null as a null QVariant, a number as a number, a
// text as its text) and gives the result (a null QVariant for Null, a number, or a text;
// a text that shares its data with the argument's passes the stored value on as it is).
// `fast`, when given, reads a stored text's UTF-8 bytes first: it tells that `fn` gives
// that text back as it is (Unchanged: passed on without being read), or writes the UTF-8
// bytes of what `fn` gives into `out` (Written), or leaves the text to `fn` (Read). A
// statement that reads the function for every row of a table so costs little more than
// one reading the column. The same value must always give the same result. Added before
// the first connection opens (from a static object of the file that holds the rule): every
// connection opened afterwards has it.
//
//   QVariant forma(const QVariant& v);                       // the program's rule
//   const bool adaugata = (platform::db::addSqlFunction("lista_panou", forma), true);
//   db.openRecordset("select * from vanzari where instr(lista_panou(zona), ?) <> 0", {"<TOMIS I>"});
using SqlFunction = QVariant (*)(const QVariant& value);
enum class SqlTextFast { Unchanged, Written, Read };
using SqlTextFastPath = SqlTextFast (*)(const char* utf8, int size, std::string& out);
void addSqlFunction(const char* name, SqlFunction fn, SqlTextFastPath fast = nullptr);

// Registers the Jet functions (instr, lcase, ucase, len, jet_isnull, DateValue, Val,
// Trim, StrComp), the program's functions (addSqlFunction) and the collation on a
// connection. Trim takes away the blanks at both
// ends of a text, every kind of blank (tabs, line breaks, the no-break and the wide blanks
// too), not only the space. StrComp(a, b[, mode]) gives -1, 0 or 1: mode 0 compares the
// characters' codes, otherwise (and without a mode) as the collation does; Null when a or b
// is Null.
bool registerJetFunctions(sqlite3* db);

}  // namespace platform::db
