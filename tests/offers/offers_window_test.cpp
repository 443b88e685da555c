// The offers/requests window: its load, layout, closing and day grid.
#include <gtest/gtest.h>

#include <QFile>

#include "data/field_list_window.h"
#include "data/grid_colours.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "data/visible_columns_window.h"
#include "offers/offers_window.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "support/dialog_script.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using platform::VbColor;
using platform::grid::DataGrid;
using testing_support::SystemTest;
using testing_support::waitUntil;

namespace {

using testing_support::EmptyFrame;

using testing_support::kNoConnection;
// Zero-based grid column indexes that must carry the "#,###.00" format. The loops below expect an
// empty number format on the other 28 of the 39 columns.
const int kPriceColumns[] = {14, 20, 21, 22, 31, 32, 34, 35, 36, 37, 38};

// Each test gets a settings folder, a database and a script of expected message boxes from
// SystemTest. The helpers here write the files and sort rows that Form1 reads, so they have to run
// before the form is opened or its query is run again.
class OffersWindowTest : public SystemTest {
 protected:
  ~OffersWindowTest() override {
    boxes.clearShown();
    ui::setScreenSizeForTests(QSize());
    // The forms are global, so one left loaded would be found by the next test. The names are
    // walked in this order to unload the three settings windows before Form1, and the main frame
    // goes after them.
    for (const char* n : {"Form5", "Form8", "Form11", "Form1"})
      for (ui::Form* f : ui::loadedForms())
        if (QLatin1String(f->metaObject()->className()) == QLatin1String(n)) f->unload();
    ui::unload<EmptyFrame>();
    ui::processEvents();
  }

  QString settings(const QString& name) const { return folder.path() + "/setari/" + name; }
  // The file is opened without text mode, so the bytes land as given and callers must write "\r\n"
  // themselves. A failed ASSERT leaves just this helper; the test goes on.
  void writeSettings(const QString& name, const QByteArray& text) const {
    QFile f(settings(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // A missing file and an empty one both come back as an empty array, so tests compare with a
  // definite text instead of checking for emptiness.
  QByteArray readSettings(const QString& name) const {
    QFile f(settings(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Changes one row of the sort table, chosen by its column name. The count of exactly 1 makes a
  // misspelt or absent column name fail here instead of quietly leaving the order as it was.
  void setSortRow(const QString& column, int tip, int prioritate) {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update sort set tip_sortare = ?, prioritate = ? where nume_camp = ?", {tip, prioritate, column}),
              1);
  }

  // Form1 loaded in a main window (the standard set of columns saved), on the sample day's
  // offers.
  Form1& open() {
    ui::form<EmptyFrame>().show();
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    // These are globals and controls the day query depends on: the table name and the picked date
    // are both set before the form is shown. The tests then call intrari_datex() or a re-query
    // themselves.
    tabel_intrare_date = "vanzari";
    f.DTPicker1->setValue(testing_support::sampleDay());
    f.show();
    return f;
  }
  Form1& openOnDay() {
    Form1& f = open();
    f.intrari_datex();
    return f;
  }
  // Gives "field=style" in column order and skips unmarked columns. Comparing the whole list
  // therefore also proves that no other heading carries a sort mark.
  static QStringList headingStyles(const DataGrid& g) {
    QStringList out;
    for (int i = 0; i < g.columnCount(); ++i)
      if (!g.column(i)->headingStyle().isEmpty()) out << g.column(i)->dataField() + "=" + g.column(i)->headingStyle();
    return out;
  }
};

}  // namespace

// Each side of "<>" is read by itself: "abc<>255" has no background but still a text colour, while
// a line without the separator gives neither. 0x80000005 is 2147483653, which as a signed 32-bit
// number is 2147483653 - 4294967296 = -2147483643.
TEST(GridColourFile, LinesAndTheirColours) {
  const struct {
    const char* line;
    std::optional<qint64> back, fore;
  } cases[] = {
      {"16777215<>0", 0xFFFFFF, 0},
      {"-2147483643<>0", 0x80000005, 0},  // a system colour is written negative
      {"12345", std::nullopt, std::nullopt},
      {"abc<>255", std::nullopt, 255},
      {" 192 <> 65280 ", 192, 65280},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const CuloriTabel t = interpreteaza_culori(QString::fromLatin1(c.line));
    EXPECT_EQ(t.fundal.has_value(), c.back.has_value());
    EXPECT_EQ(t.text.has_value(), c.fore.has_value());
    // The values are compared only when both sides have one. A mismatch has already failed above,
    // and reading an empty optional here would end the test with an exception.
    if (c.back && t.fundal) {
      EXPECT_EQ(t.fundal->value(), *c.back);
    }
    if (c.fore && t.text) {
      EXPECT_EQ(t.text->value(), *c.fore);
    }
  }
  // The way back: the system colour is written negative again and 0xFFFFFF as 16777215, so a
  // written line can be read by interpreteaza_culori.
  EXPECT_EQ(linie_culori(VbColor(0x80000005), VbColor(0xFFFFFF)), "-2147483643<>16777215");
}

TEST_F(OffersWindowTest, LoadReadsTheFirstLineOfTheColourFileAndSetsTheGridUp) {
  // The second line differs from the first on purpose. If it were used, the background would be
  // 255 instead of 0xFFFFFF.
  writeSettings("color1.txt", "16777215<>0\r\n255<>255\r\n");
  Form1& f = open();
  EXPECT_TRUE(f.setUp());
  EXPECT_EQ(f.TDBGrid1->backColor().value(), 0xFFFFFF);
  EXPECT_EQ(f.TDBGrid1->foreColor().value(), 0);
  EXPECT_EQ(f.color1, "16777215<>0");
  for (const char* s : {"Ascend", "Descend"}) {
    SCOPED_TRACE(s);
    // The style is fetched by name and dereferenced below, so a missing one must stop the test
    // here.
    platform::grid::Style* style = f.TDBGrid1->style(s);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->parentName(), "Heading");
    EXPECT_EQ(style->backColor().value(), 0xBE9B49);
  }
  EXPECT_EQ(f.var_sortare, "ASC");
  EXPECT_TRUE(f.xxx2x2->isItemChecked());
  // The ticked item's index is the number of lines per row, hence the row height of twice the
  // standard one checked next.
  EXPECT_TRUE(f.linielatxxx[2]->isItemChecked());
  EXPECT_DOUBLE_EQ(f.TDBGrid1->rowHeight(), 2 * f.TDBGrid1->standardRowHeight());
  EXPECT_EQ(f.TDBGrid1->marqueeStyle(), platform::grid::kMarqueeHighlightRow);
  for (auto* m : {f.xinchide, f.xxxhelpy, f.xintrari, f.xUtilitati, f.xxxop_spw2k, f.xacc, f.xxxcampuri_pred})
    EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString();
  EXPECT_EQ(f.DTPicker1->value(), testing_support::sampleDay());
}

TEST_F(OffersWindowTest, WithTheDatabaseUnreachableOnlyTheBindingWaits) {
  writeSettings("color1.txt", "255<>65280\r\n");
  writeSettings("set1.txt", "1000\r\n2000\r\n");
  // Moving the database file away makes the connection fail while the settings files stay
  // readable. The colours, the styles and the widths come from the load itself and must still be
  // set; the record source must stay empty.
  QFile::rename(folder.dbPath(), folder.dbPath() + ".away");
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  ui::form<EmptyFrame>().show();
  // Form1 is loaded directly here, since open() would put the sample day into the date picker and
  // hide the date that the load leaves there.
  Form1& f = ui::form<Form1>();
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_FALSE(f.setUp());
  EXPECT_EQ(f.DTPicker1->value(), QDate::currentDate());
  EXPECT_EQ(f.TDBGrid1->backColor().value(), 255);
  EXPECT_EQ(f.TDBGrid1->foreColor().value(), 65280);
  EXPECT_NE(f.TDBGrid1->style("Ascend"), nullptr);
  // Widths are kept by zero-based column number, so entry 1 is the second line of set1.txt.
  EXPECT_EQ(latimi_coloane_1[1].toString(), "2000");
  EXPECT_TRUE(f.Data4->recordSource().isEmpty());
}

TEST_F(OffersWindowTest, ClosingSavesTheWidthsOnlyForMoreThanTenColumns) {
  // 39 is the full table and 10 is the boundary: ten columns are not yet more than ten, so the
  // file must stay as it was.
  for (int columns : {39, 10}) {
    SCOPED_TRACE(columns);
    writeSettings("set1.txt", "untouched\r\n");
    Form1& f = openOnDay();
    if (columns == 10) {
      // Replaces the day query with one of exactly ten fields. Closing then has to judge by the
      // columns now in the grid, not by those the form was opened with.
      f.Data4->setRecordSource("select ID, data, Client, cod, zona, strada, Lei, USD, EURO, etaj from vanzari");
      ASSERT_TRUE(f.Data4->refresh());
    }
    ASSERT_EQ(f.TDBGrid1->columnCount(), columns);
    f.TDBGrid1->column(3)->setWidth(2175);
    ui::unload<Form1>();
    // Splitting at the line feed keeps the carriage return on each line and adds an empty last
    // piece after the final CR LF: 39 widths give 40 pieces.
    const QList<QByteArray> lines = readSettings("set1.txt").split('\n');
    if (columns == 39) {
      ASSERT_EQ(lines.size(), 40);  // 39 lines ended by CR LF
      EXPECT_EQ(lines[3], "2175\r");
      EXPECT_EQ(lines.last(), "");
    } else {
      EXPECT_EQ(readSettings("set1.txt"), "untouched\r\n");
    }
  }
}

TEST_F(OffersWindowTest, LayoutOfTheWaitFrameGridAndPanel) {
  for (int pixelsHigh : {480, 1024}) {
    SCOPED_TRACE(pixelsHigh);
    // The size is set before Form1 is loaded, so the load and the first layout already see it. The
    // two heights take the two branches checked below.
    ui::setScreenSizeForTests(QSize(1280, pixelsHigh));
    Form1& f = openOnDay();
    f.resize(1000, 700);
    ui::processEvents();
    // Called directly after the pending events, so the positions are measured on a layout made for
    // the 1000 by 700 window.
    f.Form_Resize();
    const double W = ui::width(&f), H = ui::height(&f);
    EXPECT_DOUBLE_EQ(ui::width(f.TDBGrid1), W - 85);
    EXPECT_DOUBLE_EQ(ui::width(f.Frame0), W * 1.2);
    EXPECT_NEAR(ui::left(f.Frame8), (W - ui::width(f.Frame8)) / 2, 15);
    if (pixelsHigh == 480) {
      // On the low screen the panel is centred and then raised by 225, which leaves the grid no
      // place. On the high one it sits 25 below the top of the grid area, over the grid.
      EXPECT_NEAR(ui::top(f.Frame8), (H - ui::height(f.Frame8)) / 2 - 225, 15);
      EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f)) << "no room below the panel";
      EXPECT_TRUE(f.xacc->isEnabled());
    } else {
      EXPECT_NEAR(ui::top(f.Frame8), ui::top(f.Frame0) + ui::height(f.Frame0) + 25, 15);
      EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
      EXPECT_NEAR(ui::top(f.TDBGrid1), ui::top(f.Frame0) + ui::height(f.Frame0), 15);
      // Grid and status bar may sit in different parents, so both edges are mapped into the form
      // before they are compared.
      const QPoint bottom = f.TDBGrid1->mapTo(&f, QPoint(0, f.TDBGrid1->height()));
      EXPECT_NEAR(bottom.y(), f.StatusBar1->mapTo(&f, QPoint(0, 0)).y(), 1) << "the grid meets the status bar";
    }
    ui::unload<Form1>();
  }
}

TEST_F(OffersWindowTest, DayQueryOrderAndSortMarksForEachSortSetting) {
  // The sample day holds V1 (ION POP, 50000 EURO) and V2 (ANA DINU, 30000); a third offer,
  // added last, shares V2's price: each order shows the day's rows otherwise.
  {
    platform::db::Database db = folder.open();
    ASSERT_GT(testing_support::insertOffer(db, "vanzari", {{"cod", "V0"}, {"Client", "BOGDAN"}, {"EURO", 30000},
                                                          {"data", testing_support::sampleDay()}}),
              0);
  }
  // Each sort row is column, tip_sortare, prioritate. In these cases tip 1 marks the heading
  // Ascend, 2 Descend, and 0 and 3 leave it bare. A priority of 0 leaves the column out of the
  // order even when it is marked: with zona at 1 or 2 the rows still come newest first.
  const struct {
    const char* name;
    std::vector<std::tuple<const char*, int, int>> sortRows;
    const char* clicked;
    const char* direction;
    QStringList codes;
    QStringList marks;
  } cases[] = {
      {"nothing used: the newest first", {{"zona", 1, 0}}, "", "ASC", {"V0", "V2", "V1"}, {"zona=Ascend"}},
      {"priorities", {{"cod", 2, 2}, {"EURO", 1, 1}, {"etaj", 3, 0}, {"strada", 0, 0}}, "", "ASC",
       {"V2", "V0", "V1"}, {"cod=Descend", "EURO=Ascend"}},
      {"clicked column", {{"cod", 1, 1}}, "client", "DESC", {"V1", "V0", "V2"}, {"Client=Descend"}},
      {"unknown clicked column", {{"zona", 2, 0}}, "cod] desc; drop table vanzari; --", "ASC", {"V0", "V2", "V1"},
       {"zona=Descend"}},
  };
  // With EURO first and cod descending second, V2 and V0 tie at 30000 and cod puts V2 ahead, then
  // V1 follows at 50000. A known clicked column replaces the priorities and is matched without
  // regard to case: "client" descending gives ION, BOGDAN, ANA, that is V1, V0, V2. An unknown one
  // is ignored.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The sort table outlives the form, so the settings of the case before are zeroed first. The
      // inner scope closes this connection before the form is opened.
      platform::db::Database db = folder.open();
      ASSERT_GE(db.execute("update sort set tip_sortare = 0, prioritate = 0"), 0);
    }
    for (const auto& [column, tip, prioritate] : c.sortRows) setSortRow(column, tip, prioritate);
    Form1& f = open();
    coloana_sortare_form1 = QString::fromLatin1(c.clicked);
    f.var_sortare = QString::fromLatin1(c.direction);
    f.baga_bmp_in_col_si_sort_tabel();
    EXPECT_EQ(testing_support::columnValues(*f.Data4, "cod"), c.codes) << "the day's offers in their order";
    EXPECT_EQ(f.TDBGrid1->rowCount(), 3);
    // Positions count from zero, so 2 is the last of the three rows.
    EXPECT_EQ(f.Data4->recordset().absolutePosition(), 2) << "the last row is current";
    EXPECT_EQ(headingStyles(*f.TDBGrid1), c.marks);
    // This global is not part of the form and would survive its unloading, so the next case or
    // test would sort by the old column.
    coloana_sortare_form1.clear();
    ui::unload<Form1>();
  }
  // V0 and the offers that were there before it are still present, so the text given as the
  // unknown clicked column was not run as a statement.
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 4);
}

TEST_F(OffersWindowTest, SearchRequeryHasNoDefaultOrderAndTheDirectionItemsWaitForTheNextLoad) {
  Form1& f = open();
  const QString search = "select * from vanzari where agent = '<POPESCU>'";
  f.baga_bmp_in_col_si_sort_tabel_cautare(search);
  // The record source equals the search text exactly: with no clicked column, no "order by" is
  // added, unlike in the day query.
  EXPECT_EQ(f.Data4->recordSource(), search);
  EXPECT_EQ(f.TDBGrid1->rowCount(), 2);
  // The menu item changes just the direction and the two ticks. The new direction takes effect at
  // the re-query below, where cod descending gives V3 before V1.
  f.xxx2x1_Click();
  EXPECT_EQ(f.var_sortare, "DESC");
  EXPECT_TRUE(f.xxx2x1->isItemChecked());
  EXPECT_FALSE(f.xxx2x2->isItemChecked());
  EXPECT_EQ(f.Data4->recordSource(), search) << "no re-query";
  coloana_sortare_form1 = "cod";
  f.baga_bmp_in_col_si_sort_tabel_cautare(search);
  EXPECT_EQ(testing_support::columnValues(*f.Data4, "cod"), (QStringList{"V3", "V1"}));
  EXPECT_EQ(f.Data4->recordset().value("cod").toString(), "V1") << "the last row is current";
  coloana_sortare_form1.clear();
}

TEST_F(OffersWindowTest, AFailedDayQueryLeavesNoRows) {
  Form1& f = openOnDay();
  ASSERT_EQ(f.TDBGrid1->rowCount(), 2);
  {
    // Renaming the table makes the next query fail while the connection itself still works, so the
    // rows already in the grid are what could wrongly remain.
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("alter table vanzari rename to vanzari_vechi"), 0);
  }
  // The sample day is 1 March 2024, so one day back is 29 February, which is the date the caption
  // must show.
  f.DTPicker1->setValue(testing_support::sampleDay().addDays(-1));
  // A day that cannot be read is said, and its caption counts no rows it did not read.
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum!"), platform::vbOK, "STOP");
  f.baga_bmp_in_col_si_sort_tabel();
  // Nothing left pending means the expected message did appear.
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0) << "not the previous day's rows";
  f.caption_zi();
  EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte din data de 29/feb/2024"));
}

TEST_F(OffersWindowTest, ColumnPassFormatsAndVisibility) {
  // Only three widths for 39 columns: the file may be shorter than the grid. Column 1 gets the
  // second line, 600.
  writeSettings("set1.txt", "500\r\n600\r\n700\r\n");
  Form1& f = open();
  EXPECT_EQ(latimi_coloane_1[2].toString(), "700");
  f.intrari_datex();
  DataGrid& g = *f.TDBGrid1;
  ASSERT_EQ(g.columnCount(), 39);
  for (int i = 0; i < 39; ++i) {
    const bool price = std::find(std::begin(kPriceColumns), std::end(kPriceColumns), i) != std::end(kPriceColumns);
    EXPECT_EQ(g.column(i)->numberFormat(), price ? "#,###.00" : "") << i;
  }
  EXPECT_FALSE(g.column(0)->visible()) << "ID is not in the standard set";
  EXPECT_TRUE(g.column(1)->visible());
  EXPECT_DOUBLE_EQ(g.column(1)->width(), 600);
  EXPECT_EQ(f.Data4->recordset().absolutePosition(), 0) << "first row after the pass";
  // V2 (newest first: the first row is V2) has the intermediate floor.
  EXPECT_EQ(g.column("cod")->cellText(0), "V2");
  EXPECT_EQ(g.column("etaj")->cellText(0), "INTERMEDIAR");
  EXPECT_EQ(g.column("EURO")->cellText(0), "30,000.00");

  // lista unreadable: the columns keep their visibility.
  {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("alter table lista rename to lista_veche"), 0);
  }
  // The new query rebuilds the columns, so the ID column hidden by the earlier pass is visible
  // again. Column 5 is then hidden by hand, to have one known state that the pass must keep.
  f.baga_bmp_in_col_si_sort_tabel();
  g.column(5)->setVisible(false);
  f.autofit_tabel();
  int shown = 0;
  for (int i = 0; i < 39; ++i) shown += g.column(i)->visible() ? 1 : 0;
  // 39 columns less column 5. With lista unreadable the ID column is not hidden again, which would
  // have given 37, while the number formats are still set.
  EXPECT_EQ(shown, 38);
  EXPECT_EQ(g.column(22)->numberFormat(), "#,###.00");
}

TEST_F(OffersWindowTest, ProcesareTabelOnAnEmptyGridSetsTheFormats) {
  Form1& f = open();
  // A day without offers: the query succeeds with no rows. The formats belong to the columns and
  // must be set without a current row.
  f.DTPicker1->setValue(QDate(2001, 1, 1));
  f.baga_bmp_in_col_si_sort_tabel();
  ASSERT_EQ(f.TDBGrid1->rowCount(), 0);
  f.procesare_tabel();
  for (int i : kPriceColumns) EXPECT_EQ(f.TDBGrid1->column(i)->numberFormat(), "#,###.00") << i;
}

TEST_F(OffersWindowTest, StandardWidthResizeAndRowHeights) {
  Form1& f = openOnDay();
  // Sets every column to 1440 and writes this out at once. The file and the latimi_coloane_1 array
  // are checked together, because both hold the widths and have to agree.
  f.fffff455_Click();
  QList<QByteArray> lines = readSettings("set1.txt").split('\n');
  ASSERT_EQ(lines.size(), 40);
  for (int i = 0; i < 39; ++i) EXPECT_EQ(lines[i], "1440\r") << i;
  EXPECT_EQ(latimi_coloane_1[38].toString(), "1440");

  // A resize by the user is saved immediately, not just when the form closes.
  f.TDBGrid1->resizeColumnByUser(2, 3000);
  lines = readSettings("set1.txt").split('\n');
  EXPECT_EQ(lines[2], "3000\r");
  EXPECT_EQ(latimi_coloane_1[2].toString(), "3000");

  const double standard = f.TDBGrid1->standardRowHeight();
  f.linielatxxx[3]->Click();
  // The second click on the same item must leave it ticked; the four items act as a choice of one,
  // not as separate switches.
  f.linielatxxx[3]->Click();
  EXPECT_NEAR(f.TDBGrid1->rowHeight(), 3 * standard, 15);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.linielatxxx[k]->isItemChecked(), k == 3);
}

TEST_F(OffersWindowTest, ColourCommandsWriteBothColoursAndACancelChangesNothing) {
  Form1& f = openOnDay();
  testing_support::DialogScript dialogs;
  // The answer has to be queued before the click, because the dialog is run from inside it. Blue
  // comes out as 16711680 (255 * 65536), since blue is the highest of the three colour bytes.
  dialogs.expect(ui::DialogKind::Color, {true, {}, {}, QColor(0, 0, 255)});
  f.xxxcultab->Click();
  dialogs.expect(ui::DialogKind::Color, {true, {}, {}, QColor(255, 255, 255)});
  f.xxxfontxxx->Click();
  EXPECT_EQ(readSettings("color1.txt"), "16711680<>16777215\r\n");
  EXPECT_EQ(f.color1, "16711680<>16777215") << "what a later print restores";
  // A cancelled dialog must leave the grid and the file with the colours chosen before.
  dialogs.expectCancel(ui::DialogKind::Color);
  f.xxxcultab->Click();
  EXPECT_EQ(f.TDBGrid1->backColor().value(), 16711680);
  EXPECT_EQ(readSettings("color1.txt"), "16711680<>16777215\r\n");
  // The next start shows the colours the user chose.
  f.unload();
  ui::processEvents();
  Form1& again = openOnDay();
  EXPECT_EQ(again.TDBGrid1->backColor().value(), 16711680);
  EXPECT_EQ(again.TDBGrid1->foreColor().value(), 16777215);
  EXPECT_EQ(again.color1, "16711680<>16777215");
}

TEST_F(OffersWindowTest, ColumnPresetsSetTheProfileAndTheVisibleColumns) {
  const struct {
    platform::ui::MenuItem* Form1::*item;
    const char* profile;
    const char* shownColumn;
    const char* hiddenColumn;
  } cases[] = {
      {&Form1::xxx_vezi1ybg, "teren", "Supr teren", "Camere"},
      {&Form1::xxx_vezi2ybg, "spati", "Supr utila", "Camere"},
      {&Form1::xxx_vezi3ybg, "apt", "Camere", "Supr teren"},
      {&Form1::xxx_vezi4ybg, "", "Camere", "Supr utila"},
  };
  // One form goes through the four presets in turn, so each must also undo the one before:
  // "Camere", hidden by the second, has to come back with the third.
  Form1& f = openOnDay();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    // A value no preset uses. Without it the last case, which expects an empty profile, could pass
    // on a variable that was never set.
    profil_coloane = "x";
    (f.*c.item)->Click();
    EXPECT_EQ(profil_coloane, c.profile);
    ASSERT_TRUE(testing_support::waitForFieldListSave());
    EXPECT_TRUE(f.TDBGrid1->column(c.shownColumn)->visible());
    EXPECT_FALSE(f.TDBGrid1->column(c.hiddenColumn)->visible());
  }
}

TEST_F(OffersWindowTest, TheSettingsWindowsOpenFromTheMenusAndAResortFormatsAgain) {
  Form1& f = openOnDay();
  f.xlistacmp->Click();
  EXPECT_TRUE(ui::isLoaded<Form5>() && ui::form<Form5>().visible());
  ui::unload<Form5>();
  f.zzderrrrrrr->Click();
  EXPECT_TRUE(ui::isLoaded<Form11>() && ui::form<Form11>().visible());
  ui::unload<Form11>();

  {
    platform::db::Database db = folder.open();
    // A price of -1 stands for "any" and is shown as "<ORICE>" although the column keeps its
    // number format. The change is made behind the open grid, so it shows up only after the
    // re-query.
    ASSERT_EQ(db.execute("update vanzari set EURO = -1 where cod = 'V1'"), 1);
  }
  setSortRow("cod", 1, 1);
  f.xxxsortx->Click();
  ASSERT_TRUE(ui::isLoaded<Form8>() && ui::form<Form8>().visible());
  Form8::verif_daca_am_sters_delete = true;  // what "Sorteazã" leaves for the closing tick
  // The tick is called directly, so the test does not wait for the timer. With the flag set it
  // re-queries Form1: V1 now comes first, where newest first had put V2.
  ui::form<Form8>().Timer1_Timer();
  EXPECT_TRUE(f.Data4->recordSource().endsWith("order by [cod] ASC")) << f.Data4->recordSource().toStdString();
  EXPECT_EQ(f.TDBGrid1->column("cod")->cellText(0), "V1");
  EXPECT_EQ(f.TDBGrid1->column("EURO")->cellText(0), "<ORICE>");
  EXPECT_EQ(f.TDBGrid1->column("EURO")->numberFormat(), "#,###.00");
  EXPECT_EQ(headingStyles(*f.TDBGrid1), QStringList{"cod=Ascend"});
}

TEST_F(OffersWindowTest, RedimensionareHidesTheFalseColumnsAndFitsTheOthers) {
  Form1& f = openOnDay();
  // A known narrow start: a hidden column must keep its 100, and a visible one that was fitted to
  // its text must have grown.
  for (int i = 0; i < 39; ++i) f.TDBGrid1->column(i)->setWidth(100);
  f.xxxredimxx->Click();
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
  EXPECT_DOUBLE_EQ(f.TDBGrid1->column(0)->width(), 100);
  EXPECT_TRUE(f.TDBGrid1->column("Client")->visible());
  EXPECT_GT(f.TDBGrid1->column("Client")->width(), 100);
}
