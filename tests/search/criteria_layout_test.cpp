// The criteria panel's layout as a function of numbers, and the typing rules, echoes and
// ticked-values text its boxes and lists share with the entry panel.
#include <gtest/gtest.h>

#include <cmath>

#include "data/field_input_rules.h"
#include "search/criteria_layout.h"
#include "search_snapshot.h"

namespace {

// The panel as drawn: toolbar at 15/90, 480 wide; row 1 at 84; lists 288 high.
GeometriePanou desenat() {
  GeometriePanou g;
  for (const QString& n : nume_asezare_criterii()) g[n] = {0, 0, 1000, 288};
  g["asxToolbar2"] = {15, 90, 480, 2280};
  g["Check1(3)"] = {0, 84, 1000, 288};
  g["Check1(22)"] = {0, 0, 2400, 300};
  g["Check1(45)"] = {0, 0, 1176, 300};
  g["Check1(46)"] = {0, 0, 1404, 300};
  g["Check1(47)"] = {0, 0, 1200, 300};
  g["Label4"] = {0, 0, 2500, 255};
  g["Picture22"] = {0, 0, 15000, 9000};
  return g;
}

GeometriePanou asezat(double S, double gap = 115) {
  GeometriePanou g = desenat();
  asezare_criterii(g, {S, gap, 15400});
  return g;
}

}  // namespace

TEST(CriteriaLayout, WorkedScreenWidth) {
  const GeometriePanou g = asezat(15360);
  const double B = 15360 * 0.175 - 35, c = 15360 * 0.12;
  EXPECT_DOUBLE_EQ(B, 2653);
  EXPECT_DOUBLE_EQ(g.at("Check1(3)").left, 595);
  EXPECT_DOUBLE_EQ(g.at("Check1(5)").width, c);
  EXPECT_DOUBLE_EQ(g.at("Label4").top, 670);
  EXPECT_DOUBLE_EQ(g.at("List3(9)").width, 3050.95);
  EXPECT_DOUBLE_EQ(g.at("List3(9)").left, 595 + c + 50);
  EXPECT_DOUBLE_EQ(g.at("List3(7)").width, 1989.75);
  EXPECT_DOUBLE_EQ(g.at("Text4(14)").width, 944.875);
  EXPECT_DOUBLE_EQ(g.at("Text4(15)").width, 934.875);
  EXPECT_DOUBLE_EQ(g.at("Text4(15)").left, g.at("Text4(14)").left + 944.875 + 100);
  // Column 3 ends 185 twips short of the screen's edge; its range pair is 7 twips unequal.
  for (const char* n : {"List3(10)", "Combo2", "Text4(8)", "Text4(9)", "List3(21)"})
    EXPECT_DOUBLE_EQ(g.at(n).left + g.at(n).width, 15360 - 185) << n;
  EXPECT_DOUBLE_EQ(g.at("Text4(0)").width - g.at("Text4(1)").width, 7);
  EXPECT_DOUBLE_EQ(g.at("Text4(1)").left + g.at("Text4(1)").width, 15360 - 185 - 7);
  // Kept sizes.
  EXPECT_DOUBLE_EQ(g.at("Check1(22)").width, 2400);
  EXPECT_DOUBLE_EQ(g.at("Check1(22)").height, 225);
  EXPECT_DOUBLE_EQ(g.at("Check1(46)").width, 1404);
  EXPECT_DOUBLE_EQ(g.at("Check1(46)").height, 300);
  EXPECT_DOUBLE_EQ(g.at("Check1(46)").left, g.at("Check1(26)").left);
}

TEST(CriteriaLayout, RowsColumnsAndTheirInputs) {
  struct Caz {
    double gap;
    double pas;  // distance between rows
  };
  for (const Caz caz : {Caz{115, 340}, Caz{0, 225}}) {
    const GeometriePanou g = asezat(19200, caz.gap);
    // Column 1, top to bottom; columns 2 and 3 on the same rows; each input on its box's row.
    const int col1[] = {3, 5, 8, 9, 24, 6, 7, 4, 1};
    const int col2[] = {19, 20, 16, 18, 10, 17, 22, 21, 0};
    const int col3[] = {26, 2, 23, 12, 45, 46, 47, 11};
    for (int r = 0; r < 9; ++r) {
      const double top = 84 + r * caz.pas;
      EXPECT_DOUBLE_EQ(g.at(QStringLiteral("Check1(%1)").arg(col1[r])).top, top) << r;
      EXPECT_DOUBLE_EQ(g.at(QStringLiteral("Check1(%1)").arg(col2[r])).top, top) << r;
      if (r < 8) {
        EXPECT_DOUBLE_EQ(g.at(QStringLiteral("Check1(%1)").arg(col3[r])).top, top) << r;
      }
    }
    EXPECT_DOUBLE_EQ(g.at("Text0(1)").top, g.at("Check1(1)").top);
    EXPECT_DOUBLE_EQ(g.at("DTPicker1").top, g.at("Check1(21)").top);
    EXPECT_DOUBLE_EQ(g.at("Text4(12)").top, g.at("Check1(17)").top);
    EXPECT_DOUBLE_EQ(g.at("Text4(8)").top, g.at("Check1(1)").top);
    EXPECT_DOUBLE_EQ(g.at("Label33").top, g.at("Text0(1)").top);
    // The upper price bound: the gap under the unit repeated under row 9.
    const double gapPret = g.at("Text4(8)").top - g.at("Combo2").top - g.at("Combo2").height;
    EXPECT_DOUBLE_EQ(g.at("Text4(9)").top, g.at("Text0(1)").top + g.at("Text0(1)").height + gapPret);
    EXPECT_DOUBLE_EQ(g.at("Label55").top, g.at("Text4(9)").top);
    // Columns: inputs right of their check boxes; column 2 right of the widest list.
    EXPECT_DOUBLE_EQ(g.at("Check1(19)").left, g.at("List3(9)").left + g.at("List3(9)").width + 150);
    EXPECT_DOUBLE_EQ(g.at("List3(7)").left, g.at("Check1(19)").left + g.at("Check1(19)").width + 100);
    EXPECT_DOUBLE_EQ(g.at("Text4(6)").left, g.at("List3(7)").left);
    EXPECT_DOUBLE_EQ(g.at("Check1(26)").left, g.at("List3(7)").left + g.at("List3(7)").width + 150);
    // Heights: the typed inputs take the reference list's height; the panel and its line.
    for (const char* n : {"Text4(0)", "Text4(15)", "Combo3(0)", "Combo2", "DTPicker1"})
      EXPECT_DOUBLE_EQ(g.at(n).height, 288) << n;
    const double josPret = g.at("Text4(9)").top + g.at("Text4(9)").height;
    EXPECT_DOUBLE_EQ(g.at("Frame3").height, josPret + 100);
    EXPECT_DOUBLE_EQ(g.at("Line1xx").top, josPret + 75);
    EXPECT_DOUBLE_EQ(g.at("Line1xx").left, 0);
    EXPECT_DOUBLE_EQ(g.at("Line1xx").width, 15400);
    // The matching list under its label, half of the rest of the main area.
    EXPECT_DOUBLE_EQ(g.at("List1").top, 670 + 255 + 50);
    EXPECT_DOUBLE_EQ(g.at("List1").height, (9000 - 975) / 2.0);
    EXPECT_DOUBLE_EQ(g.at("List1").width, 2500);
    EXPECT_DOUBLE_EQ(g.at("Frame4").width, 2500);
  }
}

TEST(CriteriaLayout, SameGeometryOnEveryCallAndRefusedSizesKept) {
  GeometriePanou g = asezat(15360);
  const GeometriePanou once = g;
  asezare_criterii(g, {15360, 115, 15400});
  EXPECT_EQ(g, once);
  // A narrow screen makes column 3 negative: its widths are refused, the boxes keep theirs.
  GeometriePanou ingust = asezat(3000);
  EXPECT_DOUBLE_EQ(ingust.at("Combo2").width, 1000);
  // The platform's fit to whole pixels is what later steps read.
  GeometriePanou p = desenat();
  asezare_criterii(p, {15360, 115, 15400}, [](double v) { return std::round(v / 15) * 15; });
  EXPECT_DOUBLE_EQ(std::fmod(p.at("Text4(15)").left, 15), 0);
  EXPECT_DOUBLE_EQ(p.at("Frame3").height, p.at("Text4(9)").top + p.at("Text4(9)").height + 105);
}

// ---- Rules shared with the entry panel ----

namespace {

// Types keys one by one at the end of the text, through the decimal or whole filter.
QString tasteaza(const char* taste, bool zecimal) {
  QString t;
  for (const char* k = taste; *k; ++k) {
    const ClasaCaractere clasa = zecimal ? ClasaCaractere::Zecimal : ClasaCaractere::Intreg;
    if (!caracter_acceptat(clasa, t, static_cast<int>(t.size()), *k)) continue;
    if (*k == 8) t.chop(1);
    else t += QChar(*k);
  }
  return t;
}

}  // namespace

TEST(FieldInputRules, KeyFilters) {
  EXPECT_EQ(tasteaza("12a.5.75", true), "12.57");
  EXPECT_EQ(tasteaza("1-=x.3", true), "1.3");
  EXPECT_EQ(tasteaza("12.34\b5", true), "12.35");
  EXPECT_EQ(tasteaza("1.2-3a.4", false), "1234");
  // With 12.34, a digit at the end is refused, one before the point accepted; Backspace always.
  const auto Z = ClasaCaractere::Zecimal;
  EXPECT_FALSE(caracter_acceptat(Z, "12.34", 5, '9'));
  EXPECT_TRUE(caracter_acceptat(Z, "12.34", 0, '9'));
  EXPECT_TRUE(caracter_acceptat(Z, "12.34", 5, 8));
  EXPECT_TRUE(caracter_acceptat(Z, "12.3", 4, '9'));
  // Three decimals set by code do not limit typing (the limit is at exactly two).
  EXPECT_TRUE(caracter_acceptat(Z, "1.235", 5, '9'));
  EXPECT_FALSE(caracter_acceptat(Z, "12", 2, 13));  // Enter
  EXPECT_FALSE(caracter_acceptat(Z, "12", 2, 22));  // Ctrl+V
  EXPECT_FALSE(caracter_acceptat(ClasaCaractere::Intreg, "4", 1, 13));
  EXPECT_FALSE(caracter_acceptat(ClasaCaractere::Text, "O", 1, '\''));
  EXPECT_TRUE(caracter_acceptat(ClasaCaractere::Text, "O", 1, 13));
}

TEST(FieldInputRules, NumberEchoAndTickedValues) {
  const std::pair<const char*, const char*> ecouri[] = {
      {"1234", "1,234"}, {"1234.", "1,234"},  {"1234.5", "1,234.50"}, {"1234.56", "1,234.56"},
      {"0", ""},         {"0.5", ".50"},      {".5", ".50"},          {".", "."},
      {"12a", "12a"},    {"1000000", "1,000,000"}};
  for (const auto& [text, ecou] : ecouri) EXPECT_EQ(ecou_numar(text), QString::fromUtf8(ecou)) << text;
  EXPECT_EQ(text_bifate({"A", "B"}), "A, B");
  EXPECT_EQ(text_bifate({}), "");
  EXPECT_EQ(text_bifate({"A", "B,"}), "A, B");
  EXPECT_EQ(text_bifate({"<ORICE>"}), "<ORICE>");
}
