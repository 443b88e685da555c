// The viewer's fitting rule on its own, with a screen of 15360 x 11520 twips.
#include <gtest/gtest.h>

#include "images/picture_fit.h"

TEST(PictureFit, ShrinksWhatTheScreenCannotHoldAndKeepsTheRest) {
  struct Case {
    double pw, ph;
    bool shrunk;
    double iw, ih, ww, wh;
  };
  const Case cases[] = {
      {30720, 23040, true, 13824, 10368, 13899, 11053},  // wider and taller: the smaller ratio
      {30720, 7680, true, 13824, 3456, 13899, 4141},     // wider
      {7680, 23040, true, 3456, 10368, 3531, 11053},     // taller: no 3500 for a shrunk picture
      {7200, 11520, true, 6480, 10368, 6555, 11053},     // as tall as the screen
      {7680, 10800, true, 7372.8, 10368, 7447.8, 11053},  // within 800 twips of the screen's height
      {7680, 5760, false, 0, 0, 7755, 6445},             // natural size
      {3000, 2250, false, 0, 0, 6500, 2935},             // narrow: 3500 more
      {15360, 5760, false, 0, 0, 15435, 6445},           // exactly as wide as the screen
      {3324, 1620, false, 0, 0, 6824, 2305},             // the empty picture box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pw) + " x " + std::to_string(c.ph));
    const PotrivireImagine f = potrivire_imagine(c.pw, c.ph, 15360, 11520);
    EXPECT_EQ(f.micsorata, c.shrunk);
    if (c.shrunk) {
      EXPECT_NEAR(f.latimeImagine, c.iw, 1);
      EXPECT_NEAR(f.inaltimeImagine, c.ih, 1);
      EXPECT_NEAR(f.latimeFereastra, c.ww, 1);
      EXPECT_NEAR(f.inaltimeFereastra, c.wh, 1);
    } else {
      EXPECT_DOUBLE_EQ(f.latimeFereastra, c.ww);
      EXPECT_DOUBLE_EQ(f.inaltimeFereastra, c.wh);
    }
  }
}

TEST(PictureFit, OnlyALowScreenEnlarges) {
  // Within 800 twips of a screen less than 8000 twips high: 0.9 of the screen's height.
  const PotrivireImagine f = potrivire_imagine(3000, 6400, 15360, 7200);
  EXPECT_TRUE(f.micsorata);
  EXPECT_NEAR(f.inaltimeImagine, 6480, 1);
  EXPECT_NEAR(f.latimeImagine, 3037.5, 1);
}
