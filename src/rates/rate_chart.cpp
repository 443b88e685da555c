/*
 * Keeps a small table of text cells with row and column labels and draws it as bars, lines or
 * filled areas. The setters for sizes, labels and cells only change the table, so the caller fills
 * it and then calls redraw; setChartType redraws by itself. Sizes have to be set before labels and
 * cells, because writes outside the table are dropped silently. Each redraw discards the old
 * series and axes and builds new ones from the cells.
 */
#include "rates/rate_chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include "platform/format.h"

namespace {
// The series colours follow the register's columns: USD red, EURO blue.
QColor seriesColor(int column) { return column == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255); }
}  // namespace

GraficCurs::GraficCurs(QWidget* parent) : QChartView(new QChart, parent) {
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->setAlignment(Qt::AlignRight);
  // Two columns exist from the start, so rows added by setRowCount get two cells without a call to
  // setColumnCount.
  columnLabels_ = {QString(), QString()};
}

void GraficCurs::setChartType(int type) {
  if (type != 1 && type != 3 && type != 5) return;
  type_ = type;
  redraw();
}

void GraficCurs::setRowCount(int rows) {
  rows = std::max(0, rows);
  // rowLabels_ and cells_ grow and shrink together, since rowCount reads the one and data the
  // other. A new row is labelled with its own number: growing from 0 to 3 gives "1", "2", "3".
  // Rows that stay keep their old label and values until overwritten.
  while (rowLabels_.size() < rows) {
    rowLabels_ << QString::number(rowLabels_.size() + 1);
    cells_.append(QStringList());
  }
  while (rowLabels_.size() > rows) {
    rowLabels_.removeLast();
    cells_.removeLast();
  }
  for (QStringList& r : cells_)
    while (r.size() < columnLabels_.size()) r << QString();
}

void GraficCurs::setColumnCount(int columns) {
  columns = std::max(0, columns);
  while (columnLabels_.size() < columns) columnLabels_ << QString();
  while (columnLabels_.size() > columns) columnLabels_.removeLast();
  // Every row is brought to the new column count, because data and setData check the column
  // against the row's own length.
  for (QStringList& r : cells_) {
    while (r.size() < columns) r << QString();
    while (r.size() > columns) r.removeLast();
  }
}

QString GraficCurs::rowLabel(int row) const {
  return row >= 1 && row <= rowLabels_.size() ? rowLabels_[row - 1] : QString();
}

void GraficCurs::setRowLabel(int row, const QString& label) {
  if (row >= 1 && row <= rowLabels_.size()) rowLabels_[row - 1] = label;
}

QString GraficCurs::columnLabel(int column) const {
  return column >= 1 && column <= columnLabels_.size() ? columnLabels_[column - 1] : QString();
}

void GraficCurs::setColumnLabel(int column, const QString& label) {
  if (column >= 1 && column <= columnLabels_.size()) columnLabels_[column - 1] = label;
}

QString GraficCurs::data(int row, int column) const {
  if (row < 1 || row > cells_.size() || column < 1 || column > cells_[row - 1].size()) return QString();
  return cells_[row - 1][column - 1];
}

void GraficCurs::setData(int row, int column, const QString& value) {
  if (row < 1 || row > cells_.size() || column < 1 || column > cells_[row - 1].size()) return;
  cells_[row - 1][column - 1] = value;
}

void GraficCurs::redraw() {
  QChart* c = chart();
  c->removeAllSeries();
  // removeAxis hands the axis back to the caller, so it must be deleted here or each redraw would
  // leak two.
  for (QAbstractAxis* a : c->axes()) {
    c->removeAxis(a);
    delete a;
  }
  auto* xAxis = new QBarCategoryAxis;
  xAxis->append(rowLabels_);
  auto* yAxis = new QValueAxis;
  c->addAxis(xAxis, Qt::AlignBottom);
  c->addAxis(yAxis, Qt::AlignLeft);

  double lo = 0, hi = 0;
  bool any = false;
  // Reads a cell as a number and widens lo and hi on the way; the first value sets both, so a line
  // chart's range need not include 0.
  auto value = [&](int r, int col) {
    const double v = platform::Val(data(r, col));
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
    return v;
  };

  if (type_ == 1) {
    auto* bars = new QBarSeries;
    for (int col = 1; col <= columnCount(); ++col) {
      auto* set = new QBarSet(columnLabel(col));
      set->setColor(seriesColor(col));
      for (int r = 1; r <= rowCount(); ++r) set->append(value(r, col));
      bars->append(set);
    }
    c->addSeries(bars);
    bars->attachAxis(xAxis);
    bars->attachAxis(yAxis);
  } else {
    for (int col = 1; col <= columnCount(); ++col) {
      auto* line = new QLineSeries;
      line->setName(columnLabel(col));
      // A category axis places its first label at 0, so row 1 goes to x = 0 and lies over its own
      // label.
      for (int r = 1; r <= rowCount(); ++r) line->append(r - 1, value(r, col));
      // A single day is a point: a line or an area through it alone draws nothing, so it
      // is marked.
      if (rowCount() == 1) {
        line->setPointsVisible(true);
        line->setMarkerSize(12);
      }
      QAbstractSeries* series = line;
      if (type_ == 5) {
        auto* area = new QAreaSeries(line);
        line->setParent(area);  // the area series does not own its line: it goes with it
        area->setName(columnLabel(col));
        QColor fill = seriesColor(col);
        fill.setAlpha(110);
        area->setBrush(fill);
        area->setPen(QPen(seriesColor(col), 1.5));
        area->setPointsVisible(rowCount() == 1);
        series = area;
      } else {
        line->setPen(QPen(seriesColor(col), 2));
      }
      // The series joins the chart before its axes are attached, as attachAxis needs both in the
      // same chart.
      c->addSeries(series);
      series->attachAxis(xAxis);
      series->attachAxis(yAxis);
    }
  }
  // The value axis scales itself to the values (bars and areas from 0).
  if (type_ != 3) lo = std::min(lo, 0.0);
  // An empty or flat range would give the axis no height: a line chart holding only 4.5 starts
  // from 4.5 to 5.5.
  if (!any || hi <= lo) hi = lo + 1;
  yAxis->setRange(lo, hi);
  yAxis->applyNiceNumbers();
  c->legend()->setAlignment(Qt::AlignRight);
  c->legend()->setVisible(true);
}
