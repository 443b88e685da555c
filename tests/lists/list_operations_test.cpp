// The editor's OK command: add, rename and delete in every list with the pick-lists of
// Form1, Form7 and Form2 following; duplicates, blanks and values in use refused; the
// agency list; the row acted on; a write the database refuses.
#include <gtest/gtest.h>

#include "list_editor_support.h"
#include "platform/msgbox.h"

using namespace lists_test;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

namespace {

// Checks the OK button by its effects on the database table, the grid and boxes of the form, and
// the pick-lists of the other windows. A test opens the form on a list, brings a row into the
// boxes with take() when it renames or deletes, sets the new text, queues the message boxes it
// expects and only then presses Command1. That order matters: Timer1 must have finished before a
// text is set, and a box must be queued before the press that raises it. Set-up and counting go
// straight to the database through exec() and count(), past the form, so the form and the
// pick-lists do not follow them by themselves.
const QString kStop = QStringLiteral("Stop");
const QString kInfo = QStringLiteral("Info");
const QString kCannotModify = QStringLiteral("Nu poti face aceastã modificare!");
const QString kCannotDelete = QStringLiteral("Inregistrarea nu poate fi stearsã!");

}  // namespace

// One value goes through its whole life in each list: added as MIJLOC, renamed to ZZZ NOU,
// deleted. The list must end as it began, so a step that leaves something behind shows in the last
// comparison with the values read at the start.
TEST_F(ListEditorTest, AddRenameAndDeleteInEveryListCarryIntoEveryPickList) {
  const char* lists[] = {"judet",  "localitatea", "tip_teren",  "zona",       "strada",    "imobil", "confort",
                         "structura", "optiune", "tip_spatiu", "utilitati", "informatia", "agent", "cartier"};
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    const QStringList before = tableValues(list);
    // pickLists() answers an unknown name with an entry whose list name is empty. That is the case
    // of "cartier", so for it only the table and the grid are checked.
    const bool picked = pickLists(list).list[0] != '\0';
    if (picked) expectPickLists(list, before);

    Form3& f = open(list);
    // Typed in small letters on purpose: the row is looked up as MIJLOC, so the test also holds
    // the editor to storing upper case.
    ui::typeText(f.Text1, QStringLiteral("mijloc"));
    ASSERT_TRUE(f.Command1->isEnabled());
    ui::click(f.Command1);
    EXPECT_EQ(count("select count(*) from [" + QString(list) + "] where [" + QString(list) + "] = 'MIJLOC'"), 1);
    EXPECT_EQ(current(f), "MIJLOC") << "the grid is on the new row";
    EXPECT_TRUE(f.Option1->value());
    EXPECT_TRUE(f.Text1->text().isEmpty());
    if (picked) expectPickLists(list, before + QStringList{"MIJLOC"});

    take(f, "MIJLOC", f.Option2);
    f.Text1->setText(QStringLiteral("Zzz nou"));
    // The question quotes the old value as stored and the new one as typed, 'Zzz nou'; the upper
    // case comes only with the write, as the grid shows next with ZZZ NOU.
    boxes.expect(QStringLiteral("Confirmati modificarea din 'MIJLOC' în 'Zzz nou'?"), vbYes, kInfo);
    ui::click(f.Command1);
    EXPECT_EQ(current(f), "ZZZ NOU");
    EXPECT_TRUE(f.Option1->value());
    EXPECT_EQ(tableValues(list).count("MIJLOC"), 0);
    if (picked) expectPickLists(list, before + QStringList{"ZZZ NOU"});

    take(f, "ZZZ NOU", f.Option3);
    boxes.expect(QStringLiteral("Stergeti 'ZZZ NOU' din baza de date?"), vbYes, kInfo);
    ui::click(f.Command1);
    // Compared in order, unlike the pick-lists, which expectPickLists() sorts before comparing.
    EXPECT_EQ(tableValues(list), before);
    if (picked) expectPickLists(list, before);
    f.Command2_Click();
    ui::processEvents();
    EXPECT_EQ(boxes.pending(), 0);
  }
}

TEST_F(ListEditorTest, ValuesInUseByOffersOrRequestsAreNeitherRenamedNorDeleted) {
  // BIROURI used by a request only, INTRAVILAN by an offer written in small letters.
  exec("update cumparari set [Tip spatiu] = '<BIROURI>' where cod = 'C2'");
  // Offers and requests hold a value between angle brackets. The lookup row is INTRAVILAN, so the
  // refusal expected below needs a comparison that ignores case.
  exec("update vanzari set [Tip teren] = '<intravilan>' where cod = 'V1'");
  struct Case {
    const char* list;
    const char* value;
  };
  // The first two rows and the last two rely on offers or requests the fixture already holds;
  // changing that data can turn these refusals into confirmation questions.
  const Case cases[] = {{"zona", "TITAN"},        {"zona", "MILITARI"},   {"tip_spatiu", "BIROURI"},
                        {"tip_teren", "INTRAVILAN"}, {"agent", "IONESCU"}, {"judet", "BUCURESTI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.value);
    const QStringList before = tableValues(c.list);
    Form3& f = open(c.list);
    take(f, c.value, f.Option2);
    f.Text1->setText(QStringLiteral("ALTCEVA"));
    // No question is queued before the refusal: the in-use test comes first, and the user is not
    // asked to confirm something that cannot be done.
    boxes.expect(kCannotModify, vbOK, kStop);
    ui::click(f.Command1);
    EXPECT_TRUE(f.Option2->value()) << "the mode stays";
    EXPECT_EQ(f.Text1->selectedText(), "ALTCEVA");

    // take() passes through Option1 before it sets the mode, so the row is read again and ALTCEVA
    // does not stay in the box.
    take(f, c.value, f.Option3);
    boxes.expect(kCannotDelete, vbOK, kStop);
    ui::click(f.Command1);
    EXPECT_EQ(tableValues(c.list), before);
    expectPickLists(c.list, before);
    f.Command2_Click();
  }
  EXPECT_EQ(boxes.pending(), 0);
}

// TITAN is in use. TITA is a part of it and TITANIC contains it, so a plain substring test could
// refuse one or the other; with the brackets, <TITA> is not found in <TITAN>.
TEST_F(ListEditorTest, TheInUseTestMatchesWholeItemsOnly) {
  exec("insert into zona (zona) values ('TITA')");
  exec("insert into zona (zona) values ('TITANIC')");
  Form3& f = open("zona");
  for (const char* v : {"TITA", "TITANIC"}) {
    SCOPED_TRACE(v);
    take(f, v, f.Option3);
    boxes.expect(QStringLiteral("Stergeti '%1' din baza de date?").arg(v), vbYes, kInfo);
    ui::click(f.Command1);
    EXPECT_EQ(count("select count(*) from zona where zona = ?", {v}), 0);
  }
}

// A failed in-use query must count as "in use": taking it for "not found" would delete a value
// that offers may still name.
TEST_F(ListEditorTest, AnInUseTestThatCannotRunRefuses) {
  Form3& f = open("zona");
  exec("insert into zona (zona) values ('PIPERA')");
  // The row was inserted after the editor opened, so without this refresh take() would not find
  // it.
  f.Data1->refresh();
  take(f, "PIPERA", f.Option3);
  // Done after take(), so that the missing table is met only when the button is pressed.
  exec("alter table cumparari rename to cumparari_vechi");
  boxes.expect(kCannotDelete, vbOK, kStop);
  ui::click(f.Command1);
  EXPECT_EQ(count("select count(*) from zona where zona = 'PIPERA'"), 1);
}

TEST_F(ListEditorTest, DuplicatesBlanksAndEmptyValuesAreRefused) {
  Form3& f = open("zona");
  struct Case {
    QString typed;
    QString message;
  };
  // Duplicates are found whatever the case, and the message names the value in upper case. Blanks
  // alone and an empty box are separate refusals with their own messages.
  const Case adds[] = {
      {"titan", "TITAN existã deja în baza de date!"},
      {"Drumul Taberei", "DRUMUL TABEREI existã deja în baza de date!"},
      {"   ", "Nu poti face aceastã adãugare!"},
      {"", "Câmpul nu poate fi nul!"},
  };
  for (const Case& c : adds) {
    SCOPED_TRACE(c.typed.toStdString());
    f.Option1->setValue(true);
    f.Text1->setText(c.typed);
    boxes.expect(c.message, vbOK, kStop);
    f.Command1_Click();
    EXPECT_EQ(f.Text1->text(), c.typed) << "the typed text stays";
    EXPECT_TRUE(f.Option1->value());
  }
  exec("insert into zona (zona) values ('PIPERA')");
  f.Data1->refresh();
  const Case renames[] = {
      {"militari", "MILITARI existã deja în baza de date!"},
      {"  ", "Nu poti face aceastã modificare!"},
  };
  for (const Case& c : renames) {
    SCOPED_TRACE(c.typed.toStdString());
    // Taken again on each pass, because the refused text of the pass before is still in the box.
    take(f, "PIPERA", f.Option2);
    f.Text1->setText(c.typed);
    boxes.expect(c.message, vbOK, kStop);
    ui::click(f.Command1);
    EXPECT_EQ(f.Text1->text(), c.typed);
  }
  // The row itself is no duplicate: renamed to its own value in small letters.
  take(f, "PIPERA", f.Option2);
  f.Text1->setText("pipera");
  boxes.expect(QStringLiteral("Confirmati modificarea din 'PIPERA' în 'pipera'?"), vbYes, kInfo);
  ui::click(f.Command1);
  EXPECT_EQ(count("select count(*) from zona where zona = 'PIPERA'"), 1);
  // Three rows from the fixture and PIPERA: the rename rewrote its row and added none.
  EXPECT_EQ(count("select count(*) from zona"), 4);
  // No at a question changes nothing and keeps the mode.
  take(f, "PIPERA", f.Option3);
  boxes.expect(QStringLiteral("Stergeti 'PIPERA' din baza de date?"), vbNo, kInfo);
  ui::click(f.Command1);
  EXPECT_TRUE(f.Option3->value());
  EXPECT_EQ(count("select count(*) from zona where zona = 'PIPERA'"), 1);
  EXPECT_EQ(boxes.pending(), 0);
}

// Here a row is a phone number with an agency, and the pick-lists show the agencies, each once.
// They may therefore change only when the first row of an agency comes in or its last one goes.
TEST_F(ListEditorTest, TheAgencyList) {
  Form3& f = open("telefon");
  QStringList agencies{"AGENTIA NORD", "AGENTIA SUD"};
  expectPickLists("telefon", agencies);

  // A first phone row of a new agency, without a phone number.
  f.Text2->setText("agentia vest");
  ui::click(f.Command1);
  EXPECT_EQ(count("select count(*) from telefon where agentia = 'AGENTIA VEST' and telefon = ''"), 1);
  agencies << "AGENTIA VEST";
  expectPickLists("telefon", agencies);
  EXPECT_TRUE(f.Text2->text().isEmpty());

  // A second phone row of that agency changes no list.
  ui::typeText(f.Text1, QStringLiteral("07a2-2"));
  EXPECT_EQ(f.Text1->text(), "0722") << "digits only";
  f.Text2->setText("AGENTIA VEST");
  ui::click(f.Command1);
  expectPickLists("telefon", agencies);

  struct Case {
    QString phone, agency, message;
  };
  // An empty phone number was accepted above, but one made of blanks is not. The duplicate test
  // looks at the number, even when the agency is a new one.
  const Case refused[] = {
      {"0211234567", "AGENTIA EST", "0211234567 existã deja în baza de date!"},
      {"  ", "AGENTIA EST", "Nu poti face aceastã adãugare!"},
      {"0799", "", "Câmpul 'Agentia' nu poate fi nul!"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message.toStdString());
    f.Option1->setValue(true);
    f.Text1->setText(c.phone);
    f.Text2->setText(c.agency);
    boxes.expect(c.message, vbOK, kStop);
    f.Command1_Click();
  }
  // Two rows from the fixture and the two of AGENTIA VEST; the three refusals wrote nothing.
  EXPECT_EQ(count("select count(*) from telefon"), 4);

  // The phone number of a row of an agency in use may change; its agency may not.
  take(f, "0211234567", f.Option2);
  EXPECT_EQ(f.Text2->text(), "AGENTIA NORD");
  f.Text1->setText("0211111111");
  boxes.expect(QStringLiteral("Confirmati aceastã modificare?"), vbYes, kInfo);
  ui::click(f.Command1);
  EXPECT_EQ(count("select count(*) from telefon where telefon = '0211111111' and agentia = 'AGENTIA NORD'"), 1);
  take(f, "0211111111", f.Option2);
  f.Text2->setText("AGENTIA EST");
  boxes.expect(kCannotModify, vbOK, kStop);
  ui::click(f.Command1);
  take(f, "0211111111", f.Option3);
  boxes.expect(kCannotDelete, vbOK, kStop);
  ui::click(f.Command1);
  expectPickLists("telefon", agencies);

  // Deleting one of two rows of an agency keeps it; deleting the last takes it out.
  take(f, "0722", f.Option3);
  boxes.expect(QStringLiteral("Stergeti '0722' din baza de date?"), vbYes, kInfo);
  ui::click(f.Command1);
  expectPickLists("telefon", agencies);
  // An empty value finds the row saved without a phone number. Having no number to quote, the
  // question speaks of the record instead.
  take(f, "", f.Option3);
  EXPECT_EQ(f.Text2->text(), "AGENTIA VEST");
  boxes.expect(QStringLiteral("Stergeti înregistrarea din baza de date?"), vbYes, kInfo);
  ui::click(f.Command1);
  agencies.removeAll("AGENTIA VEST");
  expectPickLists("telefon", agencies);
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(ListEditorTest, TheOperationActsOnTheRowTakenNotOnOneTheSearchMovedTo) {
  exec("insert into zona (zona) values ('PIPERA')");
  exec("insert into zona (zona) values ('ZETA')");
  Form3& f = open("zona");
  // The user's key comes up after Timer1 took the row: the search moves the grid only.
  take(f, "PIPERA", f.Option2);
  f.DBGrid1_KeyUp('Z', 0);
  // Proves the grid has left the row taken; otherwise the checks below would pass even if the
  // command used the grid's current row.
  ASSERT_EQ(current(f), "ZETA");
  f.Text1->setText("PIPERA 2");
  boxes.expect(QStringLiteral("Confirmati modificarea din 'PIPERA' în 'PIPERA 2'?"), vbYes, kInfo);
  ui::click(f.Command1);
  EXPECT_EQ(count("select count(*) from zona where zona = 'PIPERA 2'"), 1);

  take(f, "PIPERA 2", f.Option3);
  f.DBGrid1_KeyUp('Z', 0);
  ASSERT_EQ(current(f), "ZETA");
  boxes.expect(QStringLiteral("Stergeti 'PIPERA 2' din baza de date?"), vbYes, kInfo);
  ui::click(f.Command1);
  // The pattern covers both the old name and the new one, so a row left under either is caught.
  EXPECT_EQ(count("select count(*) from zona where zona like 'PIPERA%'"), 0);
  EXPECT_EQ(count("select count(*) from zona where zona = 'ZETA'"), 1);
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(ListEditorTest, AWriteTheDatabaseRefusesIsReportedAndChangesNoList) {
  exec("insert into zona (zona) values ('PIPERA')");
  // In SQLite a trigger that raises abort makes the statement fail, which stands for any refused
  // write. PIPERA has to go in before this trigger exists.
  exec("create trigger fara_zone before insert on zona begin select raise(abort, 'refuzat'); end");
  exec("create trigger fara_modificari before update on zona begin select raise(abort, 'refuzat'); end");
  exec("create trigger fara_stergeri before delete on zona begin select raise(abort, 'refuzat'); end");
  // PIPERA was inserted past the editor, so the pick-lists may lack it; they are compared with
  // this copy and not with the table.
  const QStringList pickBefore = pick("zona").f1;
  const QString refused = QStringLiteral("Eroare la scrierea în baza de date! Modificarea nu a fost salvatã.");
  Form3& f = open("zona");
  ui::typeText(f.Text1, "nord");
  boxes.expect(refused, vbOK, QStringLiteral("STOP"));
  ui::click(f.Command1);
  EXPECT_EQ(f.Text1->text(), "nord") << "what was typed stays";
  EXPECT_TRUE(f.Option1->value());

  take(f, "PIPERA", f.Option2);
  f.Text1->setText("PIPERA NOUA");
  boxes.expect(QStringLiteral("Confirmati modificarea din 'PIPERA' în 'PIPERA NOUA'?"), vbYes, kInfo);
  // Two boxes in turn: the write is tried only after the Yes, and its failure is then reported.
  boxes.expect(refused, vbOK, QStringLiteral("STOP"));
  ui::click(f.Command1);
  EXPECT_EQ(f.Text1->text(), "PIPERA NOUA");
  EXPECT_TRUE(f.Option2->value());

  take(f, "PIPERA", f.Option3);
  boxes.expect(QStringLiteral("Stergeti 'PIPERA' din baza de date?"), vbYes, kInfo);
  boxes.expect(refused, vbOK, QStringLiteral("STOP"));
  ui::click(f.Command1);
  EXPECT_TRUE(f.Option3->value());

  EXPECT_EQ(tableValues("zona").size(), 4);
  EXPECT_EQ(count("select count(*) from zona where zona = 'PIPERA'"), 1);
  EXPECT_EQ(pick("zona").f1, pickBefore);
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(ListEditorTest, ARowAnotherWorkstationDeletedIsReported) {
  exec("insert into zona (zona) values ('PIPERA')");
  Form3& f = open("zona");
  take(f, "PIPERA", f.Option2);
  // Deleted behind the form's back, while the boxes still hold the row. The update then matches no
  // row, which SQL does not treat as an error, so the editor has to notice it by itself.
  exec("delete from zona where zona = 'PIPERA'");
  f.Text1->setText("NORD");
  boxes.expect(QStringLiteral("Confirmati modificarea din 'PIPERA' în 'NORD'?"), vbYes, kInfo);
  boxes.expect(QStringLiteral("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã."), vbOK,
               QStringLiteral("STOP"));
  ui::click(f.Command1);
  // The rename must not turn into an insert, nor reach the pick-lists.
  EXPECT_EQ(count("select count(*) from zona where zona = 'NORD'"), 0);
  EXPECT_FALSE(pick("zona").f1.contains("NORD"));
}
