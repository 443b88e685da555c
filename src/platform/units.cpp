/*
 * Converts between twips and pixels on each axis, and between colour numbers and QColor. The
 * conversions share one DPI lookup per axis: the override first, then the primary screen, then 96.
 * Nothing is cached, so a new override or screen counts from the next call. System colours go
 * through systemColorRole() to the palette; plain ones are unpacked byte by byte.
 */
#include "platform/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

namespace {
double& dpiOverride() {
  // Zero or less means no override, so both axes then ask the screen.
  static double dpi = 0;
  return dpi;
}
double logicalDpiX() {
  if (dpiOverride() > 0) return dpiOverride();
  if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchX();
  return 96.0;
}
double logicalDpiY() {
  if (dpiOverride() > 0) return dpiOverride();
  if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
  return 96.0;
}
}  // namespace

void setLogicalDpiForTests(double dpi) { dpiOverride() = dpi; }
double twipsPerPixelX() { return 1440.0 / logicalDpiX(); }
double twipsPerPixelY() { return 1440.0 / logicalDpiY(); }
// Rounds to the nearest pixel, so a trip through pixels can change a twip count: at 96 dpi, 100
// twips are 6.67 pixels, become 7, and come back as 105.
int twipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelY())); }
double pixelsToTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
double pixelsToTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

QPalette::ColorRole systemColorRole(int index) {
  switch (index) {
    case 0x01: return QPalette::Window;           // desktop
    case 0x02: return QPalette::Highlight;        // active title bar
    case 0x04: return QPalette::Window;           // menu bar
    case 0x05: return QPalette::Base;             // window background
    case 0x06: return QPalette::Shadow;           // window frame
    case 0x07: return QPalette::WindowText;       // menu text
    case 0x08: return QPalette::Text;             // window text
    case 0x09: return QPalette::HighlightedText;  // title bar text
    case 0x0C: return QPalette::Dark;             // MDI background
    case 0x0D: return QPalette::Highlight;        // highlight
    case 0x0E: return QPalette::HighlightedText;  // highlighted text
    case 0x0F: return QPalette::Button;           // button face
    case 0x10: return QPalette::Mid;              // button shadow
    case 0x11: return QPalette::PlaceholderText;  // grey text
    case 0x12: return QPalette::ButtonText;       // button text
    case 0x14: return QPalette::Light;            // button highlight
    case 0x17: return QPalette::ToolTipText;      // tooltip text
    case 0x18: return QPalette::ToolTipBase;      // tooltip background
    default: return QPalette::Window;
  }
}

// Red goes in the lowest byte and alpha is dropped: (255, 128, 0) gives 255 + 128 * 256 = 33023.
VbColor VbColor::fromQColor(const QColor& c) {
  return VbColor(static_cast<qint64>(c.red()) | (static_cast<qint64>(c.green()) << 8) |
                 (static_cast<qint64>(c.blue()) << 16));
}

QColor VbColor::toQColor() const {
  if (isSystemColor()) {
    // Without an application object a default-built palette is used. For &H8000000F the low byte
    // 0x0F then picks the Button role.
    const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    return pal.color(QPalette::Active, systemColorRole(static_cast<int>(value_ & 0xFF)));
  }
  const qint64 v = value_ & 0xFFFFFF;
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace platform
