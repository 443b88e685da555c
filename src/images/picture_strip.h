#pragma once
// The picture strip of the entry panel (Form1) and of the detail window (Form7): the
// pictures of the offer in hand, held in memory, one shown at a time as a thumbnail in the
// frame "Alte informatii". "Imagine" adds a picture from a file, the arrow buttons page, a
// click opens the picture in the viewer Form14, the right button pops up "Meniu imagini"
// (view, drop), the status bar's first panel counts the pictures: those stored with the
// offer apart from those its next save will store.
//
// A window embeds one strip in its frame and forwards nothing: the strip creates and
// connects its own controls, named as the window's own ("Command5", "Image1(3)", the menu
// "xxmenimg"):
//
//   Imagini = new PictureStrip(this, Frame4, PictureStrip::asezareForm1(),
//                              {filtru, [] { return tabel_intrare_date.toLower() == "vanzari"; },
//                               StatusBar1, &cdl, false});
//   Imagini->incarca_imagini_oferta(id, progres);   // the record loader
//   Imagini->goleste();                             // the resets
//   copiaza_pentru_scriere(cale_imagini, id, Imagini->cai_sursa(), true, copii);
//                                                   // the savers, in their write (picture_files.h)
//   sterge_imagini_renuntate(cale_imagini, id, Imagini->fisiere_incarcate(), copii.copii);
//                                                   // and after it
//
// Elements: Image1(0) is a hidden template; every element above 0 holds one picture and its
// source path (the tag); elements keep the order in which they were added (indexes rise).
// A file that cannot be read as a picture shows as "Imagine lipsã" and keeps its path.
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/controls.h"

namespace platform::ui {
class CommonDialog;
class Form;
class MenuItem;
}  // namespace platform::ui

class PictureStrip : public QObject {
  Q_OBJECT
 public:
  // Left and top (twips, in the frame) of "Imagine", previous, thumbnail and next.
  struct Asezare {
    double imagineX, imagineY, anteriorX, anteriorY, miniaturaX, miniaturaY, urmatorX, urmatorY;
  };
  static Asezare asezareForm1();
  static Asezare asezareForm7();
  // The open dialog's filter of both windows: the four picture types, each with its dot.
  static QString filtruImagini();

  struct Setari {
    QString filtru;                       // the open dialog's filter
    std::function<bool()> esteOferta;     // the offers test of "Imagine"
    platform::ui::StatusBar* StatusBar1 = nullptr;  // the count text goes into panel 1
    platform::ui::CommonDialog* cdl = nullptr;      // the window's dialog control
    bool ascundePaginareVizualizator = false;       // Form7: the viewer opens without paging
  };

  PictureStrip(platform::ui::Form* fereastra, QWidget* cadru, const Asezare& asezare, Setari setari);
  ~PictureStrip() override;

  // The strip of a window (nullptr when it has none).
  static PictureStrip* din(const QObject* fereastra);

  // Procedures of the window.
  void load_img();                             // "Imagine" after its check, "Preluare imagine nouã"
  void viz_detaliata_img(int16_t index);       // opens the viewer on a thumbnail
  void anulare_img_load(int16_t index);        // drops a picture from the strip
  void numar_imagini();                        // the count text, stored and new apart

  // Event handlers.
  void Command5_Click();   // "Imagine"
  void Command6_Click();   // previous picture
  void Command10_Click();  // next picture
  void Image1_Click(int16_t index);
  void Image1_MouseDown(int16_t index, int button);

  // For the record loaders, the resets and the savers.
  // Fills an empty strip with the offer's stored pictures, in the order of their numbers;
  // `progres(k, n)` runs before picture k (from 1) of n is read.
  void incarca_imagini_oferta(qlonglong id, const std::function<void(int, int)>& progres = {});
  // Empties the strip: element 0 hidden and cleared, the others removed, arrows hidden.
  void goleste();
  // The source paths of the pictures, in order (elements without a path skipped).
  QStringList cai_sursa() const;
  // Drops the pictures whose source file is gone (a record deleted by another workstation
  // took its picture files with it): nothing could store them any more. The number dropped.
  int scoate_imaginile_fara_fisier();
  // The offer whose stored pictures the strip was filled with (none after a reset).
  std::optional<qlonglong> id_incarcat() const { return idIncarcat_; }
  // The full paths of the offer's picture files the strip was filled with, whether or not
  // it still shows them (none after a reset): the only files a save may delete. A file
  // another workstation added since is not among them.
  const QStringList& fisiere_incarcate() const { return fisiereIncarcate_; }

  // Elements, in the order of the window's controls.
  int count() const { return static_cast<int>(elemente_.size()); }  // element 0 included
  QList<int16_t> indexuri() const;
  platform::ui::Image* Image1(int16_t index) const;
  QString tag(int16_t index) const;
  // The index of the thumbnail shown, or -1.
  int16_t afisat() const;

  int16_t myIndex4imagini = 0;

  platform::ui::CommandButton* Command5;   // "Imagine"
  platform::ui::CommandButton* Command6;   // previous
  platform::ui::CommandButton* Command10;  // next
  platform::ui::MenuItem* xxmenimg;        // "Meniu imagini" (pop-up only)
  platform::ui::MenuItem* xxxprelimgnouaa;  // "Preluare imagine nouã" (never shown)
  platform::ui::MenuItem* xxxvizdetimg;     // "Vizualizare detaliatã imagine"
  platform::ui::MenuItem* xxdelimgg;        // "Anulare imagine preluatã"

 private:
  struct Element {
    int16_t index;
    platform::ui::Image* imagine;
    QString tag;
    bool areImagine;
  };
  Element* element(int16_t index);
  const Element* element(int16_t index) const;
  // A new element after the last, a copy of element 0 at its place, hidden.
  Element* element_nou();
  void pune_imagine(Element& e, const QString& cale);
  // The picture of a file at the size its thumbnail shows it (device pixels).
  std::optional<QPixmap> miniatura(const QString& cale) const;
  void arata_doar(Element* e);
  void sageti();

  platform::ui::Form* fereastra_;
  QWidget* cadru_;
  Setari setari_;
  std::vector<Element> elemente_;
  std::optional<qlonglong> idIncarcat_;
  QStringList fisiereIncarcate_;
};
