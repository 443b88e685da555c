#pragma once
// A recordset over the rows of one query: navigation (MoveFirst/Last/Next/Previous,
// EOF/BOF, AbsolutePosition, Bookmark), fields by position and by name (without regard
// to case), FindFirst with NoMatch, and AddNew/Edit/Update/Delete when the
// query reads one table together with its INTEGER key `ID`, or is a plain query over one
// table that has no INTEGER key (its rows are then found by the rowid, read in a hidden
// column the fields do not show).
//
// The rows are read when the recordset opens (RecordCount is exact at once) and kept in
// a compact encoded form; value(row, field) gives random access, so a table model can
// show 100,000 rows without a widget per row. A large result of "select * from <table>
// [where …] [order by …]" over a table with an INTEGER key keeps its keys (the count and
// the order) and its first rows; the others are read a chunk at a time as they are asked
// for, by key; a row deleted meanwhile reads as Nulls. Where the engine scans the table
// in its order for the result, the statement's own rows are kept as it steps (the table
// read once) unless its first rows foretell a large result; otherwise the keys come first
// (an index gives them, or a sort of keys costs less than one of rows). No statement
// stays open, so other connections (another workstation) can write meanwhile.
//
// Two kinds: Dao (moving away from a record being edited drops the changes; a field is
// written only after AddNew or Edit) and Ado (a field write starts the edit, and moving
// away saves the record first).
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/db/db_error.h"

namespace platform::db {

struct Connection;
class RecordsetData;

enum class RecordsetKind { Dao, Ado };
enum class EditMode { None, Edit, AddNew };

// A FindFirst criterion: field compared with value; text without regard to case (the
// collation of the text columns), numbers as numbers, dates as days. StartsWith: the
// field's text begins with the value's (what "field like 'X*'" finds).
struct Criterion {
  enum Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, StartsWith };
  QString field;
  QVariant value;
  Op op = Equal;
};

// Notifications to the owner of the recordset (a data control re-emits them as signals).
struct RecordsetListener {
  std::function<void(int position)> positionChanged;
  std::function<void(int position)> rowChanged;
  std::function<void(int position)> rowInserted;
  std::function<void(int position)> rowRemoved;
  std::function<void()> closed;
};

class Recordset {
 public:
  using Bookmark = qint64;

  Recordset();
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  bool isOpen() const;
  void close();
  const DbError& lastError() const;
  RecordsetKind kind() const;
  void setListener(RecordsetListener listener);
  // Whether AddNew/Edit/Delete can work (one table, its key among the fields; or a plain
  // "select … from <table> [where …] [order by …]" over a table without an INTEGER key).
  bool isUpdatable() const;
  // The table the rows come from, when they all come from one.
  QString tableName() const;

  // --- rows and position
  int recordCount() const;
  // Open and holding at least one row: what a grid's menus and hand-overs ask before they
  // act on a row.
  bool hasRows() const { return isOpen() && recordCount() > 0; }
  // A current record: open, on one of its rows (neither BOF nor EOF).
  bool hasCurrentRecord() const;
  bool eof() const;
  bool bof() const;
  bool moveFirst();
  bool moveLast();
  bool moveNext();
  bool movePrevious();
  // 0-based position of the current record; -1 at BOF/EOF or when empty.
  int absolutePosition() const;
  bool setAbsolutePosition(int position);
  // A bookmark identifies a record for as long as the recordset lives.
  Bookmark bookmark() const;  // -1 without a current record
  bool setBookmark(Bookmark bookmark);
  Bookmark bookmarkAt(int position) const;
  int positionOf(Bookmark bookmark) const;  // -1 when the record is gone

  // --- fields
  int fieldCount() const;
  QString fieldName(int field) const;
  int fieldIndex(const QString& name) const;  // without regard to case; -1 if absent
  // The value of the current record (the edit buffer while editing). Null is an invalid
  // QVariant; numbers are qlonglong or double, dates QDate (QDateTime with a time), Yes/No
  // columns bool, text QString.
  QVariant value(int field) const;
  QVariant value(const QString& name) const;
  // Random access: the value at a row position, without moving.
  QVariant value(int position, int field) const;

  // --- finding
  bool findFirst(const Criterion& criterion);
  bool noMatch() const;

  // --- changing
  EditMode editMode() const;
  // Begins a new record; when the table's key is AUTOINCREMENT the key is reserved at
  // once (as the database gives it), so value("ID") is readable before Update.
  bool addNew();
  bool edit();
  // Writes a field of the edit buffer. A value that cannot convert to the column's type,
  // or a text longer than the column, is refused (false) and the field keeps its value.
  bool setValue(int field, const QVariant& value);
  bool setValue(const QString& name, const QVariant& value);
  // Saves the edit buffer: the new record is appended and becomes current.
  bool update();
  void cancelUpdate();
  // Deletes the current record; the next one (or the new last one) becomes current.
  bool deleteRecord();

 private:
  friend class Database;
  Recordset(std::shared_ptr<Connection> conn, const QString& sql, const QVariantList& params,
            RecordsetKind kind);
  std::unique_ptr<RecordsetData> d;
};

// Results with more rows than this are read as their keys first (20,000; a negative
// number restores it).
void setLazyReadThresholdForTests(int rows);

}  // namespace platform::db
