#pragma once
// Named styles of a data grid: back and fore colour, font, alignment and a picture, each
// either the style's own or taken from its parent style. Every grid has the built-in
// styles "Normal" (the cells; the grid's colours and font), "Heading" (column headings),
// "Footing" (column footers), "Caption" (the grid's caption), "Selected" (selected
// rows), "HighlightRow" (the current row under the whole-row marquee), "EvenRow",
// "OddRow", "RecordSelector", "Inactive" and "Editor"; the program adds its own
// ("Ascend", "Descend", picture styles) with DataGrid::addStyle().
#include <QFont>
#include <QPixmap>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/units.h"

namespace platform::grid {

// Alignment codes of columns and styles.
enum Alignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2, kAlignGeneral = 3 };
enum VerticalAlignment : int { kVAlignTop = 0, kVAlignBottom = 1, kVAlignCenter = 2 };
// Where a style's picture goes: at the left or right edge of the cell, just left or right
// of the text, beside the text's end (4, the sort mark of a heading), instead of the
// text (6), or not at all (7).
enum PicturePosition : int {
  kPictureLeft = 0,
  kPictureRight = 1,
  kPictureLeftOfText = 2,
  kPictureRightOfText = 3,
  kPictureBesideText = 4,
  kPictureBelowText = 5,
  kPictureOnly = 6,
  kPictureHidden = 7,
};

class StyleSet;

class Style {
 public:
  Style(const QString& name, StyleSet* owner) : name_(name), owner_(owner) {}

  QString name() const { return name_; }
  // The parent style ("Heading" for a sort style); false, and nothing changed, for a name
  // the grid has not, for the style itself or for a choice that would make a loop.
  bool setParent(const QString& name);
  QString parentName() const { return parent_; }

  // Settings not made on the style itself come from its parent.
  VbColor backColor() const;
  void setBackColor(VbColor c) { back_ = c; }
  VbColor foreColor() const;
  void setForeColor(VbColor c) { fore_ = c; }
  QFont font() const;
  void setFont(const QFont& f) { font_ = f; }
  int alignment() const;
  void setAlignment(int a) { align_ = a; }
  // The foreground picture, loaded from a file now; false (the style keeps no picture)
  // when the file cannot be read.
  bool loadForegroundPicture(const QString& path);
  void setForegroundPicture(const QPixmap& p) {
    picture_ = p;
    masked_.reset();
  }
  // The picture as drawn: without its background colour when transparent.
  QPixmap foregroundPicture() const;
  int picturePosition() const;
  void setPicturePosition(int p) { picturePos_ = p; }
  // A transparent picture lets the back colour through its background (the colour of
  // its top-left pixel).
  bool transparentPicture() const;
  void setTransparentPicture(bool on) {
    transparent_ = on;
    masked_.reset();
  }

 private:
  const Style* parentStyle() const;
  template <typename T, typename F>
  T resolve(F get, T fallback) const;
  QString name_;
  QString parent_;
  StyleSet* owner_;
  std::optional<VbColor> back_, fore_;
  std::optional<QFont> font_;
  std::optional<int> align_, picturePos_;
  std::optional<QPixmap> picture_;
  std::optional<bool> transparent_;
  mutable std::optional<QPixmap> masked_;  // the picture as drawn, when transparent
};

// The styles of one grid, found by name without regard to case.
class StyleSet {
 public:
  StyleSet();
  Style* find(const QString& name) const;
  // A new style (parent "Normal"); nullptr when the name is taken or empty.
  Style* add(const QString& name);

 private:
  std::map<QString, std::unique_ptr<Style>> styles_;  // key: lower-case name
};

}  // namespace platform::grid
