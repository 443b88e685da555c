/*
 * Shows an offer's pictures one at a time as a small thumbnail in a frame of a form, with buttons
 * to add a picture and to page, and a popup menu to view or drop one. The state shared by all of
 * it is a list of elements, each an image widget with its file path as tag; element 0 is the
 * hidden template and the others follow in rising index order. Pictures enter from the offer's
 * files or from the file dialog, and both ways go through element_nou. Nothing is written to disk
 * here: a save can take the paths from cai_sursa. The loader adds to what the strip holds, so
 * goleste has to run before another offer is loaded.
 */
#include "images/picture_strip.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>
#include <algorithm>

#include "data/program_state.h"
#include "images/picture_files.h"
#include "images/picture_viewer.h"
#include "platform/msgbox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"

namespace ui = platform::ui;

namespace {

constexpr double kLaturaMiniatura = 372;  // twips, a square
// The largest int16_t, the type of an element's index; element_nou hands out no index past it.
constexpr int16_t kIndexMaxim = 32767;

}  // namespace

PictureStrip::Asezare PictureStrip::asezareForm1() { return {96, 1608, 1200, 1632, 1585, 1584, 2112, 1632}; }
PictureStrip::Asezare PictureStrip::asezareForm7() { return {96, 1590, 1200, 1640, 1580, 1570, 2088, 1640}; }
QString PictureStrip::filtruImagini() {
  return QStringLiteral("Imagini (*.bmp;*.jpg;*.gif;*.wmf)|*.bmp;*.jpg;*.gif;*.wmf");
}

// Creates the widgets inside the frame, but the strip itself is a child of the form, which
// therefore deletes it and lets din find it.
PictureStrip::PictureStrip(ui::Form* fereastra, QWidget* cadru, const Asezare& a, Setari setari)
    : QObject(fereastra), fereastra_(fereastra), cadru_(cadru), setari_(std::move(setari)) {
  // din looks the strip up by this name, so the two must stay the same.
  setObjectName(QStringLiteral("PictureStrip"));
  Command5 = ui::create<ui::CommandButton>(cadru, QStringLiteral("Command5"));
  Command5->setText(QStringLiteral("Imagine"));
  ui::move(Command5, a.imagineX, a.imagineY, 900, 288);
  Command6 = ui::create<ui::CommandButton>(cadru, QStringLiteral("Command6"));
  Command6->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowLeft));
  Command6->setToolTip(QStringLiteral("Imaginea anterioarã"));
  ui::move(Command6, a.anteriorX, a.anteriorY, 256, 256);
  Command6->setVisible(false);
  Command10 = ui::create<ui::CommandButton>(cadru, QStringLiteral("Command10"));
  Command10->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowRight));
  Command10->setToolTip(QStringLiteral("Imaginea urmãtoare"));
  ui::move(Command10, a.urmatorX, a.urmatorY, 256, 256);
  Command10->setVisible(false);

  // Element 0: the template of every thumbnail, never showing a picture.
  auto* sablon = ui::create<ui::Image>(cadru, ui::arrayName(QStringLiteral("Image1"), 0));
  // Stretch apart, element_nou copies these settings and the position from the template, so a
  // change here reaches every thumbnail made later.
  sablon->setStretch(true);
  sablon->setCursor(Qt::PointingHandCursor);
  sablon->setFrameShape(QFrame::Box);
  ui::move(sablon, a.miniaturaX, a.miniaturaY, kLaturaMiniatura, kLaturaMiniatura);
  sablon->setVisible(false);
  // Pushed first and kept for good: other methods take elemente_.front() as the template without
  // checking that the list is filled.
  elemente_.push_back({0, sablon, QString(), false});

  xxmenimg = fereastra->addMenu(QStringLiteral("xxmenimg"), QStringLiteral("Meniu imagini"));
  xxxprelimgnouaa = xxmenimg->addItem(QStringLiteral("xxxprelimgnouaa"), QStringLiteral("Preluare imagine nouã"));
  xxxprelimgnouaa->setVisible(false);
  xxxprelimgnouaa->setEnabled(false);
  xxxvizdetimg = xxmenimg->addItem(QStringLiteral("xxxvizdetimg"), QStringLiteral("Vizualizare detaliatã imagine"));
  xxdelimgg = xxmenimg->addItem(QStringLiteral("xxdelimgg"), QStringLiteral("Anulare imagine preluatã"));
  // Hidden as a menu of the form; Image1_MouseDown pops it up at a right click on a thumbnail.
  xxmenimg->setVisible(false);

  connect(Command5, &ui::CommandButton::Click, this, &PictureStrip::Command5_Click);
  connect(Command6, &ui::CommandButton::Click, this, &PictureStrip::Command6_Click);
  connect(Command10, &ui::CommandButton::Click, this, &PictureStrip::Command10_Click);
  // Focus reaching any of the three buttons writes the picture count to the status bar again.
  for (ui::CommandButton* b : {Command5, Command6, Command10})
    connect(b, &ui::CommandButton::GotFocus, this, &PictureStrip::numar_imagini);
  connect(xxxprelimgnouaa, &ui::MenuItem::Click, this, &PictureStrip::load_img);
  // The index is read when the item is clicked, not now; Image1_MouseDown has set it by then.
  connect(xxxvizdetimg, &ui::MenuItem::Click, this, [this] { viz_detaliata_img(myIndex4imagini); });
  connect(xxdelimgg, &ui::MenuItem::Click, this, [this] { anulare_img_load(myIndex4imagini); });
}

PictureStrip::~PictureStrip() = default;

// Gives the strip of a window, or null when the window is null or has none; only direct children
// are searched, as the constructor makes the strip one.
PictureStrip* PictureStrip::din(const QObject* fereastra) {
  return fereastra ? fereastra->findChild<PictureStrip*>(QStringLiteral("PictureStrip"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// ---------------------------------------------------------------- elements

PictureStrip::Element* PictureStrip::element(int16_t index) {
  for (Element& e : elemente_)
    if (e.index == index) return &e;
  return nullptr;
}

const PictureStrip::Element* PictureStrip::element(int16_t index) const {
  return const_cast<PictureStrip*>(this)->element(index);
}

QList<int16_t> PictureStrip::indexuri() const {
  QList<int16_t> out;
  for (const Element& e : elemente_) out << e.index;
  return out;
}

ui::Image* PictureStrip::Image1(int16_t index) const {
  const Element* e = element(index);
  return e ? e->imagine : nullptr;
}

QString PictureStrip::tag(int16_t index) const {
  const Element* e = element(index);
  return e ? e->tag : QString();
}

// The index of the picture now shown, or -1 when there is none. isVisibleTo asks about the frame
// alone, so the answer holds even while the window itself is not on screen.
int16_t PictureStrip::afisat() const {
  for (const Element& e : elemente_)
    if (e.index != 0 && e.imagine->isVisibleTo(cadru_)) return e.index;
  return -1;
}

// Appends a hidden, empty thumbnail numbered one above the highest index present: with 0, 1 and 3
// in the list the new one is 4, and the gap at 2 stays. This keeps the list in rising order, on
// which load_img and anulare_img_load rely. Gives null when the indexes are used up.
PictureStrip::Element* PictureStrip::element_nou() {
  int16_t maxim = 0;
  for (const Element& e : elemente_) maxim = std::max(maxim, e.index);
  if (maxim >= kIndexMaxim) return nullptr;
  const int16_t k = static_cast<int16_t>(maxim + 1);
  ui::Image* sablon = elemente_.front().imagine;
  auto* img = ui::create<ui::Image>(cadru_, ui::arrayName(QStringLiteral("Image1"), k));
  img->setStretch(true);
  img->setCursor(sablon->cursor());
  img->setFrameShape(sablon->frameShape());
  img->setGeometry(sablon->geometry());
  img->setVisible(false);
  // The handlers hold the index and not a pointer to the element, since elements can move in the
  // list when others are added or erased.
  connect(img, &ui::Image::Click, this, [this, k] { Image1_Click(k); });
  connect(img, &ui::Image::MouseDown, this, [this, k](int button, int, double, double) { Image1_MouseDown(k, button); });
  elemente_.push_back({k, img, QString(), false});
  // Good only until the list next grows or shrinks; callers use it at once and do not keep it.
  return &elemente_.back();
}

std::optional<QPixmap> PictureStrip::miniatura(const QString& cale) const {
  // Only the thumbnail is kept; the viewer reads the file again at full size.
  const ui::Image* sablon = elemente_.front().imagine;
  // Widget size in device pixels, so the thumbnail stays sharp on a scaled screen: 25 at a ratio
  // of 1.5 is 37.5, rounded to 38. It is at least 1 by 1.
  const QSize marime = (QSizeF(sablon->size()) * sablon->devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
  return incarca_imagine(cale, marime);
}

void PictureStrip::pune_imagine(Element& e, const QString& cale) {
  const std::optional<QPixmap> p = miniatura(cale);
  e.imagine->setPicture(p ? *p : imagine_lipsa());
  e.areImagine = true;
  e.tag = cale;
}

// Leaves the given element as the only one visible; null hides them all.
void PictureStrip::arata_doar(Element* ales) {
  for (Element& e : elemente_)
    if (&e != ales) e.imagine->setVisible(false);
  if (ales) ales->imagine->setVisible(true);
}

void PictureStrip::sageti() {
  // The template is counted too, so more than 2 means at least two pictures to page between.
  const bool doua = count() > 2;
  Command6->setVisible(doua);
  Command10->setVisible(doua);
}

// ---------------------------------------------------------------- procedures

void PictureStrip::load_img() {
  if (!setari_.cdl) return;
  ui::CommonDialog& cdl = *setari_.cdl;
  cdl.setDialogTitle(QStringLiteral("Selectati imaginea ..."));
  cdl.setFileName(QString());
  cdl.setFilter(setari_.filtru);
  cdl.setFilterIndex(1);
  if (!cdl.showOpen(fereastra_)) return;  // cancelled
  const QString cale = cdl.fileName();
  if (cale.isEmpty()) return;
  // The list is in rising order, so its last index is the highest; checking it here spares reading
  // a file that could not be added.
  if (elemente_.back().index >= kIndexMaxim) return;
  // Read before an element is made, so an unreadable file leaves the strip as it was.
  const std::optional<QPixmap> p = miniatura(cale);
  if (!p) {
    platform::MsgBox(QStringLiteral("Fisierul ales nu este o imagine care poate fi cititã!"), platform::vbCritical,
                     QStringLiteral("STOP"));
    return;
  }
  Element* e = element_nou();
  if (!e) return;
  e->imagine->setPicture(*p);
  e->areImagine = true;
  e->tag = cale;
  arata_doar(e);
  if (count() > 2) {
    Command6->setVisible(true);
    Command10->setVisible(true);
  }
  numar_imagini();
}

// Opens the viewer on the element's file; the template, an unknown index and an element without a
// picture are ignored.
void PictureStrip::viz_detaliata_img(int16_t index) {
  const Element* e = element(index);
  if (!e || index == 0 || !e->areImagine) return;
  Form14& v = ui::form<Form14>();
  v.img_sel = e->tag;
  // The one picture at the viewer's size: the strip keeps thumbnails only.
  v.arata_fisier(e->tag);
  v.Picture1->repaint();
  v.show();
}

void PictureStrip::anulare_img_load(int16_t k) {
  if (k == 0) return;
  const auto it = std::find_if(elemente_.begin(), elemente_.end(), [k](const Element& e) { return e.index == k; });
  if (it == elemente_.end()) return;
  it->imagine->setPicture(QPixmap());
  it->imagine->hide();
  // Deleted later and not at once, because the call can come from the popup menu opened by this
  // very image's mouse event.
  it->imagine->deleteLater();
  elemente_.erase(it);
  // The nearest earlier picture, else the nearest later one.
  Element* urmator = nullptr;
  // With 1, 2 and 4 in the strip, removing 2 shows 1, while removing 1 finds nothing earlier and
  // the next loop shows 2. The test for an index above 0 keeps the template out.
  for (auto r = elemente_.rbegin(); r != elemente_.rend() && !urmator; ++r)
    if (r->index > 0 && r->index < k) urmator = &*r;
  for (auto f = elemente_.begin() + 1; f < elemente_.end() && !urmator; ++f)
    if (f->index > k) urmator = &*f;
  if (urmator) arata_doar(urmator);
  sageti();
  numar_imagini();
}

void PictureStrip::numar_imagini() {
  if (!setari_.StatusBar1) return;
  // The pictures stored (the offer's files the strip was filled with and still shows) apart
  // from those the next save will store.
  int stocate = 0, noi = 0;
  for (const Element& e : elemente_) {
    if (e.index == 0) continue;
    // Decided by path, ignoring case: a path the loader noted counts as stored, one picked in the
    // dialog as new.
    if (fisiereIncarcate_.contains(e.tag, Qt::CaseInsensitive))
      ++stocate;
    else
      ++noi;
  }
  if (stocate + noi == 0) return;
  QString text = stocate > 1    ? QStringLiteral("Sunt %1 imagini în baza de date").arg(stocate)
                 : stocate == 1 ? QStringLiteral("Este o singurã imagine în baza de date")
                                : QString();
  if (noi > 0) {
    const QString nesalvate = noi > 1 ? QStringLiteral("%1 imagini noi, încã nesalvate").arg(noi)
                                      : QStringLiteral("o imagine nouã, încã nesalvatã");
    // New pictures alone start the sentence, so the first letter is raised; otherwise they follow
    // the stored ones. Two stored and one new give "Sunt 2 imagini în baza de date si o imagine
    // nouã, încã nesalvatã".
    text = text.isEmpty() ? nesalvate.left(1).toUpper() + nesalvate.mid(1) : text + QStringLiteral(" si ") + nesalvate;
  }
  setari_.StatusBar1->setPanelText(1, text);
  setari_.StatusBar1->repaint();
}

// ---------------------------------------------------------------- events

void PictureStrip::Command5_Click() {
  // A form that gives no esteOferta function is treated as not showing an offer.
  if (!setari_.esteOferta || !setari_.esteOferta()) {
    platform::MsgBox(QStringLiteral("Imaginile sunt disponibile doar pentru oferte!"), platform::vbCritical,
                     QStringLiteral("STOP"));
    return;
  }
  load_img();
}

// Pages to the next element in the list. There is no wrapping round: on the last picture the loop
// finds nothing and the strip stays as it is.
void PictureStrip::Command10_Click() {
  const auto p = std::find_if(elemente_.begin(), elemente_.end(),
                              [this](const Element& e) { return e.imagine->isVisibleTo(cadru_); });
  if (p == elemente_.end()) return;
  for (auto i = p + 1; i != elemente_.end(); ++i)
    if (i->index != 0) {
      i->imagine->setVisible(true);
      p->imagine->setVisible(false);
      return;
    }
}

void PictureStrip::Command6_Click() {
  const auto p = std::find_if(elemente_.begin(), elemente_.end(),
                              [this](const Element& e) { return e.imagine->isVisibleTo(cadru_); });
  if (p == elemente_.end()) return;
  // Steps back before looking, so the current picture is not tested; on the first one only the
  // template is met, which is skipped, and nothing changes.
  for (auto i = p; i != elemente_.begin();) {
    --i;
    if (i->index != 0) {
      i->imagine->setVisible(true);
      p->imagine->setVisible(false);
      return;
    }
  }
}

void PictureStrip::Image1_Click(int16_t index) {
  if (setari_.ascundePaginareVizualizator) {
    Form14& v = ui::form<Form14>();
    v.xxx->setVisible(false);
    v.xxxnext->setVisible(false);
  }
  myIndex4imagini = index;
  viz_detaliata_img(myIndex4imagini);
  numar_imagini();
}

void PictureStrip::Image1_MouseDown(int16_t index, int button) {
  if (button != 2) return;
  // Must be set before the menu opens, as the menu's handlers act on this index.
  myIndex4imagini = index;
  ui::popupMenu(xxmenimg);
}

// ---------------------------------------------------------------- loaders, resets, savers

void PictureStrip::incarca_imagini_oferta(qlonglong id, const std::function<void(int, int)>& progres) {
  const QStringList fisiere = fisiere_imagini_oferta(cale_imagini, id);
  for (int i = 0; i < fisiere.size(); ++i) {
    // Called before each file is read, with its position from 1 and the total: (1, 3), (2, 3), (3,
    // 3).
    if (progres) progres(i + 1, static_cast<int>(fisiere.size()));
    Element* e = element_nou();
    if (!e) break;
    pune_imagine(*e, cale_imagine(cale_imagini, fisiere[i]));
    // The same string as the element's tag, which is how numar_imagini knows the picture is a
    // stored one.
    fisiereIncarcate_ << e->tag;
  }
  sageti();
  elemente_.front().imagine->setVisible(false);
  // Every element is made hidden, so the first picture has to be shown explicitly once all are
  // loaded.
  if (count() > 1) arata_doar(&elemente_[1]);
  idIncarcat_ = id;
}

void PictureStrip::goleste() {
  Element& zero = elemente_.front();
  zero.imagine->setVisible(false);
  zero.imagine->setPicture(QPixmap());
  zero.tag.clear();
  // Removes from the back and stops at one element, so the template survives for the next load.
  while (elemente_.size() > 1) {
    Element& e = elemente_.back();
    e.tag.clear();
    e.imagine->setPicture(QPixmap());
    e.imagine->hide();
    e.imagine->deleteLater();
    elemente_.pop_back();
  }
  Command6->setVisible(false);
  Command10->setVisible(false);
  idIncarcat_.reset();
  fisiereIncarcate_.clear();
}

// Drops the pictures whose file is no longer there and returns how many. The indexes are gathered
// first because anulare_img_load erases from the list, which must not happen while it is being
// walked.
int PictureStrip::scoate_imaginile_fara_fisier() {
  QList<int16_t> fara_fisier;
  for (const Element& e : elemente_)
    if (e.index != 0 && !e.tag.isEmpty() && !QFileInfo(e.tag).isFile()) fara_fisier << e.index;
  for (int16_t k : fara_fisier) anulare_img_load(k);
  return static_cast<int>(fara_fisier.size());
}

// The paths of stored and new pictures alike, in strip order.
QStringList PictureStrip::cai_sursa() const {
  QStringList out;
  for (const Element& e : elemente_)
    if (e.index != 0 && !e.tag.isEmpty()) out << e.tag;
  return out;
}
