// The picture viewer paging through 20 pictures of 4000 x 3000 pixels of one offer, each
// read, shown fitted to the screen and painted, beside decoding the same files alone
// (QImageReader, nothing shown) in the same run.
//
//   build/bench/bench_picture_paging [--size=pictures]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "data/program_state.h"
#include "images/picture_files.h"
#include "images/picture_viewer.h"
#include "platform/program_folder.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"

#include "bench_size.h"
#include "median.h"

namespace {

int gPictures = 20;
constexpr qlonglong kOffer = 42;

// A photograph-like picture: gradients and shapes, so that JPEG has work to do.
QImage picture(int i) {
  QImage img(4000, 3000, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 4000, 3000);
  g.setColorAt(0, QColor::fromHsv((i * 37) % 360, 180, 230));
  g.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
  p.fillRect(img.rect(), g);
  for (int k = 0; k < 60; ++k) {
    p.setBrush(QColor::fromHsv((k * 53 + i * 11) % 360, 160, 200, 160));
    p.drawEllipse(QPoint((k * 641 + i * 97) % 4000, (k * 313 + i * 41) % 3000), 150 + k * 7, 100 + k * 5);
  }
  return img;
}

bool decodeAll() {
  for (const QString& n : fisiere_imagini_oferta(cale_imagini, kOffer)) {
    QImageReader r(cale_imagine(cale_imagini, n));
    QImage img;
    if (!r.read(&img)) return false;
  }
  return true;
}

// The viewer from its first picture to its last, each shown fitted and painted.
bool pageThrough(Form14& v) {
  v.img_sel = QStringLiteral("0");
  v.Command6_Click();  // back to the first (it stays there), loaded and fitted
  for (int i = 1; i < gPictures; ++i) {
    v.Command10_Click();
    v.grab();  // paints the window as shown
  }
  return v.caption() == QStringLiteral("Vizualizare imagine %1 / %1").arg(gPictures);
}

}  // namespace

int main(int argc, char** argv) {
  gPictures = benchSize(argc, argv, gPictures);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  platform::setProgramFolder(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("imagini"));
  cale_imagini = dir.path() + QStringLiteral("/imagini/");
  platform::ui::setScreenSizeForTests(QSize(1920, 1080));
  std::printf("Writing %d pictures of 4000 x 3000 ...\n", gPictures);
  std::fflush(stdout);
  for (int i = 1; i <= gPictures; ++i)
    if (!picture(i).save(cale_imagini + QStringLiteral("@%1@%2.jpg").arg(kOffer).arg(i), "JPEG", 85)) return 1;

  Form14& v = platform::ui::form<Form14>();
  v.File1.path = cale_imagini;
  v.File1.pattern = tipar_imagini_oferta(kOffer);
  v.File1.names = fisiere_imagini_oferta(cale_imagini, kOffer);
  v.show();
  platform::ui::processEvents();
  if (!pageThrough(v)) {
    std::fprintf(stderr, "the viewer did not reach the last picture\n");
    return 1;
  }
  const double decode = medianMs(decodeAll, 5);
  const double paging = medianMs([&] { return pageThrough(v); }, 5);
  std::printf("%d JPEG pictures of 4000 x 3000, median of 5 runs:\n", gPictures);
  std::printf("  decoding the files alone (QImageReader):          %8.1f ms  (%6.1f ms a picture)\n", decode,
              decode / gPictures);
  std::printf("  viewer paging: read, fit, show and paint each:    %8.1f ms  (%6.1f ms a picture)\n", paging,
              paging / gPictures);
  std::printf("  ratio paging / decoding:                          %8.2f\n", decode > 0 ? paging / decode : 0.0);
  v.unload();
  return decode >= 0 && paging >= 0 ? 0 : 1;
}
