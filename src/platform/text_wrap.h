#pragma once
// Breaking a text into lines that fit a width, for the printed cells of the grids and the
// growing boxes of the reports, so that no letter is cut off at the right edge.
//
//   const QStringList lines = wrapText(text, QFontMetricsF(font), width);
//   const double h = wrappedHeight(lines, fm);
//   drawWrappedText(painter, rect, Qt::AlignLeft | Qt::AlignTop, lines, fm);
//
// A line breaks at the last blank that lets it fit; a word with no such blank breaks
// between ">" and "<" (the lists of values "<COPOU><SÃRÃRIE>"), else between any two
// letters. A line break in the text starts a new line. A line always takes at least one
// letter, so a width narrower than a letter still shows every letter.
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace platform {

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width);

// The width of the widest piece of the text that wrapText keeps on one line when it can
// (between blanks, line breaks and the ">" "<" of a list of values): narrower than that,
// the text breaks between letters.
double widestWord(const QString& text, const QFontMetricsF& fm);

// The height the lines take: one line height each, the font's leading between them.
double wrappedHeight(const QStringList& lines, const QFontMetricsF& fm);

// Draws the lines in the rectangle with the horizontal and vertical alignment given
// (Qt::AlignLeft/Right/HCenter, Qt::AlignTop/Bottom/VCenter), each line as it is.
void drawWrappedText(QPainter& p, const QRectF& rect, Qt::Alignment alignment, const QStringList& lines,
                     const QFontMetricsF& fm);

}  // namespace platform
