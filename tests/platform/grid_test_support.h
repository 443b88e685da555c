/*
 * Builds the fixture for grid tests: the constructor fills two tables and joins a shown grid to a
 * data control, with no query set yet. A test calls bind to set one and load its rows, and again
 * after changing the tables.
 */
#pragma once
// A grid bound to a data control over a small table of a temporary database.
#include <memory>

#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "support/temp_database.h"

namespace grid_testing {

class GridTest : public testing_support::PlatformTest {
 protected:
  GridTest() {
    auto db = folder.open();
    // A googletest ASSERT cannot stand in a constructor, so a failure here is recorded and the
    // setup goes on.
    EXPECT_GE(db.execute("CREATE TABLE preturi (ID INTEGER PRIMARY KEY AUTOINCREMENT, nume TEXT(50), "
                         "Lei DOUBLE, etaj INTEGER, bifat BOOLEAN, zona TEXT(50))"),
              0);
    // IDs follow this order, so bind's default query lists ANA, DAN, ION, RADU.
    const struct {
      const char* nume;
      double lei;
      int etaj;
      bool bifat;
      const char* zona;
    } rows[] = {{"ANA", -1, -1, true, "<ORICE>"},
                {"DAN", 0, 0, false, "TITAN"},
                {"ION", 195000, 3, false, "TITAN"},
                {"RADU", 1234.5, 7, true, "MILITARI"}};
    for (const auto& r : rows)
      EXPECT_EQ(db.execute("INSERT INTO preturi (nume, Lei, etaj, bifat, zona) VALUES (?, ?, ?, ?, ?)",
                           {r.nume, r.lei, r.etaj, r.bifat, r.zona}),
                1);
    EXPECT_GE(db.execute("CREATE TABLE valute (ID INTEGER PRIMARY KEY AUTOINCREMENT, data DATE, usd DOUBLE, euro DOUBLE)"),
              0);
    EXPECT_EQ(db.execute("INSERT INTO valute (data, usd, euro) VALUES ('2024-03-01', 3.2, 3.9), ('2024-02-29', 3.15, 3.85)"),
              2);
    data.setDatabaseName(folder.dbPath());
    grid = std::make_unique<platform::grid::DataGrid>();
    grid->setObjectName("TDBGrid1");
    grid->resize(900, 400);
    grid->show();
    grid->setDataSource(&data);
  }
  ~GridTest() override {
    // The grid was given a pointer to data, so it goes before the control closes.
    grid.reset();
    data.close();
  }
  void bind(const QString& sql = "select * from preturi order by ID") {
    data.setRecordSource(sql);
    // A failed refresh ends bind only; the calling test runs on.
    ASSERT_TRUE(data.refresh()) << data.lastError().description.toStdString();
  }
  platform::db::DataControl data;
  std::unique_ptr<platform::grid::DataGrid> grid;
};

}  // namespace grid_testing
