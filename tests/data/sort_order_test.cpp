// The ORDER BY list built from table sort, plain and with a table alias.
#include <gtest/gtest.h>

#include <vector>

#include "data/location.h"
#include "data/program_state.h"
#include "data/sort_order.h"
#include "support/fixture.h"

using testing_support::SystemTest;

namespace {

// A row counts only with directie 1 (ASC) or 2 (DESC); with 0, or another value such as 3, it adds
// nothing whatever its prioritate.
struct Criteriu {
  const char* camp;  // the row's nume_camp as the table holds it
  int directie;
  int prioritate;
};

class SortOrder : public SystemTest {
 protected:
  // Sets cale_baza_date from the stored path. The functions under test take no database argument,
  // so they depend on this having run.
  void SetUp() override { citeste_cale_db(); }
  // All ten rows unused, then the given rows set.
  void setRows(const std::vector<Criteriu>& rows) {
    platform::db::Database db = folder.open();
    // The reset keeps a case from inheriting the rows of the one before. The count of 10 also pins
    // the size of the table, and the count of 1 below catches a misspelt field name.
    ASSERT_EQ(db.execute("UPDATE sort SET tip_sortare = 0, prioritate = 0"), 10);
    for (const Criteriu& c : rows)
      ASSERT_EQ(db.execute("UPDATE sort SET tip_sortare = ?, prioritate = ? WHERE nume_camp = ?",
                           {c.directie, c.prioritate, QString::fromUtf8(c.camp)}),
                1)
          << c.camp;
  }
  // The row is found by its current name, so the next setRows that needs the old name fails unless
  // the caller renames it back.
  void renameRow(const char* from, const QString& to) {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("UPDATE sort SET nume_camp = ? WHERE nume_camp = ?", {to, QString::fromUtf8(from)}), 1);
  }
};

}  // namespace

TEST_F(SortOrder, TheOrderByListOfTheUsedRows) {
  struct Case {
    const char* what;
    std::vector<Criteriu> rows;
    QString plain;
    QString withAlias;
  };
  const Case cases[] = {
      {"all unused", {}, "", ""},
      {"one used row with direction 0", {{"zona", 0, 1}}, "", ""},
      {"a direction other than 1 or 2", {{"zona", 3, 1}}, "", ""},
      {"cod descending", {{"cod", 2, 1}}, "[cod] DESC", "T2.[cod] DESC"},
      {"priority order, not table order", {{"etaj", 1, 1}, {"EURO", 1, 2}}, "[etaj] ASC, [EURO] ASC",
       "T2.[etaj] ASC, T2.[EURO] ASC"},
      {"both directions", {{"EURO", 1, 1}, {"data", 2, 2}}, "[EURO] ASC, [data] DESC",
       "T2.[EURO] ASC, T2.[data] DESC"},
      {"a direction-0 row between used ones", {{"zona", 1, 1}, {"strada", 0, 2}, {"Camere", 2, 3}},
       "[zona] ASC, [Camere] DESC", "T2.[zona] ASC, T2.[Camere] DESC"},
      {"equal priorities in table order", {{"cod", 1, 4}, {"data", 2, 4}, {"confort", 1, 2}},
       "[confort] ASC, [data] DESC, [cod] ASC", "T2.[confort] ASC, T2.[data] DESC, T2.[cod] ASC"},
      {"priorities above ten", {{"imobil", 2, 12}, {"structura", 1, 11}}, "[structura] ASC, [imobil] DESC",
       "T2.[structura] ASC, T2.[imobil] DESC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setRows(c.rows);
    // An empty list is a value, "", and differs from nullopt, which reports a failure.
    EXPECT_EQ(ordine_sortare(), std::optional<QString>(c.plain));
    EXPECT_EQ(ordine_sortare_prefix("T2"), std::optional<QString>(c.withAlias));
  }
}

TEST_F(SortOrder, TheListOrdersTheOffers) {
  setRows({{"cod", 2, 1}});
  const std::optional<QString> o = ordine_sortare();
  ASSERT_TRUE(o.has_value());
  platform::db::Database db = folder.open();
  // The list carries no ORDER BY of its own, so the caller supplies it and must not append an
  // empty list.
  platform::db::Recordset rs = db.openRecordset("select cod from vanzari order by " + *o);
  QStringList codes;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) codes << rs.value(0).toString();
  EXPECT_EQ(codes, (QStringList{"V3", "V2", "V1"}));

  const std::optional<QString> a = ordine_sortare_prefix("T2");
  ASSERT_TRUE(a.has_value());
  platform::db::Recordset rs2 = db.openRecordset("select T2.cod from vanzari as T2 order by " + *a);
  EXPECT_EQ(rs2.recordCount(), 3);
  // The recordset stands on its first record once opened, so no moveFirst is needed here.
  EXPECT_EQ(rs2.value(0).toString(), "V3");
}

TEST_F(SortOrder, RowsNamingAnythingButAnOfferColumnAddNothing) {
  struct Case {
    const char* row;
    QString name;
    QString plain;
  };
  const Case cases[] = {
      {"zona", "zona] DESC; DELETE FROM vanzari; --", "[cod] DESC"},
      {"zona", "parola", "[cod] DESC"},
      {"zona", "", "[cod] DESC"},
      {"zona", "1", "[cod] DESC"},
      {"zona", "ZONA", "[zona] ASC, [cod] DESC"},  // the column as the schema spells it
      {"zona", QString::fromUtf8("Lei/m²"), QString::fromUtf8("[Lei/m²] ASC, [cod] DESC")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // The changed row has priority 1 and cod priority 2. An accepted name therefore comes before
    // [cod], and a rejected one leaves [cod] DESC alone.
    setRows({{"cod", 2, 2}, {c.row, 1, 1}});
    renameRow(c.row, c.name);
    EXPECT_EQ(ordine_sortare(), std::optional<QString>(c.plain));
    // Without this the next case would find no row called zona to update. The temporary byte array
    // lives until the call returns, so the pointer into it stays valid.
    renameRow(c.name.toUtf8().constData(), c.row);
  }
  // Three offers left show that the DELETE in the first name never ran as a statement.
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 3);
}

TEST_F(SortOrder, NothingWhenTheTableCannotBeReadOrTheAliasIsNoName) {
  setRows({{"cod", 2, 1}});
  // An alias goes into the SQL unquoted, so an empty one, a leading digit, a space or punctuation
  // yields nullopt, not a list.
  for (const char* alias : {"", "T2.", "T2 ; --", "2T", "T 2"})
    EXPECT_EQ(ordine_sortare_prefix(alias), std::nullopt) << alias;
  // An underscore and a digit are accepted after the leading letter.
  EXPECT_EQ(ordine_sortare_prefix("T_2"), std::optional<QString>("T_2.[cod] DESC"));

  // Only the variable in memory is changed, so citeste_cale_db below can bring back the good path
  // for the next check.
  cale_baza_date = folder.path() + "/db/lipsa.mdb";
  EXPECT_EQ(ordine_sortare(), std::nullopt);
  citeste_cale_db();
  {
    // The block ends this connection before the functions open the database again.
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("DROP TABLE sort"), 0);
  }
  EXPECT_EQ(ordine_sortare(), std::nullopt);
  EXPECT_EQ(ordine_sortare_prefix("T2"), std::nullopt);
}
