/*
 * Cuts one paragraph into measured segments, each with its range, its width, the gap before it and
 * the kind of break that leads to it. addSegments takes the break places from breaksOf and the
 * unbreakable numbers from wholeNumbers, and appends to out without clearing it.
 */
#include "platform/line_segments.h"

namespace platform::wrapping {

void addSegments(QStringView paragraph, bool keptWhole, Widths& widths, std::vector<Segment>& out) {
  const qsizetype n = paragraph.size();
  Segment first;
  first.paragraph = widths.line(paragraph);
  qsizetype pos = 0;
  while (pos < n && isBlank(paragraph[pos])) ++pos;
  if (pos >= n || keptWhole) {
    // An empty paragraph is an empty line; a code stands whole.
    first.from = pos;
    first.to = n;
    while (first.to > first.from && isBlank(paragraph[first.to - 1])) --first.to;
    first.width = widths.of(paragraph.mid(first.from, first.to - first.from));
    first.whole = true;
    out.push_back(std::move(first));
    return;
  }
  const std::vector<int> ids = wholeNumbers(paragraph);
  const std::vector<char> breaks = breaksOf(paragraph, ids);
  bool firstOne = true;
  char kind = 0;
  int blanks = 0;
  while (pos < n) {
    if (isBlank(paragraph[pos])) {
      // Of several blanks in a row, the best place counts.
      kind = std::max(kind, breaks[static_cast<size_t>(pos)]);
      ++blanks, ++pos;
      continue;
    }
    // With no blank between, the break stands at this letter itself: in "NR.12,BL.A3" the "B"
    // brings kAfterMark.
    if (blanks == 0 && !firstOne) kind = breaks[static_cast<size_t>(pos)];
    qsizetype end = pos + 1;
    while (end < n && breaks[static_cast<size_t>(end)] < kAtOwnMark) ++end;
    Segment s = firstOne ? std::move(first) : Segment();
    s.from = pos;
    s.to = end;
    s.kind = firstOne ? 0 : kind;
    s.gap = firstOne ? 0 : blanks * widths.blank();
    const QStringView text = paragraph.mid(pos, end - pos);
    s.width = widths.of(text);
    const int id = ids[static_cast<size_t>(pos)];
    // A number that never breaks, with the marks after it (which hang past the line where
    // the line cannot hold them).
    qsizetype digits = end;
    // For "0722123456/" this steps back from 11 to 10, so the trailing "/" does not keep the ten
    // digits from counting as whole.
    while (digits > pos && ids[static_cast<size_t>(digits - 1)] != id &&
           (isMark(paragraph[digits - 1]) || isBlank(paragraph[digits - 1])))
      --digits;
    s.whole = id != 0 && std::all_of(ids.begin() + pos, ids.begin() + digits, [id](int k) { return k == id; });
    if (!s.whole) {
      double sum = 0;
      s.letters.reserve(static_cast<size_t>(text.size()));
      // Running sums: letters 5, 6 and 4 wide store 5, 11 and 15.
      for (QChar c : text) s.letters.push_back(static_cast<float>(sum += widths.of(c)));
      for (qsizetype k = pos + 1; k < end; ++k)
        if (breaks[static_cast<size_t>(k)] == kNoBreak) {
          // Stays empty while the segment may be cut before each of its later letters.
          s.noCut.resize(static_cast<size_t>(end - pos), 0);
          s.noCut[static_cast<size_t>(k - pos)] = 1;
        }
    }
    out.push_back(std::move(s));
    firstOne = false;
    kind = 0;
    blanks = 0;
    pos = end;
  }
}

}  // namespace platform::wrapping
