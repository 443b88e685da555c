// A stand-in for a test program with screen tests, for the tests of the xcb screen-test run
// (scripts/screen-tests-xcb.sh): one screen test, which passes, unless TX_PLANT says
// "red" (it fails) or "skipped" (it skips itself, as a road the platform lacks does).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(StandInScreen, ShowsWhatWasPlanted) {
  const char* plant = std::getenv("TX_PLANT");
  const std::string what = plant ? plant : "";
  if (what == "skipped") GTEST_SKIP() << "planted skip";
  EXPECT_NE(what, "red") << "planted failure";
}

}  // namespace
