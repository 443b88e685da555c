/*
 * Keeps one column's settings and turns a row's stored value into the text shown for it. cellText
 * reads the value from the grid's recordset through cellValue, offers it to the value items when
 * translation is on, and otherwise formats it with displayText. Value items are matched on
 * valueKey, so the same number matches whatever type holds it. Setters store first and notify the
 * grid afterwards, so a repaint sees the new state.
 */
#include "platform/grid/grid_column.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <cmath>

#include "platform/format.h"
#include "platform/grid/data_grid.h"

namespace platform::grid {

bool isNumericValue(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

namespace {

// A width as the width file holds it: a number, blanks around it allowed.
std::optional<double> numericText(const QString& text) {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);  // "." decimals whatever the locale
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

QString displayText(const QVariant& value, const QString& format) {
  if (!value.isValid() || value.isNull()) return QString();
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
      return format.isEmpty() ? shortDate(value.toDate()) : Format(value.toDate(), format);
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!format.isEmpty()) return Format(dt, format);
      // A time of exactly midnight counts as no time, so such a value shows its date alone.
      if (dt.time() == QTime(0, 0)) return shortDate(dt.date());
      return shortDate(dt.date()) + ' ' + Format(dt.time(), "hh:mm:ss");
    }
    default:
      break;
  }
  if (isNumericValue(value)) {
    // A whole number (a key) shows every digit, however long.
    if (format.isEmpty() && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int))
      return QString::number(value.toLongLong());
    const double d = value.toDouble();
    return format.isEmpty() ? generalNumber(d) : Format(d, format);
  }
  return value.toString();
}

// Integer 5, double 5.0 and the text " 5 " all reach generalNumber as 5.0 and so share one key.
// Text that is no number keeps its case and blanks, so "ab" and "ab " stay different.
QString valueKey(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? "-1" : "0";
  if (isNumericValue(value)) return generalNumber(value.toDouble());
  if (value.typeId() == QMetaType::QDate) return value.toDate().toString(Qt::ISODate);
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(Qt::ISODate);
  const QString text = value.toString();
  if (auto d = numericText(text)) return generalNumber(*d);
  return text;
}

Column::Column(DataGrid* grid, int index, int field, const QString& name, double width)
    : grid_(grid), index_(index), field_(field), name_(name), caption_(name), width_(width) {}

// Pass layout as true when the column's width or visibility changes, not just its look.
void Column::changed(bool layout) {
  if (grid_ != nullptr) grid_->columnChanged(layout);
}

void Column::setCaption(const QString& text) {
  caption_ = text;
  changed();
}

bool Column::setWidth(double twips) {
  // NaN passes a plain "< 0" test, hence the finite check. Zero is accepted, and paginateGrid
  // leaves such a column off the paper.
  if (!std::isfinite(twips) || twips < 0) return false;
  width_ = twips;
  changed(true);
  return true;
}

// " 1200 " gives 1200, while "12,5" is refused because only a point is read as the decimal mark.
// Bools, dates and null values are refused too.
bool Column::setWidth(const QVariant& twips) {
  if (isNumericValue(twips)) return setWidth(twips.toDouble());
  if (twips.typeId() != QMetaType::QString) return false;
  const auto d = numericText(twips.toString());
  return d ? setWidth(*d) : false;
}

void Column::setVisible(bool on) {
  visible_ = on;
  changed(true);
}

void Column::setAlignment(int a) {
  // A code out of range is dropped silently: the old alignment stays and the grid is not told.
  if (a < kAlignLeft || a > kAlignGeneral) return;
  alignment_ = a;
  changed();
}

void Column::setVerticalAlignment(int a) {
  if (a < kVAlignTop || a > kVAlignCenter) return;
  valign_ = a;
  changed();
}

void Column::setForeColor(VbColor c) {
  fore_ = c;
  changed();
}

void Column::setNumberFormat(const QString& format) {
  numberFormat_ = format;
  changed();
  // Merging goes by the shown text, and a new format can make neighbouring rows read alike or
  // differ.
  if (merge_ && grid_) grid_->applyMerges();
}

void Column::addValueItem(const QVariant& value, const QVariant& display) {
  items_.push_back({value, display});
  changed();
}

void Column::setValueTranslate(bool on) {
  translate_ = on;
  changed();
  if (merge_ && grid_) grid_->applyMerges();
}

void Column::setValueItemsPresentation(int p) {
  presentation_ = p;
  changed();
}

void Column::setMerge(bool on) {
  merge_ = on;
  // Called for off as well as on, so the grid also learns that merging has ended.
  if (grid_) grid_->applyMerges();
  changed();
}

void Column::setFooterText(const QString& text) {
  footer_ = text;
  if (grid_) grid_->updateFooterAndCaption();
}

bool Column::setHeadingStyle(const QString& name) {
  if (grid_ == nullptr) return false;
  if (!name.isEmpty() && grid_->style(name) == nullptr) return false;
  // Keeps the name as the style itself gives it, not as the caller wrote it.
  headingStyle_ = name.isEmpty() ? QString() : grid_->style(name)->name();
  changed();
  return true;
}

bool Column::addRegexCellStyle(int condition, const QString& style, const QString& pattern) {
  if (grid_ == nullptr || grid_->style(style) == nullptr) return false;
  QRegularExpression re(pattern);
  // Checked before anything is stored, so every entry in patterns_ holds a valid expression.
  if (!re.isValid()) return false;
  patterns_.push_back({condition, grid_->style(style)->name(), re});
  changed();
  return true;
}

bool Column::setRegexCellStyle(int condition, const QString& style, const QString& pattern) {
  if (grid_ == nullptr || grid_->style(style) == nullptr) return false;
  for (PatternStyle& p : patterns_) {
    // Patterns are compared as written, so two spellings that match the same texts count as
    // different. A replaced entry keeps its place in the list.
    if (p.condition != condition || p.pattern.pattern() != pattern) continue;
    p.style = grid_->style(style)->name();
    changed();
    return true;
  }
  return addRegexCellStyle(condition, style, pattern);
}

// Whatever cannot be read (unbound column, closed recordset, row or field out of range) gives an
// invalid QVariant, which displayText shows as empty text. With 10 records, rows 0 to 9 are valid.
QVariant Column::cellValue(int row) const {
  if (grid_ == nullptr || field_ < 0) return QVariant();
  const db::Recordset* rs = grid_->recordset();
  if (rs == nullptr || !rs->isOpen() || row < 0 || row >= rs->recordCount()) return QVariant();
  if (field_ >= rs->fieldCount()) return QVariant();
  return rs->value(row, field_);
}

// The first item with an equal key wins, so a later duplicate is not reached. The pointer leads
// into items_ and may dangle after the next addValueItem.
const ValueItem* Column::itemFor(const QVariant& stored) const {
  if (items_.empty()) return nullptr;
  const QString key = valueKey(stored);
  for (const ValueItem& item : items_)
    if (valueKey(item.value) == key) return &item;
  return nullptr;
}

QString Column::cellText(int row) const {
  const QVariant stored = cellValue(row);
  if (translate_) {
    if (const ValueItem* item = itemFor(stored)) {
      // A picture has no text, so autoSize does not count its width. An item's text is returned as
      // it is, without the number format.
      if (item->display.typeId() == QMetaType::QPixmap) return QString();
      return item->display.toString();
    }
  }
  return displayText(stored, numberFormat_);
}

QString Column::text() const { return grid_ ? cellText(grid_->row()) : QString(); }

void Column::autoSize() {
  if (grid_ == nullptr) return;
  const QFontMetrics cell(grid_->cellFont());
  const QFontMetrics head(grid_->headFont());
  int widest = head.horizontalAdvance(caption_);
  // The widest of the caption and the shown texts (at most the first 10,000 rows).
  const int rows = std::min(grid_->rowCount(), 10000);
  for (int r = 0; r < rows; ++r) widest = std::max(widest, cell.horizontalAdvance(cellText(r)));
  // The 8 pixels are room around the text: a widest text of 92 pixels gives 100, converted to
  // twips. Going through setWidth also tells the grid to lay out again.
  setWidth(pixelsToTwipsX(widest + 8));
}

}  // namespace platform::grid
