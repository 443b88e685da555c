#pragma once
// Breaking a text into lines that fit a width, for the printed cells of the grids and the
// growing boxes of the reports, so that no letter is cut off at the right edge.
//
//   const QStringList lines = wrapText(text, QFontMetricsF(font), width);
//   const double h = wrappedHeight(lines, fm);
//   drawWrappedText(painter, rect, Qt::AlignLeft | Qt::AlignTop, lines, fm);
//
// A line breaks at the last blank between two words that lets it fit, else between ">"
// and "<" (the lists of values "<COPOU><SÃRÃRIE>"), else at a blank inside a bracketed
// value ("<STR. MIHAI EMINESCU>"), else after a ",", "/" or ";" inside a piece typed
// without blanks (between two phones "0722123456/0744555666", between the parts of an
// address "NR.12,BL.A3,SC.B"), else, only where nothing else fits, between two letters
// (at least three of the word on either line, where it has that many). A blank between
// two digits (a phone "0722 123 456", a date with its time) is no place to break, nor a
// "," or "/" with a digit on either side unless both sides are phones (six digits or
// more): an amount "1,000,000.00", a date "15/12/2026", a number "12/3" stay whole, and so
// do a phone, a code and a word in a width as wide as widestWord. A line break in the
// text starts a new line. A line always takes at least one letter, so a width narrower
// than a letter still shows every letter.
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace platform {

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width);

// The width of the widest piece of the text that wrapText keeps whole (between the places
// it breaks at and the line breaks): narrower than that, the text breaks inside a word.
double widestWord(const QString& text, const QFontMetricsF& fm);

// Whether a piece holds a digit: a number, a date, a phone, a code. Such a piece is never
// broken on paper; a page may break a long word where it cannot hold it whole.
bool holdsDigit(QStringView piece);

// Texts a page fitting measures at several sizes of letters, split once: every piece
// wrapText keeps whole (each once; those holding a digit apart), and the texts whose one
// line is more than one such piece (each once; a text that is its one piece is measured
// as that piece). `words` keeps every word, with how many of the texts hold it, and
// `held` each text that holds a word (each once: its words and how many times it comes),
// for a page that has to break some. Texts `keptWhole` (a code: "AP 1234") are each one
// piece, never broken, measured as numbers are.
struct MeasuredTexts {
  struct Held {
    std::vector<int> words;  // into `words`
    int cells = 0;
  };
  QStringList lines;
  QStringList pieces;   // words
  QStringList numbers;  // pieces holding a digit
  QStringList words;    // every word, never left out
  std::vector<int> wordCells;
  std::vector<Held> held;
};
MeasuredTexts measuredTexts(const QStringList& texts, bool keptWhole = false);

// Where a column of texts breaks words: narrower than `width`, a word breaks in `cells` of
// its texts, or in its heading (kHeadingWord), which breaks only where nothing else gives
// the room.
enum WordRank : int { kTextWord = 0, kHeadingWord = 1 };
struct WordWidth {
  double width = 0;
  int cells = 0;
  int rank = kTextWord;
};
// In a font: for each text holding a word (each once, with how many times it comes), the
// width its widest word needs whole.
std::vector<WordWidth> wordWidths(const MeasuredTexts& texts, const QFontMetricsF& fm, WordRank rank = kTextWord);
// In a font: the widest of the texts on one line, their widest piece (widestWord), and
// their widest piece holding a digit. The texts that cannot be the widest at another size
// of letters are left out of `texts` (those narrower than nine tenths of the widest), so
// that the next size measures the few that can.
struct TextWidths {
  double line = 0;
  double word = 0;
  double number = 0;
};
TextWidths textWidths(MeasuredTexts& texts, const QFontMetricsF& fm);

// The height the lines take: one line height each, the font's leading between them.
double wrappedHeight(const QStringList& lines, const QFontMetricsF& fm);

// Draws the lines in the rectangle with the horizontal and vertical alignment given
// (Qt::AlignLeft/Right/HCenter, Qt::AlignTop/Bottom/VCenter), each line as it is.
void drawWrappedText(QPainter& p, const QRectF& rect, Qt::Alignment alignment, const QStringList& lines,
                     const QFontMetricsF& fm);

}  // namespace platform
