#pragma once
// A recordset of the database layer as the rows of a report. The report shares the
// recordset with the procedure that opened it; once that procedure closes it, the report
// sees no rows and no fields (nothing dangles).
#include <memory>

#include "platform/db/recordset.h"
#include "platform/report/row_source.h"

namespace platform {

class RecordsetRowSource : public RowSource {
 public:
  explicit RecordsetRowSource(std::shared_ptr<db::Recordset> recordset)
      : recordset_(std::move(recordset)) {}
  // Takes over an open recordset.
  static std::shared_ptr<RecordsetRowSource> from(db::Recordset&& recordset);

  int fieldCount() const override;
  QString fieldName(int field) const override;
  int rowCount() const override;
  QVariant value(int row, int field) const override;

  db::Recordset& recordset() const { return *recordset_; }

 private:
  bool usable() const { return recordset_ && recordset_->isOpen(); }
  std::shared_ptr<db::Recordset> recordset_;
};

}  // namespace platform
