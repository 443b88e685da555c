// Form1: the entry panel Frame0 (the shared field set configured for this window, the
// toolbar, the picture strip, the layout by screen width, the detail switch), the parity
// line of the status bar and the agency phone look-up.
#include <QDate>
#include <QEvent>
#include <QFont>
#include <algorithm>

#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

void Form1::creeaza_panou() {
  Frame0 = ui::create<Frame>(client(), "Frame0");
  const Dreptunghi panou = geometrie_initiala_panou().at(QStringLiteral("Frame0"));
  ui::move(Frame0, 0, 480, 15000, panou.height);
  Frame0->setBorder(false);
  // The panel's fields and captions share one smaller font, so that every caption fits
  // beside its field.
  QFont font = Frame0->font();
  font.setPointSizeF(8);
  Frame0->setFont(font);
  RecordFieldSet::Setari setari;
  setari.baraStare = [this] { return ui::findControl<StatusBar>(this, QStringLiteral("StatusBar1")); };
  setari.tabel = [] { return tabel_intrare_date; };
  setari.valoareRand = [this](int coloana) { return valoare_inregistrare_preluata(coloana); };
  setari.listeActive = [this] { return expand_lista; };
  setari.f1CasetaCod = [this] { xxopspec_Click(); };
  setari.reincarcareZi = [this] {
    if (!Timer2) return;
    Timer2->setEnabled(true);
    // The day reload leaves the keyboard in "Cod" (show_tabel's): it goes there at once.
    if ((!pot_sa_modific || !TDBGrid1->isVisibleTo(this)) && Frame0->isVisibleTo(this)) ui::leaveKeyboardAt(Combo1[2]);
  };
  setari.dataCuCaseta = true;
  setari.captiiBifeLizibile = true;
  Campuri = new RecordFieldSet(this, Frame0, setari);
  Timer7 = Campuri->Timer7;
  DTPicker1 = Campuri->DTPicker1;
  for (int i = 0; i < 13; ++i) List1[i] = Campuri->List1[i];
  Combo1 = Campuri->Combo1;
  connect(Check2, &CheckBox::Click, this, &Form1::Check2_Click);
  Frame0->installEventFilter(this);
}

bool Form1::eventFilter(QObject* obj, QEvent* e) {
  if (obj == Frame0 && e->type() == QEvent::Show && Check2->value() == 1) {
    xdet->setCaption(QString::fromUtf8("Vizualizare detaliatã"));
    Check2->setValue(0);
  }
  return MdiChildForm::eventFilter(obj, e);
}

void Form1::aseaza_in_panou() {
  // The command toolbar stands upright at the panel's left edge.
  removeToolBar(asxToolbar2);
  asxToolbar2->setParent(Frame0);
  asxToolbar2->setOrientation(Qt::Vertical);
  asxToolbar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const Dreptunghi bara = geometrie_initiala_panou().at(QStringLiteral("asxToolbar2"));
  // Buttons with captions need more than the width of an icon: the layout reads the
  // toolbar's width, so the columns start where the captions end.
  const double latime = std::max(bara.width, asxToolbar2->sizeHint().width() * platform::twipsPerPixelX());
  ui::move(asxToolbar2, bara.left, bara.top, latime, ui::height(Frame0) - bara.top);
  asxToolbar2->show();
  Imagini = new PictureStrip(this, Campuri->Frame[4], PictureStrip::asezareForm1(),
                             {PictureStrip::filtruImagini(),
                              [] { return tabel_intrare_date.toLower() == QLatin1String("vanzari"); }, StatusBar1,
                              &cdl, false});
}

void Form1::reasezare_obiecte_form1() {
  val_width_x = QString::number(Campuri->reasezare(ui::screenWidth()));
}

void Form1::Check2_Click() {
  // The grid's height stays; only its place changes.
  const bool detaliu = Check2->value() == 1;
  Frame0->setVisible(!detaliu);
  ui::setLeft(TDBGrid1, 0);
  ui::setTop(TDBGrid1, detaliu ? 0 : ui::top(Frame0) + ui::height(Frame0));
  ui::setWidth(TDBGrid1, ui::width(this) - 75);
}

void Form1::paritate() { Campuri->paritate(); }

void Form1::cauta_tel(const QString& agentia) { Campuri->cauta_tel(agentia); }

std::optional<QVariant> Form1::valoare_inregistrare_preluata(int coloana) const {
  // A record is taken for changing while "Modificare" is enabled; its values are those
  // loaded into the panel, not the grid's current row, which the keys move freely.
  const MenuItem* modificare = findMenuItem(QStringLiteral("xxxmod"));
  if (!modificare || !modificare->isEnabled()) return std::nullopt;
  if (coloana < 0 || coloana >= static_cast<int>(rand_preluat.size())) return QVariant();
  return rand_preluat[coloana];
}
