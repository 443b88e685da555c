#include "support/pdf_pages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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
}  // namespace

std::vector<PdfWord> pdfWords(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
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

QImage pdfPageImage(const QString& path, int page, int dpi) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString base = dir.filePath(QStringLiteral("page"));
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                       QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                       QStringLiteral("-l"), QString::number(page), path, base});
  p.waitForFinished(60000);
  return QImage(base + QStringLiteral(".png"));
}

}  // namespace testing_support
