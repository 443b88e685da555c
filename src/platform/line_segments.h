#pragma once
// A paragraph split into the segments between the places a line may end before it breaks
// between letters, each measured, and where the lines of a paragraph end in a width, best
// place first: for the text wrapping (text_wrap.h: wrapText, WrapModel) alone, so that the
// lines a page fitting counts are those wrapText prints.
//
//   std::vector<Segment> s;
//   addSegments(paragraph, false, widths, s);
//   breakLines(s, 0, s.size(), width, broken, [&](size_t i, size_t from, size_t j, size_t to) { … });
#include <QStringView>
#include <algorithm>
#include <vector>

#include "platform/line_breaks.h"
#include "platform/text_widths.h"
#include "platform/text_wrap.h"

namespace platform::wrapping {

using Segment = WrapModel::Segment;

// A paragraph split at every place a line may end before it breaks between letters, blanks
// left out: each segment measured, with the place before it (how good it is, 0 for the
// paragraph's first, which carries the width of the paragraph on one line; the blanks
// dropped there where a line ends), whether it is a number that never breaks, the width of
// its letters from its start, and where no line may end between them. A paragraph
// `keptWhole` is one segment, never broken.
void addSegments(QStringView paragraph, bool keptWhole, Widths& widths, std::vector<Segment>& out);

// Where the lines of a paragraph (segments [begin, end)) end in `width`, best place first:
// a line ends at the last place of the best kind before the first segment that does not
// fit, and a segment wider than the line breaks between its letters (as many as fit, one
// at least, no fewer than three left to the next line where it has that many, never
// inside a number that never breaks: before it where the line holds anything else, else
// after it); a number that never breaks stands whole on its line, with the mark right
// after it, which hangs past the width where the line cannot hold it. `line(segment, letter,
// segment, letter)` gets each line's start and end (an end at letter 0 is the start of
// that segment). `broken`: a line ended inside a piece (at its own marks or between its
// letters). The number of lines.
template <typename Line>
int breakLines(const std::vector<Segment>& s, size_t begin, size_t end, double width, bool& broken, Line&& line) {
  if (s[begin].paragraph <= width) {
    line(begin, size_t{0}, end, size_t{0});
    return 1;
  }
  int lines = 0;
  size_t i = begin, from = 0;
  while (i < end) {
    ++lines;
    const std::vector<float>& l = s[i].letters;
    double x = from == 0 ? s[i].width : l.back() - l[from - 1];
    // A line that ends where segment i does ends inside a piece where the place after
    // it is no better than a piece's own mark.
    const auto endsInside = [&] { return i + 1 < end && s[i + 1].kind < kAfterMark; };
    if (x > width) {
      if (s[i].whole || l.empty()) {
        if (endsInside()) broken = true;
        line(i, from, i + 1, size_t{0});
        ++i, from = 0;
        continue;
      }
      broken = true;
      const double start = from == 0 ? 0 : l[from - 1];
      size_t cut = static_cast<size_t>(
          std::upper_bound(l.begin() + static_cast<std::ptrdiff_t>(from), l.end(), static_cast<float>(start + width)) -
          l.begin());
      cut = std::max(cut, from + 1);
      constexpr size_t least = 3;
      if (l.size() - cut < least && cut - from > least) cut = std::max(from + least, l.size() - least);
      if (!s[i].noCut.empty()) {
        size_t back = cut;
        while (back > from && back < l.size() && s[i].noCut[back]) --back;
        if (back > from) cut = back;
        else
          while (cut < l.size() && s[i].noCut[cut]) ++cut;
      }
      if (cut >= l.size()) {
        if (endsInside()) broken = true;
        line(i, from, i + 1, size_t{0});
        ++i, from = 0;
      } else {
        line(i, from, i, cut);
        from = cut;
      }
      continue;
    }
    size_t k = i + 1;
    for (; k < end; ++k) {
      const double wider = x + s[k].gap + s[k].width;
      if (wider > width) break;
      x = wider;
    }
    if (k >= end) {
      line(i, from, end, size_t{0});
      break;
    }
    // The last place of the best kind before the segments i + 1 … k.
    size_t cut = i + 1;
    for (size_t j = i + 1; j <= k; ++j)
      if (s[j].kind >= s[cut].kind) cut = j;
    if (s[cut].kind < kAfterMark) broken = true;
    line(i, from, cut, size_t{0});
    i = cut, from = 0;
  }
  return lines;
}

}  // namespace platform::wrapping
