#pragma once
// One printed page drawn into an image, for the preview windows of the reports and of
// the grids.
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <cmath>

namespace platform {

// An image of a page of `paperTwips`, `pixelsPerTwip` pixels per twip, on white; `draw`
// paints the page in twips.
template <class Draw>
QImage renderPageImage(const QSizeF& paperTwips, double pixelsPerTwip, Draw&& draw) {
  const QSize size(static_cast<int>(std::ceil(paperTwips.width() * pixelsPerTwip)),
                   static_cast<int>(std::ceil(paperTwips.height() * pixelsPerTwip)));
  QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.scale(pixelsPerTwip, pixelsPerTwip);
  draw(p);
  p.end();
  return img;
}

}  // namespace platform
