#pragma once
// Shared by the picture tests: picture files made on the fly (gif, bmp, jpg in colours
// that tell them apart), a stand-in window that hosts a picture strip as the entry panel
// does, and a wait for a condition.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "data/program_state.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "images/picture_viewer.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "support/dialog_script.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace images_test {

namespace ui = platform::ui;

using testing_support::waitUntil;

// A GIF of one colour (Qt reads GIF but does not write it): a two-colour table and an
// LZW stream that restarts its table before every pixel, so every code is 3 bits wide.
inline bool writeGif(const QString& path, QColor colour, QSize size) {
  QByteArray g("GIF89a");
  auto word = [&](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  word(size.width());
  word(size.height());
  g.append(char(0x80)).append(char(0)).append(char(0));  // global table of 2 colours
  g.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
  g.append(char(0)).append(char(0)).append(char(0));
  g.append(',');
  word(0);
  word(0);
  word(size.width());
  word(size.height());
  g.append(char(0)).append(char(2));  // no local table; LZW minimum code size 2
  QByteArray data;
  quint32 bits = 0;
  int count = 0;
  auto code = [&](int c) {
    bits |= quint32(c) << count;
    count += 3;
    while (count >= 8) {
      data.append(char(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  for (int i = 0; i < size.width() * size.height(); ++i) {
    code(4);  // clear
    code(0);  // the pixel
  }
  code(5);  // end
  if (count > 0) data.append(char(bits & 0xFF));
  for (int i = 0; i < data.size(); i += 255) {
    const QByteArray block = data.mid(i, 255);
    g.append(char(block.size())).append(block);
  }
  g.append(char(0)).append(';');
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(g) == g.size();
}

// Writes a picture of one colour and size; the format from the extension.
inline QString writePicture(const QString& path, QColor colour, QSize size = QSize(64, 48)) {
  if (QFileInfo(path).suffix().toLower() == "gif") {
    EXPECT_TRUE(writeGif(path, colour, size)) << path.toStdString();
    return path;
  }
  QImage img(size, QImage::Format_RGB32);
  img.fill(colour);
  const QByteArray format = QFileInfo(path).suffix().toLower() == "jpg" ? "JPEG" : QFileInfo(path).suffix().toUpper().toLatin1();
  EXPECT_TRUE(img.save(path, format.constData())) << path.toStdString();
  return path;
}

// The colour at the centre of a pixmap.
inline QColor centre(const QPixmap& p) {
  const QImage i = p.toImage();
  return i.pixelColor(i.width() / 2, i.height() / 2);
}
inline bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16 && std::abs(a.blue() - b.blue()) < 16;
}

// A window with a frame, a status bar and a dialog control, as the entry panel has.
class StripHost : public ui::Form {
 public:
  StripHost() {
    setObjectName("StripHost");
    Frame4 = ui::create<ui::Frame>(client(), "Frame4");
    ui::move(Frame4, 0, 0, 4000, 2400);
    StatusBar1 = ui::create<ui::StatusBar>(this, "StatusBar1");
    setStatusBar(StatusBar1);
    StatusBar1->addPanel(3000, "inceput");
    StatusBar1->addPanel(3000);
    Imagini = new PictureStrip(this, Frame4, PictureStrip::asezareForm1(),
                               {PictureStrip::filtruImagini(), [this] { return oferta; }, StatusBar1, &cdl, false});
  }
  ui::Frame* Frame4;
  ui::StatusBar* StatusBar1;
  ui::CommonDialog cdl;
  PictureStrip* Imagini;
  bool oferta = true;
};

class ImagesTest : public testing_support::SystemTest {
 protected:
  ImagesTest() {
    cale_imagini = folder.path() + "/imagini/";
    ui::setScreenSizeForTests(QSize(1024, 768));
  }
  ~ImagesTest() override {
    for (ui::Form* f : ui::loadedForms()) f->unload();
    ui::processEvents();
    ui::setScreenSizeForTests(QSize());
  }
  // A picture outside the pictures folder, to be chosen in the dialog.
  QString outside(const QString& name, QColor colour, QSize size = QSize(64, 48)) {
    QDir(folder.path()).mkpath("poze");
    return writePicture(folder.path() + "/poze/" + name, colour, size);
  }
  // A stored picture of an offer.
  QString stored(const QString& name, QColor colour, QSize size = QSize(64, 48)) {
    return writePicture(cale_imagini + name, colour, size);
  }
  testing_support::DialogScript dialogs;
};

}  // namespace images_test
