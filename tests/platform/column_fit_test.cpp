// Fitting a table's columns to the page: the program's widths come down, the user's stay.
#include <gtest/gtest.h>

#include "platform/report/column_fit.h"

using platform::FittedColumn;

TEST(ColumnFit, TheProgramsWidthsComeDownToFitThePageAndTheUsersStay) {
  struct Case {
    const char* name;
    std::vector<FittedColumn> columns;
    double gaps, available;
    bool fits;
    std::vector<double> widths;
  } cases[] = {
      {"fits already", {{1000}, {2000}}, 100, 3100, true, {1000, 2000}},
      // What the texts need known: each column gives up what its texts do not need, keeps
      // its widest word, and the room left puts the nearest columns on one line.
      {"texts first, then the nearest to one line",
       {{1440, false, 500}, {1440, false, 3000}, {1440, false, 1400}, {1440, false, 800}}, 0, 4000, true,
       {500, 1300, 1400, 800}},
      {"no word broken while the room holds them",
       {{1440, false, 1300, 1300}, {1440, false, 3000, 700}, {1440, false, 1000, 800}}, 0, 3600, true,
       {1300, 1300, 1000}},
      {"the widest words broken when the room cannot hold them all",
       {{1440, false, 1300, 1300}, {1440, false, 3000, 1300}, {1440, false, 3000, 1000}}, 0, 3400, true,
       {1200, 1200, 1000}},
      {"what the texts need may be enough", {{1440, false, 500}, {1440, false, 600}, {1440, false, 1440}}, 0,
       3000, true, {500, 600, 1440}},
      // Not known: the widest come down to one limit.
      {"equal widths share the page", {{1440}, {1440}, {1440}, {1440}}, 400, 4400, true, {1000, 1000, 1000, 1000}},
      {"the widest first", {{500}, {1440}, {1440}, {800}}, 0, 4000, true, {500, 1350, 1350, 800}},
      {"the user's width stays", {{5000, true}, {1440}, {1440}}, 0, 6000, true, {5000, 500, 500}},
      {"too little room left: nothing changes", {{5800, true}, {1440}, {1440}}, 0, 6000, false, {5800, 1440, 1440}},
      {"only the user's widths: nothing changes", {{5000, true}, {2000, true}}, 0, 6000, false, {5000, 2000}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::fitColumnWidths(c.columns, c.gaps, c.available), c.fits);
    ASSERT_EQ(c.columns.size(), c.widths.size());
    for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_NEAR(c.columns[i].width, c.widths[i], 0.01) << i;
  }
}
