// Run by the build: writes the grid's drawn pictures as the bitmap files the program folder
// holds (setari/Sortasc.bmp, setari/Sortdes.bmp, Checkit.bmp) under the folder given.
#include <QDir>
#include <cstdio>

#include "platform/grid/grid_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("setari"))) return 1;
  namespace grid = platform::grid;
  const bool ok = grid::sortArrowPicture(Qt::AscendingOrder).save(out.filePath(QStringLiteral("setari/Sortasc.bmp")), "BMP") &&
                  grid::sortArrowPicture(Qt::DescendingOrder).save(out.filePath(QStringLiteral("setari/Sortdes.bmp")), "BMP") &&
                  grid::tickPicture().save(out.filePath(QStringLiteral("Checkit.bmp")), "BMP");
  return ok ? 0 : 1;
}
