#pragma once
// A data control: the database name, connect text and record source of a grid's data,
// with its recordset. Refresh opens the database (again after close) and runs the
// record source; the bound grids follow its signals.
//
//   DataControl Data4;
//   Data4.setDatabaseName(cale_baza_date);
//   Data4.setRecordSource("select * from vanzari where data = DateValue(" + sqlText(d) + ")");
//   Data4.refresh();
//   Data4.recordset().recordCount();
//
// The key always comes from the key setting (db_settings.h); the connect text is kept as
// the program sets it and holds no key.
#include <QObject>
#include <QString>
#include <QVariantList>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace platform::db {

// A record source as one value: the SQL text (Jet dialect) or a table's name, and the
// values bound to its "?" placeholders. A print or a re-sort that reuses a control's
// query takes this value, so the bound values travel with the text.
//
//   RecordSource s = Data4.source();
//   s.text += " order by " + *ordine_sortare();
//   Data4.setRecordSource(s);
struct RecordSource {
  QString text;
  QVariantList values;
  bool isEmpty() const { return text.trimmed().isEmpty(); }
  bool operator==(const RecordSource&) const = default;
};

class DataControl : public QObject {
  Q_OBJECT

 public:
  // Dao: the grids' controls; Ado: the kind that saves a changed record when the
  // position moves.
  explicit DataControl(RecordsetKind kind = RecordsetKind::Dao, QObject* parent = nullptr);
  explicit DataControl(QObject* parent) : DataControl(RecordsetKind::Dao, parent) {}
  ~DataControl() override;

  QString databaseName() const { return databaseName_; }
  void setDatabaseName(const QString& path);
  QString connect() const { return connect_; }
  void setConnect(const QString& text) { connect_ = text; }
  QString recordSource() const { return recordSource_; }
  // The SQL text (Jet dialect) or a table's name; values bound to "?" in params.
  void setRecordSource(const QString& source, const QVariantList& params = {});
  void setRecordSource(const RecordSource& source);
  // The record source with its bound values.
  RecordSource source() const { return {recordSource_, params_}; }
  RecordsetKind kind() const { return kind_; }

  // Opens the database when it is not open (or its name changed) and runs the record
  // source, which must be a query or a table's name: an action statement is refused
  // (kNotAQuery) without running. On failure the previous recordset stays and false is
  // returned.
  bool refresh();
  Recordset& recordset() { return recordset_; }
  const Recordset& recordset() const { return recordset_; }
  Database& database() { return database_; }
  // Closes the recordset and the database; a later refresh opens them again. Closing
  // what is not open does nothing. closed() is signalled also when the recordset is
  // closed through recordset().close().
  void close();
  void closeRecordset();
  const DbError& lastError() const { return error_; }

 signals:
  void refreshed();
  void positionChanged(int position);
  void rowDataChanged(int position);
  void rowInserted(int position);
  void rowRemoved(int position);
  void closed();

 private:
  void attach();
  RecordsetKind kind_;
  QString databaseName_;
  QString connect_;
  QString recordSource_;
  QVariantList params_;
  Database database_;
  Recordset recordset_;
  DbError error_;
};

}  // namespace platform::db
