#include "data/record_field_set.h"

#include <algorithm>
#include <tuple>

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <cmath>

#include "platform/ui/form.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;
using platform::VbColor;

namespace {

// ---- Readable captions of the state boxes ----
// The captions of "Anulare", "Tranzactionare" and "Etaj intermediar" take the colours of
// their click and focus rules and the background the window gives them (a toolbar click
// leaves it white). A caption that would not stand out from its background, in any state
// (a disabled box included), is drawn white, or black where white would not stand out
// either.
double luminanta(const QColor& c) {
  auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
  const double la = luminanta(a), lb = luminanta(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
constexpr double kContrastMinim = 2.0;

void fa_lizibila(QWidget* caseta) {
  QPalette p = caseta->palette();
  const QColor fundal = p.color(QPalette::Active, QPalette::Window);
  const QColor inlocuitor = contrast(Qt::white, fundal) >= kContrastMinim ? QColor(Qt::white) : QColor(Qt::black);
  bool schimbat = false;
  for (QPalette::ColorGroup grup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    if (contrast(p.color(grup, QPalette::WindowText), fundal) >= kContrastMinim) continue;
    for (QPalette::ColorRole rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(grup, rol, inlocuitor);
    schimbat = true;
  }
  if (schimbat) caseta->setPalette(p);
}

class CaptieLizibila : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::PaletteChange) fa_lizibila(static_cast<QWidget*>(o));
    return false;
  }
};

constexpr double kSusPrimulRand = 240;  // top of a frame's first row (twips)
constexpr double kPasRand = 300;        // one row of fields
constexpr double kInaltimeCamp = 288;   // a single-line field's starting height
constexpr double kMarginDreapta = 100;  // fields end this far inside their frame

// The frames' rows, top to bottom; a row may hold several controls (the floor pair, a
// price with its currency chooser).
struct Rand {
  std::vector<const char*> controale;
};
struct CadruCampuri {
  int cadru;
  double stangaCampuri;  // where the fields start in the frame
  std::vector<Rand> randuri;
};

const std::vector<CadruCampuri>& cadre_campuri() {
  static const std::vector<CadruCampuri> cadre = {
      {1, 1000, {{{"DTPicker1"}}, {{"Combo1(2)"}}, {{"List1(9)"}}, {{"List1(5)"}}, {{"txtFields(0)"}}, {{"txtFields(1)"}}}},
      {2, 1000, {{{"List1(0)"}}, {{"List1(1)"}}, {{"List1(3)"}}, {{"List1(4)"}}, {{"txtFields(10)"}}}},
      {3,
       1200,
       {{{"List1(6)"}},
        {{"List1(7)"}},
        {{"txtFields(17)"}},
        {{"txtFields(14)", "Label1", "txtFields(18)"}},
        {{"Check3"}},
        {{"List1(8)"}},
        {{"txtFields(20)"}},
        {{"txtFields(21)"}}}},
      {5, 1200, {{{"Combo2", "txtFields(23)"}}}},
      {9, 1200, {{{"List1(10)"}}, {{"txtFields(4)"}}, {{"txtFields(5)"}}}},
      {11, 1200, {{{"List1(2)"}}, {{"txtFields(2)"}}, {{"Text1"}}, {{"Combo3", "txtFields(3)"}}}},
      {4, 1200, {{{"List1(11)"}}, {{"List1(12)"}}, {{"Combo1(8)"}}, {{"Combo1(50)"}}}},
  };
  return cadre;
}

const char* const kTitluCadru[][2] = {{"1", "Date generale"},  {"2", "Locatia imobil"}, {"3", "Apartamente/Case/Vile"},
                                      {"4", "Alte informatii"}, {"5", "Pret"},           {"6", "Stare tranzactie:"},
                                      {"9", "Spatii"},          {"11", "Terenuri"}};

// The index of an array element's name: 17 for "txtFields(17)", -1 for a plain name.
int indexDinNume(const QString& nume) {
  const int p = nume.indexOf(QLatin1Char('('));
  return p < 0 ? -1 : nume.mid(p + 1, nume.size() - p - 2).toInt();
}

}  // namespace

RecordFieldSet::RecordFieldSet(ui::Form* fereastra, QWidget* panou, Setari setari)
    : QObject(fereastra), fereastra_(fereastra), panou_(panou), setari_(setari) {
  setObjectName(QStringLiteral("RecordFieldSet"));
  creeaza_cadre(panou);
  creeaza_campuri();
  leaga_reguli_text();
  leaga_liste();
}

void RecordFieldSet::creeaza_cadre(QWidget* panou) {
  const GeometriePanou start = geometrie_initiala_panou();
  for (const auto& [numar, titlu] : kTitluCadru) {
    const int i = QString::fromLatin1(numar).toInt();
    const QString nume = QStringLiteral("Frame") + QString::number(i);
    Frame[i] = ui::create<ui::Frame>(panou, nume);
    Frame[i]->setCaption(QString::fromUtf8(titlu));
    dupaNume_[nume] = Frame[i];
    if (auto it = start.find(nume); it != start.end())
      ui::move(Frame[i], it->second.left, it->second.top, it->second.width, it->second.height);
  }
  // The state flags sit in their own small frame beside the picture strip of "Alte informatii",
  // clear of its next-picture arrow.
  Frame[6]->setParent(Frame[4]);
  ui::move(Frame[6], 2430, 1480, 1950, 840);
}

void RecordFieldSet::creeaza_campuri() {
  for (const CampInregistrare& c : campuri_inregistrare()) {
    QWidget* parinte = c.cadru == QLatin1String("Frame0") ? panou_ : Frame[c.cadru.mid(5).toInt()];
    if (c.control == QLatin1String("Check1(12)") || c.control == QLatin1String("Check1(13)")) parinte = Frame[6];
    QWidget* w = nullptr;
    const int index = indexDinNume(c.control);
    switch (c.tip) {
      case TipCamp::Data:
        w = DTPicker1 = ui::create<ui::DatePicker>(parinte, c.control);
        DTPicker1->setCheckBox(setari_.dataCuCaseta);
        break;
      case TipCamp::TextMultiplu: {
        auto* t = ui::create<ui::MultiLineTextBox>(parinte, c.control);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        w = txtFields[index] = t;
        break;
      }
      case TipCamp::Text:
      case TipCamp::Zecimal:
      case TipCamp::Intreg:
        if (c.control == QLatin1String("Text1")) {
          w = Text1 = ui::create<ui::TextBox>(parinte, c.control);
        } else {
          w = txtFields[index] = ui::create<ui::TextBox>(parinte, c.control);
        }
        break;
      case TipCamp::ListaValori:
      case TipCamp::ListaUnSingurRand:
        List1[index] = ui::create<ui::ListBox>(parinte, c.control);
        List1[index]->setCheckBoxes(true);
        w = List1[index];
        break;
      case TipCamp::CodTastat:
      case TipCamp::ValoareDinLista:
        w = Combo1[index] = ui::create<ui::ComboBox>(parinte, c.control);
        Combo1[index]->setEditable(c.tip == TipCamp::CodTastat);
        break;
      case TipCamp::Moneda: {
        auto* m = ui::create<ui::ComboBox>(parinte, c.control);
        const bool pret = c.control == QLatin1String("Combo2");
        const char* const pretItems[] = {"LEI", "EURO", "USD", "<ORICE>"};
        const char* const m2Items[] = {"LEI/m²", "EURO/m²", "USD/m²", "<ORICE>"};
        for (int k = 0; k < 4; ++k) m->addItem(QString::fromUtf8(pret ? pretItems[k] : m2Items[k]));
        m->setListIndex(-1);
        w = m;
        (pret ? Combo2 : Combo3) = m;
        break;
      }
      case TipCamp::Bifa: {
        auto* b = ui::create<ui::CheckBox>(parinte, c.control);
        b->setText(c.textEticheta);
        ui::setBackColor(b, setari_.fundalBife);
        b->setAutoFillBackground(true);
        if (c.control == QLatin1String("Check3")) {
          w = Check3 = b;
        } else {
          w = Check1[index] = b;
          b->setEnabled(false);  // a loaded record enables them
        }
        break;
      }
    }
    dupaNume_[c.control] = w;
    if (!c.eticheta.isEmpty()) {
      auto* l = ui::create<ui::Label>(parinte, c.eticheta);
      l->setCaption(c.textEticheta);
      dupaNume_[c.eticheta] = l;
      if (c.eticheta == QLatin1String("Label1")) {
        Label1 = l;
        l->setAlignment(Qt::AlignCenter);
      } else if (c.eticheta == QLatin1String("Label25(3)")) {
        Label25_3 = l;
      } else {
        lblLabels[indexDinNume(c.eticheta)] = l;
      }
    }
  }
  // The price boxes wait for a currency.
  static_cast<ui::TextBox*>(txtFields[23])->setLocked(true);
  static_cast<ui::TextBox*>(txtFields[3])->setLocked(true);

  // Starting places: each row's fields from the frame's field edge to 100 twips inside
  // its right edge, each caption to the left of its field.
  for (const CadruCampuri& cadru : cadre_campuri()) {
    const double latimeCadru = ui::width(Frame[cadru.cadru]);
    const double x = cadru.stangaCampuri;
    const double latimeCamp = latimeCadru - x - kMarginDreapta;
    double y = kSusPrimulRand;
    for (const Rand& r : cadru.randuri) {
      double inaltime = kInaltimeCamp;
      for (const char* n : r.controale) {
        const QString nume = QLatin1String(n);
        QWidget* w = dupaNume_.at(nume);
        if (nume == QLatin1String("txtFields(1)")) inaltime = 864;
        if (nume == QLatin1String("txtFields(10)")) inaltime = 732;
        if (nume == QLatin1String("Combo2") || nume == QLatin1String("Combo3")) {
          ui::move(w, 60, y, x - 100, kInaltimeCamp);
        } else if (nume == QLatin1String("txtFields(14)")) {
          ui::move(w, x, y, (latimeCamp - 200) / 2, kInaltimeCamp);
        } else if (nume == QLatin1String("Label1")) {
          ui::move(w, x + (latimeCamp - 200) / 2, y, 200, kInaltimeCamp);
        } else if (nume == QLatin1String("txtFields(18)")) {
          ui::move(w, x + (latimeCamp - 200) / 2 + 200, y, (latimeCamp - 200) / 2, kInaltimeCamp);
        } else {
          ui::move(w, x, y, latimeCamp, nume == QLatin1String("txtFields(1)")    ? 864
                                        : nume == QLatin1String("txtFields(10)") ? 732
                                                                                 : kInaltimeCamp);
        }
      }
      for (const CampInregistrare& c : campuri_inregistrare()) {
        if (c.control != QLatin1String(r.controale.front()) && c.control != QLatin1String(r.controale.back())) continue;
        if (c.eticheta.isEmpty() || c.eticheta == QLatin1String("Label1")) continue;
        QWidget* l = dupaNume_.at(c.eticheta);
        ui::move(l, 45, y + 30, x - 60, 228);
        eticheta_inainte_de(l, x);
      }
      y += inaltime + 12;
    }
  }
  ui::move(Check1[12], 120, 240, 1700, 255);
  ui::move(Check1[13], 120, 510, 1700, 255);
  ui::setWidth(Check3, 1700);
  const Dreptunghi obs = geometrie_initiala_panou().at(QStringLiteral("lblLabels(24)"));
  ui::move(lblLabels[24], obs.left, obs.top, obs.width, obs.height);
  // A caption is never cut: a box or label whose text needs more room than its place
  // gets it (the font and style decide, not the twips).
  for (QWidget* w : {static_cast<QWidget*>(Check1[12]), static_cast<QWidget*>(Check1[13]),
                     static_cast<QWidget*>(Check3), static_cast<QWidget*>(lblLabels[24])})
    if (w->width() < w->sizeHint().width()) w->resize(w->sizeHint().width(), w->height());
  ui::move(txtFields[26], obs.left, obs.top + obs.height + 75, 2784, 1300);

  for (int i : {12, 13}) connect(Check1[i], &ui::CheckBox::Click, this, [this, i] { Check1_Click(i); });
  connect(Check3, &ui::CheckBox::Click, this, &RecordFieldSet::Check3_Click);
  if (setari_.culoriLaFocus) {
    for (int i : {12, 13}) {
      connect(Check1[i], &ui::CheckBox::GotFocus, this, [this, i] { Check1_GotFocus(i); });
      connect(Check1[i], &ui::CheckBox::LostFocus, this, [this, i] { Check1_LostFocus(i); });
    }
    connect(Check3, &ui::CheckBox::GotFocus, this, &RecordFieldSet::Check3_GotFocus);
    connect(Check3, &ui::CheckBox::LostFocus, this, &RecordFieldSet::Check3_LostFocus);
  }
  if (setari_.captiiBifeLizibile) {
    auto* regula = new CaptieLizibila(this);
    for (QWidget* b : {static_cast<QWidget*>(Check1[12]), static_cast<QWidget*>(Check1[13]),
                       static_cast<QWidget*>(Check3)}) {
      fa_lizibila(b);
      b->installEventFilter(regula);
    }
  }
}

void RecordFieldSet::alegatori_intregi(GeometriePanou& g) const {
  // A currency chooser shows its whole text ("EURO/m²"): when its font needs more than its
  // place before the box of its row, it takes the room from the start of that box, whose
  // right edge stays where the layout put it.
  for (const auto& [alegator, caseta] : {std::pair{"Combo2", "txtFields(23)"}, std::pair{"Combo3", "txtFields(3)"}}) {
    double x = 0;
    for (const CadruCampuri& cadru : cadre_campuri())
      for (const Rand& r : cadru.randuri)
        if (QLatin1String(r.controale.front()) == QLatin1String(alegator)) x = cadru.stangaCampuri;
    Dreptunghi& a = g[QLatin1String(alegator)];
    Dreptunghi& c = g[QLatin1String(caseta)];
    const double dreapta = x + c.width;  // the box's right edge as the layout computed it
    const double necesar = platform::pixelsToTwipsX(dupaNume_.at(QLatin1String(alegator))->sizeHint().width());
    a.width = std::max(x - 100, necesar);
    c.left = a.left + a.width + 40;
    c.width = std::max(0.0, dreapta - c.left);
  }
}

void RecordFieldSet::eticheta_inainte_de(QWidget* eticheta, double stangaCamp) {
  ui::setWidth(eticheta, stangaCamp - 15 - ui::left(eticheta));
  // A caption longer than its place takes a smaller font rather than lose letters.
  QFont f = eticheta->font();
  while (eticheta->sizeHint().width() > eticheta->width() && f.pointSizeF() > 6) {
    f.setPointSizeF(f.pointSizeF() - 0.5);
    eticheta->setFont(f);
  }
}

QWidget* RecordFieldSet::control(const QString& nume) const {
  const auto it = dupaNume_.find(nume);
  return it == dupaNume_.end() ? nullptr : it->second;
}

QString RecordFieldSet::text(const QWidget* caseta) {
  if (auto* t = qobject_cast<const ui::TextBox*>(caseta)) return t->text();
  if (auto* m = qobject_cast<const ui::MultiLineTextBox*>(caseta)) return m->text();
  return QString();
}

void RecordFieldSet::setText(QWidget* caseta, const QString& s) {
  if (auto* t = qobject_cast<ui::TextBox*>(caseta)) t->setText(s);
  if (auto* m = qobject_cast<ui::MultiLineTextBox*>(caseta)) m->setText(s);
}

// ---- State boxes ----

void RecordFieldSet::culoare(ui::CheckBox* bifa, qint64 rgb) {
  if (setari_.culoriPeFundal)
    ui::setBackColor(bifa, VbColor(rgb));
  else
    ui::setForeColor(bifa, VbColor(rgb));
}

void RecordFieldSet::Check1_Click(int index) {
  // A record is cancelled or transacted, never both: ticking one unticks the other, whose
  // own click then finds it unticked and whitens its caption.
  const int celalalt = index == 12 ? 13 : 12;
  if (Check1[index]->value() == 1) {
    culoare(Check1[index], index == 12 ? kCyan : kEvidentiere);
    culoare(Check1[celalalt], kAlb);
    Check1[celalalt]->setValue(0);
  } else {
    culoare(Check1[index], kAlb);
  }
}

void RecordFieldSet::Check1_GotFocus(int index) { culoare(Check1[index], kEvidentiere); }
void RecordFieldSet::Check1_LostFocus(int index) { culoare(Check1[index], kAlb); }

void RecordFieldSet::Check3_Click() {
  // An intermediate floor has no number: the floor box is emptied either way, and locked
  // while the box is ticked.
  auto* etaj = static_cast<ui::TextBox*>(txtFields[14]);
  etaj->setLocked(Check3->value() == 1);
  etaj->setText(QString());
}

void RecordFieldSet::Check3_GotFocus() { culoare(Check3, kEvidentiere); }
void RecordFieldSet::Check3_LostFocus() { culoare(Check3, kAlb); }

// ---- Layout ----

double RecordFieldSet::reasezare(double S) {
  // One font size and height for the fields: those of the Optiune list as it is now.
  const QFont referinta = List1[9]->font();
  const double H = ui::height(List1[9]);
  const auto fontSize = [&](QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(referinta.pointSizeF());
    w->setFont(f);
  };
  for (auto& [i, t] : txtFields) fontSize(t);
  for (auto& [i, c] : Combo1) fontSize(c);
  for (QWidget* w : {static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo3), static_cast<QWidget*>(DTPicker1)})
    fontSize(w);
  for (const QString& n : campuri_inaltime_comuna()) ui::setHeight(dupaNume_.at(n), H);

  GeometriePanou g;
  for (const auto& [nume, w] : dupaNume_) g[nume] = {ui::left(w), ui::top(w), ui::width(w), ui::height(w)};
  QWidget* bara = fereastra_ ? fereastra_->findChild<QWidget*>(QStringLiteral("asxToolbar2")) : nullptr;
  if (bara && bara->parentWidget() == panou_)
    g[QStringLiteral("asxToolbar2")] = {ui::left(bara), ui::top(bara), ui::width(bara), ui::height(bara)};
  else
    g[QStringLiteral("asxToolbar2")] = geometrie_initiala_panou().at(QStringLiteral("asxToolbar2"));
  const GeometriePanou inainte = g;
  const double V = reasezare_panou(g, S);
  alegatori_intregi(g);
  for (const auto& [nume, r] : g) {
    if (r == inainte.at(nume)) continue;
    if (QWidget* w = control(nume)) ui::move(w, r.left, r.top, r.width, r.height);
  }
  ordine_tab();
  return V;
}

void RecordFieldSet::ordine_tab() {
  // Where a field stands in the panel: the left of its frame (the panel's child that holds
  // it), its top and its left, in the panel's pixels.
  struct Loc {
    QWidget* w;
    int coloana, sus, stanga;
  };
  std::vector<Loc> locuri;
  for (const CampInregistrare& c : campuri_inregistrare()) {
    QWidget* w = control(c.control);
    if (w == nullptr || !(w->focusPolicy() & Qt::TabFocus)) continue;
    QWidget* cadru = w;
    while (cadru->parentWidget() != nullptr && cadru->parentWidget() != panou_) cadru = cadru->parentWidget();
    const QPoint p = w->mapTo(panou_, QPoint(0, 0));
    locuri.push_back({w, cadru->x(), p.y(), p.x()});
  }
  // Frames whose left edges stand close together make one column.
  std::vector<int> stangi;
  for (const Loc& l : locuri) stangi.push_back(l.coloana);
  std::sort(stangi.begin(), stangi.end());
  for (Loc& l : locuri) {
    int coloana = 0;
    for (size_t i = 1; i < stangi.size() && stangi[i] <= l.coloana; ++i)
      if (stangi[i] - stangi[i - 1] > 20) ++coloana;
    l.coloana = coloana;
  }
  std::stable_sort(locuri.begin(), locuri.end(), [](const Loc& a, const Loc& b) {
    return std::tie(a.coloana, a.sus, a.stanga) < std::tie(b.coloana, b.sus, b.stanga);
  });
  for (size_t i = 1; i < locuri.size(); ++i) QWidget::setTabOrder(locuri[i - 1].w, locuri[i].w);
}
