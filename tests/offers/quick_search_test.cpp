// The quick search of the offers/requests window, driven through the entry panel's controls
// (found by name; a box the panel does not have yet is made for the test) and run on the
// database: the rows found for each field kind and their combinations, hostile texts, the
// question without criteria, the refusals and a failed statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "data/field_list_window.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/ui/input.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;
using testing_support::waitUntil;

namespace {

// A bare MDI parent: open() shows it before it asks for the offers window, and the fixture's
// destructor unloads it after the other forms.
class TestFrame : public ui::MdiForm {};

class QuickSearchWindow : public SystemTest {
 protected:
  // The forms to unload are looked up by class name among the loaded ones, so a test that never
  // opened Form5 or Form1 simply finds nothing to close. Form5 goes before Form1 and the frame
  // goes last.
  ~QuickSearchWindow() override {
    boxes.clearShown();
    for (const char* n : {"Form5", "Form1"})
      for (ui::Form* f : ui::loadedForms())
        if (QLatin1String(f->metaObject()->className()) == QLatin1String(n)) f->unload();
    ui::unload<TestFrame>();
    ui::processEvents();
  }

  // Every test starts from exactly three rows. Their values differ field by field, so the codes a
  // search returns show which criterion was applied. The delete may remove no rows at all, hence
  // the check for 0 or more.
  void SetUp() override {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    const QDate zi = testing_support::sampleDay();
    using testing_support::insertOffer;
    // Q1 carries the awkward texts: an apostrophe in the client, two phones joined by a slash, and
    // the characters %, _ and * in the address and the remarks, which must be searched as plain
    // characters.
    insertOffer(db, "vanzari",
                {{"cod", "Q1"}, {"data", zi}, {"Client", "O'BRIEN"}, {"Tel client", "0722111/0211"},
                 {"Judet", "<ALBA>"}, {"zona", "<CENTRU>"}, {"imobil", "<APARTAMENT>"}, {"Camere", "<2>"},
                 {"adresa", "Str. Lunga 12%"}, {"etaj", 3}, {"nivele", 10}, {"Suprafata", 55.5}, {"Balcoane", 2},
                 {"Grup sanitar", 1}, {"Optiune", "<VANZARE>"}, {"EURO", 1500.0}, {"USD", 1800.0}, {"Lei", 7000.0},
                 {"agent", "<POPESCU>"}, {"observatii", "reducere 50%_*"}});
    // Q2 has "<ORICE>" as its zone, so a search for another zone finds it too. Its prices of -1
    // stand for any price, and a search for a price of 0 must not take them for one.
    insertOffer(db, "vanzari",
                {{"cod", "Q2"}, {"data", zi}, {"Client", "ANA POP"}, {"Tel client", "0211"}, {"Judet", "<CLUJ>"},
                 {"zona", "<ORICE>"}, {"imobil", "<GARSONIERA>"}, {"Camere", "<1>"}, {"adresa", "Bd. Mare 3"},
                 {"etaj", -1}, {"nivele", 4}, {"Suprafata", 30.0}, {"Optiune", "<VANZARE>"}, {"EURO", -1.0},
                 {"USD", -1.0}, {"Lei", -1.0}, {"agent", "<IONESCU>"}, {"anulare", "DA"}});
    // Q3 lies on the day before the other two, so a search on the sample day leaves it out. Its
    // floor 0 keeps it out of the intermediate floors, and its prices are a real 0.
    insertOffer(db, "vanzari",
                {{"cod", "Q3"}, {"data", zi.addDays(-1)}, {"Client", "MIHAI"}, {"Judet", "<ALBA>"},
                 {"zona", "<NORD>"}, {"Camere", "<3>"}, {"etaj", 0}, {"nivele", 4}, {"Optiune", "<INCHIRIERE>"},
                 {"EURO", 0.0}, {"USD", 0.0}, {"Lei", 0.0}, {"agent", "<POPESCU>"}, {"tranzactionare", "DA"}});
  }

  // Brings the window to the state the searches need. The wait for the field list save comes
  // before the table name is set and the window shown; the date is emptied so that it does not
  // count as a criterion.
  Form1& open() {
    ui::form<TestFrame>().show();
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    tabel_intrare_date = "vanzari";
    f.DTPicker1->setValue(std::nullopt);
    f.show();
    f.Frame0->setVisible(true);
    // The cases tick the lists by code, as a record load does: the lists' tick rules rest.
    f.expand_lista = false;
    // The tests read the enabled state of these items straight from findMenuItem, so each one must
    // exist; an item the window already has is left alone.
    for (const char* m : {"xprel", "xxrap", "xxsterge"})
      if (!f.findMenuItem(m)) f.xUtilitati->addItem(m, m);
    return f;
  }

  // A control of the panel by its name; made when the panel does not have it yet.
  template <class T>
  static T* camp(Form1& f, const QString& nume) {
    // An existing control is preferred, so a test drives the one the panel itself uses and no
    // second control gets the same name.
    if (T* c = ui::findControl<T>(&f, nume)) return c;
    T* c = ui::create<T>(f.Frame0, nume);
    c->show();
    return c;
  }
  // The multi-line kind is tried first, because camp() would make a new TextBox under the same
  // name if it found none of that type. The phone case needs line breaks kept in its text.
  static void scrie(Form1& f, int i, const QString& text) {
    const QString nume = ui::arrayName("txtFields", i);
    if (auto* m = ui::findControl<ui::MultiLineTextBox>(&f, nume)) return m->setText(text);
    camp<ui::TextBox>(f, nume)->setText(text);
  }
  // Row 0 is "<ORICE>", left unticked, and the given items follow it, all ticked. The items are
  // given without the angle brackets the database stores: "ALBA" has to find "<ALBA>".
  static void bifeaza(ui::ListBox* l, const QStringList& items) {
    l->clear();
    l->addItem("<ORICE>");
    for (const QString& i : items) {
      l->addItem(i);
      l->setChecked(l->listCount() - 1, true);
    }
  }
  // The codes are sorted, so expected lists are written in alphabetical order whatever the order
  // of the grid. A recordset that is not open gives an empty list, the same as a search without
  // rows.
  static QStringList coduri(Form1& f) {
    QStringList out;
    platform::db::Recordset& rs = f.Data4->recordset();
    if (!rs.isOpen()) return out;
    for (int r = 0; r < rs.recordCount(); ++r) out << rs.value(r, rs.fieldIndex("cod")).toString();
    out.sort();
    return out;
  }
  // Clears the criteria the cases use, so that nothing from one case narrows the next. It does not
  // touch the grid, its caption or the kept search.
  static void goleste(Form1& f) {
    f.DTPicker1->setValue(std::nullopt);
    for (int i : {0, 1, 10, 14, 17, 18, 20, 21, 23, 26}) scrie(f, i, QString());
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9}) f.List1[i]->clear();
    for (int i : {2, 8}) f.Combo1[i]->setText(QString());
    camp<ui::ComboBox>(f, "Combo2")->setEditable(true);
    camp<ui::ComboBox>(f, "Combo2")->setText(QString());
    camp<ui::CheckBox>(f, "Check3")->setValue(0);
    camp<ui::CheckBox>(f, "Check1(12)")->setText("Anulare");
    camp<ui::CheckBox>(f, "Check1(13)")->setText("Tranzactionare");
    for (const char* c : {"Check1(12)", "Check1(13)"}) camp<ui::CheckBox>(f, c)->setValue(0);
  }
};

}  // namespace

TEST_F(QuickSearchWindow, EachFieldKindAndCombinationFindsItsRows) {
  Form1& f = open();
  const QDate zi = testing_support::sampleDay();
  // Each case fills only its own criteria on an emptied panel. The lambdas take the form as a
  // parameter, which hides the outer variable of the same name.
  const struct {
    const char* name;
    std::function<void(Form1&)> fill;
    QStringList found;
  } cases[] = {
      {"date", [&](Form1& f) { f.DTPicker1->setValue(zi); }, {"Q1", "Q2"}},
      {"client with apostrophe", [](Form1& f) { scrie(f, 0, "o'brien"); }, {"Q1"}},
      {"client part", [](Form1& f) { scrie(f, 0, "POP"); }, {"Q2"}},
      {"phones on two lines", [](Form1& f) { scrie(f, 1, "0722111\n9999"); }, {"Q1"}},
      {"phone in two records", [](Form1& f) { scrie(f, 1, "0211/"); }, {"Q1", "Q2"}},
      {"counties", [](Form1& f) { bifeaza(f.List1[0], {"ALBA"}); }, {"Q1", "Q3"}},
      {"zone matches the any-value records", [](Form1& f) { bifeaza(f.List1[3], {"CENTRU"}); }, {"Q1", "Q2"}},
      {"any zone",
       [](Form1& f) {
         bifeaza(f.List1[3], {"NORD"});
         // Ticking row 0, "<ORICE>", beside NORD lifts the zone criterion: Q1 is found although
         // its zone is CENTRU.
         f.List1[3]->setChecked(0, true);
       },
       {"Q1", "Q2", "Q3"}},
      {"code", [](Form1& f) { f.Combo1[2]->setText("q2"); }, {"Q2"}},
      {"address with a wildcard", [](Form1& f) { scrie(f, 10, "12%"); }, {"Q1"}},
      {"address wildcard alone", [](Form1& f) { scrie(f, 10, "%"); }, {"Q1"}},
      {"floor", [](Form1& f) { scrie(f, 14, "3"); }, {"Q1"}},
      {"intermediate floor", [](Form1& f) { camp<ui::CheckBox>(f, "Check3")->setValue(1); }, {"Q1", "Q2"}},
      {"surface with decimals", [](Form1& f) { scrie(f, 17, "55.5"); }, {"Q1"}},
      {"levels and rooms",
       [](Form1& f) {
         // Ticked values of one list are alternatives, while different fields must all match: 4
         // levels leaves Q2 and Q3, whose rooms are 1 and 3.
         scrie(f, 18, "4");
         bifeaza(f.List1[8], {"1", "3"});
       },
       {"Q2", "Q3"}},
      {"balconies and bathrooms",
       [](Form1& f) {
         scrie(f, 20, "2");
         scrie(f, 21, "1");
       },
       {"Q1"}},
      {"price in EURO rounded",
       [](Form1& f) {
         camp<ui::ComboBox>(f, "Combo2")->setText("EURO");
         // Q1 costs 1500 EURO, so 1499.5 finds it only once rounded to a whole number.
         scrie(f, 23, "1499.5");
       },
       {"Q1"}},
      {"price 0",
       [](Form1& f) {
         camp<ui::ComboBox>(f, "Combo2")->setText("LEI");
         scrie(f, 23, "0");
       },
       {"Q3"}},
      {"any price (a price of 0 is a price)",
       [](Form1& f) { camp<ui::ComboBox>(f, "Combo2")->setText("<ORICE>"); },
       {"Q1", "Q2", "Q3"}},
      {"cancelled", [](Form1& f) { camp<ui::CheckBox>(f, "Check1(12)")->setValue(1); }, {"Q2"}},
      {"transacted and agent",
       [](Form1& f) {
         // Q1 and Q3 share the agent, but only Q3 is transacted. The agent is typed in small
         // letters and without brackets.
         camp<ui::CheckBox>(f, "Check1(13)")->setValue(1);
         f.Combo1[8]->setText("popescu");
       },
       {"Q3"}},
      {"remarks with wildcards", [](Form1& f) { scrie(f, 26, "50%_*"); }, {"Q1"}},
      {"remarks underscore finds no other row", [](Form1& f) { scrie(f, 26, "_"); }, {"Q1"}},
      {"option and date",
       [&](Form1& f) {
         // The day keeps Q1 and Q2, while the only INCHIRIERE row is Q3 of the day before, so
         // together they find nothing.
         f.DTPicker1->setValue(zi);
         bifeaza(f.List1[9], {"INCHIRIERE"});
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    goleste(f);
    c.fill(f);
    f.cauta_in_db();
    EXPECT_EQ(coduri(f), c.found);
    EXPECT_TRUE(f.TDBGrid1->caption().endsWith(QString::fromUtf8("/Inregistrãri gãsite: ") +
                                               QString::number(c.found.size())))
        << f.TDBGrid1->caption().toStdString();
    // The menu items that work on a found row are enabled only when there is one.
    EXPECT_EQ(f.findMenuItem("xprel")->isEnabled(), !c.found.isEmpty());
    EXPECT_EQ(f.findMenuItem("xxsterge")->isEnabled(), !c.found.isEmpty());
    EXPECT_FALSE(f.Frame8->isVisibleTo(&f));
  }
  // The searches, with their quotes and wildcards, must leave the table as it was.
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 3);
}

// The code box searches a code as the duplicate check sees it: the typed code and the
// stored one without the blanks at their ends, in any letter case; the caption keeps the
// code as typed.
TEST_F(QuickSearchWindow, ACodeIsFoundWithoutTheBlanksAtItsEnds) {
  {
    platform::db::Database db = folder.open();
    for (const char* cod : {" A23 ", "A17", "A230", "\tB5"})
      ASSERT_GT(testing_support::insertOffer(db, "vanzari", {{"cod", QString::fromUtf8(cod)},
                                                            {"data", testing_support::sampleDay()}}),
                0);
  }
  Form1& f = open();
  // The whole code must match, not a part of it: "A23" does not find A230, and "A2" or "23" find
  // nothing. A tab before a stored code counts as a blank, so "b5" finds "\tB5".
  const struct {
    const char* tastat;
    QStringList gasite;
  } cazuri[] = {
      {"A23", {" A23 "}}, {"A17 ", {"A17"}}, {"  a23 ", {" A23 "}}, {"b5", {"\tB5"}}, {"A2", {}}, {"23", {}},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.tastat);
    goleste(f);
    f.Combo1[2]->setFocus();
    ui::typeText(f.Combo1[2], QString::fromUtf8(c.tastat));
    // Makes sure the box itself keeps the typed blanks; otherwise the case would not show that the
    // search ignores them.
    ASSERT_EQ(f.Combo1[2]->text(), QString::fromUtf8(c.tastat));
    f.asxToolbar2_ButtonClick(4);  // the toolbar's search
    EXPECT_EQ(coduri(f), c.gasite);
    EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte /Criterii de cãutare: Cod ") + QString::fromUtf8(c.tastat) +
                                         QString::fromUtf8("/Inregistrãri gãsite: ") + QString::number(c.gasite.size()));
  }
}

TEST_F(QuickSearchWindow, CaptionKeepsTheCriteriaAndAHeaderSortReordersTheSearch) {
  Form1& f = open();
  goleste(f);
  f.DTPicker1->setValue(testing_support::sampleDay());
  // Both O'BRIEN and ANA POP contain an "o", and their counties are ALBA and CLUJ, so the three
  // criteria together find 2 rows.
  scrie(f, 0, "o");
  bifeaza(f.List1[0], {"ALBA", "CLUJ"});
  f.xacc->setVisible(true);  // as the entry mode shows it
  ui::activate(&f);
  ASSERT_TRUE(ui::chooseMenuItem(f.xxx2cautare));
  EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte /Criterii de cãutare: Data 01/mar/2024/Client o/Judet "
                                                     "ALBA, CLUJ/Inregistrãri gãsite: 2"));
  EXPECT_EQ(f.caption_cauta, "Data 01/mar/2024/Client o/Judet ALBA, CLUJ/");
  EXPECT_EQ(f.my_sql_4.params.size(), 4);  // the day, the client and two counties
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  coloana_sortare_form1 = "cod";
  f.var_sortare = "DESC";
  // The re-sort runs the kept statement again with the column and direction set above, so its
  // bound values must travel with it.
  ASSERT_TRUE(f.baga_bmp_in_col_si_sort_tabel_cautare(f.my_sql_4));
  EXPECT_EQ(f.Data4->source().values, f.my_sql_4.params) << "the re-sort keeps the bound values";
  EXPECT_EQ(f.Data4->recordset().value("cod").toString(), "Q1") << "the last row, in descending order";
  // The sort column is a global, not a member of the form, so it would outlive this window.
  coloana_sortare_form1.clear();
}

TEST_F(QuickSearchWindow, NoCriterionAsksFirst) {
  Form1& f = open();
  goleste(f);
  const QString question = QString::fromUtf8("Nu existã nici un criteriu selectat! Doriti afisarea tuturor înregistrãrilor?");
  // A marker text: if it is still there after the answer No, the search did not touch the caption.
  f.TDBGrid1->setCaption("before");
  // The answer is set up before the call, because the question is asked and answered inside
  // cauta_in_db().
  boxes.expect(question, platform::vbNo, "STOP");
  f.cauta_in_db();
  EXPECT_EQ(f.TDBGrid1->caption(), "before");
  EXPECT_TRUE(f.my_sql_4.isEmpty());
  boxes.expect(question, platform::vbYes, "STOP");
  f.cauta_in_db();
  EXPECT_EQ(coduri(f), (QStringList{"Q1", "Q2", "Q3"}));
  EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Toate ofertele gãsite: 3"));
  // The search kept for the re-sorts gives the same rows.
  QStringList pastrate = testing_support::columnValues(folder, f.my_sql_4.sql, f.my_sql_4.params, "cod");
  pastrate.sort();
  EXPECT_EQ(pastrate, (QStringList{"Q1", "Q2", "Q3"}));
}

TEST_F(QuickSearchWindow, ATextInANumberBoxIsRefusedWithTheFocusOnIt) {
  Form1& f = open();
  goleste(f);
  // A first search that succeeds gives the grid rows and a caption, so that the refusal below has
  // something to leave unchanged.
  scrie(f, 0, "POP");
  f.cauta_in_db();
  ASSERT_EQ(coduri(f), QStringList{"Q2"});
  const QString caption = f.TDBGrid1->caption();
  // The text begins with a digit, yet the whole of it must be a number to be accepted.
  scrie(f, 14, "1 or 1=1");
  QWidget* box = ui::findControl<QWidget>(&f, "txtFields(14)");
  boxes.expect(QString::fromUtf8("Criteriul de cãutare pentru 'Etaj' este introdus eronat!"), platform::vbOK, "STOP");
  f.cauta_in_db();
  EXPECT_EQ(f.focusWidget(), box);
  EXPECT_EQ(coduri(f), QStringList{"Q2"}) << "the grid keeps its rows";
  EXPECT_EQ(f.TDBGrid1->caption(), caption);
}

TEST_F(QuickSearchWindow, AFailedStatementEmptiesTheGridAndShowsNoOldCount) {
  Form1& f = open();
  goleste(f);
  scrie(f, 0, "POP");
  f.cauta_in_db();
  ASSERT_EQ(coduri(f), QStringList{"Q2"});
  {
    platform::db::Database db = folder.open();
    // With the table renamed while the window stays open, the next search reaches the database but
    // its statement fails.
    ASSERT_GE(db.execute("alter table vanzari rename to vanzari_vechi"), 0);
  }
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum!"), platform::vbOK, "STOP");
  f.cauta_in_db();
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
  // The caption names the criteria but has no "gãsite" part, since no count is known after a
  // failure.
  EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte /Criterii de cãutare: Client POP"));
  EXPECT_FALSE(f.findMenuItem("xprel")->isEnabled());
}

TEST_F(QuickSearchWindow, ToolbarSearchTestsTheConnectionFirst) {
  Form1& f = open();
  goleste(f);
  scrie(f, 0, "POP");
  f.asxToolbar2_ButtonClick(4);
  EXPECT_EQ(coduri(f), QStringList{"Q2"});
  QFile::rename(folder.dbPath(), folder.dbPath() + ".away");
  // Without this, a connection kept open could go on serving the renamed file, and the test of the
  // connection would not fail.
  platform::db::closeIdleConnections();
  scrie(f, 0, "MIHAI");
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               "Eroare de conectare");
  f.asxToolbar2_ButtonClick(4);
  // A search for MIHAI would have shown Q3; the rows of the earlier search are still there.
  EXPECT_EQ(coduri(f), QStringList{"Q2"}) << "no search";
}
