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
// value ("<STR. MIHAI EMINESCU>"), else after a ",", "/" or ";" between the pieces of what
// is typed without blanks (between two phones "0722123456/0744555666",
// "+40722123456/+40744555666", "0722-123-456/0744-555-666", after a "-" between two
// phones "0722123456-0744555666", between the parts of an address "NR.12,BL.A3,SC.B").
// Where no such place lets it fit, a piece breaks at its own marks (after a "/", ",", ";",
// "-" or ".", after the "@" of an e-mail, before a "+" that opens a number, at a blank
// between two digits: "STR.MIHAI-EMINESCU-NR.12", "0722.123.456", "ION.POPESCU@YAHOO.COM",
// "SC IMOBILIARE-2000-INVEST-GRUP SRL"), and only where nothing else fits between two
// letters (at least three of the piece on either line, where it has that many). A number
// that stays whole never breaks: an amount "1,000,000.00", "125.000,00", a date
// "15/12/2026", "15.12.26" (and its time), a number "12/3", a run of up to fifteen digits
// ("0722123456", "1800101223344"), with the "+" before it; the mark right after it
// ("0722123456/", "0722123456,"), or standing alone after it ("0232 214 455 / 0744 555
// 666"), stays on its line, hanging past the width into the cell's margin where the line
// holds the number alone. No line holds a mark alone: a mark stays with the word it
// follows ("IONESCU-"), one that opens a word with the rest of it (";0744"), one standing
// alone between two words with the word after it ("POPESCU / MARIA": "/ MARIA"), before
// a number or at the end with the word before it. A line break in the
// text starts a new line. A line always takes at least one letter, so a width narrower
// than a letter still shows every letter. Where many texts are measured in one font
// (WrapModel, textWidths), a text is as wide as its letters and the kerning of each pair
// of them, each measured once, as the font lays them out.
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace platform {

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width);

// The width of the widest piece of the text that wrapText keeps whole where it can
// (between the places a line ends before it breaks a piece, and the line breaks).
double widestWord(const QString& text, const QFontMetricsF& fm);

// The numbers of a text that never break (an amount, a date, a time, a number "12/3", a
// run of up to fifteen digits), each with the "+" before it: what a column is never
// narrower than.
QStringList wholeNumbersOf(const QString& text);

// Texts a page fitting measures at several sizes of letters, split once: every piece
// wrapText keeps whole where it can (each once), the numbers that never break (each once),
// and the texts whose one line is more than one such piece (each once; a text that is its
// one piece is measured as that piece). `texts` holds each text once, with how many of the
// texts given it stands for, and `rows` each text given as its place there (-1 when
// empty): where pieces must break, the lines of every row are counted from them
// (WrapModel). Texts `keptWhole` (a code: "AP 1234") are each one number, never broken.
struct MeasuredTexts {
  QStringList lines;
  QStringList pieces;
  QStringList numbers;
  QStringList marked;  // the numbers with the marks that stay on their line ("0722123456/"), each once
  QStringList texts;
  std::vector<int> cells;
  std::vector<int> rows;
  std::vector<int> pieceRows;   // how many rows hold each of `pieces`
  std::vector<int> lineRows;    // … of `lines`
  bool keptWhole = false;
};
MeasuredTexts measuredTexts(const QStringList& texts, bool keptWhole = false);

// The texts of a column at one size of letters, with the room the column keeps beside
// them (`pad`): how many lines wrapText gives each at a width, and whether it breaks a
// piece there (at its own marks or between its letters), counted from the widths of its
// segments without wrapping it, as wrapText chooses its places. A width is the column's,
// the pad included. A long list is weighed by kRowsWeighed of its rows spread evenly over
// it: rows() are those, the texts theirs and the cells counted among them.
class WrapModel {
 public:
  static constexpr size_t kRowsWeighed = 5000;
  WrapModel(const MeasuredTexts& texts, const QFontMetricsF& fm, double pad);
  int textCount() const { return static_cast<int>(texts_.size()); }
  int cells(int text) const { return texts_[static_cast<size_t>(text)].cells; }
  // Each row's text (-1: empty), of the rows weighed; and how many rows the list has.
  const std::vector<int>& rows() const { return rows_; }
  size_t rowCount() const { return count_; }
  int lines(int text, double width, bool* broken = nullptr) const;
  // The narrowest width at which the text breaks no piece; at which it breaks no piece
  // between letters; at which it stands on one line (each paragraph).
  double wholeWidth(int text) const { return texts_[static_cast<size_t>(text)].piece + pad_; }
  double segmentWidth(int text) const { return texts_[static_cast<size_t>(text)].segment + pad_; }
  double lineWidth(int text) const { return texts_[static_cast<size_t>(text)].line + pad_; }
  // The narrowest width at which none of its pieces that at least `rows` of the rows
  // weighed hold breaks between its letters more than once (a word in two lines at most:
  // "INTERM" / "EDIAR"), its numbers whole.
  double twoLineWidth(int text, int rows) const;
  // Its paragraphs: the lines it takes at its lineWidth or wider.
  int paragraphs(int text) const { return texts_[static_cast<size_t>(text)].paragraphs; }
  double padWidth() const { return pad_; }

  // The pieces of the texts, each once (wrapText keeps a piece whole in any width at
  // least as wide as it): its width, the pad included, and how many of the rows weighed
  // hold it.
  struct Piece {
    double width = 0;
    int rows = 0;
  };
  const std::vector<Piece>& pieces() const { return pieces_; }
  // The pieces a text holds (places in pieces()), each once.
  const std::vector<int>& piecesOf(int text) const { return texts_[static_cast<size_t>(text)].pieces; }

  // A text between two places a line may end before it breaks between letters (how
  // wrapText and the count of lines see a paragraph).
  struct Segment {
    qsizetype from = 0, to = 0;  // in its paragraph
    double width = 0;
    double gap = 0;        // the blanks before it, where the line goes on
    double paragraph = 0;  // a paragraph's first: the paragraph's width on one line
    char kind = 0;         // how good the place before it is (0: a paragraph's first)
    bool whole = false;    // a number that never breaks
    std::vector<float> letters{};       // the width of its letters from its start, each letter on
    std::vector<unsigned char> noCut{};  // no line ends before letter k (inside a number), where set
  };

 private:
  struct Text {
    std::vector<Segment> segments;
    double piece = 0, segment = 0, line = 0;
    int cells = 0;
    int paragraphs = 0;
    std::vector<int> pieces;
    std::vector<int> segmentPieces;  // the piece of each segment (places in pieces_)
  };
  std::vector<Text> texts_;
  std::vector<int> rows_;
  std::vector<Piece> pieces_;
  double pad_ = 0;
  size_t count_ = 0;
};

// In a font: the widest of the texts on one line and their widest piece (widestWord), of
// those that steer a column's width: the longest that together at most one row in
// kFewRows holds are left out (a client's one long name, an IBAN typed in one row of a
// long list wraps or breaks in its cell and widens nothing); their widest piece of those
// most rows hold, the longest that together at most one row in kMostRows holds left out
// (what the size of the letters follows: a handful of rows never changes it); their widest
// number that never breaks (an amount, a date, a phone, a code), and their widest number
// with the marks that stay on its line ("0722123456/", which a column holds less what may
// hang into its margin), each of every text whatever its share of the rows: a number never
// breaks, so it always counts, and the widest pieces and line are never narrower. The texts
// that cannot be the widest at another size of letters are left out (those narrower than
// nine tenths of the widest), so that the next size measures the few that can.
inline constexpr long long kFewRows = 100;
inline constexpr long long kMostRows = 20;
struct TextWidths {
  double line = 0;
  double word = 0;
  double common = 0;
  double number = 0;
  double marked = 0;
};
TextWidths textWidths(MeasuredTexts& texts, const QFontMetricsF& fm);

// The height the lines take: one line height each, the font's leading between them.
double wrappedHeight(const QStringList& lines, const QFontMetricsF& fm);

// Draws the lines in the rectangle with the horizontal and vertical alignment given
// (Qt::AlignLeft/Right/HCenter, Qt::AlignTop/Bottom/VCenter), each line as it is; a line
// wider than the rectangle (a number's mark hanging past it) from its left edge, whole.
void drawWrappedText(QPainter& p, const QRectF& rect, Qt::Alignment alignment, const QStringList& lines,
                     const QFontMetricsF& fm);

}  // namespace platform
