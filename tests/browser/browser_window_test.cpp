// The browser window: set-up, activation, the width and colour files, the view selectors
// with their status texts and searches, the detail view, row heights, colours, the sort
// direction, the keys and "&Iesire".
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include "browser/browser_window.h"
#include "criteria_window.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "data/visible_columns_window.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "support/dialog_script.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using platform::VbColor;
using testing_support::SystemTest;

namespace {

// The main window the browser lives in, with the menu item the rate window enables.
class TestFrame : public ui::MdiForm {
 public:
  TestFrame() {
    xxxutilxxxw = addMenu("xxxutilxxxw", QStringLiteral("&Utilitãti"));
    // Starts disabled so that the "&Iesire" test can tell that closing the rate window enabled it.
    // Were it enabled from the start, that check would pass whatever the closing did.
    xxxutilxxxw->setEnabled(false);
  }
  ui::MenuItem* xxxutilxxxw;
};

// Gives the raw bytes, with no text mode, so "\r\n" is compared exactly. A file that cannot be
// opened comes back as "<missing>", which keeps it apart from a file that exists but is empty.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A failed ASSERT returns from this helper, not from the test that called it. The test is marked
  // failed but runs on with the old file content.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class BrowserTest : public SystemTest {
 protected:
  // The main window sets the database location before it creates the browser.
  BrowserTest() { cale_baza_date = folder.dbPath(); }
  ~BrowserTest() override {
    // A braced list is evaluated left to right, so the windows go down in the order written: the
    // browser after the windows it opens, the main frame last. This body runs before the
    // SystemTest base is destroyed, so folder still exists if unloading the browser writes its
    // width file.
    for (bool ok : {ui::unload<Form8>(), ui::unload<Form4>(), ui::unload<Form5>(), ui::unload<Form11>(),
                    ui::unload<Form13>(), ui::unload<Form14>(), ui::unload<Form99>(), ui::unload<Form7>(),
                    ui::unload<Form1>(), ui::unload<Form2>(), ui::unload<TestFrame>()})
      (void)ok;
    // Handles the events the unloading left in the queue here, before the next test builds its own
    // windows.
    ui::processEvents();
  }
  QString setari(const QString& name) const { return folder.path() + "/setari/" + name; }
  // ui::form loads a window that is not loaded yet and otherwise gives the loaded one, so a second
  // call shows the same browser again unless it was unloaded in between. The set-up runs in here:
  // colour files, the account and a moved database must be in place before the call.
  Form2& open() {
    ui::form<TestFrame>().show();
    Form2& f = ui::form<Form2>();
    f.show();
    ui::activate(&f);
    return f;
  }
  // The menus the main window shows at start-up, so that their keys answer.
  static void startUpMenus(Form2& f) {
    for (ui::MenuItem* m : {f.xxxclose, f.myhelpy, f.copcur, f.c_x_op}) m->setVisible(true);
  }
  // F5 in the browser; a browser never given a table first gets offers, as the main
  // window's "Raport cãutãri si corelatii" gives it.
  // The question of a search without criteria, for the view the selectors show.
  static QString question(const Form2& f) { return criteria_test::intrebare_fara_criterii(f); }
  // The search without criteria, its question answered Yes.
  void search(Form2& f) {
    // A fresh browser has an empty tabel_nume, and setting Option1 picks offers. Once a selector
    // has filled it, the view is left as the test chose it, so a test that clicked Option8
    // searches requests.
    if (f.tabel_nume.isEmpty()) f.Option1->setValue(true);
    startUpMenus(f);
    ui::processEvents();
    ui::activate(&f);
    // The question's text depends on the view, so it is worked out after the table is chosen. It
    // must also be queued before the key press, because the box is answered while F5 is being
    // handled.
    boxes.expect(question(f), platform::vbYes, "INFO");
    ui::pressKey(&f, Qt::Key_F5);
  }
};

// Collects the names of the ticked row-height items, in the order one to four lines. Comparing the
// whole vector proves both that the right item is ticked and that no other one is.
std::vector<QString> checkedRowItems(const Form2& f) {
  std::vector<QString> out;
  for (ui::MenuItem* m : {f.xxxlatlinie, f.xxxlatlinie2, f.xxxlatlinie3, f.xxxlatlinie4})
    if (m->isItemChecked()) out.push_back(m->objectName());
  return out;
}

}  // namespace

// ---- Set-up and life cycle ----

TEST_F(BrowserTest, SetUpWithTheDatabase) {
  Form2& f = open();
  EXPECT_EQ(f.caption(), QStringLiteral("Raport cãutãri si corelatii"));
  EXPECT_EQ(f.StatusBar1->panelCount(), 3);
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate"));
  EXPECT_EQ(f.StatusBar1->panelText(3), QStringLiteral("×3"));
  EXPECT_EQ(f.var_sortare, QStringLiteral("DESC"));
  EXPECT_EQ(f.ultima_col_comp, -1);
  EXPECT_EQ(f.ultima_col_comp2, 0);
  EXPECT_EQ(f.tabel_nume, QString());
  // Neither table option is on although Option7 already shows offers. The search bar's choice is
  // separate from the view selectors, and it stays open until something sets it.
  EXPECT_FALSE(f.Option1->value());
  EXPECT_FALSE(f.Option2->value());
  EXPECT_TRUE(f.Option7->value());
  EXPECT_TRUE(f.Option10->value());
  EXPECT_TRUE(f.xxxvz->isItemChecked());
  EXPECT_TRUE(f.xxxnetra->isItemChecked());
  EXPECT_TRUE(f.xxx3s2->isItemChecked());
  EXPECT_FALSE(f.xxx3s1->isItemChecked());
  EXPECT_EQ(checkedRowItems(f), std::vector<QString>{"xxxlatlinie2"});
  EXPECT_EQ(f.DTPicker1->value(), QDate::currentDate());
  // The three data controls know the database but have no query, so nothing is read until a
  // search.
  for (auto* d : {f.Data1, f.Data2, f.Data3}) {
    EXPECT_EQ(d->databaseName(), folder.dbPath());
    EXPECT_TRUE(d->recordSource().isEmpty());
  }
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  for (auto* g : {f.TDBGrid1, f.TDBGrid2}) {
    SCOPED_TRACE(g->objectName().toStdString());
    EXPECT_EQ(g->columnCount(), 2) << "empty until a search";
    EXPECT_EQ(g->marqueeStyle(), platform::grid::kMarqueeHighlightRow);
    EXPECT_TRUE(g->allowRowSizing());
    for (const char* name : {"Ascend", "Descend"}) {
      platform::grid::Style* s = g->style(QLatin1String(name));
      ASSERT_NE(s, nullptr) << name;
      EXPECT_EQ(s->parentName(), QStringLiteral("Heading"));
      EXPECT_EQ(s->backColor().value(), 12491593);
      // A VB colour with its high bit set names a system colour instead of an RGB value. The LL
      // suffix marks a 64-bit constant, in which the value is 2147483653 and not negative.
      EXPECT_EQ(s->foreColor().value(), 0x80000005LL);
      EXPECT_EQ(s->picturePosition(), platform::grid::kPictureBesideText);
    }
    EXPECT_EQ(g->style("Heading")->backColor().value(), 12491593);
    EXPECT_EQ(g->style("Heading")->foreColor().value(), 16777215);
    EXPECT_EQ(g->style("Footing")->backColor().value(), 192);
  }
  // In an RGB value the lowest byte is red and the third byte is blue. So 192 is a dark red for
  // grid 1, and 16711680, which is 0xFF0000, is pure blue for grid 2. The different colours are
  // set per grid, unlike the heading colours checked in the loop above.
  EXPECT_EQ(f.TDBGrid1->style("HighlightRow")->backColor().value(), 192);
  EXPECT_EQ(f.TDBGrid2->style("HighlightRow")->backColor().value(), 16711680);
}

TEST_F(BrowserTest, WithoutTheDatabaseOnlyTheBindingWaits) {
  const QString aside = folder.path() + "/db/aside.mdb";
  // The file is moved away before the browser loads, because the set-up is what binds the data
  // controls. Renaming keeps the content, so the same offers are there for the search further
  // down.
  ASSERT_TRUE(QFile::rename(folder.dbPath(), aside));
  Form2& f = open();
  EXPECT_EQ(f.StatusBar1->panelText(3), QStringLiteral("×3"));
  for (auto* d : {f.Data1, f.Data2, f.Data3}) EXPECT_TRUE(d->databaseName().isEmpty());
  EXPECT_EQ(f.var_sortare, QStringLiteral("DESC"));
  EXPECT_NE(f.TDBGrid1->style("Ascend"), nullptr);
  EXPECT_EQ(f.TDBGrid1->style("HighlightRow")->backColor().value(), 192);

  // Once the database is back, a search shows the proper columns.
  ASSERT_TRUE(QFile::rename(aside, folder.dbPath()));
  // The data controls were left without a database name, so this search succeeds only if it binds
  // them itself.
  search(f);
  EXPECT_EQ(testing_support::columnValues(*f.Data1, "cod"), QStringList{"V1"})
      << "the offers neither transacted nor cancelled";
  EXPECT_EQ(f.TDBGrid1->columnCount(), 39);
}

TEST_F(BrowserTest, ColourFilesGiveTheGridsTheirColours) {
  // A line holds the back colour and the fore colour as decimals around "<>". Each half is taken
  // on its own: "x<>255" keeps the grid's own back colour and still sets the fore colour to 255.
  // Without the separator, as in "12345", neither is set. System colours are stored as signed
  // 32-bit numbers, so -2147483643 plus 4294967296 gives 0x80000005.
  const struct {
    const char* line;
    qint64 back, fore;  // -1: the grid's own colour
  } cases[] = {
      {"255<>65535\r\n", 255, 65535},
      {"-2147483643<>0\r\n", 0x80000005LL, 0},
      {"12345\r\n", -1, -1},
      {"x<>255\r\n", -1, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    writeFile(setari("color2.txt"), c.line);
    writeFile(setari("color3.txt"), c.line);
    Form2& f = open();
    const QString line = QString::fromLatin1(c.line).trimmed();
    // The members keep the line as read, without its line end, even when part of it could not be
    // used.
    EXPECT_EQ(f.color2, line);
    EXPECT_EQ(f.color3, line);
    // An untouched grid supplies the default colours, so the cases marked -1 do not depend on
    // fixed numbers.
    platform::grid::DataGrid plain;
    for (auto* g : {f.TDBGrid1, f.TDBGrid2}) {
      EXPECT_EQ(g->backColor().value(), c.back < 0 ? plain.backColor().value() : c.back);
      EXPECT_EQ(g->foreColor().value(), c.fore < 0 ? plain.foreColor().value() : c.fore);
    }
    // The colour files are read when the browser loads. Without the unload the next open() would
    // return the same window, still wearing this case's colours.
    ui::unload<Form2>();
  }
}

TEST_F(BrowserTest, WidthFilesAreRewrittenOnlyForMoreThanTenColumns) {
  const QString ten = "select ID, data, Client, [Tel client], Optiune, imobil, cod, Judet, localitatea, zona from vanzari";
  // Unloading the browser writes one width per column, but only for a grid with more than ten
  // columns. An unsearched grid has 2, so its file stays, as does the one for the ten-column
  // query. Adding strada makes eleven and the file is rewritten.
  const struct {
    const char* name;
    QString source;  // empty: never searched
    int lines;       // 0: the old file stays
  } cases[] = {
      {"never searched", QString(), 0},
      {"ten columns", ten, 0},
      {"eleven columns", QString(ten).replace(" from", ", strada from"), 11},
      {"a search", "select * from vanzari", 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(setari("set2.txt"), "OLD\r\n");
    writeFile(setari("set3.txt"), "OLD\r\n");
    Form2& f = open();
    if (!c.source.isEmpty()) {
      // Setting the source directly, without a search, lets the case choose the exact number of
      // columns.
      f.Data1->setRecordSource(c.source);
      ASSERT_TRUE(f.Data1->refresh()) << f.Data1->lastError().description.toStdString();
      f.TDBGrid1->column(1)->setWidth(2000);
    }
    ASSERT_TRUE(ui::unload<Form2>());
    QByteArray expected = "OLD\r\n";
    if (c.lines > 0) {
      // Columns count from 0, so the width set on column(1) is the second line. The loop starts at
      // 2 and adds the untouched columns: for eleven columns that is 2 + 9 lines.
      expected = "1440\r\n2000\r\n";
      for (int i = 2; i < c.lines; ++i) expected += "1440\r\n";
    }
    EXPECT_EQ(readFile(setari("set2.txt")), expected);
    EXPECT_EQ(readFile(setari("set3.txt")), QByteArray("OLD\r\n")) << "grid 2 never filled";
  }
}

TEST_F(BrowserTest, TheHandOverSkipsTheCriteriaLayoutOnce) {
  Form2& f = open();
  ui::form<TestFrame>().activateWindow();
  // Hidden by hand so that the layout leaves a visible trace: if Form_Activate arranges the
  // window, the panel comes back.
  f.Frame3->setVisible(false);
  // A one-time flag shared by the windows. The first activation finds it set, clears it and leaves
  // the layout alone; the second finds it cleared and arranges the window. If it were not cleared,
  // the layout would stay off.
  sari_aranjare = true;
  f.Form_Activate();
  EXPECT_FALSE(sari_aranjare);
  EXPECT_FALSE(f.Frame3->isVisibleTo(&f)) << "layout skipped";
  f.Form_Activate();
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f)) << "the layout shows the panel again";
}

// ---- View selectors, status texts and the searches of each view ----

TEST_F(BrowserTest, EachViewSelectorSetsTheViewTheStatusAndTheNextSearch) {
  Form2& f = open();
  startUpMenus(f);
  const QString ofv = "select * from vanzari where ", cer = "select * from cumparari where ";
  // Each view's flags as their boxes show them (a flag stored Null is not ticked).
  const QString neTranz = "(tranzactionare IS NULL OR tranzactionare = '' OR tranzactionare = 'NU') and ";
  // In SQL a comparison with Null is not true, so rows with a Null flag drop out here without a
  // test of their own, while the opposite condition has to ask for IS NULL. Together the two
  // conditions take each row exactly once.
  const QString tranz = "(tranzactionare <> '' AND tranzactionare <> 'NU') and ";
  const QString neAnulat = "(anulare IS NULL OR anulare = '' OR anulare = 'NU')";
  const QString anulat = "(anulare <> '' AND anulare <> 'NU')";
  // The steps run on one browser and build on each other. Option7 and Option8 choose the table,
  // Option9 and Option10 the transacted state, and each pair keeps what the other chose. So
  // Option9 after Option8 means transacted requests, and Option7 after that means transacted
  // offers. Reordering the steps changes the expected results.
  const struct {
    const char* selector;
    QString status;
    QString sql;
    int rows;
    bool cancelledShown;
  } steps[] = {
      {"Option8", "Cereri netranzactionate", cer + neTranz + neAnulat, 2, true},
      {"Option9", "Cereri tranzactionate", cer + tranz + neAnulat, 0, false},
      {"Option7", "Oferte tranzactionate", ofv + tranz + neAnulat, 1, false},
      {"Option10", "Oferte netranzactionate", ofv + neTranz + neAnulat, 1, true},
      {"Check5", "Oferte netranzactionate anulate", ofv + neTranz + anulat, 1, true},
      {"Option9", "Oferte tranzactionate", ofv + tranz + neAnulat, 1, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.selector);
    // Stale values are planted before the click, so the checks below prove that the selector
    // cleared the panel and hid the menu, not that they were empty anyway.
    f.StatusBar1->setPanelText(2, "vechi");
    f.xxutlxxx->setVisible(true);
    auto* button = f.findChild<QAbstractButton*>(QLatin1String(s.selector));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ui::click(button));
    EXPECT_EQ(f.StatusBar1->panelText(1), s.status);
    EXPECT_EQ(f.StatusBar1->panelText(2), QString());
    EXPECT_FALSE(f.xxutlxxx->isVisible());
    EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
    EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
    EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
    EXPECT_FALSE(f.xxxpotritranzqq->isVisible());
    EXPECT_TRUE(f.xxxcautarexxx3->isVisible());
    EXPECT_TRUE(f.asxToolbar2->button(1)->isVisible());
    EXPECT_FALSE(f.asxToolbar2->button(2)->isVisible());
    // The box for cancelled records is offered in the views that are not transacted and disappears
    // in the transacted ones.
    EXPECT_EQ(f.Check5->isVisibleTo(&f), s.cancelledShown);
    // The menu marks agree with the selectors.
    EXPECT_EQ(f.xxxvz->isItemChecked(), f.Option7->value());
    EXPECT_EQ(f.xxxcump->isItemChecked(), f.Option8->value());
    EXPECT_EQ(f.xxxnetra->isItemChecked(), f.Option10->value());
    EXPECT_EQ(f.xxxtranz->isItemChecked(), f.Option9->value());
    EXPECT_EQ(f.xxxanulate->isItemChecked(), f.Check5->value() == 1);

    ui::activate(&f);
    boxes.expect(question(f), platform::vbYes, "INFO");
    ui::pressKey(&f, Qt::Key_F5);
    EXPECT_EQ(f.Data1->recordSource(), s.sql);
    EXPECT_EQ(f.my_sql.sql, s.sql);
    EXPECT_EQ(f.Data1->recordset().recordCount(), s.rows);
    EXPECT_EQ(f.StatusBar1->panelText(1), s.status + ": " + QString::number(s.rows));
    EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
    // The menu needs rows, the grid does not. The second step finds 0 transacted requests, so
    // there the empty grid is shown while the menu stays hidden.
    EXPECT_EQ(f.xxutlxxx->isVisible(), s.rows > 0);
  }
  EXPECT_EQ(f.Check5->value(), 0) << "the transacted view ended the cancelled one";
}

TEST_F(BrowserTest, SelectingTheShownTableAgainOnlyRewritesTheStatus) {
  Form2& f = open();
  f.StatusBar1->setPanelText(1, "altceva");
  f.StatusBar1->setPanelText(2, "vechi");
  // Option7 is already on after the set-up, so the handler is called directly. It has to rewrite
  // panel 1 and empty panel 2 even though the table does not change.
  f.Option7_Click();
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate");
  EXPECT_EQ(f.StatusBar1->panelText(2), QString());
  EXPECT_TRUE(f.xxxvz->isItemChecked());
}

TEST_F(BrowserTest, TheCancelledViewOfRequestsKeepsRequestsButSelectsOffersInTheSearchBar) {
  {
    // The connection belongs to this block, so it is gone before the browser opens the same file.
    platform::db::Database db = folder.open();
    // C3 is cancelled but not transacted, C4 is both. Finding C3 alone shows that the search
    // combines the two flags and does not look at the cancelled one by itself.
    ASSERT_GT(testing_support::insertOffer(db, "cumparari", {{"cod", "C3"}, {"anulare", "DA"}}), 0);
    ASSERT_GT(
        testing_support::insertOffer(db, "cumparari", {{"cod", "C4"}, {"anulare", "DA"}, {"tranzactionare", "DA"}}),
        0);
  }
  Form2& f = open();
  ASSERT_TRUE(ui::click(f.Option8));
  ASSERT_TRUE(ui::click(f.Check5));
  EXPECT_EQ(f.StatusBar1->panelText(1), "Cereri netranzactionate anulate");
  EXPECT_TRUE(f.Option1->value());
  EXPECT_EQ(f.tabel_nume, "vanzari");
  // tabel_nume is already "vanzari", so the helper leaves the options alone. The codes found come
  // from cumparari, which shows that the query follows the view and not tabel_nume.
  search(f);
  EXPECT_EQ(testing_support::columnValues(*f.Data1, "cod"), QStringList{"C3"})
      << "the requests cancelled, not transacted";
}

TEST_F(BrowserTest, OferteAnulateOfTheSearchBarTogglesAndAlwaysNamesOffers) {
  Form2& f = open();
  ASSERT_TRUE(ui::click(f.Option8));
  ASSERT_TRUE(ui::click(f.Option9));
  // Clicked from transacted requests, this has to change three things at once: the table to
  // offers, the state to not transacted, and the cancelled mark to on.
  ASSERT_TRUE(ui::click(f.Check4));
  EXPECT_TRUE(f.xxxanulate->isItemChecked());
  EXPECT_TRUE(f.xxxnetra->isItemChecked());
  EXPECT_FALSE(f.xxxtranz->isItemChecked());
  EXPECT_TRUE(f.Option1->value());
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate anulate");
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  // The second click takes back only the cancelled mark. The view stays on untransacted offers and
  // does not return to the requests it started from.
  ASSERT_TRUE(ui::click(f.Check4));
  EXPECT_FALSE(f.xxxanulate->isItemChecked());
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate");
}

TEST_F(BrowserTest, DataEntryFromTheBrowserTakesTheTableOfTheView) {
  Form2& f = open();
  ASSERT_TRUE(ui::click(f.Option8));
  ASSERT_TRUE(ui::click(f.Option6));
  // The button acts as a command: it switches itself off again, so that it can be clicked the next
  // time. The browser is hidden and stays loaded, which is why f can still be read here.
  EXPECT_FALSE(f.Option6->value());
  EXPECT_EQ(f.caption(), QString());
  EXPECT_FALSE(f.isVisible());
  // This global carries the table over to Form1, whose caption follows from it.
  EXPECT_EQ(tabel_intrare_date, "cumparari");
  Form1& f1 = ui::form<Form1>();
  EXPECT_EQ(f1.caption(), "Cereri");
  EXPECT_TRUE(f1.isVisible());
  EXPECT_EQ(f1.state(), ui::vbMaximized);
  for (ui::MenuItem* m : {f1.xinchide, f1.xxxhelpy, f1.xUtilitati, f1.xacc, f1.xxxcampuri_pred, f1.x2raport})
    EXPECT_TRUE(m->isVisible()) << m->objectName().toStdString();
  EXPECT_FALSE(f1.xintrari->isVisible());
  EXPECT_TRUE(f1.Frame0->isVisibleTo(&f1));
  for (auto* o : {f.Option1, f.Option2, f.Option3}) EXPECT_FALSE(o->value());
}

TEST_F(BrowserTest, DetailViewMovesTheMatchingList) {
  Form2& f = open();
  f.Check3->setValue(1);
  EXPECT_EQ(ui::left(f.List1), 0);
  EXPECT_EQ(ui::left(f.Label4), 0);
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  f.Check3->setValue(0);
  // With the detail view off, the list and its label are parked 25 units past the right edge of
  // Frame3. As that panel is as wide as the window, they lie outside the visible part without
  // being hidden.
  EXPECT_NEAR(ui::left(f.List1), ui::width(f.Frame3) + 25, 15);
  EXPECT_NEAR(ui::left(f.Label4), ui::width(f.Frame3) + 25, 15);
}

// ---- Layout ----

TEST_F(BrowserTest, TheLayoutFollowsTheWindowAndTheMode) {
  Form2& f = open();
  // The window must be in the normal state for the sizes given to ui::move to take effect.
  f.setState(ui::vbNormal);
  ui::move(&f, 0, 0, 12000, 9000);
  ui::processEvents();
  EXPECT_NEAR(ui::width(f.Frame3), 12000, 15);
  EXPECT_EQ(ui::left(f.TDBGrid1), 0);
  EXPECT_NEAR(ui::width(f.TDBGrid1), 11900, 15);
  EXPECT_NEAR(ui::top(f.TDBGrid1), ui::top(f.Frame3) + ui::height(f.Frame3) + 50, 15);
  // The three panels together fill the status bar's width, and the first takes 65% of it. At a
  // width of 10000 that is 6500, with 3500 left for the other two.
  const double panels = f.StatusBar1->panelWidth(1) + f.StatusBar1->panelWidth(2) + f.StatusBar1->panelWidth(3);
  EXPECT_NEAR(panels, ui::scaleWidth(&f), 1);
  EXPECT_NEAR(f.StatusBar1->panelWidth(1), 0.65 * ui::scaleWidth(&f), 1);

  // The panels do not keep the window from getting narrower.
  ui::move(&f, 0, 0, 10000, 9000);
  ui::processEvents();
  EXPECT_NEAR(ui::width(&f), 10000, 15);
  ui::move(&f, 0, 0, 12000, 9000);
  ui::processEvents();

  // Matching on: grid 1 right of the matching list.
  f.Check2->setValue(1);
  EXPECT_NEAR(ui::left(f.TDBGrid1), ui::width(f.List1) + 100, 15);
  // While matching is on, the grid starts 50 below the top of Frame3 and no longer below its
  // bottom edge, so it takes over the room of the criteria panel.
  EXPECT_NEAR(ui::top(f.TDBGrid1), ui::top(f.Frame3) + 50, 15);

  // The main area reaches down to the status bar.
  EXPECT_NEAR(ui::top(f.Picture22) + ui::height(f.Picture22), ui::scaleHeight(&f), 15);
}

// ---- Row heights, sort direction ----

TEST_F(BrowserTest, StatusPanelThreeCyclesTheRowHeights) {
  Form2& f = open();
  const double standard = f.TDBGrid1->standardRowHeight();
  EXPECT_NEAR(f.TDBGrid1->rowHeight(), 2 * standard, 15) << "the set-up applies two lines";
  // Panels 1 and 2 show texts only. A click on them must change neither the factor nor the rows.
  f.StatusBar1->clickPanel(1);
  f.StatusBar1->clickPanel(2);
  EXPECT_EQ(f.StatusBar1->panelText(3), "×3");
  EXPECT_NEAR(f.TDBGrid1->rowHeight(), 2 * standard, 15);
  // Panel 3 names the height that the next click will apply, not the present one. With "×3" shown,
  // a click gives three lines and the panel moves on to "×4"; after four lines it wraps to "×1".
  // Four clicks lead back to "×3".
  const struct {
    int factor;
    const char* next;
  } clicks[] = {{3, "×4"}, {4, "×1"}, {1, "×2"}, {2, "×3"}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.factor);
    f.StatusBar1->clickPanel(3);
    EXPECT_EQ(f.StatusBar1->panelText(3), QString::fromUtf8(c.next));
    for (auto* g : {f.TDBGrid1, f.TDBGrid2}) EXPECT_NEAR(g->rowHeight(), c.factor * standard, 15);
    EXPECT_EQ(checkedRowItems(f).size(), 1u);
    // The items are listed by line count, so factor 1 is index 0 and factor 4 is index 3.
    EXPECT_TRUE((std::vector<ui::MenuItem*>{f.xxxlatlinie, f.xxxlatlinie2, f.xxxlatlinie3,
                                            f.xxxlatlinie4}[c.factor - 1])
                    ->isItemChecked());
  }
}

TEST_F(BrowserTest, RowHeightsFromTheMenuStartFromOneLine) {
  Form2& f = open();
  const double standard = f.TDBGrid1->standardRowHeight();
  // Four lines first, then one: the result must be exactly the standard height. A command that
  // multiplied the present height would leave the rows four lines high.
  f.xxxlatlinie4_Click();
  f.xxxlatlinie_Click();
  EXPECT_NEAR(f.TDBGrid1->rowHeight(), standard, 15);
  EXPECT_EQ(checkedRowItems(f), std::vector<QString>{"xxxlatlinie"});
  f.xxxlatlinie3_Click();
  EXPECT_NEAR(f.TDBGrid2->rowHeight(), 3 * standard, 15);
  EXPECT_EQ(checkedRowItems(f), std::vector<QString>{"xxxlatlinie3"});
  EXPECT_EQ(f.StatusBar1->panelText(3), "×3") << "the menu leaves the panel";
}

TEST_F(BrowserTest, SortDirectionItemsAndTheNextSearchOnAHeadingSort) {
  {
    platform::db::Database db = folder.open();
    ASSERT_GT(testing_support::insertOffer(db, "vanzari", {{"cod", "A1"}}), 0);  // added last, first by code
  }
  Form2& f = open();
  f.xxx3s1_Click();
  EXPECT_EQ(f.var_sortare, "ASC");
  EXPECT_TRUE(f.xxx3s1->isItemChecked());
  EXPECT_FALSE(f.xxx3s2->isItemChecked());
  // The sort column is a global that the search reads together with var_sortare, so both are set
  // before it runs. Ascending by cod puts A1 before V1 although A1 was added later.
  coloana_sortare_1 = "cod";
  search(f);
  EXPECT_EQ(testing_support::columnValues(*f.Data1, "cod"), (QStringList{"A1", "V1"}));
  f.xxx3s2_Click();
  EXPECT_EQ(f.var_sortare, "DESC");
  EXPECT_TRUE(f.xxx3s2->isItemChecked());
  EXPECT_FALSE(f.xxx3s1->isItemChecked());
}

// ---- Colours ----

TEST_F(BrowserTest, ColourCommandsWriteTheirFileAndComeBackAtTheNextStart) {
  testing_support::DialogScript dialogs;
  Form2& f = open();
  // Taken before any command, because the file always holds both colours: changing the fore colour
  // writes the unchanged back colour next to it.
  const qint64 back = f.TDBGrid1->backColor().value();
  const QColor fore = f.TDBGrid1->foreColor().toQColor();
  platform::ui::DialogAnswer red;
  red.accepted = true;
  red.color = QColor(255, 0, 0);
  dialogs.expect(ui::DialogKind::Color, red);
  f.xxxfont_x_Click();
  EXPECT_EQ(f.TDBGrid1->foreColor().value(), 255);
  // The back colour is cast to 32 bits with a sign because that is how the file stores it; a
  // system colour such as 0x80000005 appears as -2147483643.
  EXPECT_EQ(readFile(setari("color2.txt")), QByteArray::number(static_cast<qint32>(back)) + "<>255\r\n");
  // color2.txt belongs to grid 1 and color3.txt to grid 2. A command on grid 1 must not create the
  // other grid's file.
  EXPECT_EQ(readFile(setari("color3.txt")), QByteArray("<missing>"));
  EXPECT_EQ(dialogs.shown().back().color, fore) << "starts from the grid's colour";

  dialogs.expectCancel(ui::DialogKind::Color);
  f.xxxtabel_x_Click();
  // A cancelled dialog leaves both the grid and the file as the previous command left them.
  EXPECT_EQ(f.TDBGrid1->backColor().value(), back);
  EXPECT_EQ(readFile(setari("color2.txt")), QByteArray::number(static_cast<qint32>(back)) + "<>255\r\n");

  platform::ui::DialogAnswer blue;
  blue.accepted = true;
  blue.color = QColor(0, 0, 255);
  dialogs.expect(ui::DialogKind::Color, blue);
  f.xxxtabel_x2_Click();
  // Blue is the third byte here, so QColor(0, 0, 255) becomes 0xFF0000, which the file shows as
  // 16711680.
  EXPECT_EQ(f.TDBGrid2->backColor().value(), 0xFF0000);
  EXPECT_EQ(readFile(setari("color3.txt")),
            "16711680<>" + QByteArray::number(static_cast<qint32>(f.TDBGrid2->foreColor().value())) + "\r\n");
  EXPECT_EQ(f.color2, QString()) << "the line read at load";

  // Only a new load reads the files. Showing the same window again would prove nothing, as its
  // grids already have the colours.
  ui::unload<Form2>();
  Form2& again = open();
  EXPECT_EQ(again.TDBGrid1->foreColor().value(), 255);
  EXPECT_EQ(again.TDBGrid2->backColor().value(), 0xFF0000);
}

TEST_F(BrowserTest, AColourThatCannotBeSavedIsSaidAndStaysOnTheGrid) {
  testing_support::DialogScript dialogs;
  Form2& f = open();
  // Removed after the browser has loaded, so that the set-up is normal and just the writing of the
  // colour file fails.
  ASSERT_TRUE(QDir(folder.path() + "/setari").removeRecursively());
  platform::ui::DialogAnswer red;
  red.accepted = true;
  red.color = QColor(255, 0, 0);
  dialogs.expect(ui::DialogKind::Color, red);
  boxes.expect(QStringLiteral("Culorile tabelului nu au putut fi salvate în fisierul setari\\color3.txt!"),
               platform::vbOK, "STOP");
  f.xxxfont_x2_Click();
  // The colour is not rolled back when saving fails; the message is the sign that it will be
  // missing at the next start.
  EXPECT_EQ(f.TDBGrid2->foreColor().value(), 255);
}

// ---- The detail window stops the commands ----

TEST_F(BrowserTest, WithTheDetailWindowOpenTheCommandsDoNothing) {
  testing_support::DialogScript dialogs;  // no dialog may open
  Form2& f = open();
  const double height = f.TDBGrid1->rowHeight();
  // It is the visible detail window that blocks the commands. Further down another test hides it
  // without unloading it, and the commands answer again.
  ui::form<Form7>().show();
  f.xxxtabel_x_Click();
  f.xxxfont_x2_Click();
  f.xxxlatlinie4_Click();
  f.xxx3s1_Click();
  f.xxxcautarexxx3_Click();
  f.xxxanularexxx3_Click();
  f.xxxsort_Click();
  f.xxxclose_Click();
  EXPECT_EQ(f.TDBGrid1->rowHeight(), height);
  EXPECT_EQ(checkedRowItems(f), std::vector<QString>{"xxxlatlinie2"});
  EXPECT_EQ(f.var_sortare, "DESC");
  EXPECT_TRUE(f.Data1->recordSource().isEmpty()) << "no search";
  EXPECT_FALSE(ui::isLoaded<Form8>());
  EXPECT_TRUE(f.isVisible()) << "no exit";
  EXPECT_TRUE(dialogs.shown().empty());
}

// ---- Keys and menus ----

TEST_F(BrowserTest, F5SearchesAndShiftInsCancels) {
  Form2& f = open();
  search(f);
  ASSERT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  // A criterion is ticked after the search, so that the cancel command has something to clear
  // besides the grid.
  f.Check1[3]->setValue(1);
  ui::pressKey(&f, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  EXPECT_EQ(f.Check1[3]->value(), 0);
  EXPECT_FALSE(f.xxutlxxx->isVisible());

  // While the browser offers matching instead, F5 does nothing.
  f.Data1->setRecordSource(QString());
  // F5 is the key of this menu item, and a hidden item does not answer its key.
  f.xxxcautarexxx3->setVisible(false);
  ui::pressKey(&f, Qt::Key_F5);
  EXPECT_TRUE(f.Data1->recordSource().isEmpty());
}

TEST_F(BrowserTest, SortareOpensTheSortWindowOnlyAfterASearch) {
  Form2& f = open();
  startUpMenus(f);
  EXPECT_FALSE(f.xxxsort->isAvailable()) << "\"&Utilitãti\" is not shown before a search";
  search(f);
  ASSERT_TRUE(f.xxxsort->isAvailable());
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxsort));
  ASSERT_TRUE(ui::isLoaded<Form8>());
  EXPECT_TRUE(ui::form<Form8>().isVisible());
}

// ---- Closing ----

TEST_F(BrowserTest, IesireHidesTheBrowserClosesTheRateWindowAndReleasesTheDatabase) {
  Form2& f = open();
  search(f);
  ASSERT_TRUE(f.Data1->recordset().isOpen());
  Form1& f1 = ui::form<Form1>();
  // Opens a recordset in Form1 by hand, because leaving the browser has to release the database
  // there as well and not just in its own controls.
  f1.Data4->setDatabaseName(cale_baza_date);
  f1.Data4->setRecordSource("select * from vanzari");
  ASSERT_TRUE(f1.Data4->refresh());
  ui::form<Form4>().show();
  ASSERT_TRUE(ui::isLoaded<Form4>());
  TestFrame& main = ui::form<TestFrame>();
  // The rate window was shown last, so the browser is made the active window again before its menu
  // is used.
  ui::activate(&f);
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxclose));
  EXPECT_FALSE(f.isVisible());
  // Leaving hides the window and keeps it loaded, so the checks below can still read its controls,
  // and the query text survives with the recordset closed.
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(f.caption(), QString());
  EXPECT_FALSE(ui::isLoaded<Form4>());
  EXPECT_TRUE(main.xxxutilxxxw->isEnabled()) << "the rate window's own closing";
  EXPECT_FALSE(f.Data1->recordset().isOpen());
  EXPECT_FALSE(f1.Data4->recordset().isOpen());
  EXPECT_FALSE(f.Data1->recordSource().isEmpty()) << "kept for the next refresh";
  EXPECT_FALSE(f.Option5->value());
  EXPECT_FALSE(f.Option1->value());
  EXPECT_FALSE(f.Option2->value());
  EXPECT_TRUE(f.Option4->value());
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_FALSE(f.Frame3->isVisibleTo(&f));
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
}

TEST_F(BrowserTest, TheRecordChangingItemsFollowTheAccountAtLoadAndActivation) {
  // Set before open(), because the load already decides which items are shown. The second half
  // changes the account with the browser open, and one activation has to bring the items back.
  utilizator_curent = "user";
  Form2& f = open();
  const std::vector<ui::MenuItem*> items = {f.xpre2, f.xxoptranz, f.xdeletelinie, f.xanulare_linie, f.xxxout3,
                                            f.xxxnimic444};
  for (ui::MenuItem* m : items) EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString();
  utilizator_curent = "admin";
  f.Form_Activate();
  for (ui::MenuItem* m : items) EXPECT_TRUE(m->isVisible()) << m->objectName().toStdString();
}

// ---- The toolbar, the buttons and the menus that open other windows ----

namespace {

const QString kFaraConexiune = QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!");

// The windows of the open-a-window commands, by item.
struct Deschidere {
  const char* item;
  // A function and not a stored result, so that the state is read after the click and not when the
  // table is built.
  std::function<bool()> deschisa;
};

std::vector<Deschidere> deschideri() {
  // isLoaded must come first: ui::form would load the window just by asking for it. The && stops
  // before that when the command did not open anything.
  return {{"ddfsfdsfs", [] { return ui::isLoaded<Form11>() && ui::form<Form11>().isVisible(); }},
          {"xxxsort", [] { return ui::isLoaded<Form8>() && ui::form<Form8>().isVisible(); }},
          {"xxxxliista", [] { return ui::isLoaded<Form5>() && ui::form<Form5>().isVisible(); }},
          {"xxcursvl", [] { return ui::isLoaded<Form4>() && ui::form<Form4>().isVisible(); }},
          {"xxxrap_o_per", [] { return ui::isLoaded<Form13>() && ui::form<Form13>().isVisible(); }},
          {"zzzzzzzzzz44f", [] { return ui::isLoaded<Form99>() && ui::form<Form99>().isVisible(); }}};
}

// Gives a null pointer when no item has this name, so a misspelt entry in the table shows up at
// the ASSERT_NE of the first test that uses it.
ui::MenuItem* item(Form2& f, const char* name) { return f.findChild<ui::MenuItem*>(QLatin1String(name)); }

}  // namespace

TEST_F(BrowserTest, EachMenuCommandOpensItsWindowAndTheRatesAndPeriodReportCloseThePictureViewer) {
  Form2& f = open();
  for (const Deschidere& d : deschideri()) {
    SCOPED_TRACE(d.item);
    // Loaded again in each round, since the rates and period report commands close it.
    ui::form<Form14>();
    ASSERT_TRUE(ui::isLoaded<Form14>());
    ui::MenuItem* m = item(f, d.item);
    ASSERT_NE(m, nullptr);
    // Calls the handler directly, so the item works here without a search having shown its menu.
    m->Click();
    EXPECT_TRUE(d.deschisa());
    const bool inchideVizualizatorul = QByteArray(d.item) == "xxcursvl" || QByteArray(d.item) == "xxxrap_o_per";
    EXPECT_EQ(ui::isLoaded<Form14>(), !inchideVizualizatorul);
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(BrowserTest, MenuCommandsDoNothingWhileTheDetailWindowIsOpenAndStopAtTheConnectionMessage) {
  Form2& f = open();
  ui::form<Form7>().show();
  for (const Deschidere& d : deschideri()) item(f, d.item)->Click();
  f.xxxxxxrap_Click();
  f.xxxgoto_Click();
  for (const Deschidere& d : deschideri()) EXPECT_FALSE(d.deschisa()) << d.item;
  // Timer5 carries out the change to data entry. If it is not running, xxxgoto stopped before
  // starting anything.
  EXPECT_FALSE(f.Timer5->isEnabled());
  EXPECT_TRUE(boxes.shown().empty());

  // With the detail window hidden, the commands get past their first check and reach the one for
  // the database, which the next line makes fail.
  ui::form<Form7>().hide();
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  for (const Deschidere& d : deschideri()) {
    // One message is queued for each command, and the final pending count of 0 proves that none of
    // them skipped it.
    boxes.expect(kFaraConexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
    item(f, d.item)->Click();
    EXPECT_FALSE(d.deschisa()) << d.item;
  }
  boxes.expect(kFaraConexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
  f.xxxgoto_Click();
  EXPECT_FALSE(f.Timer5->isEnabled());
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(BrowserTest, UtilitatiItemsAnswerTheirKeysOnlyAfterASearch) {
  Form2& f = open();
  startUpMenus(f);
  ui::processEvents();
  ui::activate(&f);
  ui::pressKey(&f, Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_FALSE(ui::isLoaded<Form5>()) << "\"&Utilitãti\" is not shown before a search";
  search(f);
  ui::pressKey(&f, Qt::Key_F7, Qt::ShiftModifier);
  ASSERT_TRUE(ui::isLoaded<Form5>());
  EXPECT_TRUE(ui::form<Form5>().isVisible());
}

TEST_F(BrowserTest, ToolbarButtonsRunTheirCommands) {
  Form2& f = open();
  // No table is chosen in a fresh browser, and the button is triggered here without the search
  // helper that would choose one.
  f.Option1->setValue(true);
  boxes.expect(question(f), platform::vbYes, "INFO");
  f.asxToolbar2->button(1)->trigger();
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f)) << "button 1 searches";
  EXPECT_FALSE(f.Data1->recordSource().isEmpty());
  f.asxToolbar2->button(3)->trigger();
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f)) << "button 3 cancels";
  f.asxToolbar2->button(4)->trigger();
  ASSERT_TRUE(ui::isLoaded<Form4>());
  EXPECT_TRUE(ui::form<Form4>().isVisible());
  f.asxToolbar2->button(5)->trigger();  // never shown, does nothing
  EXPECT_EQ(boxes.shown().size(), 1u) << "only the search's question";
}

TEST_F(BrowserTest, AToolbarClickWithoutTheDatabaseFoldsTheListsShowsTheMessageAndRunsNoButton) {
  Form2& f = open();
  // The lists are opened to 1500 by hand. The click must fold them to 288 even though the missing
  // database then stops the button's own command.
  ui::setHeight(f.List2, 1500);
  ui::setHeight(f.List3[1], 1500);
  ui::setHeight(f.List3[22], 1500);
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  boxes.expect(kFaraConexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
  f.asxToolbar2->button(4)->trigger();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(ui::isLoaded<Form4>());
  // The casts give the list one element type; with different pointer types the compiler could not
  // deduce it.
  for (QWidget* w : {static_cast<QWidget*>(f.List2), static_cast<QWidget*>(f.List3[1]),
                     static_cast<QWidget*>(f.List3[22])})
    EXPECT_NEAR(ui::height(w), 288, 15) << w->objectName().toStdString();
}

TEST_F(BrowserTest, RaportCautariReturnsToTheCriteriaState) {
  Form2& f = open();
  search(f);
  ASSERT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  // From here to the picture viewer, each item is put into the opposite of the criteria state, so
  // that each check after Ctrl+R shows a real change.
  f.Check2->setValue(1);
  f.xxxpotritranzqq->setVisible(true);
  f.asxToolbar2->button(2)->setVisible(true);
  f.Frame3->setVisible(false);
  ui::form<Form1>().gen_rap = true;
  f.StatusBar1->setPanelText(2, QStringLiteral("vechime"));
  ui::form<Form14>();
  ui::pressKey(&f, Qt::Key_R, Qt::ControlModifier);
  EXPECT_FALSE(ui::isLoaded<Form14>());
  EXPECT_FALSE(f.xxxpotritranzqq->isVisible());
  EXPECT_TRUE(f.xxxcautarexxx3->isVisible());
  EXPECT_TRUE(f.asxToolbar2->button(1)->isVisible());
  EXPECT_FALSE(f.asxToolbar2->button(2)->isVisible());
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_FALSE(f.xxutilv->isVisible());
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_FALSE(ui::form<Form1>().gen_rap);
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate");
  EXPECT_EQ(f.StatusBar1->panelText(2), QString());
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  EXPECT_TRUE(f.Picture22->isVisibleTo(&f));
}

// ---- Back to data entry ----

// "Intrãri date" (Ctrl+N) and the search bar's "Introducere &date" clicked hand the browser's
// table over to Form1, which offers the other one, whichever table it showed before.
TEST_F(BrowserTest, IntrariDateHandsOverToFormOneOfferingTheOtherTable) {
  const struct {
    bool cereri;
    const char* tabel;
    const char* caption;
  } cazuri[] = {{true, "cumparari", "Cereri"}, {false, "vanzari", "Oferte"}};
  // Both ways of leaving are tried for both tables on one browser. The hand-over only hides it, so
  // open() brings the same window back in the next round.
  for (const bool ctrlN : {true, false}) {
    for (const auto& c : cazuri) {
      SCOPED_TRACE(std::string(c.tabel) + (ctrlN ? ", Ctrl+N" : ", \"Introducere date\" clicked"));
      Form2& f = open();
      f.Picture22->setVisible(true);  // as the browser's openers do
      startUpMenus(f);
      ASSERT_TRUE(ui::click(c.cereri ? f.Option8 : f.Option7));
      search(f);
      Form1& f1 = ui::form<Form1>();
      // Form1 showed the other table last.
      tabel_intrare_date = c.cereri ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
      // Applies the other table to Form1's menus and buttons first. Without this, Form1 could
      // already look right before the hand-over.
      f1.butoane_tabel();
      if (ctrlN) {
        f.Check2->setValue(1);  // the matching panel
        f1.DTPicker1->setValue(std::nullopt);
        ui::activate(&f);
        ui::pressKey(&f, Qt::Key_N, Qt::ControlModifier);
        // Ctrl+N does not switch at once: it fills the date and starts Timer5, and the windows
        // change when the timer fires. Checks on the result must wait for that.
        ASSERT_TRUE(f.Timer5->isEnabled());
        EXPECT_EQ(f1.DTPicker1->value(), QDate::currentDate()) << "an empty date picker gets today";
        // The hand-over, then the offers window's own day reload that it starts.
        ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled() && !f1.Timer2->isEnabled(); }));
        EXPECT_EQ(f.Check2->value(), 0) << "the matching ended";
        EXPECT_FALSE(f.Picture22->isVisibleTo(&f));
        EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
      } else {
        ASSERT_TRUE(ui::click(f.Option6));  // "Introducere &date"
        ASSERT_TRUE(testing_support::waitUntil([&] { return !f1.Timer2->isEnabled(); }));
      }
      EXPECT_FALSE(f.isVisible());
      EXPECT_EQ(tabel_intrare_date, c.tabel);
      EXPECT_EQ(f1.caption(), c.caption);
      EXPECT_TRUE(f1.isVisible());
      EXPECT_EQ(f1.state(), ui::vbMaximized);
      // Form1 offers a way to the table it does not show. With requests shown, the item and button
      // 13 for offers are visible, and those for requests, button 12 among them, are not.
      EXPECT_EQ(f1.xxxcumparari->isVisible(), !c.cereri);
      EXPECT_EQ(f1.xxxvzxxx->isVisible(), c.cereri);
      EXPECT_EQ(f1.asxToolbar2->button(12)->isVisible(), !c.cereri);
      EXPECT_EQ(f1.asxToolbar2->button(13)->isVisible(), c.cereri);
      EXPECT_TRUE(f1.xxxop_spw2k->isVisible());
      EXPECT_TRUE(f1.gggggggg->isVisible());
      EXPECT_TRUE(f1.Frame0->isVisibleTo(&f1));
      EXPECT_TRUE(f1.TDBGrid1->isVisibleTo(&f1));
      EXPECT_NEAR(ui::top(f1.TDBGrid1), ui::top(f1.Frame0) + ui::height(f1.Frame0), 15);
    }
  }
}

TEST_F(BrowserTest, IntrariDateKeepsAPickedDate) {
  Form2& f = open();
  const QDate ziua(2024, 3, 9);
  // An empty picker would get today's date, as the test above shows; a date that is already there
  // must survive.
  ui::form<Form1>().DTPicker1->setValue(ziua);
  f.xxxgoto_Click();
  EXPECT_EQ(ui::form<Form1>().DTPicker1->value(), ziua);
  // Waits for the hand-over to finish, so that the timer does not fire while the windows are being
  // unloaded.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
}

TEST_F(BrowserTest, OfferEntryFromRequestsSwitchesTheViewFirst) {
  Form2& f = open();
  ASSERT_TRUE(ui::click(f.Option8));
  ASSERT_TRUE(f.xxxcump->isItemChecked());
  f.asxToolbar2->button(7)->trigger();
  EXPECT_TRUE(f.Option7->value());
  EXPECT_TRUE(f.xxxvz->isItemChecked()) << "the selector's click ran";
  // The table is already switched before the timer fires, so the delayed hand-over finds the right
  // one.
  EXPECT_EQ(tabel_intrare_date, "vanzari");
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
  Form1& f1 = ui::form<Form1>();
  EXPECT_EQ(f1.caption(), "Oferte");
  EXPECT_TRUE(f1.StatusBar1->isVisible());
  // The first panel takes 60% of Form1's width less 10: 7190 for a width of 12000.
  EXPECT_NEAR(f1.StatusBar1->panelWidth(1), ui::width(&f1) * 0.6 - 10, 30);

  // Request entry the other way, from its own button.
  f.show();
  f.Picture22->setVisible(true);  // as the browser's openers do
  ASSERT_TRUE(ui::click(f.Command6));
  EXPECT_TRUE(f.Option8->value());
  EXPECT_EQ(tabel_intrare_date, "cumparari");
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
  EXPECT_EQ(f1.caption(), "Cereri");
}

TEST_F(BrowserTest, EntryButtonsWithoutTheDatabaseLeaveTheBrowserShown) {
  Form2& f = open();
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  boxes.expect(kFaraConexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
  ASSERT_TRUE(ui::click(f.Command5));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(f.isVisible());
  // The connection is checked before the timer is started. Had it been started, the browser would
  // be hidden a moment after this check.
  EXPECT_FALSE(f.Timer5->isEnabled());
}
