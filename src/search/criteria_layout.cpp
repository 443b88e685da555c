#include "search/criteria_layout.h"

namespace {

QString bifa(int i) { return QStringLiteral("Check1(%1)").arg(i); }

// One criterion of the grid: its check box and its input(s); a range has two boxes.
struct Celula {
  int criteriu;
  const char* intrare;  // nullptr: no input (the flag)
  const char* pana_la;  // the upper box of a range, or nullptr
};

const Celula kColoana1[] = {{3, "List3(9)", nullptr},  {5, "List3(1)", nullptr}, {8, "List3(4)", nullptr},
                            {9, "List3(6)", nullptr},  {24, "List2", nullptr},   {6, "List3(2)", nullptr},
                            {7, "List3(3)", nullptr},  {4, "Combo3(0)", nullptr}, {1, "Text0(1)", nullptr}};
const Celula kColoana2[] = {{19, "List3(7)", nullptr},  {20, "List3(8)", nullptr},  {16, "List3(11)", nullptr},
                            {18, "Text4(14)", "Text4(15)"}, {10, "Text4(6)", "Text4(7)"}, {17, "Text4(12)", "Text4(13)"},
                            {22, nullptr, nullptr},     {21, "DTPicker1", nullptr}, {0, "Text0(0)", nullptr}};
const Celula kColoana3[] = {{26, "List3(10)", nullptr}, {2, "Text4(0)", "Text4(1)"},  {23, "List3(5)", nullptr},
                            {12, "Text4(2)", "Text4(3)"}, {45, "List3(22)", nullptr}, {46, "List3(20)", nullptr},
                            {47, "List3(21)", nullptr}, {11, "Combo2", nullptr}};

const int kCuInaltimeFixa[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26};

}  // namespace

const std::vector<QString>& nume_asezare_criterii() {
  static const std::vector<QString> nume = [] {
    std::vector<QString> n;
    const auto adauga = [&n](const auto& coloana) {
      for (const Celula& c : coloana) {
        n.push_back(bifa(c.criteriu));
        if (c.intrare) n.push_back(QLatin1String(c.intrare));
        if (c.pana_la) n.push_back(QLatin1String(c.pana_la));
      }
    };
    adauga(kColoana1);
    adauga(kColoana2);
    adauga(kColoana3);
    for (const char* x : {"Text4(8)", "Text4(9)", "Label33", "Label55", "asxToolbar2", "Line1xx", "Frame3", "Label4",
                          "List1", "Frame4", "Picture22"})
      n.push_back(QLatin1String(x));
    return n;
  }();
  return nume;
}

void asezare_criterii(GeometriePanou& g, const ParametriAsezareCriterii& p,
                      const std::function<double(double)>& ajusteaza) {
  const auto adj = [&](double v) { return ajusteaza ? ajusteaza(v) : v; };
  const auto R = [&](const QString& n) -> Dreptunghi& { return g[n]; };
  const auto stanga = [&](const QString& n, double v) { R(n).left = adj(v); };
  const auto sus = [&](const QString& n, double v) { R(n).top = adj(v); };
  const auto latime = [&](const QString& n, double v) {
    if (v >= 0) R(n).width = adj(v);
  };
  const auto inaltime = [&](const QString& n, double v) {
    if (v >= 0) R(n).height = adj(v);
  };
  const auto dreapta = [&](const QString& n) { return R(n).left + R(n).width; };
  const auto jos = [&](const QString& n) { return R(n).top + R(n).height; };

  const double S = p.S;
  const double B = S * 0.175 - 35;
  const double c = S * 0.12;
  const Dreptunghi bara = R(QStringLiteral("asxToolbar2"));
  const double h = R(QStringLiteral("List3(9)")).height;

  sus(QStringLiteral("Label4"), bara.top + bara.width + 100);
  for (int i : kCuInaltimeFixa) {
    inaltime(bifa(i), 225);
    if (i != 22) latime(bifa(i), c);
  }
  for (const char* n : {"Text4(0)", "Text4(1)", "Text4(2)", "Text4(3)", "Text4(6)", "Text4(7)", "Text4(8)", "Text4(9)",
                        "Text4(12)", "Text4(13)", "Text4(14)", "Text4(15)", "Combo3(0)", "Combo2", "DTPicker1"})
    inaltime(QLatin1String(n), h);

  // An input at (left, top of its check box); a range as two boxes side by side.
  const auto intrare = [&](const Celula& x, double I, double W, double jumatate, double minusSus) {
    if (!x.intrare) return;
    const QString in = QLatin1String(x.intrare);
    sus(in, R(bifa(x.criteriu)).top);
    stanga(in, I);
    if (!x.pana_la) {
      latime(in, W);
      return;
    }
    const QString sup = QLatin1String(x.pana_la);
    latime(in, jumatate - 50);
    sus(sup, R(bifa(x.criteriu)).top);
    stanga(sup, dreapta(in) + 100);
    latime(sup, jumatate - minusSus);
  };

  // Column 1: rows from the top of Check1(3), each the check box above plus the gap.
  const double X1 = bara.left + bara.width + 100;
  stanga(bifa(3), X1);
  const double I1 = dreapta(bifa(3)) + 50;
  for (size_t r = 0; r < std::size(kColoana1); ++r) {
    const Celula& x = kColoana1[r];
    if (r > 0) {
      stanga(bifa(x.criteriu), X1);
      sus(bifa(x.criteriu), jos(bifa(kColoana1[r - 1].criteriu)) + p.g);
    }
    intrare(x, I1, 1.15 * B, 0, 0);
  }

  // Column 2 from the right edge of List3(9); its inputs at the Left List3(7) gets.
  const double X2 = dreapta(QStringLiteral("List3(9)")) + 150;
  double I2 = 0;
  for (size_t r = 0; r < std::size(kColoana2); ++r) {
    const Celula& x = kColoana2[r];
    stanga(bifa(x.criteriu), X2);
    sus(bifa(x.criteriu), R(bifa(kColoana1[r].criteriu)).top);
    if (r == 0) {
      I2 = dreapta(bifa(19)) + 100;
      intrare(x, I2, 0.75 * B, 0, 0);
      I2 = R(QStringLiteral("List3(7)")).left;
      continue;
    }
    intrare(x, I2, 0.75 * B, B / 2 * 0.75, 60);
  }

  // Column 3: its inputs start from where Check1(26) has just been put.
  const double X3 = dreapta(QStringLiteral("List3(7)")) + 150;
  stanga(bifa(26), X3);
  sus(bifa(26), R(bifa(3)).top);
  const double I3 = dreapta(bifa(26)) + 100;
  const double W3 = S - I3 - 185;
  for (size_t r = 0; r < std::size(kColoana3); ++r) {
    const Celula& x = kColoana3[r];
    stanga(bifa(x.criteriu), X3);
    sus(bifa(x.criteriu), R(bifa(kColoana1[r].criteriu)).top);
    intrare(x, I3, W3, W3 / 2, 57);
  }

  // The price bounds under the currency box, with their labels in the check boxes' column.
  sus(QStringLiteral("Text4(8)"), R(bifa(1)).top);
  stanga(QStringLiteral("Text4(8)"), I3);
  latime(QStringLiteral("Text4(8)"), W3);
  sus(QStringLiteral("Label33"), R(QStringLiteral("Text0(1)")).top);
  stanga(QStringLiteral("Label33"), X3);
  const double intre = R(QStringLiteral("Text4(8)")).top - jos(QStringLiteral("Combo2"));
  sus(QStringLiteral("Text4(9)"), jos(QStringLiteral("Text0(1)")) + intre);
  stanga(QStringLiteral("Text4(9)"), R(QStringLiteral("Text4(8)")).left);
  latime(QStringLiteral("Text4(9)"), W3);
  sus(QStringLiteral("Label55"), R(QStringLiteral("Text4(9)")).top);
  stanga(QStringLiteral("Label55"), X3);

  // The panel ends 100 twips under the upper price bound; its bottom line 25 twips above.
  inaltime(QStringLiteral("Frame3"), jos(QStringLiteral("Text4(9)")) + 100);
  stanga(QStringLiteral("Line1xx"), 0);
  sus(QStringLiteral("Line1xx"), jos(QStringLiteral("Text4(9)")) + 75);
  latime(QStringLiteral("Line1xx"), p.latimeFereastra);

  // The matching fields under their label, over half of the rest of the main area.
  sus(QStringLiteral("List1"), jos(QStringLiteral("Label4")) + 50);
  latime(QStringLiteral("List1"), R(QStringLiteral("Label4")).width);
  inaltime(QStringLiteral("List1"), (R(QStringLiteral("Picture22")).height - R(QStringLiteral("List1")).top) / 2);
  latime(QStringLiteral("Frame4"), R(QStringLiteral("Label4")).width);
}
