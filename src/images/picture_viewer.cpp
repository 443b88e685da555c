/*
 * Shows one picture of an offer at a time, with the window fitted around it. Activation picks the
 * data control of whichever owner window is shown, lists that offer's files in File1 and, where it
 * can, turns img_sel from a path into a position. Paging moves that position and loads the file
 * there into Picture1; xxx2 then sizes the window. Loading never fits by itself, so xxx2 has to
 * run after arata_fisier, as activation and paging both do at their end.
 */
#include "images/picture_viewer.h"

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "detail/detail_window.h"
#include "images/picture_files.h"
#include "images/picture_fit.h"
#include "images/picture_strip.h"
#include "offers/offers_window.h"
#include "platform/db/data_control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"

namespace ui = platform::ui;
using platform::db::DataControl;

namespace {

// An empty picture box keeps this size (twips).
constexpr double kLatimeGoala = 3324;
constexpr double kInaltimeGoala = 1620;

bool afisata(const ui::Form* f) { return f && f->visible(); }

// Asks isLoaded first, so form<F>() is reached only for a loaded window; otherwise the caller gets
// null, which afisata accepts.
template <class F>
F* incarcata() {
  return ui::isLoaded<F>() ? &ui::form<F>() : nullptr;
}

}  // namespace

Form14::Form14() {
  setCaption(QStringLiteral("Vizualizare imagine"));
  setKeyPreview(true);
  Picture1 = ui::create<ui::PictureBox>(client(), QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::NoFrame);
  ui::move(Picture1, 0, 0, kLatimeGoala, kInaltimeGoala);
  Image1 = ui::create<ui::Image>(client(), QStringLiteral("Image1"));
  Image1->setStretch(true);
  Image1->setVisible(false);
  // The two buttons stay hidden; the menu entries and the keys run the same handlers. Both paging
  // entries start hidden too, so paging is off until they are made visible.
  Command10 = ui::create<ui::CommandButton>(client(), QStringLiteral("Command10"));
  Command10->setVisible(false);
  Command6 = ui::create<ui::CommandButton>(client(), QStringLiteral("Command6"));
  Command6->setVisible(false);
  xxx = addMenu(QStringLiteral("xxx"), QStringLiteral("Prev"));
  xxx->setVisible(false);
  xxxnext = addMenu(QStringLiteral("xxxnext"), QStringLiteral("Next"));
  xxxnext->setVisible(false);
  xxxiesire = addMenu(QStringLiteral("xxxiesire"), QStringLiteral("Iesire"));
  ui::setWidth(this, 6525 + 75);
  ui::setHeight(this, 3045 + 685);
  File1.pattern = QString();

  connect(Command10, &ui::CommandButton::Click, this, &Form14::Command10_Click);
  connect(Command6, &ui::CommandButton::Click, this, &Form14::Command6_Click);
  connect(xxx, &ui::MenuItem::Click, this, &Form14::Command6_Click);
  connect(xxxnext, &ui::MenuItem::Click, this, &Form14::Command10_Click);
  connect(xxxiesire, &ui::MenuItem::Click, this, &Form14::xxxiesire_Click);
  colt();
}

// ---------------------------------------------------------------- placement and fitting

void Form14::colt() {
  // A minimised or maximised window is left where it is; Form_QueryUnload minimises the window
  // before it closes.
  if (state() != ui::vbNormal) return;
  ui::setLeft(this, 0);
  ui::setTop(this, 0);
}

void Form14::Form_Resize() {
  // Moving the window in colt() may raise another resize, and the flag makes that nested call
  // return at once.
  if (inRedimensionare_) return;
  inRedimensionare_ = true;
  colt();
  inRedimensionare_ = false;
}

void Form14::xxx2() {
  // Both controls are hidden while sizes change, and exactly one comes back: Picture1 at natural
  // size when the picture fits, or Image1, stretched to the reduced size, when it does not.
  Picture1->hide();
  Image1->hide();
  const QPixmap p = Picture1->picture();
  // The picture box takes the picture's natural size (a photo decoded at its shown size
  // keeps the size of its file); empty, it keeps its first size.
  const QSize natural = !p.isNull() && p.cacheKey() == cheieImagine_ ? marimeNaturala_ : p.size();
  // The cache key tells whether Picture1 still holds what arata_fisier loaded. A 4000 by 3000 file
  // decoded at 1000 by 750 is still measured as 4000 by 3000 here; measured as decoded, it could
  // pass for a picture that needs no reduction.
  const double PW = p.isNull() ? kLatimeGoala : platform::pixelsToTwipsX(natural.width());
  const double PH = p.isNull() ? kInaltimeGoala : platform::pixelsToTwipsY(natural.height());
  ui::move(Picture1, 0, 0, PW, PH);
  const PotrivireImagine f = potrivire_imagine(PW, PH, ui::screenWidth(), ui::screenHeight());
  if (f.micsorata) {
    ui::move(Image1, 0, 0, f.latimeImagine, f.inaltimeImagine);
    Image1->setPicture(p);
  }
  ui::setWidth(this, f.latimeFereastra);
  ui::setHeight(this, f.inaltimeFereastra);
  Picture1->setVisible(!f.micsorata);
  Image1->setVisible(f.micsorata);
  colt();
  repaint();
}

// ---------------------------------------------------------------- activation

void Form14::listeaza(const QObject* fereastra, const QString& dataControl) {
  auto* dc = ui::control<DataControl>(fereastra, dataControl);
  File1.path = cale_imagini;
  File1.pattern.clear();
  File1.names.clear();
  if (dc) {
    const auto& rs = dc->recordset();
    // Only an offer has pictures, and only by its numeric key.
    const bool oferta = rs.tableName().compare(QStringLiteral("vanzari"), Qt::CaseInsensitive) == 0;
    const std::optional<qlonglong> id = id_inregistrare(rs);
    if (oferta && id) {
      File1.pattern = tipar_imagini_oferta(*id);
      File1.names = fisiere_imagini_oferta(File1.path, *id);
    }
  }
  // If img_sel holds the path of the third name, it becomes "2". The loop must stop there, since
  // img_sel is also the value being compared. Without a match it keeps its text, and a path left
  // in it makes paging do nothing but refit.
  for (int i = 0; i < File1.listCount(); ++i)
    if (cale_imagine(cale_imagini, File1.names[i]).compare(img_sel, Qt::CaseInsensitive) == 0) {
      img_sel = QString::number(i);
      break;
    }
}

void Form14::Form_Activate() {
  setTopmost(true);
  Form1* f1 = incarcata<Form1>();
  Form2* f2 = incarcata<Form2>();
  Form7* f7 = incarcata<Form7>();
  if (afisata(f1)) {
    auto* data4 = ui::control<DataControl>(f1, QStringLiteral("Data4"));
    if (!data4 || data4->recordSource().isEmpty()) return;
    // A record not stored yet: its pictures are only in the strip.
    PictureStrip* strip = PictureStrip::din(f1);
    // Element 0 is the strip's template and -1 means no thumbnail, hence the test above 0. img_sel
    // is emptied before listeaza runs, so no stored file can match it and paging has no position
    // to start from.
    if (strip && !strip->id_incarcat() && strip->afisat() > 0) {
      xxxnext->setVisible(false);
      xxx->setVisible(false);
      img_sel.clear();
    }
    listeaza(f1, QStringLiteral("Data4"));
  }
  if (afisata(f7) || afisata(f2)) {
    auto* data1 = f2 ? ui::control<DataControl>(f2, QStringLiteral("Data1")) : nullptr;
    if (!data1 || data1->recordSource().isEmpty()) return;
    listeaza(f2, QStringLiteral("Data1"));
    if (File1.listCount() > 0 && afisata(f2)) {
      // With Form2 shown and Form7 not, each activation that finds files starts again at the first
      // picture. With Form7 shown, the picture already loaded stays and paging is hidden.
      if (!afisata(f7)) {
        xxx->setVisible(true);
        xxxnext->setVisible(true);
        img_sel = QStringLiteral("0");
        incarca(0);
        setCaption(QStringLiteral("Vizualizare imagine 1 / %1").arg(File1.listCount()));
        repaint();
      } else {
        xxx->setVisible(false);
        xxxnext->setVisible(false);
      }
    }
  }
  xxx2();
}

// ---------------------------------------------------------------- paging

void Form14::incarca(int pozitie) {
  if (pozitie < 0 || pozitie >= File1.listCount()) return;
  arata_fisier(cale_imagine(File1.path, File1.names[pozitie]));
}

void Form14::arata_fisier(const QString& cale) {
  // The size the fitting will show the picture at, from the file's header.
  const QSize natural = marime_imagine(cale);
  QSize afisata;
  if (natural.isValid()) {
    const PotrivireImagine f = potrivire_imagine(platform::pixelsToTwipsX(natural.width()),
                                                 platform::pixelsToTwipsY(natural.height()), ui::screenWidth(),
                                                 ui::screenHeight());
    // The decoder is given device pixels: a reduced size of 800 by 600 at a ratio of 1.5 asks for
    // 1200 by 900. For a picture that fits, or a header that cannot be read, the size stays
    // invalid and so sets no target.
    if (f.micsorata)
      afisata = QSize(platform::twipsToPixelsX(f.latimeImagine), platform::twipsToPixelsY(f.inaltimeImagine)) *
                devicePixelRatioF();
  }
  const std::optional<QPixmap> p = incarca_imagine(cale, afisata);
  Picture1->setPicture(p ? *p : imagine_lipsa());
  // The placeholder is measured by its own size. The key is read back from Picture1 because xxx2
  // compares against the picture held there.
  marimeNaturala_ = p && natural.isValid() ? natural : Picture1->picture().size();
  cheieImagine_ = Picture1->picture().cacheKey();
}

void Form14::pagineaza(int pas) {
  bool numar = false;
  int k = img_sel.toInt(&numar);
  // An empty img_sel or a path is not a number, so only the refit below runs. Positions stop at
  // the ends without wrapping: with 3 files, Next at position 1 gives 2 and the title "3 / 3", and
  // another Next loads the same file again.
  if (numar) {
    const int n = File1.listCount();
    if (pas > 0 && k < n - 1) ++k;
    if (pas < 0 && k > 0) --k;
    img_sel = QString::number(k);
    if (k >= 0 && k < n) {
      incarca(k);
      setCaption(QStringLiteral("Vizualizare imagine %1 / %2").arg(k + 1).arg(n));
    }
  }
  xxx2();
}

void Form14::Command10_Click() { pagineaza(1); }
void Form14::Command6_Click() { pagineaza(-1); }

void Form14::Form_KeyDown(int& keyCode, int) {
  switch (keyCode) {
    case 32:  // Space
    case 33:  // Page Up
    case 38:  // Up
    case 39:  // Right
      // The menu entry's visibility decides whether the key works, so hiding the entries also
      // turns off paging from the keyboard.
      if (xxxnext->isVisible()) Command10_Click();
      break;
    case 34:  // Page Down
    case 40:  // Down
    case 37:  // Left
      if (xxx->isVisible()) Command6_Click();
      break;
    case 27:
      unload();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- closing

void Form14::xxxiesire_Click() { unload(); }  // "Iesire"

void Form14::Form_QueryUnload(int&, int) {
  // The cancel argument is left untouched, so closing always goes on.
  setState(ui::vbMinimized);
  repaint();
}
