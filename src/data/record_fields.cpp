/*
 * Holds the field map of an offer/request record and the arithmetic that fits its panel to a
 * screen width. The map ties a stored column to a control, a caption and a frame, and the name
 * look-up is a scan over it, so the order of its rows matters. The layout works on plain
 * rectangles keyed by control name: it reads them, rewrites them in place and returns the field
 * width of the first column. Its steps feed one another, since a width or position set early is
 * read back by later ones.
 */
#include "data/record_fields.h"

namespace {

// Builds one row of the map. Only the caption is read as UTF-8, so it may carry letters outside
// ASCII; the control, label and frame names are taken as Latin-1.
CampInregistrare camp(int coloana, const char* control, const char* eticheta, const char* text, const char* cadru,
                      TipCamp tip) {
  return {coloana, QLatin1String(control), QLatin1String(eticheta), QString::fromUtf8(text), QLatin1String(cadru), tip};
}

}  // namespace

const std::vector<CampInregistrare>& campuri_inregistrare() {
  using T = TipCamp;
  // Built at the first call and kept until the program ends, so callers may hold the reference.
  // For column 15 the floor box must stay ahead of Check3, because control_coloana returns the
  // first match.
  static const std::vector<CampInregistrare> campuri = {
      camp(1, "DTPicker1", "lblLabels(0)", "Data", "Frame1", T::Data),
      camp(2, "txtFields(0)", "lblLabels(1)", "Client", "Frame1", T::Text),
      camp(3, "txtFields(1)", "lblLabels(2)", "Tel client", "Frame1", T::TextMultiplu),
      camp(4, "List1(9)", "lblLabels(23)", "Optiune", "Frame1", T::ListaUnSingurRand),
      camp(5, "List1(5)", "lblLabels(15)", "Imobil", "Frame1", T::ListaValori),
      camp(6, "Combo1(2)", "lblLabels(8)", "Cod", "Frame1", T::CodTastat),
      camp(7, "List1(0)", "lblLabels(6)", "Judet", "Frame2", T::ListaValori),
      camp(8, "List1(1)", "lblLabels(7)", "Localitatea", "Frame2", T::ListaValori),
      camp(9, "List1(3)", "lblLabels(9)", "Zona", "Frame2", T::ListaValori),
      camp(10, "List1(4)", "lblLabels(10)", "Strada", "Frame2", T::ListaValori),
      camp(11, "txtFields(10)", "lblLabels(11)", "Adresa", "Frame2", T::TextMultiplu),
      camp(12, "List1(6)", "lblLabels(16)", "Confort", "Frame3", T::ListaValori),
      camp(13, "List1(7)", "lblLabels(17)", "Structura", "Frame3", T::ListaValori),
      camp(14, "txtFields(17)", "lblLabels(18)", "Supr.", "Frame3", T::Zecimal),
      camp(15, "txtFields(14)", "lblLabels(19)", "Etaj/Nivel", "Frame3", T::Intreg),
      camp(15, "Check3", "", "Etaj intermediar", "Frame3", T::Bifa),
      camp(16, "txtFields(18)", "Label1", " / ", "Frame3", T::Intreg),
      camp(17, "List1(8)", "lblLabels(20)", "Camere", "Frame3", T::ListaValori),
      camp(18, "txtFields(20)", "lblLabels(21)", "Balcoane", "Frame3", T::Intreg),
      camp(19, "txtFields(21)", "lblLabels(22)", "Gr. sanit", "Frame3", T::Intreg),
      camp(22, "txtFields(23)", "", "", "Frame5", T::Zecimal),
      camp(-1, "Combo2", "", "", "Frame5", T::Moneda),
      camp(23, "txtFields(26)", "lblLabels(24)", "Observatii:", "Frame0", T::TextMultiplu),
      camp(24, "Combo1(8)", "lblLabels(27)", "Agent", "Frame4", T::ValoareDinLista),
      camp(25, "List1(11)", "lblLabels(14)", "Utilitati", "Frame4", T::ListaValori),
      camp(26, "Combo1(50)", "lblLabels(26)", "Agentia", "Frame4", T::ValoareDinLista),
      camp(27, "List1(12)", "lblLabels(25)", "Informatia", "Frame4", T::ListaValori),
      camp(28, "Check1(12)", "", "Anulare", "Frame4", T::Bifa),
      camp(29, "Check1(13)", "", "Tranzactionare", "Frame4", T::Bifa),
      camp(30, "List1(10)", "lblLabels(5)", "Tip spatiu", "Frame9", T::ListaValori),
      camp(31, "txtFields(4)", "lblLabels(12)", "Supr. utila", "Frame9", T::Zecimal),
      camp(32, "txtFields(5)", "lblLabels(13)", "Supr. teren", "Frame9", T::Zecimal),
      camp(33, "List1(2)", "lblLabels(4)", "Tip teren", "Frame11", T::ListaValori),
      camp(34, "txtFields(2)", "lblLabels(3)", "Supr. teren", "Frame11", T::Zecimal),
      camp(35, "Text1", "Label25(3)", "Front  stradal", "Frame11", T::Zecimal),
      camp(38, "txtFields(3)", "", "", "Frame11", T::Zecimal),
      camp(-1, "Combo3", "", "", "Frame11", T::Moneda),
  };
  return campuri;
}

QString control_coloana(int coloana) {
  for (const CampInregistrare& c : campuri_inregistrare())
    if (c.coloana == coloana) return c.control;
  // Reached for column 0 and for 20, 21, 36 and 37, which have no row in the map.
  return QString();
}

GeometriePanou geometrie_initiala_panou() {
  // Each rectangle is left, top, width, height. Apart from lblLabels(24) no field or label is
  // here, so a caller must add those before running reasezare_panou on it.
  return {{"Frame0", {0, 0, 11364, 5292}},       {"asxToolbar2", {0, 90, 480, 2400}},
          {"Frame1", {720, 0, 3288, 2856}},      {"Frame2", {720, 2856, 3288, 2388}},
          {"Frame3", {4080, 0, 3324, 2856}},     {"Frame4", {4080, 2856, 3300, 2388}},
          {"Frame5", {7440, 2856, 2784, 672}},   {"Frame9", {7452, 0, 3156, 1320}},
          {"Frame11", {7440, 1320, 3132, 1536}}, {"lblLabels(24)", {7440, 3650, 816, 204}}};
}

std::vector<QString> campuri_inaltime_comuna() {
  std::vector<QString> out;
  // Boxes 1, 10 and 26 are left out: they are the TextMultiplu ones, with heights of their own.
  for (int i : {0, 2, 3, 4, 5, 14, 17, 18, 20, 21, 23}) out.push_back(QStringLiteral("txtFields(%1)").arg(i));
  for (const char* c : {"Combo1(2)", "Combo1(8)", "Combo1(50)", "Combo2", "Combo3", "DTPicker1"})
    out.push_back(QLatin1String(c));
  return out;
}

double reasezare_panou(GeometriePanou& g, double S, const std::function<double(double)>& ajusteaza) {
  const auto adj = [&](double v) { return ajusteaza ? ajusteaza(v) : v; };
  // A size that comes out negative is refused: the control keeps what it had.
  const auto latime = [&](const QString& n, double v) {
    if (v >= 0) g[n].width = adj(v);
  };
  const auto stanga = [&](const QString& n, double v) { g[n].left = adj(v); };
  const auto sus = [&](const QString& n, double v) { g[n].top = adj(v); };
  // A name that g lacks is added as an all-zero rectangle, and the layout carries on with those
  // zeros.
  const auto L = [&](const char* n) -> Dreptunghi& { return g[QLatin1String(n)]; };

  const double LT = L("asxToolbar2").left;
  const double T = L("asxToolbar2").width;
  stanga("Frame1", LT + T + 50);
  // With S = 15360 and a toolbar 480 wide this gives 14880 / 3.2 + 200 = 4850, hence V = 3750 and
  // 4400 for Frame3.
  latime("Frame1", (S - T) / 3.2 + 200);
  const double V = L("Frame1").width - 1000 - 100;
  latime("Frame3", L("Frame1").width - 450);
  // The third column takes what is left: 15360 - 480 - 4850 - 4400 - 350 = 5280. The 350 covers
  // the gaps of 50, 75 and 75 and, with the toolbar at 0, 150 free at the right edge.
  latime("Frame9", S - T - L("Frame1").width - L("Frame3").width - 350);
  latime("Frame2", L("Frame1").width);
  latime("Frame11", L("Frame9").width);
  latime("Frame5", L("Frame3").width);
  // Frame4 gets Frame9's width by way of Frame11, so these copies must follow the line that sizes
  // Frame9.
  latime("Frame4", L("Frame11").width);
  for (const char* n : {"List1(11)", "List1(12)", "Combo1(8)", "Combo1(50)"}) latime(n, L("Frame4").width - 1200 - 100);
  stanga("Frame3", L("Frame1").left + L("Frame1").width + 75);
  stanga("Frame2", L("Frame1").left);
  stanga("Frame9", L("Frame3").left + L("Frame3").width + 75);
  stanga("Frame11", L("Frame9").left);
  stanga("Frame4", L("Frame11").left);
  // "Pret" goes under "Terenuri" where it stands before "Terenuri" itself moves.
  sus("Frame5", L("Frame11").top + L("Frame11").height);
  sus("Frame2", L("Frame1").top + L("Frame1").height);
  // Has to stay below the line that places Frame5, which reads Frame11's old top.
  sus("Frame11", L("Frame9").top + L("Frame9").height);
  stanga("Frame5", L("Frame3").left);
  for (const char* n : {"List1(2)", "txtFields(2)", "Text1", "txtFields(3)", "List1(10)", "txtFields(4)", "txtFields(5)"})
    latime(n, L("Frame9").width - 1200 - 100);
  sus("lblLabels(24)", L("Frame5").top + L("Frame5").height + 75);
  stanga("lblLabels(24)", L("Frame5").left);
  stanga("txtFields(26)", L("lblLabels(24)").left);
  sus("txtFields(26)", L("lblLabels(24)").top + L("lblLabels(24)").height + 75);
  latime("txtFields(26)", L("Frame5").width);
  // Fills the middle column down to 12 twips above the summed heights of Frame3 and Frame4. From
  // the starting heights, with the label at 3603: 2856 + 2388 - 3603 - 204 - 87 = 1350. A negative
  // result leaves the old height.
  const double obs = L("Frame3").height + L("Frame4").height - L("lblLabels(24)").top - L("lblLabels(24)").height - 75 - 12;
  if (obs >= 0) L("txtFields(26)").height = adj(obs);
  for (const char* n : {"DTPicker1", "txtFields(0)", "txtFields(1)", "List1(9)", "List1(5)", "Combo1(2)", "List1(0)",
                        "List1(1)", "List1(3)", "List1(4)", "txtFields(10)"})
    latime(n, V);
  for (const char* n : {"List1(6)", "List1(7)", "txtFields(17)"}) latime(n, V - 650);
  // The floor box, Label1 and the levels box share one field's width, set from left to right
  // because each starts where the previous ends. With V = 3750 the floor box gets 3100 / 2 - 100 =
  // 1450, and the levels box the other 1650 less the label's width.
  latime("txtFields(14)", (V - 650) / 2 - 100);
  stanga("Label1", L("txtFields(14)").left + L("txtFields(14)").width);
  stanga("txtFields(18)", L("Label1").left + L("Label1").width);
  latime("txtFields(18)", V - 650 - L("txtFields(14)").width - L("Label1").width);
  for (const char* n : {"List1(8)", "txtFields(20)", "txtFields(21)", "txtFields(23)"}) latime(n, V - 650);
  return V;
}
