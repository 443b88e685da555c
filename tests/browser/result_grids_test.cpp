// The browser's result grids: heading sorts of both grids, the width files, the double
// click, the clicks and keys, the pop-up menus, the visible columns and their sets, the
// any-value pictures and the compaction of the sorted column.
#include <gtest/gtest.h>

#include <QFile>
#include <QPixmap>

#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using platform::grid::DataGrid;
using testing_support::SystemTest;

namespace {

// Both tests that delete the database file expect this box text: the heading sort with no database
// and the column set menu with no database.
const char kConexiune[] = "Conexiunea cu baza de date nu poate fi stabilitã!";

// A file that cannot be opened gives the single line <missing>, so it never passes for an empty
// one. Empty parts are dropped: "777\r\n" gives just {"777"}, and a blank line inside a file would
// shift the indexes of the lines after it.
QStringList fileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {"<missing>"};
  return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

// Gives each test its own database and setari folder, helpers that fill the two grids without
// running a real search, and helpers that read or change the column tables directly. The forms and
// the sort, width and column set variables are globals, so the tests set the ones they depend on
// themselves.
class ResultGridsTest : public SystemTest {
 protected:
  // The inherited folder already exists when this body runs, and the path is set before a test
  // body can open a form on the database.
  ResultGridsTest() { cale_baza_date = folder.dbPath(); }
  ~ResultGridsTest() override {
    // The hook goes first because the pop-up test installs a lambda that holds a reference to a
    // local vector, which is gone by the time the destructor runs.
    ui::setPopupMenuHook({});
    // A braced list is evaluated from left to right, so the detail window is unloaded first and
    // the browser last. The results are ignored on purpose.
    for (bool ok : {ui::unload<Form7>(), ui::unload<Form5>(), ui::unload<Form2>()}) (void)ok;
    // Events still pending are handled here, while the folder of the base class still exists.
    ui::processEvents();
  }
  QString setari(const QString& name) const { return folder.path() + "/setari/" + name; }

  Form2& open() {
    Form2& f = ui::form<Form2>();
    f.show();
    return f;
  }
  // Grid 1 filled as a search fills it: the query kept in my_sql, the layout applied.
  static void fill1(Form2& f, const QString& table, const QString& where = QString()) {
    // The condition is appended as it is, so it must bring its own leading space: " where cod =
    // 'NIMIC'" gives "select * from vanzari where cod = 'NIMIC'".
    f.tabel_nume = table;
    f.my_sql = "select * from " + table + where;
    f.Data1->setRecordSource(f.my_sql);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with a grid that is not filled.
    ASSERT_TRUE(f.Data1->refresh());
    // Runs after the refresh because the layout is applied to the columns of the new result. It
    // also touches grid 2 when grid 1 has rows.
    f.autofit_tabel();
    f.TDBGrid1->setVisible(true);
  }
  // Grid 2 filled as the matching run fills it: the other table's rows.
  static void fill2(Form2& f, const QString& table) {
    // Unlike fill1, this applies no layout. A test that needs the lista columns or the saved
    // widths on grid 2 has to call autofit_tabel itself.
    f.my_sql2 = "select " + table + ".* from " + table;
    f.Data2->setRecordSource(f.my_sql2);
    ASSERT_TRUE(f.Data2->refresh());
    f.TDBGrid2->setVisible(true);
  }
  // Reads the values by row number, so the current row stays where it was. A null value comes out
  // as an empty string.
  static QStringList column(const platform::db::DataControl* d, const QString& name) {
    QStringList out;
    const platform::db::Recordset& rs = d->recordset();
    for (int r = 0; r < rs.recordCount(); ++r) out << rs.value(r, rs.fieldIndex(name)).toString();
    return out;
  }
  // The update has no condition and must change exactly one row: lista is a single row with one
  // column for each field. The brackets allow names with a space, such as "Tip teren".
  void setLista(const QString& col, const QString& value) {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update lista set [" + col + "] = ?", {value}), 1);
  }
  // The sets "apt" and "standard" show the same columns at first: "informatia" tells the
  // apt set apart.
  void markAptSet() {
    platform::db::Database db = folder.open();
    // With no where clause, 4 is the count of all rows in campimobil, not of the apt ones. Only
    // the rows whose denumire starts with apt get a true value.
    ASSERT_EQ(db.execute("update campimobil set informatia = (denumire like 'apt%')"), 4);
  }
  QString lista(const QString& col) const {
    return testing_support::scalar(folder, "select [" + col + "] from lista").toString();
  }
};

}  // namespace

// ---- Heading sorts ----

TEST_F(ResultGridsTest, HeadingSortOfGrid1KeepsTheDirectionAndTheCurrentRow) {
  Form2& f = open();
  fill1(f, "vanzari");
  const int lei = f.Data1->recordset().fieldIndex("EURO");
  // Makes V2 current before the sort, so the later check shows that the row is found again after
  // the rows have been reordered.
  ASSERT_TRUE(f.Data1->recordset().findFirst({"cod", "V2"}));
  // The second click must not reverse the order: the direction comes from the sort menu, not from
  // the number of clicks.
  for (int click = 0; click < 2; ++click) {
    f.TDBGrid1->clickHeading(lei);
    EXPECT_TRUE(f.Data1->recordSource().endsWith("order by [EURO] DESC")) << f.Data1->recordSource().toStdString();
    // The order also shows that EURO is compared as a number. Compared as text, 400 would come
    // before 30000.
    EXPECT_EQ(column(f.Data1, "EURO"), (QStringList{"50000", "30000", "400"}));
  }
  EXPECT_EQ(f.Data1->recordset().value("cod").toString(), "V2") << "the row current before is current again";
  EXPECT_EQ(f.ultima_col_comp, lei);
  EXPECT_EQ(coloana_sortare_1, "EURO");
  EXPECT_EQ(f.TDBGrid1->column(lei)->headingStyle(), "Descend");
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  for (int c : {14, 20, 21, 22, 31, 32, 34, 35, 36, 37, 38})
    EXPECT_EQ(f.TDBGrid1->column(c)->numberFormat(), "#,###.00") << c;
  // As the kept query has no order, a later sort can add its own clause without stacking it on an
  // earlier one.
  EXPECT_EQ(f.my_sql.sql, "select * from vanzari") << "the query without its order stays";

  f.xxx3s1_Click();  // "Sortare crescãtoare"
  f.TDBGrid1->clickHeading(lei);
  EXPECT_TRUE(f.Data1->recordSource().endsWith("order by [EURO] ASC"));
  EXPECT_EQ(column(f.Data1, "EURO"), (QStringList{"400", "30000", "50000"}));
  EXPECT_EQ(f.TDBGrid1->column(lei)->headingStyle(), "Ascend");
}

TEST_F(ResultGridsTest, LongTextColumnsAreRefusedAndOnlyTheIndexIsKept) {
  Form2& f = open();
  fill1(f, "vanzari");
  const QString before = f.Data1->recordSource();
  const struct {
    const char* column;
    const char* message;
  } cases[] = {{"observatii", "Nu se poate face sortare dupã câmpul <Observatii>!"},
               {"utilitati", "Nu se poate face sortare dupã câmpul <Utilitãti>!"},
               {"informatia", "Nu se poate face sortare dupã câmpul <Informatia>!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    const int index = f.Data1->recordset().fieldIndex(c.column);
    ASSERT_GE(index, 0);
    f.TDBGrid1->column(index)->setVisible(true);  // shown through the field list
    // The box has to be announced before the click, because it is raised while the click is being
    // handled.
    boxes.expect(QString::fromUtf8(c.message), platform::vbOK, "STOP");
    f.TDBGrid1->clickHeading(index);
    // The index moves to the refused column while the record source and the sorted name do not. So
    // ultima_col_comp alone does not prove that the grid is sorted by that column.
    EXPECT_EQ(f.ultima_col_comp, index);
    EXPECT_EQ(f.Data1->recordSource(), before);
    EXPECT_EQ(coloana_sortare_1, QString());
  }
}

TEST_F(ResultGridsTest, HeadingSortOfAnEmptyResultOrWithoutDatabaseChangesNothing) {
  Form2& f = open();
  fill1(f, "vanzari", " where cod = 'NIMIC'");
  f.TDBGrid1->clickHeading(3);
  // -1 is the value before any heading sort, so an empty result is turned away before the index is
  // stored, unlike a refused long text column.
  EXPECT_EQ(f.ultima_col_comp, -1);
  EXPECT_EQ(f.Data1->recordSource(), "select * from vanzari where cod = 'NIMIC'");

  fill1(f, "vanzari");
  // The file goes only after the rows are loaded. The grid is then not empty, and the click gets
  // as far as the connection check.
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  boxes.expect(kConexiune, platform::vbOK, "Eroare de conectare");
  f.TDBGrid1->clickHeading(3);
  EXPECT_EQ(f.ultima_col_comp, -1);
}

TEST_F(ResultGridsTest, HeadingSortOfGrid2QualifiesTheColumnWithTheOtherTable) {
  Form2& f = open();
  const struct {
    const char* grid1;
    const char* grid2;
  } cases[] = {{"cumparari", "vanzari"}, {"vanzari", "cumparari"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid1);
    fill1(f, c.grid1);
    fill2(f, c.grid2);
    ASSERT_GE(f.Data2->recordset().recordCount(), 2);
    // The last of at least two rows is made current, so a sort that simply fell back to the first
    // row would be noticed when both orders differ.
    f.Data2->recordset().moveLast();
    const QVariant current = f.Data2->recordset().value(0);
    const int euro = f.Data2->recordset().fieldIndex("EURO");
    f.TDBGrid2->clickHeading(euro);
    // Grid 2 names the table in its order and ends it with a semicolon, which grid 1 does not. In
    // the second pass the source ends with " order by cumparari.[EURO] DESC;".
    EXPECT_TRUE(f.Data2->recordSource().endsWith(QString(" order by ") + c.grid2 + ".[EURO] DESC;"))
        << f.Data2->recordSource().toStdString();
    EXPECT_EQ(f.Data2->recordset().value(0), current);
    EXPECT_EQ(f.ultima_col_comp2, euro);
    EXPECT_EQ(coloana_sortare_2, "EURO");
    EXPECT_EQ(f.TDBGrid2->column(euro)->headingStyle(), "Descend");
    EXPECT_EQ(f.TDBGrid2->column(20)->numberFormat(), "#,###.00");
  }
  const int utilitati = f.Data2->recordset().fieldIndex("utilitati");
  const QString before = f.Data2->recordSource();
  f.TDBGrid2->column(utilitati)->setVisible(true);  // shown through the field list
  boxes.expect("Nu se poate face sortare dupã câmpul <Utilitãti>!", platform::vbOK, "STOP");
  f.TDBGrid2->clickHeading(utilitati);
  EXPECT_EQ(f.ultima_col_comp2, utilitati);
  EXPECT_EQ(f.Data2->recordSource(), before);
  // EURO is left from the last pass of the loop: a refused column moves the index but not the
  // sorted name.
  EXPECT_EQ(coloana_sortare_2, "EURO");
}

TEST_F(ResultGridsTest, InsertPictMarksOneHeading) {
  Form2& f = open();
  fill1(f, "vanzari");
  // The column can be given by name or by index, and the case of the direction does not matter. An
  // empty direction counts as ascending. Marking one heading leaves the earlier marks in place, so
  // three are expected at the end.
  f.insert_pict(f.TDBGrid1, "desc", QString("zona"));
  f.insert_pict(f.TDBGrid1, "", 6);
  f.insert_pict(f.TDBGrid1, "ASC", 2);
  EXPECT_EQ(f.TDBGrid1->column("zona")->headingStyle(), "Descend");
  EXPECT_EQ(f.TDBGrid1->column(6)->headingStyle(), "Ascend");
  EXPECT_EQ(f.TDBGrid1->column(2)->headingStyle(), "Ascend");
  EXPECT_EQ(f.TDBGrid1->column(3)->headingStyle(), QString());
}

// ---- Widths ----

TEST_F(ResultGridsTest, AResizeSavesAllWidthsAndPutsListaBack) {
  Form2& f = open();
  setLista("Client", "False");
  // Removed so that the later check of its 39 lines can only be met by a file written by the
  // resize of grid 2.
  QFile::remove(setari("set3.txt"));
  {
    // Before a search grid 1 has its two first columns: set2.txt stays.
    QFile file(setari("set2.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("777\r\n");
  }
  f.TDBGrid1->resizeColumnByUser(0, 2000);
  EXPECT_EQ(fileLines(setari("set2.txt")), QStringList{"777"});
  // The 777 was written after the browser had opened, so finding it in memory shows that the
  // resize reads the file back instead of storing the new width of 2000.
  EXPECT_EQ(latimi_coloane_2[0].toString(), "777");

  fill1(f, "vanzari");
  f.TDBGrid1->column(2)->setVisible(true);  // the user's own change
  f.TDBGrid1->resizeColumnByUser(3, 2400);
  const QStringList lines = fileLines(setari("set2.txt"));
  // One line is written for each of the 39 columns, in column order, so the line index is the
  // column index. A grid with fewer columns must not overwrite the file, or the widths of the
  // others would be lost.
  ASSERT_EQ(lines.size(), 39);
  EXPECT_EQ(lines[3], "2400");
  EXPECT_EQ(latimi_coloane_2[3].toDouble(), 2400);
  EXPECT_FALSE(f.TDBGrid1->column(2)->visible()) << "lista hides Client again";

  fill2(f, "cumparari");
  f.TDBGrid2->resizeColumnByUser(4, 3000);
  ASSERT_EQ(fileLines(setari("set3.txt")).size(), 39);
  EXPECT_EQ(latimi_coloane_3[4].toDouble(), 3000);

  // The next search takes the saved widths.
  fill1(f, "vanzari");
  EXPECT_EQ(f.TDBGrid1->column(3)->width(), 2400);
}

TEST_F(ResultGridsTest, StandardWidthsOnlyAfterASearch) {
  Form2& f = open();
  QFile::remove(setari("set2.txt"));
  f.xdimstand_Click();
  EXPECT_FALSE(QFile::exists(setari("set2.txt")));

  fill1(f, "vanzari");
  // Gives one column another width first, so the reset to 1440 has something to undo in the grid,
  // the file and the array.
  f.TDBGrid1->resizeColumnByUser(3, 2500);
  f.xdimstand_Click();
  const QStringList lines = fileLines(setari("set2.txt"));
  EXPECT_EQ(lines, QStringList(39, "1440"));
  for (int i = 0; i < f.TDBGrid1->columnCount(); ++i) EXPECT_EQ(f.TDBGrid1->column(i)->width(), 1440) << i;
  EXPECT_EQ(latimi_coloane_2[3].toDouble(), 1440);
}

TEST_F(ResultGridsTest, FitToContentKeepsListaHidden) {
  Form2& f = open();
  setLista("Client", "False");
  fill1(f, "vanzari");
  EXPECT_FALSE(f.TDBGrid1->column(2)->visible());
  const double before = f.TDBGrid1->column("cod")->width();
  f.xxredim_Click();
  EXPECT_FALSE(f.TDBGrid1->column(2)->visible());
  EXPECT_NE(f.TDBGrid1->column("cod")->width(), before);
}

// ---- Double click, clicks, keys, focus ----

TEST_F(ResultGridsTest, DoubleClickOpensTheRowInTheDetailWindowAndDisablesTheBrowser) {
  Form2& f = open();
  fill1(f, "vanzari");
  f.TDBGrid1->doubleClickCell(0, 3);
  ASSERT_TRUE(ui::isLoaded<Form7>());
  Form7& f7 = ui::form<Form7>();
  EXPECT_TRUE(f7.visible());
  EXPECT_EQ(f7.caption(), "Detaliere date cod " + f.Data1->recordset().value("cod").toString());
  EXPECT_FALSE(f.isEnabled());
  EXPECT_FALSE(f.Frame5->isVisibleTo(&f));  // the load hides the wait frame at its end
  f7.Command2_Click();
  // The browser is not enabled again within the click itself, so the test has to let events run
  // until it is.
  EXPECT_TRUE(testing_support::waitUntil([&] { return f.isEnabled(); }))
      << "the browser comes back when the detail window closes";
  EXPECT_FALSE(f.Frame5->isVisibleTo(&f));

  // With the matching mode on, nothing opens.
  f.xcor->setItemChecked(true);
  f.TDBGrid1->doubleClickCell(0, 3);
  // f7 was closed just above, so it stays invisible only if the second double click really did
  // nothing.
  EXPECT_FALSE(f7.visible());
}

TEST_F(ResultGridsTest, DoubleClickTitleFallsBackToTheClientThenToNothing) {
  {
    platform::db::Database db = folder.open();
    ASSERT_GT(testing_support::insertOffer(db, "cumparari", {{"Client", "DAN POP"}, {"cod", QVariant()}}), 0);
    ASSERT_GT(testing_support::insertOffer(db, "cumparari", {{"Client", QVariant()}, {"cod", QVariant()}}), 0);
  }
  Form2& f = open();
  // The order by ID puts the two inserted offers in a known order: row 0 has a client but no cod,
  // row 1 has neither.
  fill1(f, "cumparari", " where cod is null order by ID");
  f.TDBGrid1->doubleClickCell(0, 3);
  EXPECT_EQ(ui::form<Form7>().caption(), "Detaliere date client DAN POP");
  ui::form<Form7>().Command2_Click();
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.isEnabled(); }));
  f.TDBGrid1->doubleClickCell(1, 3);
  EXPECT_EQ(ui::form<Form7>().caption(), "Detaliere date");
}

TEST_F(ResultGridsTest, ClicksAndKeysStartTheRowTimers) {
  Form2& f = open();
  // The row-change and transaction timers are made by the state and matching parts.
  ui::Timer* timers[3];
  const char* names[] = {"Timer6", "Timer1", "Timer7"};
  for (int i = 0; i < 3; ++i) {
    timers[i] = ui::findControl<ui::Timer>(&f, names[i]);
    if (timers[i] == nullptr) {
      timers[i] = ui::create<ui::Timer>(&f, names[i]);
      timers[i]->setInterval(60000);
    }
    // All three start disabled, so an enabled timer later on is the work of a click.
    timers[i]->setEnabled(false);
  }
  f.Timer2->setInterval(60000);
  fill1(f, "vanzari");
  f.TDBGrid1->clickCell(1, 2);
  EXPECT_TRUE(f.Timer2->isEnabled());
  EXPECT_TRUE(timers[0]->isEnabled());

  f.Timer2->setEnabled(false);
  int enter = 13;
  emit f.TDBGrid1->KeyDown(enter, 0);
  EXPECT_TRUE(f.Timer2->isEnabled());

  // Grid 2 hidden: its click stops the transaction caption.
  fill2(f, "cumparari");
  // Hidden only now, because fill2 shows the grid.
  f.TDBGrid2->setVisible(false);
  timers[1]->setEnabled(true);
  emit f.TDBGrid2->Click();
  EXPECT_FALSE(timers[1]->isEnabled());
  EXPECT_TRUE(timers[2]->isEnabled());
}

TEST_F(ResultGridsTest, TheGridTakesTheDefaultButtonWhileItHasTheFocus) {
  Form2& f = open();
  // While the form has no default button, Enter stays with the grid instead of pressing Command1.
  // Losing the focus must bring the button back.
  f.TDBGrid1_GotFocus();
  EXPECT_EQ(f.defaultButton(), nullptr);
  f.TDBGrid1_LostFocus();
  EXPECT_EQ(f.defaultButton(), f.Command1);
}

// ---- Pop-up menus ----

TEST_F(ResultGridsTest, PopUpMenusOnlyOnARightClickOverRows) {
  Form2& f = open();
  std::vector<QString> shown;
  // The hook takes the place of the real menu: it notes the name and returns nullptr, as if
  // nothing had been chosen. The vector is not cleared between steps, so the last check expects
  // both names.
  ui::setPopupMenuHook([&](ui::MenuItem* m) {
    shown.push_back(m->objectName());
    return nullptr;
  });
  fill1(f, "vanzari", " where cod = 'NIMIC'");
  f.TDBGrid1->clickCell(0, 1, Qt::RightButton);
  // Button 2 is the right one. The event is sent directly as well, because an empty grid has no
  // cell for clickCell to hit.
  emit f.TDBGrid1->MouseDown(2, 0, 10, 10);
  EXPECT_TRUE(shown.empty());

  fill1(f, "vanzari");
  f.TDBGrid1->clickCell(0, 1, Qt::LeftButton);
  f.TDBGrid1->clickCell(0, 1, Qt::MiddleButton);
  EXPECT_TRUE(shown.empty());
  f.TDBGrid1->clickCell(0, 1, Qt::RightButton);
  EXPECT_EQ(shown, std::vector<QString>{"xxutilv"});

  fill2(f, "cumparari");
  f.TDBGrid2->clickCell(0, 1, Qt::RightButton);
  EXPECT_EQ(shown, (std::vector<QString>{"xxutilv", "xxutilc"}));
}

TEST_F(ResultGridsTest, TheGridMenusHoldTheirItems) {
  Form2& f = open();
  // Each item becomes name=caption=shortcut, and one without a shortcut ends in "=". The checks
  // use contains, so further items in a menu do not break them.
  auto items = [](ui::MenuItem* menu) {
    QStringList out;
    for (ui::MenuItem* m : menu->items())
      if (!m->isSeparator()) out << m->objectName() + "=" + m->caption() + "=" + m->itemShortcut().toString();
    return out;
  };
  const QStringList grid1 = items(f.xxutilv);
  for (const char* item :
       {"xxredim=Redimensionare tabel=F6", "nrcmpteren=Coloane vizibile pentru terenuri=",
        "xxxvizspat=Coloane vizibile pentru spatii=", "xxxvizcase=Coloane vizibile pentru apt/garsoniere/case/vile=",
        "xxxxvizstand=Coloane vizibile standard="})
    EXPECT_TRUE(grid1.contains(QString::fromUtf8(item))) << item;
  EXPECT_TRUE(items(f.xxutilc).contains("xredim2=Redimensionare tabel=Shift+F4"));
  const QStringList utilitati = items(f.xxutlxxx);
  EXPECT_TRUE(utilitati.contains("xdimstand=Dimensiune standard coloanã=Shift+F1"));
  EXPECT_TRUE(utilitati.contains("compactare_x=Compactare coloanã sortatã=Ctrl+W"));
  EXPECT_FALSE(f.compactare_x->isItemChecked());
  EXPECT_FALSE(f.compactare_x_all->isVisible());
}

// ---- Visible columns, sets and pictures ----

TEST_F(ResultGridsTest, ListaDecidesTheShownColumnsOfBothGrids) {
  Form2& f = open();
  setLista("Client", "False");
  setLista("Judet", "True");
  // The two arrays get different widths, so a grid that read the other's array would show up.
  latimi_coloane_2.fill(QVariant(1440));
  latimi_coloane_3.fill(QVariant(1700));
  fill1(f, "vanzari");
  fill2(f, "cumparari");
  f.autofit_tabel();
  for (DataGrid* g : {f.TDBGrid1, f.TDBGrid2}) {
    EXPECT_FALSE(g->column("Client")->visible());
    EXPECT_TRUE(g->column("Judet")->visible());
    EXPECT_EQ(g->column("EURO")->numberFormat(), "#,###.00");
  }
  EXPECT_EQ(f.TDBGrid1->column("Judet")->width(), 1440);
  EXPECT_EQ(f.TDBGrid2->column("Judet")->width(), 1700);

  // Grid 2 only while grid 1 has rows.
  setLista("Judet", "False");
  // fill1 runs autofit_tabel with no rows in grid 1. Grid 1 follows the new lista value, while
  // grid 2 keeps the Judet column it showed before.
  fill1(f, "vanzari", " where cod = 'NIMIC'");
  EXPECT_FALSE(f.TDBGrid1->column("Judet")->visible());
  EXPECT_TRUE(f.TDBGrid2->column("Judet")->visible());
}

TEST_F(ResultGridsTest, AnyValuePictureIsOneStylePerColumnWhateverTheRuns) {
  // Only the presence of a picture is checked, so its pixels do not matter.
  QPixmap(8, 8).save(folder.path() + "/Checkit.bmp");
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update cumparari set strada = '<ORICE>'"), 2);
  }
  Form2& f = open();
  fill1(f, "vanzari");
  fill2(f, "cumparari");
  // Repeated on purpose: a run that added a style without replacing the earlier one would leave
  // several on a column instead of one.
  for (int run = 0; run < 3; ++run) f.autofit_tabel1();
  for (DataGrid* g : {f.TDBGrid1, f.TDBGrid2})
    for (const char* c : {"zona", "strada", "confort", "structura"}) EXPECT_EQ(g->column(c)->patternStyles().size(), 1u) << c;
  const int strada = f.TDBGrid2->column("strada")->index();
  const DataGrid::CellLook look = f.TDBGrid2->cellLook(0, strada);
  EXPECT_FALSE(look.picture.isNull());
  EXPECT_FALSE(look.showText);
}

TEST_F(ResultGridsTest, MenuItemsApplyTheirColumnSet) {
  // Without this the apt and standard sets show the same columns, and the checks on informatia
  // could not tell them apart.
  markAptSet();
  Form2& f = open();
  fill1(f, "vanzari");
  const struct {
    ui::MenuItem* item;
    const char* profil;
    const char* shown;  // a column only that set shows
  } cases[] = {{f.nrcmpteren, "teren", "Tip teren"},
               {f.xxxvizspat, "spati", "Tip spatiu"},
               {f.xxxvizcase, "apt", "informatia"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profil);
    emit c.item->Click();
    // The menu item changes lista through a save that finishes later, so lista may be read only
    // after this wait.
    testing_support::waitForFieldListSave();
    EXPECT_EQ(profil_coloane, c.profil);
    EXPECT_EQ(lista(c.shown), "True");
  }
  emit f.xxxxvizstand->Click();
  testing_support::waitForFieldListSave();
  EXPECT_EQ(profil_coloane, "standard");
  // The last pass of the loop left informatia at True, so False shows that the standard set was
  // really applied.
  EXPECT_EQ(lista("informatia"), "False");

  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  boxes.expect(kConexiune, platform::vbOK, "Eroare de conectare");
  emit f.nrcmpteren->Click();
  EXPECT_EQ(profil_coloane, "standard");
}

TEST_F(ResultGridsTest, Timer9PicksTheSetFromTheKindOfTheSearch) {
  markAptSet();
  Form2& f = open();
  // A kind is recognised by a part of its text, in capitals or not. "CASA CU TEREN" contains two
  // kinds and must take the teren set, so TEREN has to be tested before CASA.
  const struct {
    const char* profil;
    const char* shown;  // a column only the expected set shows
  } cases[] = {{"apt", "informatia"},  {"APARTAMENT", "informatia"}, {"GARSONIERA", "informatia"},
               {"CASA", "informatia"}, {"VILA", "informatia"},       {"CAMERA", "informatia"},
               {"TEREN INTRAVILAN", "Tip teren"}, {"CASA CU TEREN", "Tip teren"}, {"SPATIU COMERCIAL", "Tip spatiu"},
               {"spati", "Tip spatiu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profil);
    profil_coloane = QString::fromUtf8(c.profil);
    f.Timer9->setEnabled(true);
    // The handler is called directly, so the test does not wait for the interval. It must switch
    // its own timer off, or the set would be applied again and again.
    f.Timer9_Timer();
    EXPECT_FALSE(f.Timer9->isEnabled());
    testing_support::waitForFieldListSave();
    EXPECT_EQ(lista(c.shown), "True");
  }
  profil_coloane = "<ORICE>";
  f.Timer9_Timer();
  testing_support::waitForFieldListSave();
  // The loop ended with the spati set, so Tip spatiu has to go back from True to False here.
  EXPECT_EQ(lista("Tip teren"), "False");
  EXPECT_EQ(lista("Tip spatiu"), "False");
  EXPECT_EQ(lista("informatia"), "False");
}

TEST_F(ResultGridsTest, Timer9TakesTheFirstTickedKindOfTheCriteria) {
  Form2& f = open();
  ui::ListBox* kinds = f.List3.at(6);
  kinds->clear();
  for (const char* k : {"<ORICE>", "TEREN", "APARTAMENT"}) kinds->addItem(k);
  f.Check1.at(9)->setValue(1);  // the criterion first: its click starts the list afresh
  kinds->setChecked(1, true);  // the first tick on the folded list only opens it
  kinds->setChecked(1, true);
  kinds->setChecked(2, true);
  ASSERT_TRUE(kinds->isChecked(1) && kinds->isChecked(2));
  profil_coloane = "apt";
  f.Timer9_Timer();
  // TEREN stands before APARTAMENT in the list, so it wins although both are ticked, and it also
  // replaces the remembered apt.
  EXPECT_EQ(profil_coloane, "TEREN");
  testing_support::waitForFieldListSave();
  EXPECT_EQ(lista("Tip teren"), "True");

  // No kind ticked: the remembered one stays.
  kinds->setChecked(1, false);
  kinds->setChecked(2, false);
  profil_coloane = "TEREN";
  f.Timer9_Timer();
  EXPECT_EQ(profil_coloane, "TEREN");
}

// ---- Compaction ----

TEST_F(ResultGridsTest, CompactionMergesTheLastSortedColumn) {
  Form2& f = open();
  fill1(f, "vanzari");
  const int zona = f.Data1->recordset().fieldIndex("zona");
  const int strada = f.Data1->recordset().fieldIndex("strada");
  // Before any heading sort the remembered column is -1: nothing merges.
  f.my_compact();
  EXPECT_TRUE(f.compactare_x->isItemChecked());
  for (int i = 0; i < f.TDBGrid1->columnCount(); ++i) EXPECT_FALSE(f.TDBGrid1->column(i)->merge());

  f.TDBGrid1->clickHeading(zona);
  EXPECT_TRUE(f.TDBGrid1->column(zona)->merge());
  EXPECT_EQ(f.TDBGrid1->column(zona)->verticalAlignment(), platform::grid::kVAlignCenter);
  f.TDBGrid1->clickHeading(strada);
  EXPECT_TRUE(f.TDBGrid1->column(strada)->merge()) << "the heading sort merges the new column";
  f.TDBGrid1->clickHeading(6);
  EXPECT_FALSE(f.TDBGrid1->column(6)->merge()) << "cod is never merged";

  // Grid 2 takes part only while the matching fields are shown.
  fill2(f, "cumparari");
  // The remembered column and the merge are set by hand. With List1 hidden, turning compaction off
  // must leave this merge alone, which shows that grid 2 was not touched.
  f.ultima_col_comp2 = static_cast<int16_t>(zona);
  f.TDBGrid2->column(zona)->setMerge(true);
  f.my_compact();  // off
  EXPECT_FALSE(f.compactare_x->isItemChecked());
  EXPECT_TRUE(f.TDBGrid2->column(zona)->merge());
  f.List1->setVisible(true);
  // The click on column 6 left cod as the remembered column, and cod is never merged, so zona has
  // to be put back for the next run to merge anything.
  f.ultima_col_comp = static_cast<int16_t>(zona);
  f.my_compact();  // on
  EXPECT_TRUE(f.TDBGrid1->column(zona)->merge());
  EXPECT_TRUE(f.TDBGrid2->column(zona)->merge());
  f.my_compact();  // off
  for (DataGrid* g : {f.TDBGrid1, f.TDBGrid2})
    for (int i = 0; i < g->columnCount(); ++i) EXPECT_FALSE(g->column(i)->merge()) << i;
  EXPECT_EQ(f.TDBGrid1->column(zona)->alignment(), platform::grid::kAlignGeneral);
}

// The commands are called directly, so a disabled browser would not hold them back: each one has
// to check for the open detail window itself and leave the tick, file, column set or widths as
// they were.
TEST_F(ResultGridsTest, CommandsWaitWhileTheDetailWindowIsOpen) {
  Form2& f = open();
  fill1(f, "vanzari");
  ui::form<Form7>().show();
  f.compactare_x_Click();
  EXPECT_FALSE(f.compactare_x->isItemChecked());
  QFile::remove(setari("set2.txt"));
  f.xdimstand_Click();
  EXPECT_FALSE(QFile::exists(setari("set2.txt")));
  profil_coloane = "apt";
  emit f.nrcmpteren->Click();
  EXPECT_EQ(profil_coloane, "apt");
  const double width = f.TDBGrid1->column("cod")->width();
  f.xxredim_Click();
  EXPECT_EQ(f.TDBGrid1->column("cod")->width(), width);
}
