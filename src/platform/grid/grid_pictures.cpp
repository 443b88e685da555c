#include "platform/grid/grid_pictures.h"

#include <QColor>

namespace platform::grid {

namespace {

// Pixel art, no smoothing: a smoothed edge would blend with the background colour and
// leave a fringe once that colour is made transparent.
const QColor kBackground(255, 0, 255);
const QColor kArrowFill(255, 255, 255);
const QColor kArrowEdge(16, 52, 84);
const QColor kTick(0, 128, 0);

constexpr int kArrowWidth = 13;
constexpr int kArrowHeight = 11;
constexpr int kArrowRows = 6;  // the triangle: 1, 3, 5 ... 11 pixels wide

}  // namespace

QImage sortArrowPicture(Qt::SortOrder order) {
  QImage img(kArrowWidth, kArrowHeight, QImage::Format_RGB32);
  img.fill(kBackground);
  const int centre = kArrowWidth / 2;
  const int top = (kArrowHeight - kArrowRows) / 2;
  for (int i = 0; i < kArrowRows; ++i) {
    // Row i from the tip: ascending points up (tip on top), descending down.
    const int y = order == Qt::AscendingOrder ? top + i : top + kArrowRows - 1 - i;
    for (int x = centre - i; x <= centre + i; ++x) {
      const bool edge = x == centre - i || x == centre + i || i == kArrowRows - 1;
      img.setPixelColor(x, y, edge ? kArrowEdge : kArrowFill);
    }
  }
  return img;
}

QImage tickPicture() {
  QImage img(13, 11, QImage::Format_RGB32);
  img.fill(Qt::white);
  // A tick two pixels thick: down from the left, then up to the top right.
  const int points[][2] = {{2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 4}, {10, 3}, {11, 2}};
  for (const auto& p : points) {
    img.setPixelColor(p[0], p[1], kTick);
    img.setPixelColor(p[0], p[1] - 1, kTick);
  }
  return img;
}

}  // namespace platform::grid
