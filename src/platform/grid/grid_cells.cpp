// What a cell, a heading, a footer and the caption of the data grid look like (the looks
// the view and the print both paint from), and the painting of one cell.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/grid/grid_internal.h"
#include "platform/text_wrap.h"

namespace platform::grid {

// Decides whether a check-box cell is ticked. Invalid and null values count as unticked. A numeric
// value is ticked when it is not zero, so -1 and 0.5 both tick. A text ticks only as "true" in
// either case, "-1" or "1" after trimming, so the text "2" stays unticked although the number 2
// ticks.
bool truthy(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (isNumericValue(v)) return v.toDouble() != 0;
  const QString t = v.toString().trimmed();
  return t.compare("true", Qt::CaseInsensitive) == 0 || t == "-1" || t == "1";
}

// ---------------------------------------------------------------- painting one cell

CellPaint cellPaint(const DataGrid::CellLook& look, const QFont& font, bool wrap) {
  // The values are matched by position, so their order must follow the fields of CellPaint. The
  // font comes from the argument and look.font is ignored, which lets a caller paint the same look
  // in another size.
  return CellPaint{look.text,      look.picture,   look.picturePosition,   look.showText,
                   look.back,      look.fore,      font,                   look.alignment,
                   look.verticalAlignment, look.checkBox, look.checked, wrap};
}

// HeadLook carries no vertical alignment, so the text is centred in height. The check-box fields
// and showText keep the defaults of CellPaint.
CellPaint headPaint(const DataGrid::HeadLook& look, const QFont& font, bool wrap) {
  CellPaint c;
  c.text = look.text;
  c.picture = look.picture;
  c.picturePosition = look.picturePosition;
  c.back = look.back;
  c.fore = look.fore;
  c.font = font;
  c.alignment = look.alignment;
  c.verticalAlignment = kVAlignCenter;
  c.wrap = wrap;
  return c;
}

// Paints in device units, where `unit` is the size of one twip: at 96 dpi it is 1/15, so 15 twips
// make one pixel. The clip set here cuts whatever is larger than the cell, and each early return
// must call restore() first to balance the save().
void paintCell(QPainter& p, const QRectF& rect, const CellPaint& c, double unit) {
  p.save();
  p.fillRect(rect, c.back);
  p.setClipRect(rect);
  const double pad = kCellPad * unit;  // two pixels at 96 dpi
  QRectF inner = rect.adjusted(pad, 0, -pad, 0);
  if (c.checkBox) {
    // The box is at most 195 twips (13 pixels at 96 dpi) less a 2-twip margin, and shrinks with a
    // lower row so that it stays inside the cell.
    const double side = std::min(rect.height(), 195 * unit) - 2 * unit;
    QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    p.setPen(QPen(c.fore, std::max(1.0, 15 * unit)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (c.checked) {
      QPainterPath tick;
      tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.5);
      tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
      tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.25);
      p.setPen(QPen(c.fore, std::max(1.0, 25 * unit)));
      p.drawPath(tick);
    }
    p.restore();
    return;
  }
  Qt::Alignment h = c.alignment == kAlignRight    ? Qt::AlignRight
                    : c.alignment == kAlignCenter ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
  Qt::Alignment v = c.verticalAlignment == kVAlignBottom   ? Qt::AlignBottom
                    : c.verticalAlignment == kVAlignCenter ? Qt::AlignVCenter
                                                           : Qt::AlignTop;
  p.setFont(c.font);
  p.setPen(c.fore);
  const bool drawPicture = !c.picture.isNull() && c.picturePosition != kPictureHidden;
  QSizeF pic;
  if (drawPicture) {
    const double scale = unit * 15.0;  // picture pixels at 96 dpi
    pic = QSizeF(c.picture.width() * scale, c.picture.height() * scale);
    // Only the height limits the picture, and both sides shrink by the same factor: 32 x 32 in a
    // row 20 high becomes 20 x 20. A picture wider than the cell is cut by the clip.
    if (pic.height() > rect.height()) pic *= rect.height() / pic.height();
  }
  auto picRectAt = [&](double x) {
    return QRectF(x, rect.center().y() - pic.height() / 2, pic.width(), pic.height());
  };
  // With no text to draw, the picture takes the alignment itself. Right alignment wins even for
  // kPictureOnly, which is otherwise centred in the whole cell.
  if (drawPicture && (c.picturePosition == kPictureOnly || !c.showText || c.text.isEmpty())) {
    QRectF r = picRectAt(0);
    if (h == Qt::AlignRight) r.moveRight(inner.right());
    else if (h == Qt::AlignHCenter || c.picturePosition == kPictureOnly) r.moveLeft(rect.center().x() - pic.width() / 2);
    else r.moveLeft(inner.left());
    p.drawPixmap(r, c.picture, QRectF(c.picture.rect()));
    p.restore();
    return;
  }
  const int flags = int(h | v);
  if (drawPicture) {
    const double gap = pad;
    // Measured with the metrics of the painter's device, since a printer and a screen give
    // different widths. The extra unit leaves room for rounding.
    const double textW = std::min(inner.width(), QFontMetricsF(c.font, p.device()).horizontalAdvance(c.text) + 1);
    switch (c.picturePosition) {
      // Left and right pin the picture to the cell's edge and narrow `inner`, then leave the
      // switch so that the shared text drawing below aligns the text in what remains.
      case kPictureLeft:
        p.drawPixmap(picRectAt(inner.left()), c.picture, QRectF(c.picture.rect()));
        inner.setLeft(inner.left() + pic.width() + gap);
        break;
      case kPictureRight:
        p.drawPixmap(picRectAt(inner.right() - pic.width()), c.picture, QRectF(c.picture.rect()));
        inner.setRight(inner.right() - pic.width() - gap);
        break;
      default: {
        // Beside the text: the text keeps its alignment and the picture follows it
        // (before it for "left of text").
        const double total = textW + gap + pic.width();
        // Text and picture are aligned as one block. With inner from 0 to 100, text 40, gap 2 and
        // picture 16, the total is 58, so x is 42 when right-aligned and 21 when centred.
        double x = h == Qt::AlignRight     ? inner.right() - total
                   : h == Qt::AlignHCenter ? inner.center().x() - total / 2
                                           : inner.left();
        // A block wider than the cell starts at the left edge, so its beginning stays visible and
        // its end is clipped.
        x = std::max(x, inner.left());
        if (c.picturePosition == kPictureLeftOfText) {
          p.drawPixmap(picRectAt(x), c.picture, QRectF(c.picture.rect()));
          inner = QRectF(x + pic.width() + gap, inner.top(), textW, inner.height());
        } else {
          inner = QRectF(x, inner.top(), textW, inner.height());
          p.drawPixmap(picRectAt(x + textW + gap), c.picture, QRectF(c.picture.rect()));
        }
        // The rectangle already stands where the alignment put it, so the text is drawn from its
        // left.
        p.drawText(inner, int(Qt::AlignLeft | v), c.text);
        p.restore();
        return;
      }
    }
  }
  if (c.showText && c.wrap) {
    const QFontMetricsF fm(c.font, p.device());
    drawWrappedText(p, inner, h | v, wrapText(c.text, fm, inner.width()), fm);
  } else if (c.showText) {
    p.drawText(inner, flags, c.text);
  }
  p.restore();
}

// Builds the look in layers, each overriding the one before: the Normal style, the column's text
// colour, matching pattern styles, a value item's picture, and last the selection or current-row
// colours. A column that does not exist gets the plain Normal look.
DataGrid::CellLook DataGrid::cellLook(int row, int columnIndex, bool forPrint) const {
  CellLook look;
  const Style* normal = styles_.find("Normal");
  look.back = normal->backColor().toQColor();
  look.fore = normal->foreColor().toQColor();
  look.font = normal->font();
  const Column* c = column(columnIndex);
  if (c == nullptr) return look;
  const QVariant stored = c->cellValue(row);
  look.text = c->cellText(row);
  look.verticalAlignment = c->verticalAlignment();
  if (c->foreColor()) look.fore = c->foreColor()->toQColor();
  auto applyStyle = [&look](const Style* s) {
    if (s == nullptr) return;
    look.back = s->backColor().toQColor();
    look.fore = s->foreColor().toQColor();
    look.font = s->font();
    const QPixmap pic = s->foregroundPicture();
    // Colours and font are replaced by each style applied, but a style without a picture leaves an
    // earlier style's picture in place.
    if (!pic.isNull()) {
      look.picture = pic;
      look.picturePosition = s->picturePosition();
      if (look.picturePosition == kPictureOnly) look.showText = false;
    }
  };
  const int current = this->row();
  // The selection is kept as bookmarks, so the row number has to be translated first. Printing
  // treats no row as selected.
  const bool isSelected = !forPrint && selected_.contains(recordset() ? recordset()->bookmarkAt(row) : -2);
  for (const PatternStyle& ps : c->patternStyles()) {
    const bool conditionHolds = ps.condition == kCellAll || ps.condition == kCellNormal ||
                                (ps.condition == kCellCurrent && row == current) ||
                                (ps.condition == kCellSelected && isSelected);
    // The pattern is tested on the displayed text, not the stored value, and may match anywhere in
    // it: "10" also matches "210" unless anchored. When several match, the last one sets the
    // colours.
    if (conditionHolds && ps.pattern.match(look.text).hasMatch()) applyStyle(styles_.find(ps.style));
  }
  if (c->valueTranslate()) {
    // Looked up by the stored value; its picture replaces one set by a pattern style and hides the
    // text.
    if (const ValueItem* item = c->itemFor(stored); item && item->display.typeId() == QMetaType::QPixmap) {
      look.picture = item->display.value<QPixmap>();
      look.picturePosition = kPictureOnly;
      look.showText = false;
    }
  }
  if (c->valueItemsPresentation() == kPresentCheckBox) {
    look.checkBox = true;
    look.checked = truthy(stored);
  }
  int align = c->alignment();
  // General: a number to the right, also where its column shows it as a text ("<ORICE>"
  // for -1 stands where the prices stand, as on paper); other values to the left.
  if (align == kAlignGeneral) align = isNumericValue(stored) ? kAlignRight : kAlignLeft;
  look.alignment = align;
  if (!forPrint) {
    // Selection goes before the current-row highlight. Both change colours only, so the font and
    // picture of a pattern style survive.
    if (isSelected) {
      const Style* s = styles_.find("Selected");
      look.back = s->backColor().toQColor();
      look.fore = s->foreColor().toQColor();
    } else if (row == current &&
               (marquee_ == kMarqueeHighlightRow || marquee_ == kMarqueeHighlightRowRaiseCell ||
                (marquee_ == kMarqueeHighlightCell && columnIndex == col_))) {
      const Style* s = styles_.find("HighlightRow");
      look.back = s->backColor().toQColor();
      look.fore = s->foreColor().toQColor();
    }
  }
  return look;
}

DataGrid::HeadLook DataGrid::headLook(int columnIndex) const {
  HeadLook h;
  const Column* c = column(columnIndex);
  const Style* s = styles_.find("Heading");
  // A heading style name that is not in the style set falls back to "Heading".
  if (c && !c->headingStyle().isEmpty() && styles_.find(c->headingStyle())) s = styles_.find(c->headingStyle());
  h.text = c ? c->caption() : QString();
  h.back = s->backColor().toQColor();
  h.fore = s->foreColor().toQColor();
  h.font = s->font();
  h.picture = s->foregroundPicture();
  h.picturePosition = s->picturePosition();
  h.alignment = s->alignment() == kAlignGeneral ? kAlignCenter : s->alignment();
  return h;
}

DataGrid::HeadLook DataGrid::footLook(int columnIndex) const {
  HeadLook h;
  const Style* s = styles_.find("Footing");
  const Column* c = column(columnIndex);
  h.text = c ? c->footerText() : QString();
  h.back = s->backColor().toQColor();
  h.fore = s->foreColor().toQColor();
  h.font = s->font();
  int align = c ? c->alignment() : kAlignLeft;
  // The column's own alignment comes first, then that of "Footing", then left. Under a General
  // column of numbers, the cells stand right while the footer stands left unless "Footing" says
  // otherwise.
  if (align == kAlignGeneral) align = s->alignment() == kAlignGeneral ? kAlignLeft : s->alignment();
  h.alignment = align;
  return h;
}

DataGrid::HeadLook DataGrid::captionLook() const {
  HeadLook h;
  const Style* s = styles_.find("Caption");
  h.text = caption_;
  h.back = s->backColor().toQColor();
  h.fore = s->foreColor().toQColor();
  h.font = s->font();
  // The caption is centred whatever alignment its style has.
  h.alignment = kAlignCenter;
  return h;
}

}  // namespace platform::grid
