/*
 * Finds fields by name, the first match winning, and reads values from rows held in memory.
 */
#include "platform/report/row_source.h"

namespace platform {

int RowSource::fieldIndex(const QString& name) const {
  const int n = fieldCount();
  for (int i = 0; i < n; ++i) {
    if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QVariant TableRowSource::value(int row, int field) const {
  if (row < 0 || row >= rows_.size()) return {};
  // A row shorter than the field list yields an invalid QVariant.
  return rows_[row].value(field);
}

}  // namespace platform
