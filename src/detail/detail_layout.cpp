// Form7's layout in twips: the columns by screen width and the fit to the window's width.
#include "detail/detail_layout.h"

namespace {

// Rounds to single precision and widens back, so a width of 4813.998 keeps only the digits a float
// can hold.
double simplu(double v) { return static_cast<double>(static_cast<float>(v)); }

// Writes into g at once, already rounded, so later lines compute from the values controls will
// really hold. Reading a name that g lacks adds it.
struct Setter {
  GeometriePanou& g;
  const std::function<double(double)>& ajusteaza;
  double adj(double v) const { return ajusteaza ? ajusteaza(v) : simplu(v); }
  Dreptunghi& operator()(const QString& n) const { return g[n]; }
  // A size below zero is refused: the control keeps what it had.
  void latime(const QString& n, double v) const {
    // The sign is tested before rounding; callers then read back the old width, not the refused
    // one.
    if (v >= 0) g[n].width = adj(v);
  }
  void stanga(const QString& n, double v) const { g[n].left = adj(v); }
  void sus(const QString& n, double v) const { g[n].top = adj(v); }
  void inaltime(const QString& n, double v) const {
    if (v >= 0) g[n].height = adj(v);
  }
};

}  // namespace

GeometriePanou geometrie_initiala_detaliu() {
  return {{"Frame0", {0, 0, 11364, 5328}},         {"Frame1", {84, 0, 3288, 2856}},
          {"Frame2", {84, 2856, 3288, 2388}},      {"Frame3", {3432, 0, 3324, 2856}},
          {"Frame4", {3420, 2856, 3300, 2388}},    {"Frame5", {6852, 2856, 2784, 672}},
          {"Frame9", {6864, 0, 3156, 1320}},       {"Frame11", {6792, 1320, 3132, 1536}},
          {"lblLabels(24)", {6852, 3672, 816, 204}}, {"txtFields(26)", {6852, 3984, 2904, 1284}},
          {"txtFields(14)", {1000, 1250, 708, 288}}, {"Label1", {2280, 1250, 216, 288}},
          {"txtFields(18)", {2520, 1250, 696, 288}}, {"Combo2", {96, 216, 850, 288}},
          {"txtFields(23)", {1000, 216, 1000, 288}},  {"Combo3", {84, 1176, 1050, 276}},
          {"txtFields(3)", {1200, 1188, 750, 288}}};
}

// Form7 tells chooser from box by the "Combo" prefix.
std::vector<QString> alegeri_moneda_detaliu() { return {"Combo2", "txtFields(23)", "Combo3", "txtFields(3)"}; }

// Form7 also starts these fields at 1200, matching the 1200 + 100 taken off the frame's width.
std::vector<QString> campuri_coloana_dreapta_detaliu() {
  return {"List1(2)", "txtFields(2)", "Text1", "txtFields(3)", "List1(10)", "txtFields(4)", "txtFields(5)"};
}

std::vector<QString> campuri_frame4_detaliu() { return {"List1(11)", "List1(12)", "Combo1(8)", "Combo1(50)"}; }

// Widths come first because the lefts add them up: Frame1 places Frame3, which places Frame9, and
// Frame11 and Frame4 copy that left.
double reasezare_detaliu(GeometriePanou& g, double S, const std::function<double(double)>& ajusteaza) {
  const Setter s{g, ajusteaza};
  const auto L = [&](const char* n) -> Dreptunghi& { return s(QLatin1String(n)); };

  s.stanga("Frame1", 50);
  s.latime("Frame1", S / 3.329 + 200);
  // 1000 is the fields' left and 100 the right margin: S = 15360 gives Frame1 about 4814 and w
  // about 3714.
  const double w = simplu(L("Frame1").width - 1000 - 100);
  s.latime("Frame3", L("Frame1").width - 450);
  // With S = 15360: 15360 - 4814 - 4364 - 975 = 5207. The 975 covers the left 50, two gaps of 75
  // and 775 free at the right.
  s.latime("Frame9", S - L("Frame1").width - L("Frame3").width - 975);
  s.latime("Frame2", L("Frame1").width);
  s.latime("Frame11", L("Frame9").width);
  s.latime("Frame5", L("Frame3").width);
  s.latime("Frame4", L("Frame9").width);
  s.stanga("Frame3", L("Frame1").left + L("Frame1").width + 75);
  s.stanga("Frame2", L("Frame1").left);
  s.stanga("Frame9", L("Frame3").left + L("Frame3").width + 75);
  s.stanga("Frame11", L("Frame9").left);
  s.stanga("Frame4", L("Frame11").left);
  // Reads Frame11's top before it is set below; from the initial geometry, 1320 + 1536 = 2856.
  s.sus("Frame5", L("Frame11").top + L("Frame11").height);
  s.sus("Frame2", L("Frame1").top + L("Frame1").height);
  s.sus("Frame11", L("Frame9").top + L("Frame9").height);
  s.stanga("Frame5", L("Frame3").left);

  for (const QString& n : campuri_coloana_dreapta_detaliu()) s.latime(n, L("Frame9").width - 1200 - 100);

  s.sus("lblLabels(24)", L("Frame5").top + L("Frame5").height + 75);
  s.stanga("lblLabels(24)", L("Frame5").left);
  s.stanga("txtFields(26)", L("lblLabels(24)").left);
  s.sus("txtFields(26)", L("lblLabels(24)").top + L("lblLabels(24)").height + 75);
  s.latime("txtFields(26)", L("Frame5").width);
  // Ends the box 12 above the bottom of the stacked frames: 2856 + 2388 - 3603 - 204 - 87 = 1350,
  // and 3882 + 1350 = 5232.
  s.inaltime("txtFields(26)",
             L("Frame3").height + L("Frame4").height - L("lblLabels(24)").top - L("lblLabels(24)").height - 75 - 12);

  for (const char* n : {"DTPicker1", "txtFields(0)", "txtFields(1)", "List1(9)", "List1(5)", "Combo1(2)", "List1(0)",
                        "List1(1)", "List1(3)", "List1(4)", "txtFields(10)"})
    s.latime(QLatin1String(n), w);

  // Frame3 is 450 narrower than Frame1, so its fields lose the same 450 and keep their margins.
  const double m = w - 450;
  for (const char* n : {"List1(6)", "List1(7)", "txtFields(17)"}) s.latime(QLatin1String(n), m);
  s.latime("txtFields(14)", m / 2 - 100);
  s.stanga("Label1", L("txtFields(14)").left + L("txtFields(14)").width);
  s.stanga("txtFields(18)", L("Label1").left + L("Label1").width);
  // Takes what the first box and the separator leave, so the row ends level with the fields of
  // width m: 3264 - 1532 - 216 = 1516.
  s.latime("txtFields(18)", m - L("txtFields(14)").width - L("Label1").width);
  for (const char* n : {"List1(8)", "txtFields(20)", "txtFields(21)", "txtFields(23)"}) s.latime(QLatin1String(n), m);

  for (const QString& n : campuri_frame4_detaliu()) s.latime(n, L("Frame4").width - 1200 - 100);
  return w;
}

// Moves no frame: the left and middle columns stay as loaded.
AsezareRedimensionare redimensionare_detaliu(GeometriePanou& g, double latimeFereastra, double latimeBara,
                                             double inaltimeBara, const ButoaneDetaliu& b,
                                             const std::function<double(double)>& ajusteaza) {
  const Setter s{g, ajusteaza};
  const auto L = [&](const char* n) -> Dreptunghi& { return s(QLatin1String(n)); };
  AsezareRedimensionare r;
  r.panou1 = s.adj(latimeFereastra * 0.55);
  // Window 10000 and bar 9900 give panels of 5500 and 4390; -1 tells Form_Resize to skip the
  // second.
  r.panou2 = latimeBara - r.panou1 - 10 >= 0 ? s.adj(latimeBara - r.panou1 - 10) : -1;

  const double stanga9 = L("Frame9").left;
  for (const char* n : {"Frame9", "Frame11", "Frame4"}) s.latime(QLatin1String(n), latimeFereastra - stanga9 - 130);
  // Reads the width back from Frame9, so when a narrow window's width is refused the fields still
  // fit the frame.
  for (const QString& n : campuri_coloana_dreapta_detaliu()) s.latime(n, L("Frame9").width - 1200 - 100);
  for (const QString& n : campuri_frame4_detaliu()) s.latime(n, L("Frame4").width - 1200 - 100);

  r.susButoane = s.adj(L("Frame0").height + 25);
  // The row is taken as three times the exit button's width.
  r.stangaModificare = s.adj((latimeFereastra - 3 * b.latimeIesire) / 2 - 100);
  // Each button starts 100 after the previous one's actual width, so this order matters.
  r.stangaStergere = s.adj(r.stangaModificare + b.latimeModificare + 100);
  r.stangaIesire = s.adj(r.stangaStergere + b.latimeStergere + 100);
  // Must not depend on the window's current height: Form_Resize sets this value, which raises
  // Resize again, and an equal result ends the recursion.
  r.inaltimeFereastra = s.adj(inaltimeBara + r.susButoane + b.inaltime + 800);
  return r;
}
