#include "support/pdf_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {
QString unescape(QString s) {
  s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return s;
}

// The output of a poppler tool run on the file; a failed run fails the test.
QString poppler(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    ADD_FAILURE() << tool.toStdString() << " could not read " << args.value(args.size() - 2).toStdString() << ": "
                  << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

QString pdfText(const QString& path) {
  return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

std::vector<PdfWord> pdfWords(const QString& path) {
  const QString html = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  static const QRegularExpression tag(
      QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                     "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  std::vector<PdfWord> words;
  int page = 0;
  for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++page;
      continue;
    }
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
    const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
    words.push_back({unescape(m.captured(5)), page, QRectF(QPointF(x0, y0), QPointF(x1, y1))});
  }
  return words;
}

std::vector<PrintedCell> printedCells(const std::vector<PdfWord>& words, int page,
                                      const std::vector<PrintedColumnRange>& columns,
                                      const std::vector<PageRule>& rules) {
  std::vector<double> ys;
  for (const PageRule& r : rules)
    if (ys.empty() || r.y - ys.back() > 1) ys.push_back(r.y);  // a thick rule counts once
  std::vector<PrintedCell> cells;
  for (size_t b = 1; b < ys.size(); ++b) {
    for (size_t c = 0; c < columns.size(); ++c) {
      std::vector<PdfWord> in;
      for (const PdfWord& w : words) {
        if (w.page != page || w.box.center().y() <= ys[b - 1] || w.box.center().y() >= ys[b]) continue;
        // A word stands in the column it starts in, whole (a number's mark may hang past
        // the column's edge into the room before its rule, never into the next column).
        const double next = c + 1 < columns.size() ? columns[c + 1].left : columns[c].right + 1;
        if (w.box.left() < columns[c].left - 1 || w.box.left() > columns[c].right || w.box.right() > next) continue;
        in.push_back(w);
      }
      if (in.empty()) continue;
      std::sort(in.begin(), in.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
      // A word more than half a line below the line's first word starts a new line.
      std::vector<std::vector<PdfWord>> lines;
      for (const PdfWord& w : in) {
        if (lines.empty() || w.box.top() - lines.back().front().box.top() > w.box.height() / 2) lines.emplace_back();
        lines.back().push_back(w);
      }
      PrintedCell cell{static_cast<int>(c), ys[b - 1], ys[b], {}};
      for (std::vector<PdfWord>& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord& w : line) texts << w.text;
        cell.lines << texts.join(QLatin1Char(' '));
      }
      cells.push_back(cell);
    }
  }
  return cells;
}

void keepForLooking(const QString& pdf, const QString& name) {
  const QString dir = qEnvironmentVariable("TARVEXA_SCREENSHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QFile::remove(dir + "/" + name + ".pdf");
  QFile::copy(pdf, dir + "/" + name + ".pdf");
  RenderedPage(pdf, 1).image().save(dir + "/" + name + ".png");
}

RenderedPage::RenderedPage(const QString& pdf, int page, int dpi) : page_(page), scale_(dpi / 72.0) {
  QTemporaryDir dir;
  const QString base = dir.filePath(QStringLiteral("page"));
  poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                       QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                       QString::number(page), QStringLiteral("-singlefile"), pdf, base});
  image_ = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
  if (image_.isNull()) ADD_FAILURE() << "pdftoppm drew no page " << page << " of " << pdf.toStdString();
}

bool RenderedPage::dark(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return false;
  return image_.constScanLine(y)[x] < 220;
}

std::vector<PageRule> RenderedPage::horizontalRules(double minLength, double fromY) const {
  std::vector<PageRule> rules;
  const int shortest = static_cast<int>(minLength * scale_);
  for (int y = std::max(0, static_cast<int>(fromY * scale_)); y < image_.height(); ++y) {
    int run = 0, edge = 0;
    for (int x = 0; x <= image_.width(); ++x) {
      if (x < image_.width() && dark(x, y)) {
        ++run;
        // A rule is light above or below (where no other rule crosses it); the inside of
        // a filled band (a coloured heading) is not.
        if (!dark(x, y - 2) || !dark(x, y + 2)) ++edge;
        continue;
      }
      if (run >= shortest && edge * 10 >= run * 8) rules.push_back({y / scale_, (x - run) / scale_, x / scale_});
      run = edge = 0;
    }
  }
  return rules;
}

QStringList RenderedPage::wordsOnRules(const std::vector<PdfWord>& words, const std::vector<PageRule>& rules) const {
  QStringList out;
  const double pixel = 1 / scale_;
  for (const PdfWord& w : words) {
    if (w.page != page_) continue;
    for (const PageRule& r : rules) {
      // A rule's row is one pixel high: it touches the box when that pixel reaches into it.
      if (r.y + pixel <= w.box.top() || r.y >= w.box.bottom()) continue;
      if (r.x1 <= w.box.left() || r.x0 >= w.box.right()) continue;
      out << QStringLiteral("%1 at %2").arg(w.text).arg(r.y, 0, 'f', 1);
      break;
    }
  }
  return out;
}

QStringList RenderedPage::brokenColumnRules(double top, double bottom, int* count) const {
  QStringList breaks;
  const int y0 = static_cast<int>(std::ceil(top * scale_)), y1 = static_cast<int>(bottom * scale_);
  int found = 0;
  if (y1 <= y0) {
    if (count) *count = 0;
    return breaks;
  }
  int x = 0;
  while (x < image_.width()) {
    int shown = 0;
    for (int y = y0; y <= y1; ++y) shown += dark(x, y) ? 1 : 0;
    // The stems of the letters that start a column's lines stand in one pixel column too,
    // over much of a table of one-line rows; a rule runs through nearly all of it.
    if (shown * 5 < (y1 - y0 + 1) * 4) {
      ++x;
      continue;
    }
    // A rule: this column and its neighbours (a rule may fall between two pixel columns).
    ++found;
    for (int y = y0, from = -1; y <= y1 + 1; ++y) {
      const bool on = y <= y1 && (dark(x - 1, y) || dark(x, y) || dark(x + 1, y));
      if (!on && from < 0 && y <= y1) from = y;
      if ((on || y > y1) && from >= 0) {
        breaks << QStringLiteral("%1 from %2 to %3").arg(x / scale_, 0, 'f', 1).arg(from / scale_, 0, 'f', 1)
                      .arg((y - 1) / scale_, 0, 'f', 1);
        from = -1;
      }
    }
    x += 3;
  }
  if (count) *count = found;
  return breaks;
}

}  // namespace testing_support
