// Form1: "Generare tranzactie" (Ctrl+T). The current not transacted row of the day grid
// goes to the browser in matching mode: grid 1 holds the row itself (the search restricted
// to its ID), the matching fields are the ones the row fills, with the prices of one
// currency, and the matching fills grid 2 once the handler has returned.
#include <QVariant>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;

namespace {

// Positions of the offer/request row and the item of "Câmpuri de tranzactie" each fills.
struct CampTranzactie {
  int coloana;
  int element;
};
constexpr CampTranzactie kCampuriText[] = {{4, 0},   {5, 1},   {9, 2},   {10, 3},  {7, 7},
                                           {8, 8},   {17, 9},  {12, 12}, {13, 13}, {33, 14},
                                           {30, 15}};
constexpr CampTranzactie kCampuriNumar[] = {{15, 10}, {16, 11}};  // etaj, nivele: 0 counts
// Per currency, in the order tried: the total price and the price per square metre.
constexpr CampTranzactie kPreturi[3][2] = {{{22, 4}, {38, 16}}, {{21, 5}, {37, 17}}, {{20, 6}, {36, 18}}};

bool text_completat(const QVariant& v) { return !v.isNull() && !v.toString().isEmpty(); }

// A price counts when it is set and not 0; the any-price value -1 counts.
bool pret_completat(const QVariant& v) {
  if (!text_completat(v)) return false;
  bool ok = false;
  const double d = v.toString().toDouble(&ok);
  return !ok || d != 0;
}

}  // namespace

QString profil_pentru_imobil(const QString& imobil, const QString& anterior) {
  const QString t = imobil.toLower();
  QString profil = anterior;
  for (const char* f : {"apt", "apartam", "cas", "vil", "camer", "gars"})
    if (t.contains(QLatin1String(f))) profil = QStringLiteral("apt");
  if (t.contains(QLatin1String("tere"))) profil = QStringLiteral("teren");
  if (t.contains(QLatin1String("spat"))) profil = QStringLiteral("spati");
  return profil;
}

void Form1::xxrap_Click() {  // "Generare tranzactie"
  // The shortcut can come after the grid was emptied: nothing then.
  const std::optional<qlonglong> id = id_inregistrare(Data4->recordset());
  if (!id) return;
  const platform::db::Recordset& rs = Data4->recordset();
  if (rs.value(rs.fieldCount() - 10).toString().toLower() != QLatin1String("nu") || rand_tranzactionat_sau_anulat())
    return;
  // Only a hand-over that goes ahead tells the browser to keep its criteria panel as it is.
  sari_aranjare = true;
  hide();
  Form2& f2 = ui::form<Form2>();
  f2.criteriu_se_sel_4_datarep.clear();

  // Form1's own detailed view: the entry panel hidden, the grid in its room.
  xdet->setCaption(QString::fromUtf8("Vizualizare normalã"));
  Check2->setValue(1);
  xacc->setEnabled(true);

  id_cautat = QString::number(*id);
  f2.Picture22->setVisible(false);
  ui::setLeft(f2.List1, 0);
  ui::setLeft(f2.Label4, ui::left(f2.List1));
  (tabel_intrare_date == QLatin1String("vanzari") ? f2.Option7 : f2.Option8)->setValue(true);
  Command9_Click();
  f2.Check5->setValue(0);
  f2.Option10->setValue(true);

  const platform::grid::Column* imobil = TDBGrid1->column(5);
  const QString textImobil = imobil != nullptr ? imobil->text() : rs.value(5).toString();
  profil_coloane = profil_pentru_imobil(textImobil, profil_coloane);

  f2.xcor->setItemChecked(true);
  f2.cauta_inreg();

  // The matching fields: exactly the ones the row fills.
  for (int i = 0; i < f2.List1->listCount(); ++i) f2.List1->setChecked(i, false);
  f2.xxxpotritranzqq->setVisible(true);
  f2.xxxcautarexxx3->setVisible(false);
  f2.asxToolbar2->button(1)->setVisible(false);
  f2.asxToolbar2->button(2)->setVisible(true);
  for (const CampTranzactie& c : kCampuriText)
    if (text_completat(rs.value(c.coloana))) f2.List1->setChecked(c.element, true);
  for (const CampTranzactie& c : kCampuriNumar)
    if (!rs.value(c.coloana).isNull()) f2.List1->setChecked(c.element, true);
  for (const auto& moneda : kPreturi) {
    bool bifat = false;
    for (const CampTranzactie& c : moneda)
      if (pret_completat(rs.value(c.coloana))) {
        f2.List1->setChecked(c.element, true);
        bifat = true;
      }
    if (bifat) break;
  }

  f2.corelatii_direct();
  for (platform::ui::MenuItem* m : {f2.xxoptranz, f2.xdeletelinie, f2.xanulare_linie, f2.xpre2}) m->setEnabled(false);
  f2.Picture200->setVisible(true);
  f2.autofit_tabel();
  f2.show();
  f2.Frame3->setVisible(false);
  f2.xdet->setEnabled(false);
  f2.xdet->setItemChecked(false);
  f2.xcor->setItemChecked(true);
  f2.xcor->setEnabled(true);
  f2.asezare_lista_campuri();
  f2.Frame5->setVisible(false);
  Command2_Click();
  f2.Picture22->setVisible(true);
}
