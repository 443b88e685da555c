/*
 * Fills a grid's print settings with English preview texts and 9-point Arial fonts, and lets
 * callers replace or read back single texts by item number. Each instance holds its own set of
 * texts, so setMenuText never changes what defaultMenuText returns.
 */
#include "platform/grid/print_info.h"

namespace platform::grid {

namespace {
// The position here is the PreviewText number: entry 6, "&Fit", is kTextFit. Reordering either
// list alone puts texts on the wrong items.
const char* const kDefaults[PrintInfo::kMenuTextCount] = {
    "&File",         "&Print",         "E&xit",          "&View",         "Zoom &In",
    "Zoom &Out",     "&Fit",           "&First Page",    "&Previous Page", "&Next Page",
    "&Last Page",    "Print &All Pages", "Print &Current Page", "Print",  "Pages",
    "&Print",        "&Cancel",        "Print",          "Zoom In",       "Zoom Out",
    "Fi&t",          "Zoom",           "First Page",     "Previous Page", "Next Page",
    "Last Page",     "Page",           "Stop"};
}

PrintInfo::PrintInfo() {
  for (int i = 0; i < kMenuTextCount; ++i) texts_[i] = QString::fromLatin1(kDefaults[i]);
  pageHeaderFont = QFont("Arial");
  pageHeaderFont.setPointSizeF(9);
  pageFooterFont = pageHeaderFont;
}

bool PrintInfo::setMenuText(int item, const QString& text) {
  if (item < 0 || item >= kMenuTextCount) return false;
  texts_[item] = text;
  return true;
}

QString PrintInfo::menuText(int item) const {
  if (item < 0 || item >= kMenuTextCount) return QString();
  return texts_[item];
}

QString PrintInfo::defaultMenuText(int item) {
  if (item < 0 || item >= kMenuTextCount) return QString();
  return QString::fromLatin1(kDefaults[item]);
}

}  // namespace platform::grid
