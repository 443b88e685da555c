/*
 * Keeps a query's settings and its recordset, and turns the recordset's callbacks into Qt signals.
 * The setters only store values; refresh() puts them to use. It hooks up the new recordset before
 * it emits refreshed(), so slots already see the new one.
 */
#include "platform/db/data_control.h"

namespace platform::db {

DataControl::DataControl(RecordsetKind kind, QObject* parent) : QObject(parent), kind_(kind) {}
DataControl::~DataControl() = default;

void DataControl::setDatabaseName(const QString& path) { databaseName_ = path; }

void DataControl::setRecordSource(const QString& source, const QVariantList& params) {
  recordSource_ = source;
  params_ = params;
}

void DataControl::setRecordSource(const RecordSource& source) { setRecordSource(source.text, source.values); }

bool DataControl::refresh() {
  error_.clear();
  if (!database_.isOpen() || database_.path() != databaseName_) {
    // Opened in a local first, so a failed open leaves the current connection in place.
    Database db;
    if (!db.open(databaseName_)) {
      error_ = db.lastError();
      return false;
    }
    database_ = std::move(db);
  }
  // Tested after the open, so a blank source fails with the database already open or switched.
  if (recordSource_.trimmed().isEmpty()) {
    error_ = {kInvalidArgument, QStringLiteral("no record source")};
    return false;
  }
  Recordset rs = database_.openRecordset(recordSource_, params_, kind_);
  if (!rs.isOpen()) {
    error_ = rs.lastError();
    return false;
  }
  recordset_ = std::move(rs);
  attach();
  emit refreshed();
  return true;
}

void DataControl::attach() {
  RecordsetListener l;
  l.positionChanged = [this](int p) { emit positionChanged(p); };
  l.rowChanged = [this](int p) { emit rowDataChanged(p); };
  l.rowInserted = [this](int p) { emit rowInserted(p); };
  l.rowRemoved = [this](int p) { emit rowRemoved(p); };
  l.closed = [this] { emit closed(); };
  recordset_.setListener(std::move(l));
}

void DataControl::closeRecordset() { recordset_.close(); }

void DataControl::close() {
  // Read before the closes change it: with the recordset open, its listener emits closed(); with
  // only the database open, the last line does.
  const bool onlyDatabase = !recordset_.isOpen() && database_.isOpen();
  recordset_.close();  // signals closed() when it was open
  database_.close();
  if (onlyDatabase) emit closed();
}

}  // namespace platform::db
