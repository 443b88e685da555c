// The picture viewer paging through 20 pictures of 4000 x 3000 pixels of one offer, each
// read, shown fitted to a screen of 1920 x 1080 and painted, beside decoding the same files
// alone (QImageReader, nothing shown) at full size and at the shown size, rounds
// interleaved, with the memory paging takes at its peak. Then the picture strip of the entry
// panel opening an offer of 12 such photos (every thumbnail read, the first one shown
// and painted), beside decoding the 12 files alone at full size and at the thumbnail's
// size, with the memory the opening takes: the resident memory it adds and its peak.
//
//   build/bench/bench_picture_paging [--size=pictures]
#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "data/program_state.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "images/picture_viewer.h"
#include "platform/program_folder.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input.h"

#include "bench_size.h"
#include "median.h"

namespace {

int gPictures = 20;
constexpr qlonglong kOffer = 42;
// The strip's offer: 12 photos, or as many as the run writes when it is smaller.
constexpr int kStripPictures = 12;
int gStripPictures = kStripPictures;
constexpr qlonglong kStripOffer = 43;

// A window holding a picture strip, as the entry panel holds it in its frame.
class StripWindow : public platform::ui::Form {
 public:
  StripWindow() {
    namespace ui = platform::ui;
    Frame4 = ui::create<ui::Frame>(client(), QStringLiteral("Frame4"));
    ui::move(Frame4, 0, 0, 4000, 2400);
    StatusBar1 = ui::create<ui::StatusBar>(this, QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    StatusBar1->addPanel(3000);
    Imagini = new PictureStrip(this, Frame4, PictureStrip::asezareForm1(),
                               {PictureStrip::filtruImagini(), [] { return true; }, StatusBar1, &cdl, false});
  }
  platform::ui::Frame* Frame4;
  platform::ui::StatusBar* StatusBar1;
  platform::ui::CommonDialog cdl;
  PictureStrip* Imagini;
};

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"); -1 where there is none.
double statusMb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(static_cast<int>(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return -1;
}
// Starts a new peak of the resident memory (Linux: VmHWM from now on).
bool resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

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

bool decodeAll(qlonglong offer = kOffer, QSize size = QSize()) {
  for (const QString& n : fisiere_imagini_oferta(cale_imagini, offer)) {
    QImageReader r(cale_imagine(cale_imagini, n));
    if (size.isValid()) r.setScaledSize(size);
    QImage img;
    if (!r.read(&img)) return false;
  }
  return true;
}

// The strip emptied, then opened on the offer: every thumbnail read, the first shown and
// the window painted.
bool openStrip(StripWindow& w) {
  w.Imagini->goleste();
  w.Imagini->incarca_imagini_oferta(kStripOffer);
  platform::ui::processEvents();
  w.grab();
  return w.Imagini->count() == gStripPictures + 1 && w.Imagini->afisat() == 1;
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
  // Memory first: what the viewer takes at its peak while it pages through every photo,
  // over the process before it showed any.
  const double rssViewer = statusMb("VmRSS:");
  const bool viewerPeakKnown = resetPeak();
  if (!pageThrough(v)) {
    std::fprintf(stderr, "the viewer did not reach the last picture\n");
    return 1;
  }
  const double viewerPeak = viewerPeakKnown ? statusMb("VmHWM:") : -1;
  // The size the viewer shows a photo at (fitted to the screen), in device pixels.
  const QSize shownSize = v.Image1->size() * v.Image1->devicePixelRatioF();
  const auto [decodeFull, decodeShown, paging] =
      interleavedMs(5, [] { return decodeAll(); }, [&] { return decodeAll(kOffer, shownSize); },
                    [&] { return pageThrough(v); });
  std::printf("%d JPEG pictures of 4000 x 3000 shown %d x %d, median of 5 rounds:\n", gPictures, shownSize.width(),
              shownSize.height());
  std::printf("  decoding the files alone at full size:            %8.1f ms  (%6.1f ms a picture)\n", decodeFull,
              decodeFull / gPictures);
  std::printf("  decoding the files alone at the shown size:       %8.1f ms  (%6.1f ms a picture)\n", decodeShown,
              decodeShown / gPictures);
  std::printf("  viewer paging: read, fit, show and paint each:    %8.1f ms  (%6.1f ms a picture; target: at most "
              "200 ms)\n",
              paging, paging / gPictures);
  std::printf("  ratio paging / decoding at the shown size:        %8.2f\n",
              decodeShown > 0 ? paging / decodeShown : 0.0);
  std::printf("  memory while paging: peak %+.1f MB over the process before the viewer showed a photo (target: "
              "at most 60 MB a photo)\n",
              viewerPeak >= 0 ? viewerPeak - rssViewer : 0.0);
  v.unload();
  platform::ui::processEvents();

  gStripPictures = std::min(kStripPictures, gPictures);
  for (int i = 1; i <= gStripPictures; ++i)
    if (!QFile::copy(cale_imagini + QStringLiteral("@%1@%2.jpg").arg(kOffer).arg(i),
                     cale_imagini + QStringLiteral("@%1@%2.jpg").arg(kStripOffer).arg(i))) {
      std::fprintf(stderr, "the strip's pictures could not be copied\n");
      return 1;
    }
  StripWindow& w = platform::ui::form<StripWindow>();
  w.show();
  platform::ui::processEvents();
  const QSize thumb = w.Imagini->Image1(0)->size() * w.Imagini->Image1(0)->devicePixelRatioF();
  // Memory first, on a strip that never held these pictures.
  const double rssBefore = statusMb("VmRSS:");
  const bool peakKnown = resetPeak();
  if (!openStrip(w)) {
    std::fprintf(stderr, "the strip did not open on its %d pictures\n", gStripPictures);
    return 1;
  }
  const double rssAfter = statusMb("VmRSS:");
  const double peak = peakKnown ? statusMb("VmHWM:") : -1;
  const auto [strip, decodeFullStrip, decodeThumb] =
      interleavedMs(3, [&] { return openStrip(w); }, [] { return decodeAll(kStripOffer); },
                    [&] { return decodeAll(kStripOffer, thumb); });
  std::printf("The strip opening an offer of %d JPEG photos of 4000 x 3000 (thumbnail %d x %d px), median:\n",
              gStripPictures, thumb.width(), thumb.height());
  std::printf("  decoding the files alone at full size:            %8.1f ms\n", decodeFullStrip);
  std::printf("  decoding the files alone at the thumbnail's size: %8.1f ms\n", decodeThumb);
  std::printf("  the strip's opening (read, show, paint):          %8.1f ms  (target: at most 1000 ms)\n", strip);
  std::printf("  ratio strip / decoding at the thumbnail's size:   %8.2f\n", decodeThumb > 0 ? strip / decodeThumb : 0.0);
  std::printf("  ratio strip / decoding at full size:              %8.2f\n",
              decodeFullStrip > 0 ? strip / decodeFullStrip : 0.0);
  std::printf("  memory: resident %.1f MB before, %.1f MB after (%+.1f MB); peak during the opening %.1f MB "
              "(%+.1f MB; target: at most 150 MB in all)\n",
              rssBefore, rssAfter, rssAfter - rssBefore, peak, peak >= 0 ? peak - rssBefore : 0.0);
  w.unload();
  platform::ui::processEvents();
  return decodeFull >= 0 && decodeShown >= 0 && paging >= 0 && strip >= 0 ? 0 : 1;
}
