#pragma once
// Twips and pixels, and the classic colour numbers.
#include <QColor>
#include <QPalette>

namespace platform {

// Twips per pixel: 1440 / logical dpi (15 at 96 dpi). Layouts keep their numbers in twips.
double twipsPerPixelX();
double twipsPerPixelY();
// Overrides the logical dpi (tests); 0 restores the screen's.
void setLogicalDpiForTests(double dpi);

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

// A classic colour number: &H00BBGGRR for a plain colour (blue-green-red), or
// &H800000nn for a system colour, which maps to a palette role. The number is kept as
// it was given, so a colour read and written back is unchanged.
class VbColor {
 public:
  VbColor() = default;
  explicit VbColor(qint64 value) : value_(value) {}
  static VbColor fromQColor(const QColor& c);

  qint64 value() const { return value_; }
  bool isSystemColor() const { return (value_ & 0x80000000LL) != 0 && value_ > 0; }
  QColor toQColor() const;

 private:
  qint64 value_ = 0;
};

// Palette role of a system colour index (the low byte of &H800000nn).
QPalette::ColorRole systemColorRole(int index);

}  // namespace platform
