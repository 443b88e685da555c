// The offers/requests window's modes, the day reload, the panel reset, the heading sort,
// the two views, the "&Utilitãti" row items and the switch between offers and requests,
// driven through the window's controls and menus on the fixture database.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "platform/ui/shell.h"
#include "rates/rates_window.h"
#include "offers/offers_fixture.h"
#include "support/fault_vfs.h"
#include "support/database_faults.h"
#include "support/fixture.h"
#include "support/missing_names.h"

namespace ui = platform::ui;
using platform::ui::MenuItem;
using testing_support::waitUntil;

namespace {

using testing_support::kNoConnection;

// The base fixture carries the shared state. GoogleTest builds a new fixture object for each test,
// and its destructor unloads the forms and clears the hooks, so a test may end with windows still
// open. Tests that loop over cases unload Form1 themselves so that each round starts from a newly
// opened window.
class OffersModesTest : public testing_support::OffersWindowFixture {};

// ---- Modes ----

TEST_F(OffersModesTest, EachModeShowsItsControlsAndMenus) {
  // One row describes what a mode must leave behind. Controls and menus are held as pointers to
  // members because each round opens its own Form1, so there is no object to point at when the
  // table is built. A menu in neither list is simply not checked, such as xxxhelpy in the view
  // mode.
  struct Mode {
    const char* name;
    ui::OptionButton* Form1::*option;
    bool windowShown, panelShown, gridShown, raportShown, bar1Shown;
    // A value of 0 means that the position is not checked, as in the close mode, where the grid is
    // hidden. A positive value is the expected top, and it also brings the check that the grid
    // takes nearly the whole width of the window.
    double gridTop;  // -1: below the panel
    std::vector<MenuItem* Form1::*> shownMenus, hiddenMenus;
  };
  // The caption bar beside the mode buttons has all its buttons hidden: no mode shows it as
  // an empty bar.
  const Mode modes[] = {
      {"entry", &Form1::Option1, true, true, true, true, false, -1,
       {&Form1::xinchide, &Form1::xUtilitati, &Form1::xxxop_spw2k, &Form1::xxxhelpy, &Form1::xacc,
        &Form1::xxxcampuri_pred, &Form1::gggggggg},
       {&Form1::xintrari}},
      {"view", &Form1::Option2, true, false, false, true, false, 360, {},
       {&Form1::xinchide, &Form1::xUtilitati, &Form1::xxxop_spw2k, &Form1::xacc, &Form1::xxxcampuri_pred}},
      // The close mode shows "&Intrãri date", and the panel reset at its end hides it again.
      {"close", &Form1::Option3, false, false, false, true, false, 0,
       {&Form1::xinchide, &Form1::xxxhelpy, &Form1::gggggggg},
       {&Form1::xintrari, &Form1::xUtilitati, &Form1::xxxop_spw2k, &Form1::xacc, &Form1::xxxcampuri_pred}},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    Form1& f = open();
    // What each mode starts from: the panel and grid as the window was created, hidden.
    f.Frame0->setVisible(false);
    // With everything hidden first, a control found visible afterwards must have been shown by the
    // mode itself and not left over from opening the window.
    f.TDBGrid1->setVisible(false);
    f.asxToolbar1->setVisible(false);
    // This matters to the close mode, whose panel reset must empty the field again.
    RecordFieldSet::setText(f.Campuri->txtFields.at(0), "CLIENT");
    (f.*m.option)->setValue(true);
    EXPECT_EQ(f.isVisible(), m.windowShown);
    // isVisibleTo asks whether the control would show if the window did. The close mode needs
    // this: it hides the window but still expects Command9 to be shown in it, and a plain
    // isVisible would answer false for every child of a hidden window.
    EXPECT_EQ(f.Frame0->isVisibleTo(&f), m.panelShown);
    EXPECT_EQ(f.TDBGrid1->isVisibleTo(&f), m.gridShown);
    EXPECT_EQ(f.asxToolbar1->isVisibleTo(&f), m.bar1Shown);
    EXPECT_EQ(f.Command9->isVisibleTo(&f), m.raportShown);
    // The grid's place depends on the panel: directly under it when gridTop is -1, at a fixed top
    // when the panel is hidden. For the view mode that is 360, give or take 15.
    if (m.gridTop < 0) {
      EXPECT_NEAR(ui::top(f.TDBGrid1), ui::top(f.Frame0) + ui::height(f.Frame0), 15);
    } else if (m.gridTop > 0) {
      EXPECT_NEAR(ui::top(f.TDBGrid1), m.gridTop, 15);
      EXPECT_NEAR(ui::width(f.TDBGrid1), ui::width(&f) - 75, 15);
    }
    for (auto item : m.shownMenus) EXPECT_TRUE((f.*item)->isVisible()) << (f.*item)->objectName().toStdString();
    for (auto item : m.hiddenMenus) EXPECT_FALSE((f.*item)->isVisible()) << (f.*item)->objectName().toStdString();
    if (QLatin1String(m.name) == QLatin1String("close")) {
      EXPECT_FALSE(f.Option3->value()) << "deselects itself";
      EXPECT_TRUE(f.xxxada->isEnabled());
      EXPECT_FALSE(f.xxxmod->isEnabled());
      EXPECT_EQ(text(f, 0), "") << "the panel is reset";
    } else {
      EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte din data de 01/mar/2024/Oferte gãsite: 2"));
      EXPECT_EQ(codes(f), (QStringList{"V2", "V1"})) << "newest first";
      EXPECT_FALSE(f.pot_sa_modific);
    }
    ui::unload<Form1>();
  }
}

TEST_F(OffersModesTest, ADayWithoutRecordsAndTheCaptionsOfBothTables) {
  // The table name is compared without regard to case, so "VanZari" still gives the offers
  // caption. The other two names, the empty one included, give the requests caption.
  const struct {
    const char* table;
    const char* caption;
  } cases[] = {{"VanZari", "Oferte din data de 01/ian/2001/Oferte gãsite: 0"},
               {"cumparari", "Cereri din data de 01/ian/2001/Cereri gãsite: 0"},
               {"", "Cereri din data de 01/ian/2001/Cereri gãsite: 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    Form1& f = open(c.table);
    // The day must be set before the mode is entered, because entering it loads the rows of the
    // day in the picker. No fixture record falls on this one.
    f.DTPicker1->setValue(QDate(2001, 1, 1));
    f.Option1_Click();
    EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
    for (MenuItem* m : {f.xprel, f.xxsterge, f.xxrap}) EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
    EXPECT_FALSE(f.Command9->isVisibleTo(&f));
    // Entry mode has already switched the item off, so it is switched on by hand. Finding it off
    // after Option2_Click then proves that the view mode does this on its own.
    f.xxrap->setEnabled(true);
    f.Option2_Click();
    EXPECT_FALSE(f.xxrap->isEnabled());
    ui::unload<Form1>();
  }
}

TEST_F(OffersModesTest, APickedDayReloadsThroughTheTimerUnlessARecordIsLoaded) {
  const struct {
    const char* flag;
    // Whether xxrap ends up enabled for a first row with this flag. The comparison is exact as to
    // case: "NU" allows it, "nu" does not.
    bool generare;
  } flags[] = {{"NU", true}, {"nu", false}, {"DA", false}};
  for (const auto& c : flags) {
    SCOPED_TRACE(c.flag);
    // V2 is the first row after the pass (newest first).
    execute("update vanzari set tranzactionare = ? where cod = 'V2'", {c.flag});
    Form1& f = openOnDay();
    // A search is put in place of the day's rows. While my_sql_4 is filled the grid shows its
    // result, so the timer pass has to empty it before the picked day can appear.
    f.my_sql_4 = BoundSql("select * from vanzari where cod = 'V1'");
    f.baga_bmp_in_col_si_sort_tabel_cautare(f.my_sql_4);
    ASSERT_EQ(codes(f), QStringList{"V1"});
    f.DTPicker1->setValue(testing_support::sampleDay().addDays(-1));
    // The timer is started by hand after the value is set from code. It switches itself off during
    // its pass, and that is the sign the test waits for before it looks at the rows.
    f.Timer2->setEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
    EXPECT_TRUE(f.my_sql_4.isEmpty()) << "the day replaces the search";
    EXPECT_EQ(codes(f), QStringList{"V3"});
    EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte din data de 29/feb/2024/Oferte gãsite: 1"));
    EXPECT_FALSE(f.Frame8->isVisibleTo(&f));
    EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
    f.DTPicker1->setValue(testing_support::sampleDay());
    f.Timer2->setEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
    EXPECT_EQ(codes(f), (QStringList{"V2", "V1"}));
    // After the reload the current row is V2, the one whose flag was updated above, so its value
    // decides the state of the item.
    EXPECT_EQ(f.xxrap->isEnabled(), c.generare);
    EXPECT_TRUE(f.xprel->isEnabled());

    // A record loaded for modification keeps the old day.
    f.pot_sa_modific = true;
    // This day has no records, so a reload would empty the grid. The two rows still being there
    // shows that the pass ended without loading anything.
    f.DTPicker1->setValue(QDate(2001, 1, 1));
    f.Timer2->setEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
    EXPECT_EQ(codes(f), (QStringList{"V2", "V1"}));
    ui::unload<Form1>();
  }
}

TEST_F(OffersModesTest, EntryModeKeepsALoadedRecordButClearsTheFlag) {
  Form1& f = openOnDay();
  goTo(f, "V1");
  // Loads the current row into the panel, its code into Combo1[2], and sets pot_sa_modific.
  f.xprel_Click();
  ASSERT_TRUE(f.pot_sa_modific);
  // The typed text differs from anything stored, so finding it afterwards shows that entry mode
  // neither cleared the panel nor read the record into it again.
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), "TYPED");
  f.Option1_Click();
  EXPECT_EQ(text(f, 0), "TYPED");
  EXPECT_EQ(f.Combo1[2]->text(), "V1");
  // The panel still shows V1, but it no longer counts as a record loaded for modification. From
  // here on a picked day reloads the grid again.
  EXPECT_FALSE(f.pot_sa_modific);
}

// ---- Panel reset ----

TEST_F(OffersModesTest, TheResetEmptiesEveryFieldAndRunsThePanelsOwnRules) {
  cale_imagini = folder.path() + "/imagini/";
  Form1& f = openOnDay();
  RecordFieldSet& c = *f.Campuri;
  // Each field gets its own index as text, so none is empty before the reset and a failure below
  // names the field that kept its content.
  for (const auto& [i, w] : c.txtFields) RecordFieldSet::setText(w, QString::number(i));
  c.Text1->setText("12");
  c.Combo2->setListIndex(c.Combo2->findText("<ORICE>"));
  c.Combo3->setListIndex(0);
  c.Combo1.at(2)->setText("COD9");
  for (int i : {12, 13}) c.Check1.at(i)->setEnabled(true);
  c.Check1.at(13)->setValue(1);
  c.Check3->setValue(1);
  // The field has to be locked beforehand, otherwise finding it unlocked after the reset would
  // prove nothing.
  ASSERT_TRUE(static_cast<ui::TextBox*>(c.txtFields.at(14))->isLocked());
  for (ui::ListBox* l : f.List1) {
    // A list without items would make the loops over its check marks pass without checking
    // anything, so it is given one.
    if (l->listCount() == 0) l->addItem("<ORICE>");
    for (int i = 0; i < l->listCount(); ++i) l->setChecked(i, true);
    l->setListIndex(0);
  }
  QFile picture(folder.path() + "/imagini/@1@1.bmp");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture.fileName(), "BMP"));
  f.Imagini->incarca_imagini_oferta(1);
  // The count is one more than the number of loaded pictures: one file gives 2, and the emptied
  // set gives 1 after the reset.
  ASSERT_EQ(f.Imagini->count(), 2);
  ui::form<Form14>().show();
  // From here to the click, each flag, button and menu item is set to the opposite of what the
  // reset must leave, so every expectation on them below needs a real change.
  f.pot_sa_modific = true;
  f.asxToolbar2->button(1)->setVisible(false);
  f.asxToolbar2->button(2)->setVisible(true);
  f.xxxmod->setEnabled(true);
  f.xxxanu->setEnabled(true);
  f.xintrari->setVisible(true);
  f.gggggggg->setVisible(false);

  // The reset under test. It works on the panel, the lists, the pictures, the viewer and the
  // menus, but leaves the picked day and the files on disk alone.
  f.Command2_Click();
  for (const auto& [i, w] : c.txtFields) EXPECT_EQ(RecordFieldSet::text(w), "") << i;
  EXPECT_FALSE(static_cast<ui::TextBox*>(c.txtFields.at(14))->isLocked()) << "Etaj intermediar's rule ran";
  EXPECT_EQ(c.Text1->text(), "");
  EXPECT_EQ(c.Combo2->listIndex(), -1);
  EXPECT_EQ(c.Combo3->listIndex(), -1);
  for (const auto& [i, combo] : c.Combo1) EXPECT_EQ(combo->text(), "") << i;
  EXPECT_EQ(c.Check3->value(), 0);
  for (int i : {12, 13}) {
    EXPECT_EQ(c.Check1.at(i)->value(), 0) << i;
    EXPECT_FALSE(c.Check1.at(i)->isEnabled()) << i;
  }
  for (ui::ListBox* l : f.List1) {
    for (int i = 0; i < l->listCount(); ++i) EXPECT_FALSE(l->isChecked(i)) << l->objectName().toStdString();
    EXPECT_EQ(l->listIndex(), -1) << l->objectName().toStdString();
  }
  EXPECT_EQ(f.Imagini->count(), 1) << "the loaded pictures go";
  EXPECT_TRUE(f.Imagini->cai_sursa().isEmpty());
  EXPECT_FALSE(ui::isLoaded<Form14>());
  EXPECT_TRUE(f.asxToolbar2->button(1)->isVisible());
  EXPECT_FALSE(f.asxToolbar2->button(2)->isVisible());
  EXPECT_FALSE(f.asxToolbar2->button(3)->isVisible());
  EXPECT_FALSE(f.xxxanu->isEnabled());
  EXPECT_TRUE(f.xxxada->isEnabled());
  EXPECT_FALSE(f.xxxmod->isEnabled());
  EXPECT_FALSE(f.xintrari->isVisible());
  EXPECT_TRUE(f.gggggggg->isVisible());
  EXPECT_FALSE(f.pot_sa_modific);
  EXPECT_TRUE(f.expand_lista);
  // The reset does not touch the day, so the operator goes on entering records for the same date.
  EXPECT_EQ(f.DTPicker1->value(), testing_support::sampleDay());
  EXPECT_TRUE(QFile::exists(picture.fileName())) << "no file is touched";
}

TEST_F(OffersModesTest, WithTheConnectionLostTheResetKeepsThePanel) {
  Form1& f = openOnDay();
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), "KEPT");
  f.Campuri->Check3->setValue(1);
  // Renames the database file and closes the idle connections. Without the second step a
  // connection kept open could go on serving the renamed file.
  databaseAway();
  // The expected box is registered before the click because it comes up while the click is still
  // being handled.
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  f.Command2_Click();
  // The connection is tested before anything is cleared, so a failure leaves the panel whole and
  // not half emptied.
  EXPECT_EQ(text(f, 0), "KEPT");
  EXPECT_EQ(f.Campuri->Check3->value(), 1);
}

// ---- Heading sort ----

TEST_F(OffersModesTest, HeadingSortAscendingThenDescendingKeepsTheRow) {
  // The amounts are chosen so that ascending order, V1 with 10 and then V2 with 20, is the reverse
  // of the default order, newest first. The effect of the sort can then be seen in the codes.
  execute("update vanzari set EURO = 10 where cod = 'V1'");
  execute("update vanzari set EURO = 20 where cod = 'V2'");
  Form1& f = openOnDay();
  const int euro = f.TDBGrid1->column("EURO")->index();
  // V2 is first before the sort and second after it, so staying on it means finding the record
  // again by its code and not by its position.
  goTo(f, "V2");
  f.TDBGrid1->clickHeading(euro);
  EXPECT_EQ(coloana_sortare_form1, "EURO");
  // The order is added after the day's condition, with the column name in brackets.
  EXPECT_TRUE(f.Data4->recordSource().endsWith("') order by [EURO] ASC"));
  EXPECT_EQ(codes(f), (QStringList{"V1", "V2"}));
  EXPECT_EQ(f.TDBGrid1->column(euro)->headingStyle(), "Ascend");
  EXPECT_EQ(currentCode(f), "V2") << "the row kept";
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_EQ(f.TDBGrid1->column(22)->numberFormat(), "#,###.00");
  f.TDBGrid1->clickHeading(euro);
  EXPECT_EQ(codes(f), (QStringList{"V1", "V2"})) << "the same direction again";
  // The direction is changed by this menu item alone. Clicking the same heading again does not
  // reverse it, and the item itself reloads nothing: ascending, ascending, item, then descending
  // on the third heading click.
  f.xxx2x1->Click();
  EXPECT_EQ(codes(f), (QStringList{"V1", "V2"})) << "the direction waits for the next click";
  f.TDBGrid1->clickHeading(euro);
  EXPECT_EQ(codes(f), (QStringList{"V2", "V1"}));
  EXPECT_EQ(f.TDBGrid1->column(euro)->headingStyle(), "Descend");
  EXPECT_EQ(currentCode(f), "V2");

  // A later reload of the day keeps the order.
  f.Option2_Click();
  EXPECT_EQ(codes(f), (QStringList{"V2", "V1"}));
}

TEST_F(OffersModesTest, HeadingSortOfASearchAppendsItsOrder) {
  Form1& f = openOnDay();
  // The agent's name is passed as a bound value. The search is not limited to the picked day: it
  // finds V1 of the sample day and V3 of the day before.
  f.my_sql_4 = BoundSql("select * from vanzari where agent = ").bind("<POPESCU>");
  f.baga_bmp_in_col_si_sort_tabel_cautare(f.my_sql_4);
  ASSERT_EQ(codes(f), (QStringList{"V1", "V3"}));
  // Choosing the direction before any heading is clicked works too, as it is kept until the next
  // sort.
  f.xxx2x1->Click();  // descending
  f.TDBGrid1->clickHeading(f.TDBGrid1->column("cod")->index());
  EXPECT_EQ(codes(f), (QStringList{"V3", "V1"})) << "the search's rows, in the heading's order";
}

TEST_F(OffersModesTest, LongTextsAndUnknownCaptionsAreNotSorted) {
  Form1& f = openOnDay();
  const QString before = f.Data4->recordSource();
  // The captions are matched without regard to case, while the message has a spelling of its own:
  // "observatii" is refused as <Observatii>.
  const struct {
    const char* caption;
    const char* message;
  } refused[] = {{"observatii", "Observatii"}, {"UTILITATI", "Utilitãti"},   {"informatia", "Informatia"},
                 {"Tip Teren", "Tip teren"},   {"tip spatiu", "Tip spatiu"}, {"Detalii", "Detalii"}};
  f.TDBGrid1->column(23)->setVisible(true);  // shown through the field list
  for (const auto& r : refused) {
    SCOPED_TRACE(r.caption);
    // The same column gets each caption in turn, so it is the caption that decides the refusal and
    // not the column's position.
    f.TDBGrid1->column(23)->setCaption(QString::fromUtf8(r.caption));
    boxes.expect(QString::fromUtf8("Nu se poate face sortare dupã câmpul <%1>!").arg(QString::fromUtf8(r.message)),
                 platform::vbOK, "STOP");
    f.TDBGrid1->clickHeading(23);
    EXPECT_EQ(f.Data4->recordSource(), before);
    EXPECT_TRUE(coloana_sortare_form1.isEmpty());
  }
  // A caption that names no column of the rows shown orders nothing.
  f.TDBGrid1->column(5)->setCaption("cod] desc; drop table vanzari; --");
  // The caption supplies the name used in the order clause, so it must first match a column of the
  // rows shown. This one matches none, and the record source stays as it was.
  f.TDBGrid1->clickHeading(5);
  EXPECT_EQ(f.Data4->recordSource(), before);
  EXPECT_TRUE(coloana_sortare_form1.isEmpty());
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));

  databaseAway();
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  // A column that can be sorted, so only the lost connection can stop the sort here.
  f.TDBGrid1->clickHeading(f.TDBGrid1->column("cod")->index());
  EXPECT_EQ(f.Data4->recordSource(), before);
}

// ---- Views and the row items ----

TEST_F(OffersModesTest, TheViewSwitchKeepsTheRowAndNamesTheNextView) {
  Form1& f = openOnDay();
  goTo(f, "V1");
  f.xdet->Click();
  EXPECT_EQ(f.xdet->caption(), QString::fromUtf8("Vizualizare normalã"));
  // Check2 holds the current view: 1 for the detailed one, where the panel is hidden and xacc is
  // off, and 0 for the normal one.
  EXPECT_EQ(f.Check2->value(), 1);
  EXPECT_FALSE(f.Frame0->isVisibleTo(&f));
  EXPECT_FALSE(f.xacc->isEnabled());
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_EQ(currentCode(f), "V1");
  f.xdet->Click();
  EXPECT_EQ(f.xdet->caption(), QString::fromUtf8("Vizualizare detaliatã"));
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_TRUE(f.Frame0->isVisibleTo(&f));
  EXPECT_TRUE(f.xacc->isEnabled());
  EXPECT_EQ(currentCode(f), "V1");

  // A row gone meanwhile: the first row.
  execute("delete from vanzari where cod = 'V1'");
  // The rows read earlier still contain V1 although it has been deleted from the table. The
  // refresh drops it, so the view switch finds no row to return to and ends on V2.
  goTo(f, "V1");
  f.Data4->refresh();
  f.xdet->Click();
  EXPECT_EQ(currentCode(f), "V2");
}

TEST_F(OffersModesTest, OpeningUtilitatiSetsTheRowItemsByRowAndMode) {
  // With 'NU' in tranzactionare, only anulare can refuse V1, and 'Da' does so in mixed case. V4 is
  // inserted with neither flag given and is allowed.
  execute("update vanzari set anulare = 'Da', tranzactionare = 'NU' where cod = 'V1'");
  platform::db::Database db = folder.open();
  testing_support::insertRow(db, "vanzari", {{"cod", "V4"}, {"data", testing_support::sampleDay()}});
  const struct {
    const char* cod;
    bool generare;
  } rows[] = {{"V1", false}, {"V2", false}, {"V4", true}};
  Form1& f = openOnDay();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cod);
    goTo(f, r.cod);
    f.articole_rand(false);
    // Opening the menu is what works out the state of its items from the current row, so the
    // checks must come after this click.
    f.xUtilitati->Click();
    EXPECT_TRUE(f.xprel->isEnabled());
    EXPECT_TRUE(f.xxsterge->isEnabled());
    EXPECT_EQ(f.xxrap->isEnabled(), r.generare);
    EXPECT_TRUE(f.xacc->isEnabled());
  }
  // The grid hidden (the panel fills a small screen): only a loaded record can be deleted.
  for (bool loaded : {false, true}) {
    f.TDBGrid1->setVisible(false);
    f.pot_sa_modific = loaded;
    f.xUtilitati->Click();
    EXPECT_FALSE(f.xprel->isEnabled());
    EXPECT_EQ(f.xxsterge->isEnabled(), loaded);
  }
  // With the panel hidden as well as the grid, xacc goes off. It is then switched on by hand so
  // that the empty grid case below can tell "left alone" from "switched off".
  f.Frame0->setVisible(false);
  f.xUtilitati->Click();
  EXPECT_FALSE(f.xacc->isEnabled());
  // An empty grid: the three items go, "&Operare în baza de date" stays as it was.
  f.xacc->setEnabled(true);
  f.DTPicker1->setValue(QDate(2001, 1, 1));
  // Reloads the rows for the day in the picker directly, without going through Timer2.
  f.baga_bmp_in_col_si_sort_tabel();
  f.xUtilitati->Click();
  for (MenuItem* m : {f.xprel, f.xxsterge, f.xxrap}) EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
  EXPECT_TRUE(f.xacc->isEnabled());
}

TEST_F(OffersModesTest, PreluareFromTheDetailedViewEndsInTheNormalViewOnTheSameRow) {
  Form1& f = openOnDay();
  goTo(f, "V1");
  f.xdet->Click();
  ASSERT_EQ(f.Check2->value(), 1);
  // Starting from the detailed view, this one click has to return to the normal view, find V1
  // again and load it into the panel.
  f.xprel->Click();
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_TRUE(f.Frame0->isVisibleTo(&f));
  EXPECT_EQ(f.xdet->caption(), QString::fromUtf8("Vizualizare detaliatã"));
  EXPECT_EQ(currentCode(f), "V1");
  EXPECT_EQ(f.Combo1[2]->text(), "V1");
  EXPECT_TRUE(f.pot_sa_modific);
  EXPECT_TRUE(f.xanul->isEnabled());
  // A loaded record turns the window's state round: xxxada off and xxxmod on, button 1 hidden and
  // buttons 2 and 3 shown. The panel reset leaves exactly the reverse.
  EXPECT_FALSE(f.xxxada->isEnabled());
  EXPECT_TRUE(f.xxxmod->isEnabled());
  EXPECT_TRUE(f.xacc->isVisible() && f.xacc->isEnabled());
  EXPECT_TRUE(f.xxxcampuri_pred->isVisible());
  EXPECT_FALSE(f.asxToolbar2->button(1)->isVisible());
  EXPECT_TRUE(f.asxToolbar2->button(2)->isVisible());
  EXPECT_TRUE(f.asxToolbar2->button(3)->isVisible());

  f.xanul->Click();
  EXPECT_EQ(f.Combo1[2]->text(), "");
  EXPECT_FALSE(f.pot_sa_modific);
}

TEST_F(OffersModesTest, GenerareTranzactieChecksBothFlagsItself) {
  execute("update vanzari set anulare = 'DA' where cod = 'V1'");
  Form1& f = openOnDay();
  for (const char* cod : {"V1", "V2"}) {
    SCOPED_TRACE(cod);
    goTo(f, cod);
    // The shortcut reaches the item whatever state the menu was left in.
    f.xxrap->setEnabled(true);
    f.xxrap_Click();
    EXPECT_TRUE(f.isVisible()) << "not handed over";
    // isLoaded comes first because ui::form would create Form2 just by being asked for it.
    EXPECT_FALSE(ui::isLoaded<Form2>() && ui::form<Form2>().isVisible());
  }
  // Cleared here so that finding it still false shows that the handler returned before it did any
  // of its work.
  sari_aranjare = false;
  f.DTPicker1->setValue(QDate(2001, 1, 1));
  f.baga_bmp_in_col_si_sort_tabel();
  f.xxrap_Click();
  EXPECT_FALSE(sari_aranjare) << "nothing at all without a current row";
  EXPECT_TRUE(f.isVisible());
}

TEST_F(OffersModesTest, TheUserAccountIsRefusedTheDeleteItem) {
  utilizator_curent = "User";
  Form1& f = openOnDay();
  boxes.expect("Contul de 'user' nu permite stergerea din baza de date!", platform::vbOK, "STOP");
  f.xxsterge->Click();
  // Nothing was deleted: V1 and V2 of the sample day and V3 of the day before are still there.
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 3);
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
}

// ---- Offers and requests ----

TEST_F(OffersModesTest, SwitchingBetweenOffersAndRequests) {
  // The window opens on offers, so the steps go to requests and then back. Each table hides its
  // own menu item and offers the other one, and shows its own toolbar button: 12 for offers, 13
  // for requests.
  const struct {
    const char* name;
    void (Form1::*command)();
    const char* table;
    const char* caption;
    QStringList rows;
    bool offersItem, requestsItem, button12, button13;
  } steps[] = {
      {"Cereri", &Form1::xxxcumparari_Click, "cumparari", "Cereri", {"C1"}, true, false, false, true},
      {"Oferte", &Form1::xxxvzxxx_Click, "vanzari", "Oferte", {"V2", "V1"}, false, true, true, false},
  };
  Form1& f = openOnDay();
  // Opened once, so it is the first command that has to close it.
  ui::form<Form14>().show();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    (f.*s.command)();
    EXPECT_FALSE(ui::isLoaded<Form14>()) << "the viewer closes first";
    EXPECT_EQ(tabel_intrare_date, s.table);
    EXPECT_EQ(f.caption(), s.caption);
    EXPECT_EQ(codes(f), s.rows);
    EXPECT_TRUE(f.TDBGrid1->caption().startsWith(QString(s.caption) + " din data de 01/mar/2024"));
    EXPECT_EQ(f.xxxvzxxx->isVisible(), s.offersItem);
    EXPECT_EQ(f.xxxcumparari->isVisible(), s.requestsItem);
    EXPECT_EQ(f.asxToolbar2->button(12)->isVisible(), s.button12);
    EXPECT_EQ(f.asxToolbar2->button(13)->isVisible(), s.button13);
    EXPECT_TRUE(f.Frame0->isVisibleTo(&f));
    EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
    EXPECT_FALSE(f.xintrari->isVisible());
  }
  // No date picked: today's records of the new table.
  f.DTPicker1->setValue(std::nullopt);
  f.xxxcumparari_Click();
  EXPECT_EQ(f.DTPicker1->value(), QDate::currentDate());
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
}

TEST_F(OffersModesTest, WithTheDatabaseUnreachableOnlyTheHelpOpens) {
  Form1& f = openOnDay();
  ui::form<Form14>().show();
  databaseAway();
  // Each command must test the connection before it changes anything. After every refusal the
  // table name, the caption, the toolbar button and the open picture viewer are all as before.
  for (void (Form1::*command)() : {&Form1::xxxvzxxx_Click, &Form1::xxxcumparari_Click, &Form1::xxxcursv_Click}) {
    boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
    (f.*command)();
    EXPECT_EQ(tabel_intrare_date, "vanzari");
    EXPECT_EQ(f.caption(), "Oferte");
    EXPECT_TRUE(f.asxToolbar2->button(12)->isVisible());
    EXPECT_TRUE(ui::isLoaded<Form14>());
    EXPECT_FALSE(ui::isLoaded<Form4>());
  }
  QString opened;
  // The hook takes the path in place of opening the document. It refers to a local variable, so it
  // must not be called once the test body has ended; the fixture's destructor clears it.
  ui::setOpenDocumentHook([&](const QString& path) {
    opened = path;
    return true;
  });
  // The help needs no database, so no message is expected this time.
  f.xxxhelpy->Click();
  EXPECT_EQ(opened, platform::programFolder() + "/help/help.html");
}

TEST_F(OffersModesTest, CursValutarOpensTheRatesWindow) {
  testing_support::MissingNames names;  // the rates window reaches for the main window's menu
  Form1& f = openOnDay();
  ui::form<Form14>().show();
  f.xxxcursv->Click();
  EXPECT_FALSE(ui::isLoaded<Form14>());
  ASSERT_TRUE(ui::isLoaded<Form4>());
  EXPECT_TRUE(ui::form<Form4>().visible());
  // Unloaded here while the names object still exists. The fixture's destructor would do it only
  // after this local is gone.
  ui::unload<Form4>();
}

}  // namespace

// A day another workstation holds the file for (a compaction, a restore) is said with the
// busy message after one wait for the whole pick, never shown as a day without records or
// without rates.
TEST_F(OffersModesTest, ADayAnotherWorkstationHoldsIsSaidAfterOneWait) {
  // The window's connections wait 2 s for a lock, not 5 s; their pauses are counted.
  testing_support::FaultVfsScope numarate;
  // Both helpers come before open() so that they are in force for the window's connections. Locals
  // are destroyed in reverse order, so the lock taken further down is released first.
  testing_support::ShortLockWait asteptare(2000);
  Form1& f = openOnDay();
  ASSERT_EQ(codes(f), (QStringList{"V2", "V1"}));
  // Taken only after the window has read its day, so that opening it does not run into the lock.
  // The assertion on held() matters because without the lock there would be nothing to wait for.
  testing_support::HeldWriteLock lock(folder);
  ASSERT_TRUE(lock.held());
  // One message is expected for the whole pick, although the pick reads both the rate and the
  // rows.
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! "
                                 "Încercati din nou!"),
               platform::vbOK, "STOP");
  QElapsedTimer t;
  t.start();
  // The day picked, then Enter in the picker: its parity and, through Timer2, its rows.
  f.DTPicker1->setValue(testing_support::sampleDay().addDays(-1));
  ui::pressKey(f.DTPicker1, Qt::Key_Return);
  // Both conditions are needed: the message must have been answered and the timer pass must be
  // over. The 20 seconds are only an upper limit for a slow machine.
  ASSERT_TRUE(waitUntil([&] { return boxes.pending() == 0 && !f.Timer2->isEnabled(); }, 20000));
  EXPECT_GE(t.elapsed(), 1900) << "the lock was waited for";
  // Counted, not timed: a wait of 2 s asks for at most 2001 ms of pauses. Its end is read
  // from the clock, so on a busy machine, where every pause oversleeps, the pauses asked
  // for add up to less than the wait: more than half of it is the wait of this pick.
  EXPECT_GE(testing_support::faultVfsSleptMs(), 1000) << "the lock was waited for";
  // With the full 2000 ms spent on each statement, two of them would already ask for about 4000 ms
  // of pauses.
  EXPECT_LE(testing_support::faultVfsSleptMs(), 2001) << "one wait for the pick, not one per statement";
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0) << "no rows of the day before";
  // The part with the number of offers found is left out, because a count of 0 would claim that
  // the day has no records when it could not be read.
  EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte din data de 29/feb/2024"));
  EXPECT_EQ(f.StatusBar1->panelText(2), QString::fromUtf8("Cursul valutar din 29/feb/2024 nu poate fi citit acum!"));
}
