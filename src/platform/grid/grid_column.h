#pragma once
// One column of a data grid: the field it shows, its caption, width in twips, visibility,
// alignment, number format, value items, merge, footer text, heading style and cell
// styles chosen by a pattern. A re-query of the grid's data control rebuilds the columns
// with their first settings, so windows lay them out again after every re-query; a
// Column pointer is valid until then.
#include <QPixmap>
#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/units.h"

namespace platform::grid {

class DataGrid;

// Whether a cell value holds a number (any integer or floating type; not a bool, a date
// or a text, even one that reads as a number).
bool isNumericValue(const QVariant& v);

// A stored value and what is shown for it: a text, or a picture (QPixmap).
struct ValueItem {
  QVariant value;
  QVariant display;
};

// Cell conditions of a pattern style.
enum CellCondition : int {
  kCellNormal = 0,
  kCellCurrent = 1,
  kCellSelected = 4,
  kCellAll = -1,
};

// How value items are presented: as text/pictures, or as check boxes (4).
enum ValueItemsPresentation : int { kPresentNormal = 0, kPresentCheckBox = 4 };

struct PatternStyle {
  int condition = kCellNormal;
  QString style;
  QRegularExpression pattern;
};

class Column {
 public:
  Column(DataGrid* grid, int index, int field, const QString& name, double width);

  int index() const { return index_; }
  // The recordset field the column shows (-1 for an unbound column).
  int field() const { return field_; }
  QString dataField() const { return name_; }

  QString caption() const { return caption_; }
  void setCaption(const QString& text);
  // Width in twips. A negative or non-numeric width is refused (false) and the column
  // keeps its width; a text is taken by its numeric value, blanks around it allowed.
  double width() const { return width_; }
  bool setWidth(double twips);
  bool setWidth(const QVariant& twips);
  bool visible() const { return visible_; }
  void setVisible(bool on);

  // The column's own style: alignment (Alignment codes; general puts numbers right and
  // other values left), vertical alignment, fore colour.
  int alignment() const { return alignment_; }
  void setAlignment(int a);
  int verticalAlignment() const { return valign_; }
  void setVerticalAlignment(int a);
  std::optional<VbColor> foreColor() const { return fore_; }
  void setForeColor(VbColor c);

  // Number format ("#,###.00", "#,###", "dd/mmm/yyyy" ...); empty shows values as stored.
  QString numberFormat() const { return numberFormat_; }
  void setNumberFormat(const QString& format);

  // Value items: with translation on, a cell whose stored value equals an item's value
  // shows the item's text or picture. Display only: the data is not changed.
  void addValueItem(const QVariant& value, const QVariant& display);
  const std::vector<ValueItem>& valueItems() const { return items_; }
  bool valueTranslate() const { return translate_; }
  void setValueTranslate(bool on);
  int valueItemsPresentation() const { return presentation_; }
  void setValueItemsPresentation(int p);

  // Values printed whole, each on one line (a code: "AP 1234"): on paper the column is at
  // least as wide as its widest value.
  bool keptWhole() const { return keptWhole_; }
  void setKeptWhole(bool on) { keptWhole_ = on; }

  // Neighbouring rows with equal text shown as one cell.
  bool merge() const { return merge_; }
  void setMerge(bool on);

  QString footerText() const { return footer_; }
  void setFooterText(const QString& text);

  // Style of the heading (a named style of the grid); false for a name the grid has
  // not. Empty: the grid's "Heading".
  QString headingStyle() const { return headingStyle_; }
  bool setHeadingStyle(const QString& name);

  // A cell style chosen by a regular expression found in the cell's text; false for an
  // unknown style or an invalid pattern.
  bool addRegexCellStyle(int condition, const QString& style, const QString& pattern);
  // The same, replacing the style given earlier for the same condition and pattern, so a
  // layout applied again does not pile up styles.
  bool setRegexCellStyle(int condition, const QString& style, const QString& pattern);
  const std::vector<PatternStyle>& patternStyles() const { return patterns_; }

  // Editing of this column where the grid allows updates (check boxes of Form11).
  bool locked() const { return locked_; }
  void setLocked(bool on) { locked_ = on; }

  // Fits the width to the widest of the caption and the shown texts.
  void autoSize();

  // The shown text in the current row ("" without one), and the stored value and shown
  // text in any row by position.
  QString text() const;
  QVariant cellValue(int row) const;
  QString cellText(int row) const;
  // The value item that applies to a stored value, if any.
  const ValueItem* itemFor(const QVariant& stored) const;

 private:
  friend class DataGrid;
  void changed(bool layout = false);
  DataGrid* grid_;
  int index_;
  int field_;
  QString name_;
  QString caption_;
  double width_;
  bool visible_ = true;
  int alignment_ = 3;
  int valign_ = 0;
  std::optional<VbColor> fore_;
  QString numberFormat_;
  std::vector<ValueItem> items_;
  bool translate_ = false;
  int presentation_ = kPresentNormal;
  bool merge_ = false;
  bool keptWhole_ = false;
  QString footer_;
  QString headingStyle_;
  std::vector<PatternStyle> patterns_;
  bool locked_ = false;
};

// The shown text of a stored value: a number in the format (or as general number), a
// date in the format (or as short date dd/mm/yyyy), Yes/No as "True"/"False", Null "".
QString displayText(const QVariant& value, const QString& format);
// The canonical text of a value, for comparing stored values with value items.
QString valueKey(const QVariant& value);

}  // namespace platform::grid
