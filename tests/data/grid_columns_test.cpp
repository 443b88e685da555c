// Column display of the offer/request grids (value translation, centring, first record)
// and the column-width files.
#include <QDir>
#include <QFile>

#include "data/grid_columns.h"
#include "data/program_state.h"
#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "support/fixture.h"

using namespace platform::grid;

namespace {

// Members are destroyed in reverse order, so grid goes before the data control it is bound to. The
// destructor closes data first of all, while the database folder of the base class is still there.
class GridColumnsTest : public testing_support::SystemTest {
 protected:
  GridColumnsTest() {
    data.setDatabaseName(folder.dbPath());
    grid.setDataSource(&data);
  }
  ~GridColumnsTest() override { data.close(); }
  void bind(const QString& sql) {
    data.setRecordSource(sql);
    ASSERT_TRUE(data.refresh());
  }
  // The QFile closes and flushes when it leaves scope, so the bytes are on disk by the time a test
  // reads the file.
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(folder.path() + "/setari/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Numbers rising from base, one to a line: lines(39, 100) gives 100 to 138.
  static QByteArray lines(int count, int base) {
    QByteArray b;
    for (int i = 0; i < count; ++i) b += QByteArray::number(base + i) + "\r\n";
    return b;
  }
  platform::db::DataControl data;
  DataGrid grid;
};

}  // namespace

TEST_F(GridColumnsTest, AnyValueMarkersShownForDisplayOnly) {
  {
    // C2 takes any price per m² too, C1 a price per m².
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update cumparari set [Lei/m²] = -1, [USD/m²] = -1, [EURO/m²] = -1 where cod = 'C2'"), 1);
    ASSERT_EQ(db.execute("update cumparari set [Lei/m²] = 3900, [USD/m²] = 1000.5, [EURO/m²] = 0 where cod = 'C1'"),
              1);
  }
  bind("select * from cumparari order by cod");  // C1 then C2 (prices and floor -1)
  // Moves away from the first record on purpose; otherwise position 0 below would prove nothing
  // about the formatting call.
  data.recordset().moveLast();
  ASSERT_TRUE(formatare_coloane_tabel(grid, data));
  EXPECT_EQ(data.recordset().absolutePosition(), 0);  // on the first record
  // Row 0 is C1 and row 1 is C2. In the price columns -1 becomes <ORICE>, while a stored 0 stays
  // 0. The floor has a rule of its own: C2's -1 shows as 0.
  const struct {
    int row;
    const char* column;
    const char* text;
  } cases[] = {
      {1, "Lei", "<ORICE>"},  {1, "USD", "<ORICE>"}, {1, "EURO", "<ORICE>"}, {0, "EURO", "55000"},
      {0, "Lei", "214500"},   {1, "etaj", "0"},      {0, "etaj", "2"},
      {1, "Lei/m²", "<ORICE>"}, {1, "USD/m²", "<ORICE>"}, {1, "EURO/m²", "<ORICE>"},
      {0, "Lei/m²", "3900"},    {0, "USD/m²", "1000.5"},  {0, "EURO/m²", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(grid.column(c.column)->cellText(c.row), c.text) << c.column << c.row;
  EXPECT_EQ(grid.column("Lei")->cellValue(1).toDouble(), -1);  // the data keeps -1

  bind("select * from vanzari order by cod");  // V2 has the floor -1
  ASSERT_TRUE(formatare_coloane_tabel(grid, data));
  // The same -1 that reads 0 in cumparari reads INTERMEDIAR here, so the translation of the floor
  // depends on the table.
  EXPECT_EQ(grid.column("etaj")->cellText(1), "INTERMEDIAR");
  EXPECT_EQ(grid.column("etaj")->cellText(0), "3");
  // The money format keeps the marker.
  grid.column("Lei")->setNumberFormat("#,###.00");
  EXPECT_EQ(grid.column("Lei")->cellText(0), "195,000.00");
  bind("select * from cumparari order by cod");
  ASSERT_TRUE(formatare_coloane_tabel(grid, data));
  grid.column("EURO/m²")->setNumberFormat("#,###.00");
  // The marker must win over the number format, which would otherwise turn the -1 into a formatted
  // amount.
  EXPECT_EQ(grid.column("EURO/m²")->cellText(1), "<ORICE>");
  EXPECT_EQ(grid.column("EURO/m²")->cellValue(1).toDouble(), -1);
  bind("select * from vanzari order by cod");
  ASSERT_TRUE(formatare_coloane_tabel(grid, data));
  for (const char* centred : {"Camere", "etaj", "nivele", "confort", "Suprafata", "Balcoane", "Grup sanitar"})
    EXPECT_EQ(grid.column(centred)->alignment(), kAlignCenter) << centred;
  EXPECT_EQ(grid.column("Lei")->alignment(), kAlignGeneral);
  EXPECT_EQ(grid.column("cod")->alignment(), kAlignGeneral);
}

TEST_F(GridColumnsTest, EmptyGridAndMissingColumn) {
  bind("select * from vanzari where cod = 'NIMIC'");
  // No rows is still a success: the columns are there to be set up, only without a first record to
  // go to.
  EXPECT_TRUE(formatare_coloane_tabel(grid, data));
  EXPECT_EQ(grid.rowCount(), 0);

  // A grid without etaj: the price columns before it are set, the rest is not, and the
  // recordset stays where it was.
  bind("select ID, USD, EURO, Lei, Camere from vanzari order by ID");
  data.recordset().moveLast();
  EXPECT_FALSE(formatare_coloane_tabel(grid, data));
  EXPECT_TRUE(grid.column("Lei")->valueTranslate());
  // Camere is in this query and would be centred, but the work ends at the missing etaj, before
  // any centring.
  EXPECT_EQ(grid.column("Camere")->alignment(), kAlignGeneral);
  // Position 2 is where moveLast left the recordset, since the return to the first record is not
  // reached either.
  EXPECT_EQ(data.recordset().absolutePosition(), 2);
}

TEST_F(GridColumnsTest, WidthFiles) {
  // The text 7 occurs in none of the files written below, so an entry that still holds it was not
  // touched by the reading.
  for (QVariant& v : latimi_coloane_2) v = QStringLiteral("7");
  // The cases share one array that is not reset between them, so their order matters. 39 lines
  // fill entries 0 to 38 and leave the last at 7; the empty file then sets all 40 to 1440; of 45
  // lines the first 40 are stored and the other five ignored.
  const struct {
    const char* file;
    QByteArray bytes;
    int filled;  // entries 0 .. filled-1 from the file
    QVariant rest;
  } cases[] = {
      {"set2.txt", lines(39, 100), 39, QStringLiteral("7")},
      {"set2.txt", QByteArray(), 40, QVariant()},   // empty: all 1440
      {"set2.txt", lines(45, 500), 40, QVariant()},
  };
  for (const auto& c : cases) {
    writeFile(c.file, c.bytes);
    ASSERT_TRUE(citeste_latimi_coloane(c.file));
    for (int k = 0; k < 40; ++k) {
      // The base is recovered from the file's first characters, 100 or otherwise 500, so entry 39
      // of the last case must read 539. A case with another base needs this expression changed
      // too.
      if (c.bytes.isEmpty()) EXPECT_EQ(latimi_coloane_2[k].toInt(), 1440) << k;
      else if (k < c.filled) EXPECT_EQ(latimi_coloane_2[k].toString(), QString::number((c.bytes.startsWith("100") ? 100 : 500) + k)) << k;
      else EXPECT_EQ(latimi_coloane_2[k], c.rest) << k;
    }
  }
}

TEST_F(GridColumnsTest, WidthFileNamesWithoutRegardToCase) {
  for (QVariant& v : latimi_coloane_1) v = 1;
  for (QVariant& v : latimi_coloane_3) v = 3;
  writeFile("set1.txt", " 2000 \r\n1500.5\r\nabc\r\n");
  ASSERT_TRUE(citeste_latimi_coloane("SET1.TXT"));
  // Lines are stored as text exactly as read, blanks included and without a check for numbers.
  // Turning them into a width is left to setWidth, which takes this one as 2000.
  EXPECT_EQ(latimi_coloane_1[0].toString(), " 2000 ");
  EXPECT_EQ(latimi_coloane_1[1].toString(), "1500.5");
  EXPECT_EQ(latimi_coloane_1[2].toString(), "abc");
  // The file has three lines, so the fourth entry keeps its earlier 1, and the array belonging to
  // set3.txt keeps its 3.
  EXPECT_EQ(latimi_coloane_1[3].toInt(), 1);
  EXPECT_EQ(latimi_coloane_3[0].toInt(), 3);

  // A grid takes the widths; the line that is no number is refused.
  bind("select ID, cod, Client from vanzari");
  EXPECT_TRUE(grid.column(0)->setWidth(latimi_coloane_1[0]));
  EXPECT_DOUBLE_EQ(grid.column(0)->width(), 2000);
  EXPECT_TRUE(grid.column(1)->setWidth(latimi_coloane_1[1]));
  EXPECT_FALSE(grid.column(2)->setWidth(latimi_coloane_1[2]));
  EXPECT_DOUBLE_EQ(grid.column(2)->width(), 1440);

  // Another name reads the file and stores nothing; a missing file changes nothing.
  writeFile("alt.txt", "10\r\n");
  EXPECT_TRUE(citeste_latimi_coloane("alt.txt"));
  EXPECT_EQ(latimi_coloane_1[1].toString(), "1500.5");
  EXPECT_FALSE(citeste_latimi_coloane("set3.txt"));
  EXPECT_EQ(latimi_coloane_3[0].toInt(), 3);
  // A last line without its ending counts; an empty line is stored as it is.
  writeFile("set3.txt", "10\n\n30");
  ASSERT_TRUE(citeste_latimi_coloane("set3.txt"));
  EXPECT_EQ(latimi_coloane_3[0].toString(), "10");
  // The empty line keeps its place, so 30 lands in entry 2 instead of moving up. A bare \n ends a
  // line just as \r\n does.
  EXPECT_EQ(latimi_coloane_3[1].toString(), "");
  EXPECT_EQ(latimi_coloane_3[2].toString(), "30");
  EXPECT_EQ(latimi_coloane_3[3].toInt(), 3);
}

TEST_F(GridColumnsTest, MissingSettingsFolderLeavesTheWidths) {
  // A missing file must leave these values alone, unlike an empty one, which sets the widths to
  // 1440.
  for (QVariant& v : latimi_coloane_1) v = 5;
  ASSERT_TRUE(QDir(folder.path() + "/setari").removeRecursively());
  EXPECT_FALSE(citeste_latimi_coloane("set1.txt"));
  for (const QVariant& v : latimi_coloane_1) EXPECT_EQ(v.toInt(), 5);
}
