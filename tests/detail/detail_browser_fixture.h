#pragma once
// The browser showing rows of a table and the record detail window opened on one of them
// by the browser's double-click, as the user opens it.
#include <gtest/gtest.h>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "platform/db/data_control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "rates/rates_window.h"
#include "support/fixture.h"

namespace detail_test {

namespace ui = platform::ui;

class MainFrame : public ui::MdiForm {
 public:
  MainFrame() { addMenu("xxxutilxxxw", QStringLiteral("&Utilitãti")); }
};

class BrowserDetailTest : public testing_support::SystemTest {
 protected:
  BrowserDetailTest() {
    cale_baza_date = folder.dbPath();
    cale_imagini = folder.path() + "/imagini/";
    utilizator_curent = "admin";
    ui::setScreenSizeForTests(QSize(1280, 1024));
  }
  ~BrowserDetailTest() override {
    boxes.clearShown();
    for (bool ok : {ui::unload<Form14>(), ui::unload<Form4>(), ui::unload<Form7>(), ui::unload<Form2>(),
                    ui::unload<MainFrame>()})
      (void)ok;
    ui::setScreenSizeForTests(QSize());
    ui::processEvents();
  }
  // The browser on the rows of `tabel` that `where` selects, its grid on the row `cod`; the
  // detail window's lists filled as the login fills them.
  Form2& browser(const QString& tabel, const QString& where, const QString& cod) {
    ui::form<MainFrame>().show();
    Form2& b = ui::form<Form2>();
    b.show();
    (tabel == "vanzari" ? b.Option7 : b.Option8)->setValue(true);
    Form7& f = ui::form<Form7>();
    const auto umple = [](ui::ListBox* l, QStringList items) {
      if (l->listCount() == 0)
        for (const QString& s : items) l->addItem(s);
    };
    umple(f.List1[3], {"<ORICE>", "MILITARI", "TITAN", "DRUMUL TABEREI"});
    umple(f.List1[5], {"<ORICE>", "APARTAMENT", "GARSONIERA", "TEREN"});
    umple(f.List1[8], {"<ORICE>", "1", "2", "3"});
    umple(f.List1[9], {"<ORICE>", "VANZARE", "INCHIRIERE"});
    if (f.Combo1[8]->listCount() == 0)
      for (const char* a : {"POPESCU", "IONESCU"}) f.Combo1[8]->addItem(a);
    b.tabel_nume = tabel;
    b.Data1->setDatabaseName(cale_baza_date);
    b.Data1->setRecordSource("select * from " + tabel + " where " + where + " order by ID");
    EXPECT_TRUE(b.Data1->refresh()) << b.Data1->lastError().description.toStdString();
    platform::db::Recordset& rs = b.Data1->recordset();
    rs.moveFirst();
    EXPECT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
    return b;
  }
  // The double-click on the grid's current row.
  Form7& opened() {
    ui::form<Form2>().TDBGrid1_DblClick();
    Form7& f = ui::form<Form7>();
    EXPECT_TRUE(f.visible());
    EXPECT_FALSE(ui::form<Form2>().isEnabled());
    return f;
  }
  // Waits for the tick that follows a close and gives the browser back.
  static bool browserBack() {
    return testing_support::waitUntil([] { return ui::form<Form2>().isEnabled(); }) &&
           !ui::form<Form7>().Timer2->isEnabled();
  }
  QVariant value(const QString& sql, const QVariantList& params = {}) {
    return testing_support::scalar(folder, sql, params);
  }
  static QString text(Form7& f, const char* nume) { return RecordFieldSet::text(f.Campuri->control(nume)); }
  static void setText(Form7& f, int box, const QString& t) { RecordFieldSet::setText(f.Campuri->txtFields.at(box), t); }
  static QVariant currentId() { return ui::form<Form2>().Data1->recordset().value(0); }
};

}  // namespace detail_test
