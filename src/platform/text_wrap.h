#pragma once
// Breaking a text into lines that fit a width, for the printed cells of the grids and the
// growing boxes of the reports, so that no letter is cut off at the right edge.
//
//   const QStringList lines = wrapText(text, QFontMetricsF(font), width);
//   const double h = wrappedHeight(lines, fm);
//   drawWrappedText(painter, rect, Qt::AlignLeft | Qt::AlignTop, lines, fm);
//
// A line breaks at the last blank that lets it fit, else between ">" and "<" (the lists of
// values "<COPOU><SÃRÃRIE>"), else, only where nothing else fits, between any two
// letters. A blank inside a bracketed value ("<BD. INDEPENDENŢEI>") or between two digits
// (a phone "0722 123 456", a date with its time) is no place to break: a number, a date,
// a phone, a code and a bracketed value stay whole in a width as wide as widestWord.
// A line break in the text starts a new line. A line always takes at least one letter, so
// a width narrower than a letter still shows every letter.
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace platform {

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width);

// The width of the widest piece of the text that wrapText keeps whole (between the places
// it breaks at and the line breaks): narrower than that, the text breaks inside a word.
double widestWord(const QString& text, const QFontMetricsF& fm);

// Texts a page fitting measures at several sizes of letters, split once: every piece
// wrapText keeps whole (each once), and the texts whose one line is more than one such
// piece (each once; a text that is its one piece is measured as that piece).
struct MeasuredTexts {
  QStringList lines;
  QStringList pieces;
};
MeasuredTexts measuredTexts(const QStringList& texts);
// In a font: the widest of the texts on one line, and their widest piece (widestWord).
// The texts that cannot be the widest at another size of letters are left out of `texts`
// (those narrower than nine tenths of the widest), so that the next size measures the
// few that can.
struct TextWidths {
  double line = 0;
  double word = 0;
};
TextWidths textWidths(MeasuredTexts& texts, const QFontMetricsF& fm);

// The height the lines take: one line height each, the font's leading between them.
double wrappedHeight(const QStringList& lines, const QFontMetricsF& fm);

// Draws the lines in the rectangle with the horizontal and vertical alignment given
// (Qt::AlignLeft/Right/HCenter, Qt::AlignTop/Bottom/VCenter), each line as it is.
void drawWrappedText(QPainter& p, const QRectF& rect, Qt::Alignment alignment, const QStringList& lines,
                     const QFontMetricsF& fm);

}  // namespace platform
