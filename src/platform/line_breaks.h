#pragma once
// Where a line of printed text may end, for the text wrapping (text_wrap.h) alone: the
// places in a paragraph, best first, and the numbers that never break (an amount, a date,
// a time, a number "12/3", a run of up to fifteen digits); the paragraphs of a text, and
// its pieces, numbers and numbers with the marks that stay on their line, one after
// another.
//
//   const std::vector<int> ids = wholeNumbers(paragraph);   // each letter's number, or 0
//   const std::vector<char> places = breaksOf(paragraph, ids);
//   forEachPiece(paragraph, places, [&](QStringView piece) { … });
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace platform::wrapping {

inline bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Where a line may end in a paragraph, best first: at a blank between two words, between
// two bracketed values ("<COPOU><TATARASI>"), at a blank inside a bracketed value ("<STR.
// MIHAI EMINESCU>"), after a ",", "/" or ";" inside a piece typed without blanks
// ("0722123456/0744555666", "NR.12,BL.A3"); then inside a piece at its own marks (after a
// "/", ",", ";", "-" or ".", before a "+" that opens a number, at a blank between two
// digits: "0722-123-456", "STR.MIHAI-EMINESCU", "0722 123 456"); last, between two letters.
// Never inside a number that stays whole (wholeNumbers below).
enum Break : char {
  kNoBreak = 0,
  kBetweenLetters,
  kAtOwnMark,
  kAfterMark,
  kInsideValue,
  kBetweenValues,
  kBetweenWords,
};

inline bool isMark(QChar c) {
  return c == QLatin1Char('/') || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('-') ||
         c == QLatin1Char('.');
}

// The end of the run of marks that starts at i (i itself where none does).
qsizetype marksEnd(QStringView s, qsizetype i);
// Whether the marks from i stand alone between blanks, a word of their own ("POPESCU /
// MARIA", "0722 123 456 / 0744 555 666"), or at a paragraph's end after a blank.
bool isLoneMark(QStringView s, qsizetype i);

// For each letter of a paragraph, the number that never breaks it belongs to (from 1), or
// 0 (line_breaks.cpp says which).
std::vector<int> wholeNumbers(QStringView s);

// breaks[i]: a line may end before i, and how good a place it is (a Break); `whole` the
// paragraph's wholeNumbers.
std::vector<char> breaksOf(QStringView s, const std::vector<int>& whole);
std::vector<char> breaksOf(QStringView s);

// The paragraphs of a text.
QStringList paragraphsOf(const QString& text);

// The pieces of a paragraph that wrapText keeps whole where it can (between the places
// better than a piece's own marks), each without the blanks at its ends.
template <typename Piece>
void forEachPiece(const QString& paragraph, const std::vector<char>& breaks, const Piece& piece) {
  qsizetype start = 0;
  for (qsizetype i = 0; i <= paragraph.size(); ++i) {
    const bool atBreak = i < paragraph.size() && breaks[static_cast<size_t>(i)] >= kAfterMark;
    if (i < paragraph.size() && !atBreak) continue;
    const bool atBlank = atBreak && isBlank(paragraph[i]);
    QStringView p = QStringView(paragraph).mid(start, i - start);
    while (!p.isEmpty() && isBlank(p.front())) p = p.mid(1);
    while (!p.isEmpty() && isBlank(p.back())) p.chop(1);
    if (!p.isEmpty()) piece(p);
    start = atBlank ? i + 1 : i;
  }
}

// The numbers of a paragraph with the marks that stay on their line after them
// ("0722123456/", "0232 214 455 /"), which hang past a line's width where the line holds
// the number alone.
template <typename Marked>
void forEachMarkedNumber(const QString& paragraph, const std::vector<int>& ids, const Marked& marked) {
  for (qsizetype i = 0; i + 1 < paragraph.size(); ++i) {
    const int id = ids[static_cast<size_t>(i)];
    if (id == 0 || ids[static_cast<size_t>(i + 1)] != 0) continue;
    qsizetype mark = i + 1;
    while (mark < paragraph.size() && isBlank(paragraph[mark])) ++mark;
    if (mark >= paragraph.size() || !isMark(paragraph[mark]) || (mark > i + 1 && !isLoneMark(paragraph, mark))) continue;
    qsizetype from = i;
    while (from > 0 && ids[static_cast<size_t>(from - 1)] == id) --from;
    marked(QStringView(paragraph).mid(from, marksEnd(paragraph, mark) - from).trimmed());
  }
}

// The numbers of a paragraph that never break, without the blanks at their ends.
template <typename Number>
void forEachWholeNumber(const QString& paragraph, const std::vector<int>& ids, const Number& number) {
  for (qsizetype i = 0; i < paragraph.size();) {
    const int id = ids[static_cast<size_t>(i)];
    qsizetype end = i + 1;
    while (end < paragraph.size() && ids[static_cast<size_t>(end)] == id) ++end;
    if (id != 0) number(QStringView(paragraph).mid(i, end - i).trimmed());
    i = end;
  }
}

}  // namespace platform::wrapping
