#pragma once
// Shared by the rates tests: the sample database with the register open as admin.
#include <QCoreApplication>
#include <QDate>
#include <QTableView>

#include "data/program_state.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"
#include "rates/parity_link.h"
#include "rates/rates_window.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/wait_until.h"

namespace rates_test {

namespace ui = platform::ui;

// The days of the fixture's register.
inline const QDate kMar1(2024, 3, 1);    // rates 3.2 / 3.9; offers and requests
inline const QDate kMar5(2024, 3, 5);    // no rates
inline const QDate kFeb29(2024, 2, 29);  // rates 3.15 / 3.85; an offer and a request
inline const QDate kFeb22(2024, 2, 22);  // no rates, no records
inline const QDate kFeb20(2024, 2, 20);  // rates 3.12 / 3.82; no records
inline const QDate kFeb10(2024, 2, 10);  // rates 3.1 / 3.8; no records

class RatesTest : public testing_support::SystemTest {
 protected:
  RatesTest() {
    ui::setScreenSizeForTests(QSize(1280, 1024));
    utilizator_curent = QStringLiteral("admin");
  }
  ~RatesTest() override {
    ui::unload<Form4>();
    ui::processEvents();
  }

  Form4& open() {
    Form4& f = ui::form<Form4>();
    f.show();
    ui::processEvents();
    return f;
  }

  // The dates of the register's rows in the grid's order.
  static QStringList gridDates(Form4& f) {
    QStringList out;
    for (int r = 0; r < f.TDBGrid1->rowCount(); ++r) out << f.TDBGrid1->column(1)->cellText(r);
    return out;
  }

  // The rates stored for a date: {usd, euro} as stored (Null is an invalid QVariant).
  std::pair<QVariant, QVariant> stored(const QDate& d) {
    auto db = folder.open();
    auto rs = db.openRecordset(QStringLiteral("select usd, euro from valute where data = ?"), {d});
    if (rs.recordCount() == 0) return {QVariant(QStringLiteral("none")), QVariant(QStringLiteral("none"))};
    return {rs.value(0), rs.value(1)};
  }
  qlonglong rowsOn(const QDate& d) {
    return testing_support::scalar(folder, QStringLiteral("select count(*) from valute where data = ?"), {d})
        .toLongLong();
  }
  qlonglong idOn(const QDate& d) {
    return testing_support::scalar(folder, QStringLiteral("select ID from valute where data = ?"), {d})
        .toLongLong();
  }

  // Puts the grid on the row of a date and takes it into the boxes with Enter.
  void takeRow(Form4& f, const QDate& d) { testing_support::takeRateRow(f, d); }
};

}  // namespace rates_test
