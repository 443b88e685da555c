// Start-up of the main window: single instance, the path check, the two states.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <memory>
#include <optional>

#include "app_fixture.h"
#include "browser/browser_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/program_folder.h"
#include "platform/report/printers.h"
#include "support/database_faults.h"
#include "support/file_faults.h"

using namespace app_testing;
using platform::ui::form;
using platform::ui::isLoaded;
using testing_support::ProgramFolder;

namespace {
using testing_support::kNoConnection;
}

// The test itself takes the lock first and so plays the running instance; start() is then the
// second one. It returns although the program has ended, because the end is only marked here, and
// the window can still be questioned.
TEST_F(MainWindowTest, ASecondInstanceEndsSilently) {
  // The running instance holds the folder's lock.
  ASSERT_EQ(platform::acquireSingleInstanceLock(folder.path()), platform::InstanceLock::Acquired);
  MDIForm1& m = start();
  EXPECT_TRUE(program_incheiat());
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_FALSE(m.isVisible());
  EXPECT_FALSE(isLoaded<Form1>());
  EXPECT_TRUE(cale_baza_date.isEmpty()) << "nothing after the instance test ran";
  // The running instance keeps its lock.
  EXPECT_NE(platform::acquireSingleInstanceLock(folder.path()), platform::InstanceLock::Acquired);
}

// Whatever keeps the lock file from serving refuses the start with its own true reason and
// who can set it right: a folder in its place (and who can rename or delete it), another
// account's file, a file of this account whose permissions forbid writing it (or that the
// file system keeps unchanged, which permissions cannot do to root), a program folder in
// which no lock file can be made.
TEST_F(MainWindowTest, ALockFileThatCannotBeUsedIsNamedAndTheStartRefused) {
  using testing_support::LockFileInTheWay;
  const QString lock = platform::singleInstanceLockPath(folder.path());
  // Root changes two of the expected messages: only root can give a folder to another account, and
  // root's own file needs an attribute of the file system, as missing permissions would not keep
  // root from opening it.
  const bool root = ::geteuid() == 0;
  const QString refused = QString::fromUtf8("Programul nu poate porni: ");
  const QString role =
      QString::fromUtf8(" din folderul programului (prin care programul porneste o singurã datã din acest folder)");
  // arg(lock) is applied to the piece just before it, ahead of the joining, so the '%1' markers in
  // the parts added later stay free for their own arg() call.
  const QString folderStart = refused + QString::fromUtf8("în locul fisierului de blocare '%1'").arg(lock) + role +
                              QString::fromUtf8(" se aflã un dosar");
  const QString fileStart = refused + QString::fromUtf8("fisierul de blocare '%1'").arg(lock) + role;
  // Each case makes an obstacle and gives the message for it. The message is a function and not a
  // ready text, because the owner's name can be asked for only once the obstacle exists.
  const struct {
    const char* what;
    std::function<std::unique_ptr<LockFileInTheWay>()> make;  // nothing: the folder made read-only
    std::function<QString(const LockFileInTheWay*)> message;
  } cases[] = {
      {"a folder of this account",
       [&] { return std::make_unique<LockFileInTheWay>(LockFileInTheWay::At{lock}, LockFileInTheWay::OwnFolder); },
       [&](const LockFileInTheWay*) { return folderStart + QString::fromUtf8(": redenumiti-l sau stergeti-l!"); }},
      {"a folder of another account",
       [&] {
         return std::make_unique<LockFileInTheWay>(LockFileInTheWay::At{lock}, LockFileInTheWay::AnotherAccountsFolder);
       },
       [&](const LockFileInTheWay* way) {
         // Given to another account only when the tests run as root.
         return root ? folderStart + QString::fromUtf8(", al contului '%1': el poate fi redenumit sau sters de acel "
                                                       "cont sau de administratorul calculatorului!")
                                         .arg(way->owner())
                     : folderStart + QString::fromUtf8(": redenumiti-l sau stergeti-l!");
       }},
      {"a file of another account",
       [&] {
         return std::make_unique<LockFileInTheWay>(LockFileInTheWay::At{lock}, LockFileInTheWay::AnotherAccountsFile);
       },
       [&](const LockFileInTheWay* way) {
         // One arg() fills both '%1' markers, since it replaces each occurrence of the
         // lowest-numbered marker: the owner is named once as the holder and once as the account
         // to ask.
         return fileStart + QString::fromUtf8(" este al contului '%1' si nu poate fi deschis pentru scriere de contul "
                                              "cu care ruleazã programul; stergeti-l (sau cereti contului '%1' ori "
                                              "administratorului calculatorului sã-l steargã), apoi porniti din nou "
                                              "programul!")
                                .arg(way->owner());
       }},
      {"a file of this account it may not write",
       [&] { return std::make_unique<LockFileInTheWay>(LockFileInTheWay::At{lock}, LockFileInTheWay::OwnFile); },
       [&](const LockFileInTheWay*) {
         // Root's own file is kept unchanged by the file system (immutable): permissions do
         // not stop root.
         return root ? fileStart + QString::fromUtf8(" este al contului cu care ruleazã programul, dar sistemul de "
                                                     "fisiere îl pãstreazã neschimbat (atributul 'imutabil' sau "
                                                     "'numai adãugare', vezi lsattr '%1'), asa cã nu poate fi deschis "
                                                     "pentru scriere; administratorul calculatorului poate scoate "
                                                     "atributul (chattr -i -a '%1'), apoi porniti din nou programul!")
                                       .arg(lock)
                     : fileStart + QString::fromUtf8(" este al contului cu care ruleazã programul, dar drepturile lui "
                                                     "nu permit deschiderea pentru citire si scriere; acest cont le "
                                                     "poate îndrepta: dati-i drept de citire si scriere (chmod u+rw "
                                                     "'%1') sau stergeti-l, apoi porniti din nou programul!")
                                       .arg(lock);
       }},
      {"no lock file, in a program folder that cannot be written", [] { return nullptr; },
       [&](const LockFileInTheWay*) {
         // Both values go into one arg() call, so '%1' and '%2' are replaced in a single pass and
         // a percent sign within the lock's path is not taken for a marker.
         return refused + QString::fromUtf8("fisierul de blocare '%1' (prin care programul porneste o singurã datã din "
                                          "acest folder) nu poate fi creat, pentru cã folderul programului '%2' nu "
                                          "permite scrierea contului cu care ruleazã programul; dati acestui cont "
                                          "drept de scriere asupra folderului, apoi porniti din nou programul!")
                            .arg(lock, folder.path());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass needs a free path: the obstacle of the pass before has to be gone with its object,
    // which went out of scope, and the refused start may not have left a lock file behind.
    ASSERT_FALSE(QFileInfo::exists(lock));
    const std::unique_ptr<LockFileInTheWay> way = c.make();
    std::optional<testing_support::UnwritableFolder> readOnly;
    if (way) {
      ASSERT_TRUE(way->active());
    } else {
      readOnly.emplace(folder.path());
      ASSERT_TRUE(readOnly->active());
    }
    boxes.expect(c.message(way.get()), platform::vbOK, "STOP");
    setEndProgramHookForTests([] {});
    MDIForm1& m = start();
    EXPECT_EQ(boxes.pending(), 0);
    // The list of shown boxes is not cleared between the passes, so the last entry is the one that
    // belongs to this pass.
    EXPECT_EQ(boxes.shown().back().icon(), platform::vbCritical);
    EXPECT_TRUE(program_incheiat());
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(isLoaded<Form1>());
    EXPECT_TRUE(cale_baza_date.isEmpty()) << "nothing after the instance test ran";
    testing_support::unloadAllWindows();
  }
}

// A lock file of this account that the program cannot open says what sets it right, and
// that is what lets the next start open it: the command the message gives, run as it
// stands, on a file whose permissions leave out reading, writing or both (for root, whom
// permissions do not stop: a file the file system keeps unchanged).
TEST_F(MainWindowTest, TheCommandALockFileOfOnesOwnIsGivenLetsTheNextStartOpenIt) {
  const QString lock = platform::singleInstanceLockPath(folder.path());
  const bool root = ::geteuid() == 0;
  const QString cel = QString::fromUtf8("Programul nu poate porni: fisierul de blocare '%1' din folderul programului "
                                          "(prin care programul porneste o singurã datã din acest folder) este al "
                                          "contului cu care ruleazã programul, dar ")
                            .arg(lock);
  const QString message =
      root ? cel + QString::fromUtf8("sistemul de fisiere îl pãstreazã neschimbat (atributul 'imutabil' sau 'numai "
                                       "adãugare', vezi lsattr '%1'), asa cã nu poate fi deschis pentru scriere; "
                                       "administratorul calculatorului poate scoate atributul (chattr -i -a '%1'), "
                                       "apoi porniti din nou programul!")
                         .arg(lock)
           : cel + QString::fromUtf8("drepturile lui nu permit deschiderea pentru citire si scriere; acest cont le "
                                       "poate îndrepta: dati-i drept de citire si scriere (chmod u+rw '%1') sau "
                                       "stergeti-l, apoi porniti din nou programul!")
                         .arg(lock);
  // The command as the message gives it, between the parentheses after the advice.
  const qsizetype open = message.lastIndexOf(root ? "(chattr" : "(chmod");
  // The search starts from the end and includes the command's name, as the message has other
  // parentheses before it. For "(chmod u+rw '/p/x')" the text one past '(' with the length close -
  // open - 1 is "chmod u+rw '/p/x'", with the quotes kept for the shell.
  const QString command = message.mid(open + 1, message.indexOf(u')', open) - open - 1);
  // 0444 lacks writing, 0200 lacks reading, 0000 and 0100 lack both. After chmod u+rw they become
  // 0644, 0600, 0600 and 0700, each of which lets the owner read and write. Root gets a single
  // pass with an ordinary mode, since the attribute set below is what blocks it.
  const QList<int> modes = root ? QList<int>{0644} : QList<int>{0444, 0200, 0000, 0100};
  for (const int mode : modes) {
    SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
    {
      QFile f(lock);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), static_cast<mode_t>(mode)), 0);
    // The attribute comes after chmod, because the mode of an immutable file cannot be changed,
    // not even by root.
    if (root) {
      ASSERT_EQ(QProcess::execute("chattr", {"+i", lock}), 0);
    }
    boxes.expect(message, platform::vbOK, "STOP");
    MDIForm1& refused = start();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(program_incheiat());
    EXPECT_FALSE(refused.isVisible());
    testing_support::unloadAllWindows();
    // The empty function object clears the mark that the program has ended; the second call puts
    // back a hook that does nothing. Without the first, program_incheiat() could still be true
    // from the refused start when the next one is checked.
    setEndProgramHookForTests({});
    setEndProgramHookForTests([] {});
    testing_support::resetProgramState();

    // The command goes through sh as a user would type it, so the shell reads the quotes around
    // the path and a space in the path does no harm. The value 0 is the exit code of the command
    // itself.
    EXPECT_EQ(QProcess::execute("sh", {"-c", command}), 0) << command.toStdString();
    MDIForm1& m = start();
    EXPECT_FALSE(program_incheiat()) << "refused after " << command.toStdString();
    EXPECT_FALSE(m.Frame2->isHidden()) << "the login panel";
    EXPECT_EQ(boxes.pending(), 0);
    testing_support::unloadAllWindows();
    // The accepted start holds the lock, which has to be given back before the file is removed and
    // the next pass begins. For root the removal also depends on the command having taken off the
    // attribute.
    platform::releaseSingleInstance();
    testing_support::resetProgramState();
    QFile::remove(lock);
  }
}

TEST_F(MainWindowTest, ASettingsFileWithoutAUsableKeyStopsTheStart) {
  {
    QFile f(folder.path() + "/setari/baza_date.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[baza_date]\nparola=\n");
  }
  boxes.expect(QString::fromUtf8("Fisierul '") + folder.path() +
                   QString::fromUtf8("/setari/baza_date.ini' nu contine parola bazei de date (linia 'parola=' din "
                                     "sectiunea [baza_date])! Programul se inchide."),
               platform::vbOK, "STOP");
  MDIForm1& m = start();
  EXPECT_TRUE(program_incheiat());
  EXPECT_FALSE(m.isLoaded());
  EXPECT_FALSE(isLoaded<Form1>());
}

// The key file's messages say what is true: a file that cannot be read, or a database the
// key in force does not open (the key file of the workstation that made it is missing).
TEST_F(MainWindowTest, TheKeyFileMessagesSayWhatIsTrue) {
  const QString ini = folder.path() + "/setari/baza_date.ini";
  const QString baza = folder.dbPath();
  const auto scrie = [&](const QByteArray& continut) {
    // rmdir removes only an empty folder and does nothing to a file, so the call matters just when
    // an earlier case has left a folder at this path; the open below would then fail without it.
    QDir(folder.path()).rmdir("setari/baza_date.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(continut);
  };
  // The shared end of the first and the last message, the two cases in which no kept key file
  // opens the database either. The user is told to move the present file aside and not to delete
  // it, because it may open other data.
  const QString copiati = QString::fromUtf8("! Mutati întâi fisierul '") + ini +
                          QString::fromUtf8("' deoparte, fãrã sã-l stergeti (el poate deschide alte date: copiile "
                                            "acestei statii), apoi copiati în locul lui fisierul setari/baza_date.ini "
                                            "de pe statia de lucru care a creat baza de date. Programul se inchide.");
  // The kept copy lies in a subfolder of backup, away from the key file in use. The message must
  // give this full path, so the start has to find the copy and try its key.
  const QString pastrata = folder.path() + "/backup/2024-03-01_10-20-30/setari/baza_date.ini";
  // The cases share one folder and run in this order, each on what the one before left: the second
  // makes a new database and the kept key file, and the last still finds that kept file there.
  const struct {
    const char* caz;
    std::function<void()> pregatire;
    QString mesaj;
  } cazuri[] = {
      {"another key",
       [&] { scrie("[baza_date]\nparola=alta cheie\n"); },
       QString::fromUtf8("Baza de date '") + baza + QString::fromUtf8("' nu se deschide cu cheia din fisierul '") + ini +
           u'\'' + copiati},
      {"the key file replaced, the one that opens the database kept with data moved aside",
       [&] {
         // This workstation's database, made with its own key; its key file copied with
         // data moved aside, then overwritten by the share's.
         scrie("[baza_date]\nparola=cheia agentiei\n");
         ASSERT_TRUE(QFile::remove(baza));
         // Connections kept idle would still belong to the file just removed and could be handed
         // out again for the same path in place of the new database.
         platform::db::closeIdleConnections();
         ASSERT_TRUE(platform::db::createDatabase(baza, QStringLiteral("cheia agentiei")));
         QDir().mkpath(QFileInfo(pastrata).absolutePath());
         // The copy has to come before the next write. It keeps the key that made the database,
         // while the file in use then gets one that does not open it; only this difference lets
         // the message name the kept file.
         ASSERT_TRUE(QFile::copy(ini, pastrata));
         scrie("[baza_date]\nparola=cheia partajarii\n");
       },
       QString::fromUtf8("Baza de date '") + baza + QString::fromUtf8("' nu se deschide cu cheia din fisierul '") + ini +
           QString::fromUtf8("'! Ea se deschide cu cheia pãstratã în fisierul '") + pastrata +
           QString::fromUtf8("': mutati întâi fisierul '") + ini +
           QString::fromUtf8("' deoparte (el deschide alte date), apoi copiati '") + pastrata +
           QString::fromUtf8("' în locul lui. Programul se inchide.")},
      {"an unreadable file",
       [&] {
         scrie("[baza_date]\nparola=alta cheie\n");
         QFile::setPermissions(ini, QFileDevice::Permissions());
         // Permissions do not stop root: a folder in the file's place cannot be read either.
         if (QFile f(ini); f.open(QIODevice::ReadOnly)) {
           f.close();
           ASSERT_TRUE(QFile::remove(ini));
           ASSERT_TRUE(QDir().mkpath(ini));
         }
       },
       QString::fromUtf8("Fisierul '") + ini +
           QString::fromUtf8("' nu poate fi citit (verificati drepturile de acces la fisier)! Programul se inchide.")},
      {"no key file, a database made with another key",
       [&] {
         // The pass before may have left either a file or a folder here. One of the two calls
         // removes it and the other fails without effect, so their results are not checked.
         QFile::remove(ini);
         QDir(folder.path()).rmdir("setari/baza_date.ini");
         ASSERT_TRUE(QFile::remove(baza));
         platform::db::closeIdleConnections();
         // This key also differs from the one in the kept file of the second case, so the message
         // has to fall back to the advice to copy the key file from the other workstation.
         ASSERT_TRUE(platform::db::createDatabase(baza, QStringLiteral("cheia altei statii")));
       },
       QString::fromUtf8("Baza de date '") + baza + QString::fromUtf8("' nu se deschide cu cheia implicitã (fisierul '") +
           ini + QString::fromUtf8("' lipseste)") + copiati},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.caz);
    c.pregatire();
    boxes.expect(c.mesaj, platform::vbOK, "STOP");
    MDIForm1& m = start();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(program_incheiat());
    EXPECT_FALSE(m.isLoaded());
    EXPECT_FALSE(isLoaded<Form1>());
    testing_support::unloadAllWindows();
    // The lock is given back between the passes; if it were still held, the next start could end
    // silently as a second instance and its message would stay pending.
    platform::releaseSingleInstance();
    boxes.clearShown();
    setEndProgramHookForTests({});  // clears the ended mark for the next start
    setEndProgramHookForTests([] {});
  }
  QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(MainWindowTest, AProgramFolderWithADiacriticIsRefused) {
  // The name holds both î and ã; the message names only î, the one that comes first in the path.
  const QString odd = folder.path() + QString::fromUtf8("/Agentie îmobiliarã");
  ASSERT_TRUE(QDir().mkpath(odd + "/db"));
  // The database really is at the new place, so the refusal comes from the letter alone and not
  // from a missing file.
  ASSERT_TRUE(QFile::copy(folder.dbPath(), odd + "/db/curenta.mdb"));
  platform::setProgramFolder(odd);
  QStringList unloaded;
  setUnloadObserverForTests([&](const QString& n) { unloaded << n; });
  const QString expected = QString::fromUtf8("Caracterul î nu poate fi folosit în adresa de localizare a bazei de date ") +
                           odd + QString::fromUtf8("/db/curenta.mdb! Inlocuieste-l cu un alt caracter!");
  boxes.expect(expected);
  MDIForm1& m = start();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, expected);
  EXPECT_EQ(boxes.shown()[0].title, QString()) << "no title of its own";
  EXPECT_EQ(boxes.shown()[0].icon(), 0) << "no icon";
  EXPECT_TRUE(program_incheiat());
  EXPECT_FALSE(m.isLoaded()) << "the main window was closed";
  EXPECT_EQ(unloaded, QStringList{"MDIForm1"});
  EXPECT_TRUE(m.val_inchide);
  EXPECT_FALSE(isLoaded<Form1>());
}

namespace {
// One state of the program folder and what the main window should offer in it. The item lists are
// compared whole and in order, with the separators as "-", so an item too many fails just as a
// missing one does.
struct StateCase {
  const char* name;
  ProgramFolder::Contents contents;
  int connectionMessages;
  bool loginPanel;
  QStringList menuBar;
  QStringList utilitati;
  QStringList iesire;
};
}  // namespace

class StartStateTest : public MainWindowTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // The folder's contents go to the base constructor, so they are settled before the test body
  // calls start(). GoogleTest sets the parameter before it builds the fixture, which is why
  // GetParam() can be used here.
  StartStateTest() : MainWindowTest(GetParam().contents) {}
};

TEST_P(StartStateTest, MenusAndPanels) {
  const StateCase& c = GetParam();
  for (int i = 0; i < c.connectionMessages; ++i) boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  MDIForm1& m = start();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(m.isLoaded());
  EXPECT_FALSE(program_incheiat());
  EXPECT_EQ(m.caption(), "Tarvexa");
  EXPECT_EQ(visibleMenus(m), c.menuBar);
  EXPECT_EQ(visibleItems(m.xxxutilxxxw), c.utilitati);
  EXPECT_EQ(visibleItems(m.xxout), c.iesire);
  EXPECT_FALSE(m.x_db_x->isVisible());
  EXPECT_FALSE(m.x_db_x->isEnabled());
  EXPECT_TRUE(m.x_db_x1->isItemChecked());
  // Panels: the top panel in both states, the login panel only with a database.
  m.show();
  EXPECT_TRUE(m.Picture2->isVisible());
  EXPECT_EQ(m.Frame2->isVisible(), c.loginPanel);
  EXPECT_FALSE(m.Picture1->isVisible()) << "the side bar is never shown";
  EXPECT_FALSE(m.Picture3->isVisible());
  EXPECT_FALSE(m.ProgressBar1->isVisible());
  // The two work windows exist, hidden.
  ASSERT_TRUE(isLoaded<Form1>());
  ASSERT_TRUE(isLoaded<Form2>());
  EXPECT_FALSE(form<Form1>().isVisible());
  EXPECT_FALSE(form<Form2>().isVisible());
  EXPECT_EQ(spatiu_aranjare, c.loginPanel ? 115 : 0);
  if (c.loginPanel) {
    EXPECT_EQ(m.Combo1->text(), "Admin");
    EXPECT_EQ(m.Check1->value(), 0);
    EXPECT_EQ(m.Label3->caption(), "Parola");
    EXPECT_FALSE(m.Picture4->isVisible());
    EXPECT_EQ(platform::ui::left(m.Label6), 100);
    EXPECT_EQ(m.Label6->caption(), "Conectare la baza de date ...");
    // The title strip is in front of Frame1, not behind it.
    const QPoint middle = m.Label6->geometry().center();
    // childAt() gives the visible child on top at a point. Asked of Frame2, with the same point
    // mapped to its coordinates, it would return something of Frame1 if that lay over Frame4.
    EXPECT_EQ(m.Frame4->childAt(middle), m.Label6);
    EXPECT_EQ(m.Frame2->childAt(m.Frame4->mapTo(m.Frame2, middle)), m.Label6);
    // Form1's menus as the start-up leaves them.
    Form1& f1 = form<Form1>();
    for (auto* item : {f1.xinchide, f1.xxxhelpy, f1.xintrari, f1.x2raport}) EXPECT_TRUE(item->isVisible());
    for (auto* item : {f1.xUtilitati, f1.xacc}) EXPECT_FALSE(item->isVisible());
    Form2& f2 = form<Form2>();
    for (auto* item : {f2.xxxclose, f2.myhelpy, f2.xxxsort, f2.copcur, f2.c_x_op}) EXPECT_TRUE(item->isVisible());
  }
}

// Without a database, compacting and changing the user go from the utilities together with their
// separators, so 9 entries become 5, and the exit menu loses the exit with a backup. The function
// at the end names each run after its case, as in MenusAndPanels/DatabasePresent.
INSTANTIATE_TEST_SUITE_P(
    States, StartStateTest,
    ::testing::Values(
        StateCase{"DatabasePresent", ProgramFolder::Contents::SampleData, 0, true,
                  {QString::fromUtf8("&Utilitãti"), "A&jutor", "&Iesire"},
                  {QString::fromUtf8("Restaurare bazã de data din locatia..."), "-",
                   QString::fromUtf8("Restaurare bazã de date din locatia curentã"), "-",
                   QString::fromUtf8("Compactare bazã de date"), "-", "Schimbare utilizator", "-",
                   "Reconectare la baza de date"},
                  {QString::fromUtf8("Iesire fãrã copie de sigurantã"), QString::fromUtf8("Iesire cu copie de sigurantã")}},
        // The connection message once (Form1's own load shows it; the start-up does not
        // say it again).
        StateCase{"DatabaseMissing", ProgramFolder::Contents::Empty, 1, false,
                  {QString::fromUtf8("&Utilitãti"), "A&jutor", "&Iesire"},
                  {QString::fromUtf8("Restaurare bazã de data din locatia..."), "-",
                   QString::fromUtf8("Restaurare bazã de date din locatia curentã"), "-",
                   "Reconectare la baza de date"},
                  {QString::fromUtf8("Iesire fãrã copie de sigurantã")}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// With no location file the start-up and Form1's own connection test agree on the default
// database, so setUp() is true and no message comes. A file that names a missing database parts
// the two, as the next test shows.
TEST_F(MainWindowTest, NoLocationFileStartsOnTheDefaultDatabase) {
  ASSERT_TRUE(QFile::remove(folder.path() + "/setari/source.src"));
  MDIForm1& m = start();
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(cale_baza_date, folder.dbPath());
  EXPECT_EQ(cale_imagini, folder.path() + "/imagini/");
  EXPECT_TRUE(m.Frame2->isVisibleTo(&m)) << "database-present state";
  EXPECT_TRUE(form<Form1>().setUp());
}

TEST_F(MainWindowTest, ALocationNamingAMissingFileFallsBackToTheDefaultAtStartUp) {
  // The default file exists, the location names another: the start-up opens on the
  // default, but Form1's own connection test reads the location again and refuses.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/alta.mdb"));
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  MDIForm1& m = start();
  EXPECT_TRUE(m.Frame2->isVisibleTo(&m));
  EXPECT_FALSE(form<Form1>().setUp());
}

TEST_F(MainWindowTest, CloseRequestRaisesTheClosingFlag) {
  MDIForm1& m = start();
  EXPECT_FALSE(m.val_inchide);
  int cancel = 0;
  // The handler is called by itself, without an unload, so only its effect on the flag and on
  // cancel is seen. cancel is handed over as a variable the handler could change; the 0 left in it
  // means that the closing is not called off.
  m.Form_QueryUnload(cancel, platform::ui::vbFormControlMenu);
  EXPECT_TRUE(m.val_inchide);
  EXPECT_EQ(cancel, 0);
}

TEST_F(MainWindowTest, StartUpWithADatabaseSetsLandscapeOneSidedPrinting) {
  // One made-up printer replaces those of the machine, so the result does not depend on what is
  // installed; the reset after it drops whatever an earlier test may have stored.
  platform::setInstalledPrintersHook([] { return QStringList{"Birou"}; });
  platform::resetPrinterStateForTests();
  start();
  const auto stored = platform::storedPrinterDefaults("Birou");
  ASSERT_TRUE(stored.has_value());
  // 2 stands for landscape and 1 for one-sided printing.
  EXPECT_EQ(stored->orientation, 2);
  EXPECT_EQ(stored->duplex, 1);
  platform::setInstalledPrintersHook({});
  platform::resetPrinterStateForTests();
}

TEST_F(MainWindowTest, StartUpWithoutADatabaseLeavesThePrinterAlone) {
  QFile::remove(folder.dbPath());
  platform::setInstalledPrintersHook([] { return QStringList{"Birou"}; });
  platform::resetPrinterStateForTests();
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  start();
  // An empty result means that no defaults were stored for this printer at all, not that they were
  // stored with other values.
  EXPECT_FALSE(platform::storedPrinterDefaults("Birou").has_value());
  platform::setInstalledPrintersHook({});
  platform::resetPrinterStateForTests();
}
