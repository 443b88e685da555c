#pragma once
// Reading a printed PDF back with poppler as the user sees it: its text as laid out,
// where each word stands on its page, and a page rendered into pixels, on which the rules
// of a printed table are read. A PDF that poppler cannot read fails the test.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace testing_support {

struct PdfWord {
  QString text;
  int page = 0;  // from 1
  QRectF box;    // points, from the page's top-left corner
};

// Every word of the document with its box (pdftotext -bbox), page by page.
std::vector<PdfWord> pdfWords(const QString& path);

// The document's text as laid out on its pages (pdftotext -layout).
QString pdfText(const QString& path);

// Twips to points: the unit of the report and grid layouts against that of the PDF.
inline double twipsToPoints(double twips) { return twips / 20.0; }

// A horizontal rule drawn on a rendered page: its row and its run, in points.
struct PageRule {
  double y = 0;
  double x0 = 0, x1 = 0;
};


// One page of a PDF rendered as the user sees it (pdftoppm, `dpi` pixels to the inch),
// and what its pixels show of a printed table's rules.
// A printed table's cells read back: the words of a page between two of its horizontal
// rules (one row of the table, a row grown over several lines included) and starting in
// one column (points across the page; a number's mark may hang past its edge, short of the
// next column), top to bottom, as the lines they stand on (a line's words joined by one
// blank).
struct PrintedCell {
  int column = 0;  // index into the columns given
  double top = 0, bottom = 0;  // the rules above and below it
  QStringList lines;
};
struct PrintedColumnRange {
  double left = 0, right = 0;
};
std::vector<PrintedCell> printedCells(const std::vector<PdfWord>& words, int page,
                                      const std::vector<PrintedColumnRange>& columns,
                                      const std::vector<PageRule>& rules);

// With TARVEXA_SCREENSHOTS naming a folder, the printed PDF and its first page as a PNG
// are left there as `name`.pdf and `name`.png, to look at; else nothing.
void keepForLooking(const QString& pdf, const QString& name);

class RenderedPage {
 public:
  RenderedPage(const QString& pdf, int page, int dpi = 150);
  const QImage& image() const { return image_; }
  bool isNull() const { return image_.isNull(); }

  // The horizontal rules at least `minLength` points long, from `fromY` points down (the
  // rules of a table, not the strokes of its letters nor the inside of a filled band).
  std::vector<PageRule> horizontalRules(double minLength, double fromY = 0) const;

  // The words a rule crosses or touches: its row within the word's box (pdftotext's box:
  // the font's ascent to its descent), its run over the box. Each as "word at y".
  QStringList wordsOnRules(const std::vector<PdfWord>& words, const std::vector<PageRule>& rules) const;

  // The column rules between two rows (points), and where they break: every pixel column
  // dark over at least four fifths of that height counts as a rule, and each row of it that is
  // not dark is a break. Each break as "x from y1 to y2"; empty when every rule runs
  // unbroken from `top` to `bottom`. `count` receives the number of rules found.
  QStringList brokenColumnRules(double top, double bottom, int* count = nullptr) const;

 private:
  bool dark(int x, int y) const;
  int page_;
  double scale_;  // pixels to the point
  QImage image_;
};

}  // namespace testing_support
