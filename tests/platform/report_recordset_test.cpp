// A recordset of the database layer as the rows of a report.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/report/recordset_row_source.h"
#include "platform/report/report_engine.h"
#include "support/msgbox_script.h"
#include "support/pdf_pages.h"

using namespace platform;

// Rows go into a scratch database, come back through a recordset wrapped as a row source, and are
// checked twice: cell by cell, then as text in a printed PDF. The recordset is closed last, while
// the source is still the report's data source.
TEST(ReportRecordset, ReportsReadTheRowsOfARecordsetUntilItIsClosed) {
  testing_support::MsgBoxScript script;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.mdb"));
  ASSERT_TRUE(db::createDatabase(path));
  db::Database database;
  ASSERT_TRUE(database.open(path));
  ASSERT_GE(database.execute(QStringLiteral(
                "create table valute (ID INTEGER PRIMARY KEY AUTOINCREMENT, data DATE, usd DOUBLE, "
                "euro DOUBLE)")),
            0);
  // The middle row has no euro value, so a null travels through insert, query and source.
  const QVariantList rows[] = {{QDate(2026, 12, 11), 4.41, 5.09},
                               {QDate(2026, 12, 12), 4.43, QVariant()},
                               {QDate(2026, 12, 13), 4.45, 5.12}};
  for (const QVariantList& r : rows) {
    ASSERT_EQ(database.execute(QStringLiteral("insert into valute (data, usd, euro) values (?, ?, ?)"), r), 1);
  }
  // Descending dates reverse the insertion order: row 0 is 13/12, row 1 is 12/12 with the null,
  // row 2 is 11/12 with usd 4.41.
  auto source = RecordsetRowSource::from(
      database.openRecordset(QStringLiteral("select data, usd, euro from valute order by data desc")));
  ASSERT_EQ(source->fieldCount(), 3);
  EXPECT_EQ(source->fieldName(1), QStringLiteral("usd"));
  // Selected as "euro", so the lookup must ignore case.
  EXPECT_EQ(source->fieldIndex(QStringLiteral("EURO")), 2);
  ASSERT_EQ(source->rowCount(), 3);
  EXPECT_EQ(reportValueText(source->value(0, 0), QString()), QStringLiteral("13/12/2026"));
  EXPECT_EQ(reportValueText(source->value(2, 1), QString()), QStringLiteral("4.41"));
  EXPECT_FALSE(source->value(1, 2).isValid());
  // Rows run from 0 to 2: row 3 must read as invalid, just like a null cell.
  EXPECT_FALSE(source->value(3, 0).isValid());
  EXPECT_TRUE(source->fieldName(7).isEmpty());

  // Printed through a report.
  Report report;
  report.reportWidth = 3000;
  auto& detail = report.addSection(ReportSectionKind::Detail, QStringLiteral("d"), 288);
  for (int f = 0; f < 3; ++f) {
    ReportControl c;
    c.kind = ReportControlKind::TextBox;
    c.left = f * 1200;
    c.width = 1100;
    c.height = 288;
    c.borderStyle = 0;
    c.dataField = source->fieldName(f);
    detail.add(c);
  }
  report.dataSource = source;
  const QString pdf = dir.filePath(QStringLiteral("valute.pdf"));
  ASSERT_TRUE(printReportToPdf(report, pdf));
  const QString text = testing_support::pdfText(pdf);
  // The date is from the middle row and 5.12 from the third column of the first.
  EXPECT_TRUE(text.contains(QStringLiteral("12/12/2026")));
  EXPECT_TRUE(text.contains(QStringLiteral("5.12")));

  // Once its owner closes the recordset, the report sees nothing.
  source->recordset().close();
  EXPECT_EQ(source->rowCount(), 0);
  EXPECT_EQ(source->fieldCount(), 0);
  EXPECT_FALSE(source->value(0, 0).isValid());
}
