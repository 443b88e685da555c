/*
 * Presents a recordset as report rows, checking on each call that it is still open, so that a
 * closed one reads as empty and an index out of range gives an empty name or an invalid value.
 */
#include "platform/report/recordset_row_source.h"

namespace platform {

std::shared_ptr<RecordsetRowSource> RecordsetRowSource::from(db::Recordset&& recordset) {
  return std::make_shared<RecordsetRowSource>(std::make_shared<db::Recordset>(std::move(recordset)));
}

int RecordsetRowSource::fieldCount() const { return usable() ? recordset_->fieldCount() : 0; }

QString RecordsetRowSource::fieldName(int field) const {
  if (!usable() || field < 0 || field >= recordset_->fieldCount()) return {};
  return recordset_->fieldName(field);
}

int RecordsetRowSource::rowCount() const { return usable() ? recordset_->recordCount() : 0; }

QVariant RecordsetRowSource::value(int row, int field) const {
  // usable() stands first, so no count is asked of an absent or closed recordset.
  if (!usable() || row < 0 || row >= recordset_->recordCount() || field < 0 ||
      field >= recordset_->fieldCount()) {
    return {};
  }
  return recordset_->value(row, field);
}

}  // namespace platform
