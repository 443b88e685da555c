#pragma once
// Reading a printed PDF back with poppler as the user sees it: its text as laid out, and
// where each word stands on its page. A PDF that poppler cannot read fails the test.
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

// The document's text as laid out on its pages (pdftotext -layout).
QString pdfText(const QString& path);

// Twips to points: the unit of the report and grid layouts against that of the PDF.
inline double twipsToPoints(double twips) { return twips / 20.0; }

}  // namespace testing_support
