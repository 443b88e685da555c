#pragma once
// Shared by the printing tests: a program folder with setari/, fake installed printers,
// a fixture recordset, the report-window hook, and reading back a PDF with poppler.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/program_folder.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "printing/data_report1.h"
#include "support/pdf_pages.h"
#include "printing/data_report2.h"

namespace printing_test {

using testing_support::pdfText;

inline QString pdfInfo(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Width and height of the first page, in points.
inline QSizeF pdfPageSize(const QString& path) {
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
                     .match(pdfInfo(path));
  if (!m.hasMatch()) return {};
  return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

inline int pdfPages(const QString& path) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(pdfInfo(path));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Fields "C1" ... "Cn"; row r of field c holds "rRcC", or the number 1234567 * r in the
// numeric fields given.
inline std::shared_ptr<platform::TableRowSource> fixture(int fields, int rows,
                                                          const QList<int>& numericFields = {}) {
  QStringList names;
  for (int c = 1; c <= fields; ++c) names << QStringLiteral("C%1").arg(c);
  auto src = std::make_shared<platform::TableRowSource>(names);
  for (int r = 1; r <= rows; ++r) {
    QVariantList row;
    for (int c = 1; c <= fields; ++c) {
      if (numericFields.contains(c)) row << QVariant(1234567 * r);
      else row << QStringLiteral("r%1c%2").arg(r).arg(c);
    }
    src->addRow(row);
  }
  return src;
}

// A program folder with an empty settings folder, no printer installed, no report open.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath(QStringLiteral("setari"));
    platform::setProgramFolder(dir_.path());
    setPrinters({});
  }
  void TearDown() override {
    platform::setReportShowHook({});
    platform::setReportClockForTests({});
    DataReport1::release();
    DataReport2::release();
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
    platform::setProgramFolder(QString());
  }
  void setPrinters(const QStringList& printers) {
    platform::setInstalledPrintersHook([printers] { return printers; });
    platform::resetPrinterStateForTests();
  }
  QString path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
};

}  // namespace printing_test
