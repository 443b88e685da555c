#pragma once
// The grid's own small pictures, drawn in code: the sort arrows of a sorted column's
// heading (pointing up for ascending, down for descending) and the tick that stands for
// "any value" in a cell. The arrows lie on a background of one colour (their top-left
// pixel) that a transparent style lets through; the tick lies on white. The build writes
// them as the bitmap files of the program folder (setari/Sortasc.bmp, setari/Sortdes.bmp,
// Checkit.bmp); a heading style whose file is missing takes the drawn arrow.
//
//   style->setForegroundPicture(QPixmap::fromImage(sortArrowPicture(Qt::AscendingOrder)));
#include <QImage>

namespace platform::grid {

QImage sortArrowPicture(Qt::SortOrder order);
QImage tickPicture();

}  // namespace platform::grid
