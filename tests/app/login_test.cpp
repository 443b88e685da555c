// Login, password change, the first-login list load, change of user.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <algorithm>
#include <map>

#include "app_fixture.h"
#include "browser/browser_window.h"
#include "data/access_rights.h"
#include "data/location.h"
#include "data/passwords.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "detail/detail_window.h"
#include "offers/offers_window.h"
#include "platform/ui/input.h"
#include "support/database_faults.h"
#include "support/fault_vfs.h"
#include "support/screen_check.h"

using namespace app_testing;
using platform::ui::form;
using platform::ui::isLoaded;
using testing_support::kAdminPassword;
using testing_support::kUserPassword;

namespace {
using testing_support::kNoConnection;
// The scripted boxes are matched against this exact text, so the wording, quotes and blanks must
// stay the same as in the program's message.
const QString kCharacters = QStringLiteral("Nu poti sa folosesti caracterele: ghilimea (') si spatiu ( )");
const QString kWrong = QString::fromUtf8("Parola este incorectã!");

// Returns the entries in index order, unsorted: the caller decides whether the order counts and
// sorts the result itself when it does not.
QStringList items(const platform::ui::ListBox* l) {
  QStringList out;
  for (int i = 0; i < l->listCount(); ++i) out << l->list(i);
  return out;
}
QStringList items(const platform::ui::ComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->listCount(); ++i) out << c->list(i);
  return out;
}

// Adds to the main window fixture the two steps nearly every test here begins with: the window
// shown on screen, and one complete login attempt.
class LoginTest : public MainWindowTest {
 protected:
  // The window is shown and the pending events run before a test looks at it, because Qt reports a
  // child as not visible, whatever its own state, while its window is hidden.
  MDIForm1& startAndShow() {
    MDIForm1& m = start();
    m.show();
    platform::ui::processEvents();
    return m;
  }
  // The account is chosen before the password is set, since a change of account empties Text1; the
  // other way round an empty password would be sent. Any name but "Admin" picks index 1, the User
  // account. The click handler is called directly, so when login() returns the attempt is over,
  // message boxes included.
  void login(MDIForm1& m, const QString& account, const QString& password) {
    m.Combo1->setListIndex(account == "Admin" ? 0 : 1);
    m.Text1->setText(password);
    m.Command1_Click();
  }
};
}  // namespace

TEST_F(LoginTest, APasswordTypedInCapitalsLogsIn) {
  MDIForm1& m = startAndShow();
  // The accepted password is matched in its lower-case form, so the same letters in capitals must
  // pass too.
  login(m, "Admin", QString::fromLatin1(kAdminPassword).toUpper());
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(utilizator_curent, "admin");
  EXPECT_TRUE(este_admin());
  EXPECT_FALSE(m.Frame2->isVisible());
  EXPECT_TRUE(m.Picture3->isVisible());
  EXPECT_EQ(m.state(), platform::ui::vbMaximized);
  // The whole list is compared, not single entries: a menu that shows up without being expected
  // fails the test as well as one that is lacking.
  EXPECT_EQ(visibleMenus(m), (QStringList{"&Oferte", "&Cereri", "&Raport", "Curs &valutar",
                                          QString::fromUtf8("&Utilitãti"), "A&jutor", "&Iesire"}));
  EXPECT_EQ(visibleItems(m.xxxutilxxxw),
            (QStringList{QString::fromUtf8("Salvare bazã de date în locatia..."),
                         QString::fromUtf8("Restaurare bazã de data din locatia..."), "-",
                         QString::fromUtf8("Salvare bazã de date în locatia curentã"),
                         QString::fromUtf8("Restaurare bazã de date din locatia curentã"), "-", "Schimbare utilizator"}));
  EXPECT_EQ(visibleItems(m.my_raportx).size(), 3);
  EXPECT_FALSE(m.xxxlitsaopt->isVisible()) << "the tray menu is never shown";
}

TEST_F(LoginTest, AWrongPasswordIsRefusedAndSelected) {
  MDIForm1& m = startAndShow();
  // The box has to be announced before the attempt, because Command1_Click shows it and has it
  // answered before returning.
  boxes.expect(kWrong, platform::vbOK, "STOP");
  login(m, "User", QString::fromLatin1(kAdminPassword));  // the other account's password
  EXPECT_TRUE(utilizator_curent.isEmpty());
  EXPECT_TRUE(m.Frame2->isVisible());
  // The refused text stays in the box fully selected, so the next key typed replaces it.
  EXPECT_EQ(m.Text1->selectedText(), QString::fromLatin1(kAdminPassword));
  EXPECT_FALSE(m.Data1->database().isOpen());
  boxes.expect(QString::fromUtf8("Parola nu a fost introdusã!"), platform::vbOK, "STOP");
  // An empty password has a message of its own and is not treated as a wrong one.
  login(m, "User", QString());
  EXPECT_FALSE(m.xxvz->isVisible());
}

TEST_F(LoginTest, ApostropheAndBlankAreRefusedInEveryBox) {
  MDIForm1& m = startAndShow();
  m.Check1->setValue(1);  // all three boxes shown
  for (platform::ui::TextBox* t : {m.Text1, m.Text2, m.Text3}) {
    t->clear();
    // Typing goes through the key handling, which drops the two forbidden characters: "a'b c"
    // arrives as "abc". The cases further down use setText, which passes by that filter, so there
    // the check made on the click has to catch them.
    platform::ui::typeText(t, "a'b c");
    EXPECT_EQ(t->text(), "abc") << t->objectName().toStdString() << ": the keys are discarded";
  }
  m.Check1->setValue(0);  // Text2 and Text3 hidden, keeping their text
  struct Case {
    platform::ui::TextBox* box;
    const char* text;
  };
  // The last two cases put the bad character into Text2 and Text3 while they are hidden: the check
  // on the click covers all three boxes even for a plain login.
  for (const Case& c : {Case{m.Text1, "ab'c"}, Case{m.Text1, "ab c"}, Case{m.Text2, "x'"}, Case{m.Text3, " y"}}) {
    // Every box gets a harmless text first, so that the character under test is the only one that
    // can cause the refusal, and nothing is left over from the case before.
    for (auto* t : {m.Text1, m.Text2, m.Text3}) t->setText("ok");
    c.box->setText(QString::fromLatin1(c.text));  // pasted, not typed
    boxes.expect(kCharacters, platform::vbOK, "STOP");
    m.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0) << c.text;
    EXPECT_TRUE(utilizator_curent.isEmpty());
    EXPECT_TRUE(m.Frame2->isVisible());
  }
  // Four cases, four boxes: the refusal ends the attempt, and no second message about a wrong
  // password follows it.
  EXPECT_EQ(boxes.shown().size(), 4u);
}

TEST_F(LoginTest, ChoosingTheOtherAccountEmptiesThePassword) {
  MDIForm1& m = startAndShow();
  m.Text1->setText("abc");
  m.Combo1->setListIndex(1);
  EXPECT_EQ(m.Text1->text(), QString());
  EXPECT_TRUE(m.Text1->hasFocus());
}

TEST_F(LoginTest, TickingAndUntickingThePasswordChange) {
  MDIForm1& m = startAndShow();
  m.Text1->setText("a");
  m.Text2->setText("b");
  m.Text3->setText("c");
  m.Check1->setValue(1);
  // The three texts are joined because the sum is empty only when each of them is.
  EXPECT_EQ(m.Text1->text() + m.Text2->text() + m.Text3->text(), QString()) << "ticking empties all three";
  EXPECT_EQ(m.Label3->caption(), "Parola veche");
  EXPECT_EQ(m.Command1->text(), QString::fromUtf8("Modificare parolã"));
  EXPECT_TRUE(m.Text2->isVisible());
  EXPECT_TRUE(m.Text3->isVisible());
  // In change mode the panel is 720 units taller than in login mode (3128 against 2408), which
  // makes room for the two extra boxes.
  EXPECT_EQ(platform::ui::height(m.Frame2), 3128);
  EXPECT_EQ(platform::ui::top(m.Command1), 2256);
  // Filled again, as ticking has just emptied them; otherwise unticking could not show which boxes
  // it clears and which it leaves alone.
  m.Text1->setText("a");
  m.Text2->setText("b");
  m.Text3->setText("c");
  m.Check1->setValue(0);
  EXPECT_EQ(m.Text1->text(), QString()) << "unticking empties only the first";
  EXPECT_EQ(m.Text2->text(), "b");
  EXPECT_EQ(m.Text3->text(), "c");
  EXPECT_FALSE(m.Text2->isVisible());
  EXPECT_EQ(m.Label3->caption(), "Parola");
  EXPECT_EQ(m.Command1->text(), "Conectare");
  EXPECT_EQ(platform::ui::height(m.Frame2), 2408);
  EXPECT_EQ(platform::ui::top(m.Check1), 1584);
}

TEST_F(LoginTest, PasswordChangeFlows) {
  MDIForm1& m = startAndShow();
  m.Combo1->setListIndex(1);  // User
  m.Check1->setValue(1);
  // One refused attempt: the three texts entered, the message expected, and the box that must have
  // the keyboard afterwards so the user can correct it.
  struct Step {
    const char* oldPw;
    const char* newPw;
    const char* again;
    const char* message;
    platform::ui::TextBox* focus;
  };
  // The rows also fix the order of the checks: old password missing, new one missing, old one
  // wrong, and the confirmation last. Row two leaves both new boxes empty and gets the message for
  // the new password, not the one for the confirmation. In the last row "nou" and "NOU" differ:
  // the confirmation is compared with case, although a login is not.
  const Step refusals[] = {
      {"", "nou", "nou", "Vechea parolã nu a fost introdusã!", m.Text1},
      {kUserPassword, "", "", "Noua parola nu a fost introdusã!", m.Text2},
      {"gresit", "nou", "nou", "Vechea parolã este incorectã!", m.Text1},
      {kUserPassword, "nou", "", "Parola nouã nu a fost reconfirmatã! Verificati!", m.Text3},
      {kUserPassword, "nou", "NOU", "Parola nouã nu a fost reconfirmatã! Verificati!", m.Text3},
  };
  // Check1 is ticked only once, before the loop. Each refusal must leave it ticked, or the next
  // row would be taken as a plain login.
  for (const Step& s : refusals) {
    m.Text1->setText(QString::fromLatin1(s.oldPw));
    m.Text2->setText(QString::fromLatin1(s.newPw));
    m.Text3->setText(QString::fromLatin1(s.again));
    boxes.expect(QString::fromUtf8(s.message), platform::vbOK, "STOP");
    m.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0) << s.message;
    EXPECT_TRUE(s.focus->hasFocus()) << s.message;
    EXPECT_EQ(m.Check1->value(), 1);
  }
  // Accepted: the new password stored as a hash of its lower-case form.
  m.Text1->setText(QString::fromLatin1(kUserPassword).toUpper());
  m.Text2->setText("NouaParola");
  m.Text3->setText("NouaParola");
  boxes.expect(QString::fromUtf8("Parola a fost schimbatã!"), platform::vbOK, "INFO");
  m.Command1_Click();
  EXPECT_EQ(boxes.shown().back().icon(), platform::vbInformation);
  EXPECT_EQ(m.Check1->value(), 0);
  EXPECT_EQ(m.Text1->text(), QString());
  EXPECT_TRUE(utilizator_curent.isEmpty()) << "a password change is no login";
  // Read straight from the table, to see what was really stored: the password must not be found
  // there in any mix of capitals, yet its lower-case form must verify against it.
  const QString stored = testing_support::scalar(folder, "select parola from parola where [user] = 'user'").toString();
  EXPECT_FALSE(stored.contains("nouaparola", Qt::CaseInsensitive));
  EXPECT_TRUE(verifica_parola(stored, "nouaparola"));

  // The old password has to fail now, which shows that the new one replaced it; the new one then
  // passes in capitals, because "NOUAPAROLA" is reduced to the stored "nouaparola".
  boxes.expect(kWrong, platform::vbOK, "STOP");
  login(m, "User", QString::fromLatin1(kUserPassword));
  EXPECT_TRUE(utilizator_curent.isEmpty());
  login(m, "User", "NOUAPAROLA");
  EXPECT_EQ(utilizator_curent, "user");
  EXPECT_FALSE(este_admin());
}

TEST_F(LoginTest, ADatabaseThatCannotBeOpenedStopsAtTheConnectionMessage) {
  MDIForm1& m = startAndShow();
  // The path is changed only after the start, so the program comes up normally and the click is
  // the first to meet the absent database.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  m.Text1->setText("a'b");  // would be refused, but the connection test comes first
  m.Command1_Click();
  // Exactly one box: the attempt ends at the connection message, and the apostrophe in Text1 is
  // never reported.
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(m.Frame2->isVisible());
  EXPECT_EQ(m.Text1->text(), "a'b");
  EXPECT_TRUE(utilizator_curent.isEmpty());
}

TEST_F(LoginTest, TheFirstLoginFillsEveryList) {
  MDIForm1& m = startAndShow();
  int highest = 0;
  // The highest value is kept rather than the last one, so the result does not depend on what
  // happens to the bar once the load is over.
  QObject::connect(m.ProgressBar1, &QProgressBar::valueChanged, [&](int v) { highest = std::max(highest, v); });
  login(m, "Admin", QString::fromLatin1(kAdminPassword));
  ASSERT_EQ(utilizator_curent, "admin");
  EXPECT_EQ(highest, 46);
  EXPECT_FALSE(m.ProgressBar1->isVisible());
  EXPECT_FALSE(m.Label1->isVisible());
  EXPECT_TRUE(m.xxxutilxxxw->isVisible());
  // The login loads Form7 to fill its lists but does not show it, so it must be loaded and still
  // invisible.
  ASSERT_TRUE(isLoaded<Form7>());
  Form1& f1 = form<Form1>();
  Form2& f2 = form<Form2>();
  Form7& f7 = form<Form7>();
  EXPECT_FALSE(f7.isVisible());
  QStringList rooms{"<ORICE>"};
  for (int n = 1; n <= 100; ++n) rooms << QString::number(n);
  // Expected contents by list index of Form1/Form7 List1 (the database's order is kept,
  // so the values are compared as sets after "<ORICE>").
  const std::map<int, QStringList> values = {
      {0, {"BUCURESTI", "ILFOV"}},     {1, {"BUCURESTI", "OTOPENI"}},     {2, {"INTRAVILAN", "EXTRAVILAN"}},
      {3, {"DRUMUL TABEREI", "TITAN", "MILITARI"}}, {4, {"BRAILEI", "CUZA VODA"}},
      {5, {"APARTAMENT", "GARSONIERA", "TEREN"}},  {6, {"I", "II"}},      {7, {"DECOMANDAT", "SEMIDECOMANDAT"}},
      {9, {"INCHIRIERE", "VANZARE"}}, {10, {"COMERCIAL", "BIROURI"}},   {11, {"APA", "GAZ", "CURENT"}},
      {12, {"ZIAR", "INTERNET"}}};
  // Checks one filled list: "<ORICE>" first and only once, then the expected values in any order,
  // with nothing selected. An ASSERT in a lambda leaves only the lambda, so the lists after a
  // failed one are still checked; here it also keeps front() from being called on an empty list.
  auto check = [&](const platform::ui::ListBox* l, const QStringList& expected) {
    const QStringList got = items(l);
    ASSERT_FALSE(got.isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(got.front(), "<ORICE>") << l->objectName().toStdString();
    EXPECT_EQ(got.count("<ORICE>"), 1) << l->objectName().toStdString();
    // Both sides are sorted, not turned into sets, so a value loaded twice still makes them
    // differ.
    QStringList rest = got.mid(1), want = expected;
    rest.sort();
    want.sort();
    EXPECT_EQ(rest, want) << l->objectName().toStdString();
    EXPECT_EQ(l->listIndex(), -1) << l->objectName().toStdString();
    // isHidden() and not isVisible(): the forms are not on screen, so no list on them counts as
    // visible, while isHidden() tells only whether the list itself was hidden.
    EXPECT_FALSE(l->isHidden()) << l->objectName().toStdString();
  };
  // Index 8 has no entry in the map, because that list holds the room numbers, which are compared
  // separately below.
  for (const auto& [i, v] : values) {
    check(f1.List1[i], v);
    check(f7.List1[i], v);
  }
  // Compared unsorted, since the order matters here: "<ORICE>", then 1 to 100 by number. Sorted as
  // text, "10" would come before "2".
  EXPECT_EQ(items(f1.List1[8]), rooms);
  EXPECT_EQ(items(f7.List1[8]), rooms);
  EXPECT_EQ(items(f2.List3[11]), rooms);
  // Pairs an index of Form2's List3 with the key in values that has the same contents: {21, 12}
  // means that List3[21] must hold "ZIAR" and "INTERNET".
  const std::map<int, int> browserToEntry = {{1, 3}, {2, 1}, {3, 0}, {4, 4}, {5, 10}, {6, 5}, {7, 6}, {8, 7}, {9, 9}, {10, 2}, {21, 12}};
  for (const auto& [b, e] : browserToEntry) check(f2.List3.at(b), values.at(e));
  check(f2.List3.at(20), {"AGENTIA NORD", "AGENTIA SUD"});
  check(f2.List3.at(22), {"POPESCU", "IONESCU"});
  check(f2.List2, values.at(11));
  // These combo boxes hold the same names as List3[22] but without "<ORICE>"; comparing the full
  // contents also rules that entry out. Their text starts out empty.
  for (auto* c : {f1.Combo1[8], f7.Combo1[8]}) {
    QStringList got = items(c);
    got.sort();
    EXPECT_EQ(got, (QStringList{"IONESCU", "POPESCU"}));
    EXPECT_EQ(c->text(), QString());
  }
  for (auto* c : {f1.Combo1[50], f7.Combo1[50]}) {
    EXPECT_EQ(items(c).size(), 2);
    EXPECT_FALSE(items(c).contains("<ORICE>"));
    EXPECT_EQ(c->text(), QString());
  }
}

TEST_F(LoginTest, ClosingTheMainWindowDuringTheLoadEndsTheProgram) {
  MDIForm1& m = startAndShow();
  bool closed = false;
  // The slot runs inside the load, each time the bar moves, so the window is closed at step 5
  // while login() is still working. The flag makes sure it is closed only once, should the value 5
  // come again.
  QObject::connect(m.ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
    if (v == 5 && !closed) {
      closed = true;
      m.close();  // the user's close box
    }
  });
  QStringList unloaded;
  // Notes the windows in the order they are unloaded; the main window has to be the last of them.
  setUnloadObserverForTests([&](const QString& n) { unloaded << n; });
  login(m, "Admin", QString::fromLatin1(kAdminPassword));
  EXPECT_TRUE(closed);
  EXPECT_TRUE(m.val_inchide);
  EXPECT_TRUE(program_incheiat());
  // The window object outlives its unloading, so its state can still be asked for here.
  EXPECT_FALSE(m.isLoaded());
  EXPECT_FALSE(isLoaded<Form1>());
  EXPECT_FALSE(isLoaded<Form7>());
  EXPECT_EQ(unloaded.back(), "MDIForm1");
  EXPECT_FALSE(m.xxvz->isVisible()) << "no data menus";
}

TEST_F(LoginTest, ASecondLoginDoesNotReloadTheLists) {
  MDIForm1& m = startAndShow();
  login(m, "Admin", QString::fromLatin1(kAdminPassword));
  ASSERT_EQ(utilizator_curent, "admin");
  {
    // The new zone is put into the table behind the program's back: a second load would bring
    // "PIPERA" into the lists and so give itself away. The block closes this connection before the
    // next login.
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("insert into zona (zona) values ('PIPERA')"), 1);
  }
  const QStringList before = items(form<Form1>().List1[3]);
  m.xxxschutil_Click();
  EXPECT_EQ(m.Combo1->text(), "User") << "the other account is proposed";
  int progress = 0;
  // Connected only after the first login, so the steps of that load are not counted; a single step
  // from here on means the lists were loaded again.
  QObject::connect(m.ProgressBar1, &QProgressBar::valueChanged, [&](int) { ++progress; });
  login(m, "User", QString::fromLatin1(kUserPassword));
  EXPECT_EQ(utilizator_curent, "user");
  EXPECT_EQ(progress, 0);
  EXPECT_EQ(items(form<Form1>().List1[3]), before);
  m.xxxschutil_Click();
  EXPECT_EQ(m.Combo1->text(), "Admin");
}

TEST_F(LoginTest, AfterAChangeOfUserNothingReservedToAdminRunsUntilAdminLogsIn) {
  MDIForm1& m = startAndShow();
  login(m, "Admin", QString::fromLatin1(kAdminPassword));
  ASSERT_TRUE(este_admin());
  Form1& f1 = form<Form1>();
  f1.show();
  // A text typed into the form marks its contents: finding "V9" again after the next login shows
  // that the form was hidden and not loaded anew.
  f1.Combo1[2]->setEditText("V9");
  m.xxxschutil_Click();
  EXPECT_FALSE(este_admin());
  EXPECT_TRUE(utilizator_curent.isEmpty());
  EXPECT_FALSE(f1.isVisible()) << "the work windows wait for the next login";
  EXPECT_TRUE(m.Frame2->isVisible());
  EXPECT_FALSE(m.Picture3->isVisible());
  // With nobody logged in, the menu offers restoring, compacting and reconnecting, but neither of
  // the two saving entries that a logged-in admin sees.
  EXPECT_EQ(visibleItems(m.xxxutilxxxw),
            (QStringList{QString::fromUtf8("Restaurare bazã de data din locatia..."), "-",
                         QString::fromUtf8("Restaurare bazã de date din locatia curentã"), "-",
                         QString::fromUtf8("Compactare bazã de date"), "-", "Schimbare utilizator", "-",
                         "Reconectare la baza de date"}));
  for (auto* item : {m.xxvz, m.xxxcump, m.my_raportx, m.xxxcurs}) EXPECT_FALSE(item->isVisible());
  EXPECT_EQ(m.Text1->text(), QString());

  // A wrong password keeps everything shut.
  boxes.expect(kWrong, platform::vbOK, "STOP");
  login(m, "Admin", "gresit");
  EXPECT_FALSE(este_admin());
  EXPECT_FALSE(f1.isVisible());

  login(m, "User", QString::fromLatin1(kUserPassword));
  EXPECT_FALSE(este_admin());
  EXPECT_TRUE(f1.isVisible()) << "back for the new account, contents kept";
  EXPECT_EQ(f1.Combo1[2]->currentText(), "V9");
  m.xxxschutil_Click();
  login(m, "Admin", QString::fromLatin1(kAdminPassword));
  EXPECT_TRUE(este_admin());
}

TEST_F(LoginTest, APasswordChangeThatCannotBeStoredIsNotReportedAsDone) {
  {
    platform::db::Database db = folder.open();
    // The trigger makes every update of parola fail while reading still works. The old password is
    // therefore accepted, and only the storing of the new one goes wrong.
    ASSERT_GE(db.execute("create trigger parola_blocata before update on parola begin select raise(abort, 'blocat'); end"), 0);
  }
  MDIForm1& m = startAndShow();
  m.Check1->setValue(1);
  m.Text1->setText(QString::fromLatin1(kAdminPassword));
  m.Text2->setText("alta");
  m.Text3->setText("alta");
  boxes.expect(QString::fromUtf8("Parola nu a fost schimbatã!"), platform::vbOK, "STOP");
  m.Command1_Click();
  EXPECT_EQ(m.Check1->value(), 1) << "still in change mode";
  // Change mode has to be left first; with Check1 still ticked, the click in login() would be
  // another attempt to change the password.
  m.Check1->setValue(0);
  login(m, "Admin", QString::fromLatin1(kAdminPassword));
  EXPECT_EQ(utilizator_curent, "admin") << "the old password still works";
}

// The right password is given both times, so a "wrong password" message would be false. A locked
// table and a damaged one each have their own message, and neither lets anybody in.
TEST_F(LoginTest, AnUnreadableAccountTableIsNeverAWrongPassword) {
  testing_support::ShortLockWait wait;
  MDIForm1& m = startAndShow();
  {
    // Another workstation holds the write lock: the right password is not "wrong".
    testing_support::HeldWriteLock lock(folder);
    // Without the lock really held, the login would simply succeed and the test would say nothing
    // about a busy database.
    ASSERT_TRUE(lock.held());
    boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! "
                                   "Încercati din nou!"),
                 platform::vbOK, "STOP");
    login(m, "Admin", kAdminPassword);
    EXPECT_EQ(utilizator_curent, "");
    EXPECT_TRUE(m.Frame2->isVisible());
  }
  // A damaged page under the accounts.
  ASSERT_TRUE(testing_support::damageTable(folder, "parola"));
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã: este deterioratã! Refaceti baza de date din "
                                 "copia de sigurantã!"),
               platform::vbOK, "STOP");
  login(m, "Admin", kAdminPassword);
  EXPECT_EQ(utilizator_curent, "");
}

// Nothing is written to the database before a login lets the workstation in: the start and
// a refused login leave the file as it was, byte for byte, without taking its write lock
// (another workstation's write is never held up by a workstation that is not let in). The
// login that lets it in stores the standard set of visible columns; it writes nothing for
// them when the table holds that set already.
TEST_F(LoginTest, NothingIsWrittenBeforeTheLoginLetsTheWorkstationIn) {
  const auto fileBytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // A row of lista or campimobil as its truth values, one per column of the offers.
  const auto shown = [&](const QString& sql) {
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset(sql);
    QList<bool> out;
    if (!rs.isOpen() || rs.eof()) return out;
    // The denumire column names the row and is no truth value, so it is left out; what remains of
    // a campimobil row lines up by position with the columns of lista.
    for (int i = 0; i < rs.fieldCount(); ++i)
      if (rs.fieldName(i) != "denumire") out << valoare_adevarata(rs.value(i));
    return out;
  };
  const QList<bool> standard = shown("select * from campimobil where denumire = 'selectie'");
  const QList<bool> land = shown("select * from campimobil where denumire = 'teren'");
  // An empty result stands for a failed query or a missing row. The two sets must also differ, or
  // the first case could not show that the login stored anything.
  ASSERT_FALSE(standard.isEmpty());
  ASSERT_NE(standard, land);
  const struct {
    const char* what;
    const QList<bool>& before;
  } cases[] = {
      {"the land set stored by the last run", land},
      {"the standard set stored already", standard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Puts the case's starting set into lista, one parameter per column: before[i] goes to
      // column i. The table has a single row, hence the result of 1.
      platform::db::Database db = folder.open();
      platform::db::Recordset rs = db.openRecordset("select * from lista");
      QStringList sets;
      QVariantList values;
      for (int i = 0; i < rs.fieldCount(); ++i) {
        sets << "[" + rs.fieldName(i) + "] = ?";
        values << (c.before[i] ? "True" : "False");
      }
      rs.close();
      ASSERT_EQ(db.execute("update lista set " + sets.join(", "), values), 1);
    }
    // Idle connections are closed before each reading of the file, so that the copies compared are
    // taken under the same conditions.
    platform::db::closeIdleConnections();
    const QByteArray file = fileBytes(folder.dbPath());
    // Begins only after the update above, whose own write lock must not be counted against the
    // program.
    testing_support::FaultVfsScope writes;

    MDIForm1& m = startAndShow();
    boxes.expect(kWrong, platform::vbOK, "STOP");
    login(m, "Admin", "parola-gresita");
    ASSERT_TRUE(utilizator_curent.isEmpty());
    // The wait comes before the count, so a save still under way is included in it and cannot slip
    // past the check.
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    EXPECT_EQ(testing_support::faultVfsWriteLocks(), 0) << "no write lock taken before the login";
    platform::db::closeIdleConnections();
    EXPECT_EQ(fileBytes(folder.dbPath()), file) << "the file as it was";

    login(m, "Admin", QString::fromLatin1(kAdminPassword));
    ASSERT_EQ(utilizator_curent, "admin");
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    EXPECT_EQ(shown("select * from lista"), standard);
    // When the set was there already, even the successful login must take no write lock: the count
    // is still 0 and the file has not changed since before the start.
    if (c.before == standard) {
      EXPECT_EQ(testing_support::faultVfsWriteLocks(), 0) << "nothing to store";
      platform::db::closeIdleConnections();
      EXPECT_EQ(fileBytes(folder.dbPath()), file);
    }
    // Makes the next start() in the same test possible. utilizator_curent is global: left at
    // "admin", it would make the refused login of the next case look like a successful one.
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
    utilizator_curent.clear();
  }
}

// The login panel as the user first meets it: inside the window, no control over another
// but the title strip, which lies over the top of the panel's frame on purpose and leaves
// no part of that frame's caption showing above it; every caption whole and the square of
// "Modificare parola" seen on the red panel, also once it is ticked and the panel grows.
TEST_F(LoginTest, TheLoginPanelOnScreen) {
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    testing_support::OnScreen screen(size);
    MDIForm1& m = startAndShow();
    // The order matters: the panel starts in login mode, and one click on Check1 takes it to
    // change mode. The value is checked below, so a click that missed the box is noticed.
    for (bool change : {false, true}) {
      SCOPED_TRACE(change ? "password change" : "login");
      if (change) testing_support::mouseClick(*m.Check1);
      ASSERT_TRUE(testing_support::settle(m));
      ASSERT_EQ(m.Check1->value(), change ? 1 : 0);
      EXPECT_TRUE(m.Frame2->isVisible());
      EXPECT_EQ(m.Label6->caption(), "Conectare la baza de date ...");
      // Label8 stands just below the panel's outer frame, out of sight.
      EXPECT_TRUE(testing_support::controlsInside(m, {"Label8"}));
      EXPECT_TRUE(testing_support::noOverlaps(m, {{"Frame1", "Frame4"}}));
      // Looks through all levels below Frame1, but only at labels and buttons on show; the
      // captions of hidden ones are not measured.
      for (const QWidget* w : m.Frame1->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w))) {
          EXPECT_TRUE(testing_support::textShownWhole(*w));
        }
      EXPECT_EQ(m.Label5->isVisible(), change);
      EXPECT_TRUE(testing_support::squareReadable(*m.Check1));
      EXPECT_TRUE(testing_support::textReadable(*m.Check1));
      testing_support::saveScreenshot(QString(change ? "login_change_" : "login_") + testing_support::screenName(size));
    }
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
  }
}

// After the login the program's picture stands in the middle of the window: its box is
// placed there, and the picture is drawn in the middle of its box, large enough to see.
TEST_F(LoginTest, AfterTheLoginThePictureStandsInTheMiddle) {
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    testing_support::OnScreen screen(size);
    MDIForm1& m = startAndShow();
    login(m, "Admin", kAdminPassword);
    ASSERT_TRUE(testing_support::settle(m));
    ASSERT_TRUE(m.Picture3->isVisible());
    // The box alone is drawn into an image, so the pixel positions below are relative to the box
    // and not to the window.
    const QImage shown = m.Picture3->grab().toImage();
    std::map<QRgb, int> counts;  // the background: the box's most common colour
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) ++counts[shown.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // Grows from an empty rectangle to the smallest one around all pixels that are not background:
    // pixels at (10, 20) and (30, 40) alone would give a centre of (20, 30).
    QRect drawn;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != background) drawn |= QRect(x, y, 1, 1);
    ASSERT_FALSE(drawn.isEmpty()) << "no picture drawn";
    // Large enough means at least half the height of the box. The centre may be off by 2 pixels
    // either way, which leaves room for rounding.
    EXPECT_GE(drawn.height(), m.Picture3->height() / 2);
    EXPECT_NEAR(drawn.center().x(), m.Picture3->width() / 2, 2);
    EXPECT_NEAR(drawn.center().y(), m.Picture3->height() / 2, 2);
    // The centre is converted to window coordinates, since a picture centred in its box could
    // still be off if the box were misplaced. Only the horizontal position is checked against the
    // window.
    EXPECT_NEAR(m.Picture3->mapTo(&m, drawn.center()).x(), m.width() / 2, 3) << "in the middle of the window";
    testing_support::saveScreenshot("after_login_" + testing_support::screenName(size));
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
  }
}
