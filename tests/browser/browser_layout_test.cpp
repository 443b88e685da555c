// The places of the browser's pieces for each mode, as numbers.
#include <gtest/gtest.h>

#include "browser/browser_layout.h"

namespace {

// A window 12000 × 9000 with an inner height of 8400 (the status bar of 300 included), the
// criteria panel at 850, 2900 high, the matching list 1800 wide at (0, 1200), 3000 high.
DimensiuniForm2 fereastra() {
  DimensiuniForm2 d;
  d.W = 12000;
  d.H = 9000;
  d.IH = 8400;
  d.SH = 300;
  d.latimeBara = 10000;
  d.latimePicture22 = 11800;
  d.frame3Top = 850;
  d.frame3Height = 2900;
  d.list1 = {0, 1200, 1800, 3000};
  d.grid1HeightActual = 1000;
  d.frame5Width = 4000;
  d.frame5Height = 660;
  d.label1Height = 255;
  d.frame7Width = 4000;
  d.frame7Height = 660;
  return d;
}

struct Mod {
  const char* name;
  bool corelatii, criterii, lista, grid2;
  double left, top, height;  // grid 1
};

}  // namespace

TEST(BrowserLayout, GridOneByMode) {
  const double below = 850 + 2900 + 50;
  const double upper = 850 + 50;
  const Mod moduri[] = {
      {"criteria, no matching", false, true, false, false, 0, below, 8400 - below - 300},
      {"criteria hidden (detail view)", false, false, false, false, 0, upper, 8400 - upper - 300},
      {"matching with the list", true, false, true, false, 1900, upper, (8400 - upper + 200) / 2 - 300},
      {"matching, list hidden, grid 2 shown", true, false, false, true, 1900, upper, (8400 - upper + 200) / 2 - 300},
      {"matching, list and grid 2 hidden", true, false, false, false, 1900, upper, 8400 - upper - 300},
      {"matching with the panel still shown", true, true, true, false, 1900, upper, (8400 - upper + 200) / 2 - 300},
      {"list shown without matching", false, true, true, false, 0, below, (8400 - below + 200) / 2 - 300},
  };
  for (const Mod& m : moduri) {
    SCOPED_TRACE(m.name);
    DimensiuniForm2 d = fereastra();
    d.corelatii = m.corelatii;
    d.criteriiVizibile = m.criterii;
    d.listaVizibila = m.lista;
    d.grid2Vizibil = m.grid2;
    const AsezareForm2 a = asezare_form2(d);
    EXPECT_DOUBLE_EQ(a.grid1.left, m.left);
    EXPECT_DOUBLE_EQ(a.grid1.top, m.top);
    EXPECT_DOUBLE_EQ(a.grid1.width, 12000 - 100 - m.left);
    EXPECT_DOUBLE_EQ(a.grid1.height, m.height);
    EXPECT_DOUBLE_EQ(a.frame3Width, 12000);
    EXPECT_DOUBLE_EQ(a.liniiDreapta, 12000);
    EXPECT_FALSE(a.grid2) << "no matches: grid 2 keeps its place";
    EXPECT_FALSE(a.frame4);
  }
}

TEST(BrowserLayout, GridTwoOnlyWithMatchesEndsAboveTheStatusBar) {
  DimensiuniForm2 d = fereastra();
  d.corelatii = true;
  d.listaVizibila = true;
  d.grid2Vizibil = true;
  d.grid1CuRanduri = true;
  d.data2CuSursa = true;
  for (bool cuMeciuri : {false, true}) {
    SCOPED_TRACE(cuMeciuri ? "matches" : "no matches");
    d.grid2CuRanduri = cuMeciuri;
    const AsezareForm2 a = asezare_form2(d);
    EXPECT_DOUBLE_EQ(a.grid1.height, (8400 - 900 + 200) / 2 - 300);
    ASSERT_EQ(a.grid2.has_value(), cuMeciuri);
    ASSERT_EQ(a.frame4.has_value(), cuMeciuri);
    if (!cuMeciuri) continue;
    EXPECT_DOUBLE_EQ(a.grid2->left, a.grid1.left);
    EXPECT_DOUBLE_EQ(a.grid2->width, a.grid1.width);
    EXPECT_DOUBLE_EQ(a.grid2->top, a.grid1.top + a.grid1.height + 35);
    EXPECT_DOUBLE_EQ(a.grid2->top + a.grid2->height, 9000 - 300 - 390);
    EXPECT_DOUBLE_EQ(a.frame4->top, 1200 + 3000 + 100);
    EXPECT_DOUBLE_EQ(a.frame4->left, 0);
    EXPECT_DOUBLE_EQ(a.frame4->width, 1800);
  }
  // Grid 2's bottom edge does not depend on grid 1's height.
  d.grid2CuRanduri = true;
  d.IH = 6000;
  const AsezareForm2 a = asezare_form2(d);
  EXPECT_DOUBLE_EQ(a.grid2->top + a.grid2->height, 9000 - 300 - 390);
}

TEST(BrowserLayout, StatusPanelsAndWaitFrames) {
  const AsezareForm2 a = asezare_form2(fereastra());
  EXPECT_DOUBLE_EQ(a.panel1, 6500);
  EXPECT_DOUBLE_EQ(a.panel2, 3000);
  EXPECT_NEAR(a.panel3, 500, 1e-9);
  EXPECT_DOUBLE_EQ(a.picture22Top, 0);
  EXPECT_DOUBLE_EQ(a.picture22Height, 9000 - 400 - 300);
  EXPECT_DOUBLE_EQ(a.frame5Top, (8400 - 660) / 2 - 150);
  EXPECT_DOUBLE_EQ(a.frame5Left, (11800 - 4000) / 2);
  EXPECT_DOUBLE_EQ(a.label1Top, (660.0 - 255) / 2);
  EXPECT_DOUBLE_EQ(a.frame7Top, (9000 - 660) / 2);
  EXPECT_DOUBLE_EQ(a.frame7Left, (11800 - 4000) / 2);
}

TEST(BrowserLayout, ATinyWindowGivesSizesTheControlsRefuse) {
  DimensiuniForm2 d = fereastra();
  d.H = 600;
  d.IH = 500;
  d.corelatii = true;
  d.listaVizibila = true;
  d.grid1CuRanduri = d.data2CuSursa = d.grid2CuRanduri = true;
  const AsezareForm2 a = asezare_form2(d);
  EXPECT_LT(a.picture22Height, 0);
  EXPECT_LT(a.grid1.height, 0);
  // Grid 2 follows the height grid 1 keeps.
  EXPECT_DOUBLE_EQ(a.grid2->top, a.grid1.top + 1000 + 35);
}
