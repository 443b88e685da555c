#pragma once
// The month chart of the exchange-rate register, on Qt Charts: data rows (one per day
// that has rates) with a label each, two data columns with their labels (USD, EURO),
// the legend at the right, a value axis that scales itself, and the chart type numbered
// as the register numbers it: 1 bar, 3 line, 5 area.
#include <QChartView>
#include <QStringList>
#include <QVector>

class GraficCurs : public QChartView {
  Q_OBJECT
 public:
  explicit GraficCurs(QWidget* parent = nullptr);

  int chartType() const { return type_; }
  // 1 two-dimensional bar, 3 line, 5 area; other numbers are ignored.
  void setChartType(int type);

  // Rows and columns; a cell holds its value as text ("0" for an empty rate).
  int rowCount() const { return rowLabels_.size(); }
  void setRowCount(int rows);
  int columnCount() const { return columnLabels_.size(); }
  void setColumnCount(int columns);
  QString rowLabel(int row) const;  // rows and columns from 1
  void setRowLabel(int row, const QString& label);
  QString columnLabel(int column) const;
  void setColumnLabel(int column, const QString& label);
  QString data(int row, int column) const;
  void setData(int row, int column, const QString& value);

  // Draws the chart from the rows and columns (after they were filled).
  void redraw();

 private:
  int type_ = 3;
  QStringList rowLabels_;
  QStringList columnLabels_;
  QVector<QStringList> cells_;  // [row][column]
};
