#pragma once
// The picture viewer "Vizualizare imagine": the pictures of one offer, one at a time,
// large, fitted to the screen (picture_fit.h); "Prev" and "Next" page through the offer's
// stored pictures. Opened from the picture strips (on the thumbnail's picture) and from
// the browser's "Imagini" (on the first picture of the current row). It only reads.
//
// Activation finds the offer whose pictures are listed: the current row of Form1's Data4
// while Form1 is shown, then that of Form2's Data1 while Form2 or Form7 is shown. Only an
// offer's row (a recordset over vanzari) with a numeric ID lists files, and only that
// offer's ("@ID@*.*"): a request, or no current row, lists none. A file that cannot be
// read shows as "Imagine lipsã".
#include <QString>
#include <QStringList>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace platform::ui {
class MenuItem;
}

class Form14 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form14();

  // The picture in hand: its path as a strip sets it, its position in the list (decimal
  // text) after activation and paging, empty for pictures not stored yet.
  QString img_sel;
  // Fits the window to the picture in Picture1.
  void xxx2();
  // Puts a picture file into Picture1, decoded straight at the size the window shows it
  // (a photo larger than the screen is never decoded whole); "Imagine lipsã" when the file
  // cannot be read. The strips open the viewer on their picture through it.
  void arata_fisier(const QString& cale);

  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

  void Command10_Click();  // next
  void Command6_Click();   // previous
  void xxxiesire_Click();  // "Iesire"

  // The file list: the pictures folder and the pattern set at activation, the names.
  struct FileList {
    QString path;
    QString pattern;  // empty: nothing listed
    QStringList names;
    int listCount() const { return static_cast<int>(names.size()); }
  };
  FileList File1;

  platform::ui::PictureBox* Picture1;
  platform::ui::Image* Image1;
  platform::ui::CommandButton* Command10;
  platform::ui::CommandButton* Command6;
  platform::ui::MenuItem* xxx;        // "Prev"
  platform::ui::MenuItem* xxxnext;    // "Next"
  platform::ui::MenuItem* xxxiesire;  // "Iesire"

 private:
  // Lists the pictures of the offer of a data control's current row (none for a request
  // or without a current row) and turns img_sel into a position when it names one.
  void listeaza(const QObject* fereastra, const QString& dataControl);
  // Loads the file at a position into Picture1 ("Imagine lipsã" when unreadable).
  void incarca(int pozitie);
  void pagineaza(int pas);
  void colt();
  bool inRedimensionare_ = false;
  // The natural size of the picture arata_fisier put into Picture1 (its cache key), which
  // the fitting uses in place of the decoded size.
  QSize marimeNaturala_;
  qint64 cheieImagine_ = 0;
};
