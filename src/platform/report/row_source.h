#pragma once
// What a report reads its rows from: a table of named fields. Recordsets of the
// database layer are adapted to it; fixed data uses TableRowSource.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace platform {

class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual int fieldCount() const = 0;
  // Name of field 0 .. fieldCount() - 1.
  virtual QString fieldName(int field) const = 0;
  virtual int rowCount() const = 0;
  // Value of a field in row 0 .. rowCount() - 1; a null QVariant for Null.
  virtual QVariant value(int row, int field) const = 0;

  // Position of the field of that name, without regard to case; -1 when there is none.
  int fieldIndex(const QString& name) const;
};

// Rows held in memory.
class TableRowSource : public RowSource {
 public:
  TableRowSource() = default;
  explicit TableRowSource(QStringList fieldNames) : names_(std::move(fieldNames)) {}
  void addRow(QVariantList values) { rows_.push_back(std::move(values)); }

  int fieldCount() const override { return names_.size(); }
  QString fieldName(int field) const override { return names_.value(field); }
  int rowCount() const override { return rows_.size(); }
  QVariant value(int row, int field) const override;

 private:
  QStringList names_;
  QVector<QVariantList> rows_;
};

}  // namespace platform
