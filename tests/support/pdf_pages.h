#pragma once
// Reading a printed PDF back with poppler as the user sees it: where each word stands on
// its page, and a page as a picture.
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace testing_support {

struct PdfWord {
  QString text;
  int page = 0;  // from 1
  QRectF box;    // points, from the page's top-left corner
};

// Every word of the document with its box (pdftotext -bbox), page by page.
std::vector<PdfWord> pdfWords(const QString& path);

// Page `page` (from 1) drawn at `dpi` (pdftoppm); a null image when it cannot be drawn.
QImage pdfPageImage(const QString& path, int page, int dpi = 72);

// Twips to points: the unit of the report and grid layouts against that of the PDF.
inline double twipsToPoints(double twips) { return twips / 20.0; }

}  // namespace testing_support
