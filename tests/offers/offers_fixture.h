#pragma once
// The offers/requests window on the fixture database, for the tests of its commands:
// Form1 in a frame of its own on the sample day, the database taken away, direct writes,
// and the grid's codes and current row.
#include <gtest/gtest.h>

#include <QFile>

#include "data/field_list_window.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "support/fixture.h"

namespace testing_support {

using OffersFrame = EmptyFrame;

class OffersWindowFixture : public SystemTest {
 protected:
  ~OffersWindowFixture() override {
    namespace ui = platform::ui;
    boxes.clearShown();
    ui::setScreenSizeForTests(QSize());
    ui::setOpenDocumentHook({});
    ui::setPopupMenuHook({});
    for (const char* n : {"Form3", "Form4", "Form5", "Form14", "Form2", "Form1"})
      for (ui::Form* f : ui::loadedForms())
        if (QLatin1String(f->metaObject()->className()) == QLatin1String(n)) f->unload();
    ui::unload<OffersFrame>();
    ui::processEvents();
  }

  // Form1 loaded (the standard set of columns saved), on the sample day of the table.
  Form1& open(const char* tabel = "vanzari") {
    namespace ui = platform::ui;
    ui::form<OffersFrame>().show();
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    tabel_intrare_date = tabel;
    f.DTPicker1->setValue(sampleDay());
    f.show();
    return f;
  }
  // The same in entry mode.
  Form1& openOnDay(const char* tabel = "vanzari") {
    Form1& f = open(tabel);
    f.intrari_datex();
    return f;
  }
  void databaseAway() {
    QFile::rename(folder.dbPath(), folder.dbPath() + ".away");
    platform::db::closeIdleConnections();
  }
  void execute(const QString& sql, const QVariantList& values = {}) {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute(sql, values), 0) << sql.toStdString();
  }
  static QStringList codes(Form1& f) {
    QStringList out;
    for (int r = 0; r < f.TDBGrid1->rowCount(); ++r) out << f.TDBGrid1->column("cod")->cellText(r);
    return out;
  }
  static int row(Form1& f, const QString& cod) { return static_cast<int>(codes(f).indexOf(cod)); }
  static QString currentCode(Form1& f) { return f.Data4->recordset().value("cod").toString(); }
  static void goTo(Form1& f, const QString& cod) {
    ASSERT_TRUE(f.Data4->recordset().findFirst({"cod", cod, platform::db::Criterion::Equal}));
  }
  static QString text(Form1& f, int i) { return RecordFieldSet::text(f.Campuri->txtFields.at(i)); }
};

}  // namespace testing_support
