// The main window's work-view commands: offers, requests, the browser (F5), the two
// reports (F6, F7), the rates, the help.

#include <QFile>
#include <QTextBrowser>

#include "app_fixture.h"
#include "support/wait_until.h"
#include "browser/browser_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/program_folder.h"
#include "platform/ui/help_window.h"
#include "platform/ui/input.h"
#include "platform/ui/shell.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"

using namespace app_testing;
using platform::ui::form;
using platform::ui::isLoaded;

namespace {
using testing_support::kNoConnection;

// Logs in as admin on the main window, then runs its menu commands and checks what they leave
// behind: which windows show, which menus and toolbar buttons are enabled, and the global
// tabel_intrare_date. Every test begins with loggedIn(), so the commands are tried in the state a
// login leaves. Most handlers are called directly, many through the Command member pointer, so
// that one loop can drive a table of them. Message boxes are scripted: boxes.expect() has to come
// before the command that raises the box.
class MenusTest : public MainWindowTest {
 protected:
  MDIForm1& loggedIn() {
    MDIForm1& m = start();
    m.show();
    m.Combo1->setListIndex(0);
    m.Text1->setText(QString::fromLatin1(testing_support::kAdminPassword));
    m.Command1_Click();
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function returning a reference. A failed login is reported here and the test still goes on.
    EXPECT_EQ(utilizator_curent, "admin");
    return m;
  }
};

using Command = void (MDIForm1::*)();
}  // namespace

TEST_F(MenusTest, AFailedConnectionTestChangesNothing) {
  MDIForm1& m = loggedIn();
  // A starting value that a command would disturb if it ran on: Oferte would make it "vanzari" and
  // F5 would empty it. Cereri would write this same value, so for that command the unchanged
  // caption "Oferte" is the telling check.
  tabel_intrare_date = "cumparari";
  // The location is spoiled only after the login, which still used the fixture's own. It has to
  // succeed, or the commands would find their database and open their windows.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  const std::pair<const char*, Command> commands[] = {
      {"Oferte", &MDIForm1::xxvz_Click},          {"Cereri", &MDIForm1::xxxcump_Click},
      {"F5", &MDIForm1::xxxrap_Click},            {"F6", &MDIForm1::xxxperxxx_Click},
      {"F7", &MDIForm1::xxxrapgrpeagenti_Click},  {"Curs valutar", &MDIForm1::xxxcurs_Click}};
  Form1& f1 = form<Form1>();
  // Read before the loop, so the buttons are compared with their state after login and not with
  // fixed values.
  const bool button12 = f1.asxToolbar2->button(12)->isEnabled();
  const bool button13 = f1.asxToolbar2->button(13)->isEnabled();
  for (const auto& [name, command] : commands) {
    boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
    (m.*command)();
    // Nothing pending means this command did raise the connection message, not that it returned
    // silently.
    EXPECT_EQ(boxes.pending(), 0) << name;
    EXPECT_FALSE(f1.isVisible()) << name;
    EXPECT_FALSE(form<Form2>().isVisible()) << name;
    EXPECT_EQ(f1.caption(), "Oferte") << name;
    EXPECT_EQ(tabel_intrare_date, "cumparari") << name;
    EXPECT_TRUE(m.xxxutilxxxw->isEnabled()) << name;
    for (auto* item : {m.xxvz, m.xxxcump, m.xxxrap, m.xxxcurs}) EXPECT_TRUE(item->isVisible()) << name;
    // isLoaded and not isVisible: a rates or report window loaded but left hidden would fail too.
    EXPECT_FALSE(isLoaded<Form4>()) << name;
    EXPECT_FALSE(isLoaded<Form13>()) << name;
    EXPECT_FALSE(isLoaded<Form99>()) << name;
    // A successful F5 starts this timer to open the criteria panel; after a failed test it must
    // not be left running.
    EXPECT_FALSE(m.Timer3->isEnabled()) << name;
    EXPECT_EQ(f1.asxToolbar2->button(12)->isEnabled(), button12) << name;
    EXPECT_EQ(f1.asxToolbar2->button(13)->isEnabled(), button13) << name;
  }
}

TEST_F(MenusTest, OffersThenRequests) {
  MDIForm1& m = loggedIn();
  Form1& f1 = form<Form1>();
  struct Expect {
    Command command;
    const char* caption;
    const char* table;
    // In all the rows the menu entry and the toolbar button for a view agree, and only the view
    // not on screen is offered: under Oferte, accessRequests and button12 are true while
    // accessOffers and button13 are false.
    bool accessOffers;    // "Oferte" in Form1's "&Accesare"
    bool accessRequests;  // "Cereri" in Form1's "&Accesare"
    bool button12;        // toolbar "Cereri"
    bool button13;        // toolbar "Oferte"
  };
  // Oferte comes twice so that its second run starts from what Cereri left; a flag that Cereri
  // sets and Oferte forgets to reset shows up only in the third row.
  const Expect rows[] = {
      {&MDIForm1::xxvz_Click, "Oferte", "vanzari", false, true, true, false},
      {&MDIForm1::xxxcump_Click, "Cereri", "cumparari", true, false, false, true},
      {&MDIForm1::xxvz_Click, "Oferte", "vanzari", false, true, true, false},
  };
  for (const Expect& e : rows) {
    (m.*e.command)();
    EXPECT_EQ(f1.caption(), e.caption);
    EXPECT_EQ(tabel_intrare_date, e.table);
    EXPECT_EQ(f1.xxxvzxxx->isVisible(), e.accessOffers) << e.caption;
    EXPECT_EQ(f1.xxxcumparari->isVisible(), e.accessRequests) << e.caption;
    EXPECT_TRUE(f1.gggggggg->isVisible());
    EXPECT_EQ(f1.asxToolbar2->button(12)->isEnabled(), e.button12) << e.caption;
    EXPECT_EQ(f1.asxToolbar2->button(13)->isEnabled(), e.button13) << e.caption;
    EXPECT_TRUE(f1.isVisible());
    EXPECT_EQ(f1.state(), platform::ui::vbMaximized);
    EXPECT_TRUE(f1.TDBGrid1->isVisible());
    EXPECT_TRUE(f1.StatusBar1->isVisible());
    EXPECT_FALSE(m.Picture2->isVisible());
    EXPECT_FALSE(m.Option1->value());
    EXPECT_FALSE(m.Option2->value());
    for (auto* item : {m.xxout, m.xxvz, m.xxxcump, m.xxxrap, m.xxxcurs, m.xabout}) EXPECT_TRUE(item->isVisible());
  }
  EXPECT_TRUE(boxes.shown().empty());
  // The day's records of the current table.
  EXPECT_TRUE(f1.Data4->recordSource().startsWith("select * from vanzari"));
}

TEST_F(MenusTest, TheDatePickerKeepsItsDateOrTakesToday) {
  MDIForm1& m = loggedIn();
  Form1& f1 = form<Form1>();
  // An empty picker is filled with today by the command; a date already chosen, as set further
  // down, survives the change of view.
  f1.DTPicker1->setValue(std::nullopt);
  m.xxvz_Click();
  EXPECT_EQ(f1.DTPicker1->value(), QDate::currentDate());
  f1.DTPicker1->setValue(testing_support::sampleDay());
  m.xxxcump_Click();
  EXPECT_EQ(f1.DTPicker1->value(), testing_support::sampleDay());
  EXPECT_TRUE(f1.StatusBar1->panelText(2).startsWith("Paritate EURO/USD = "));
}

TEST_F(MenusTest, F5AndOffersExcludeEachOther) {
  MDIForm1& m = loggedIn();
  Form1& f1 = form<Form1>();
  Form2& f2 = form<Form2>();
  m.xxvz_Click();
  ASSERT_TRUE(f1.isVisible());
  m.xxxrap_Click();  // F5
  EXPECT_FALSE(f1.isVisible());
  EXPECT_FALSE(f1.StatusBar1->isVisible());
  EXPECT_TRUE(f2.isVisible());
  EXPECT_EQ(f2.state(), platform::ui::vbMaximized);
  EXPECT_TRUE(f2.Picture22->isVisible());
  EXPECT_TRUE(f2.Picture200->isVisible());
  // "O&ferte" and "&Netranzactionate" are selected together: the offers not transacted.
  EXPECT_TRUE(f2.Option7->value());
  EXPECT_TRUE(f2.Option10->value());
  EXPECT_FALSE(f2.Option8->value());
  EXPECT_FALSE(f2.Option9->value());
  EXPECT_TRUE(f2.Option1->value()) << "the browser searches offers";
  // F5 belongs to neither entry table, so it empties the name that Oferte had set to "vanzari".
  EXPECT_EQ(tabel_intrare_date, QString());
  EXPECT_TRUE(m.Timer3->isEnabled());
  // Its tick opens the criteria panel and disables itself.
  testing_support::waitUntil([&m] { return !m.Timer3->isEnabled(); });
  // The result of the wait is not looked at, so a timeout is caught here.
  EXPECT_FALSE(m.Timer3->isEnabled());
  EXPECT_TRUE(f2.Frame3->isVisible());

  m.xxvz_Click();
  EXPECT_FALSE(f2.isVisible());
  EXPECT_TRUE(f1.isVisible());
  EXPECT_EQ(f1.state(), platform::ui::vbMaximized);
  EXPECT_EQ(tabel_intrare_date, "vanzari");
}

TEST_F(MenusTest, TheRatesHideBothWindowsAndDisableUtilitiesUntilTheyClose) {
  MDIForm1& m = loggedIn();
  // Opens the work window first, so that there is a visible Form1 to hide and a table name to
  // keep.
  m.xxxcump_Click();
  m.xxxcurs_Click();
  EXPECT_FALSE(form<Form1>().isVisible());
  EXPECT_FALSE(form<Form2>().isVisible());
  ASSERT_TRUE(isLoaded<Form4>());
  EXPECT_TRUE(form<Form4>().isVisible());
  EXPECT_FALSE(m.xxxutilxxxw->isEnabled());
  EXPECT_EQ(tabel_intrare_date, "cumparari") << "the rates view keeps the table";
  EXPECT_FALSE(m.Option5->value());
  form<Form4>().unload();
  EXPECT_TRUE(m.xxxutilxxxw->isEnabled());
}

TEST_F(MenusTest, TheTableAfterEachCommand) {
  MDIForm1& m = loggedIn();
  struct Step {
    const char* name;
    Command command;
    const char* table;
  };
  // F6 is run under both tables and expects a different name each time, which shows that it leaves
  // the name alone instead of setting one. Windows opened by earlier steps are not closed in
  // between.
  const Step steps[] = {{"Oferte", &MDIForm1::xxvz_Click, "vanzari"},
                        {"F6", &MDIForm1::xxxperxxx_Click, "vanzari"},
                        {"F7", &MDIForm1::xxxrapgrpeagenti_Click, "vanzari"},
                        {"F5", &MDIForm1::xxxrap_Click, ""},
                        {"Cereri", &MDIForm1::xxxcump_Click, "cumparari"},
                        {"Curs valutar", &MDIForm1::xxxcurs_Click, "cumparari"},
                        {"F6", &MDIForm1::xxxperxxx_Click, "cumparari"}};
  for (const Step& s : steps) {
    (m.*s.command)();
    // Qt treats null and empty strings as equal, so the empty name expected after F5 matches
    // either form.
    EXPECT_EQ(tabel_intrare_date, QString::fromLatin1(s.table)) << s.name;
  }
}

TEST_F(MenusTest, ReportsOpenBesideTheWorkWindowAndDisableUtilitiesUntilClosed) {
  MDIForm1& m = loggedIn();
  m.xxvz_Click();
  m.xxxperxxx_Click();
  EXPECT_TRUE(form<Form13>().isVisible());
  EXPECT_TRUE(form<Form1>().isVisible()) << "F6 leaves the work window in place";
  EXPECT_FALSE(m.xxxutilxxxw->isEnabled());
  m.xxxrapgrpeagenti_Click();
  EXPECT_TRUE(form<Form99>().isVisible());
  // Both reports hold the utilities menu disabled. Closing the first must not enable it while the
  // second is open; only the last one to close gives it back.
  form<Form13>().unload();
  EXPECT_FALSE(m.xxxutilxxxw->isEnabled()) << "the per-agent report still keeps it";
  form<Form99>().unload();
  EXPECT_TRUE(m.xxxutilxxxw->isEnabled()) << "the last report that disabled it has closed";
  // Both are opened again so that the change of user has two loaded reports to close.
  m.xxxperxxx_Click();
  m.xxxrapgrpeagenti_Click();
  // "Schimbare utilizator" closes them too.
  m.xxxschutil_Click();
  EXPECT_FALSE(isLoaded<Form13>());
  EXPECT_FALSE(isLoaded<Form99>());
  EXPECT_TRUE(m.xxxutilxxxw->isEnabled());
}

TEST_F(MenusTest, HelpOpensInTheDesktopsViewerOrElseInsideTheProgram) {
  MDIForm1& m = loggedIn();
  const QString page = platform::programFolder() + "/help/help.html";
  {
    // The inner block closes the file at its end, so the whole page is on disk before the command
    // looks for it.
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString::fromUtf8("<html><head><title>Tarvexa - Ajutor</title></head><body><h1>Prima zi</h1>"
                              "<p>Câmpuri predefinite: F1 pe o listã.</p></body></html>").toUtf8());
  }
  QStringList opened;
  bool viewer = true;
  // The hook stands in for the desktop: it records the path and answers whether a viewer took it.
  // It holds viewer by reference, so changing that variable later changes the answer without a new
  // hook.
  platform::ui::setOpenDocumentHook([&](const QString& path) {
    opened << path;
    return viewer;
  });
  m.xabout_Click();
  EXPECT_EQ(opened, QStringList{page});
  EXPECT_EQ(platform::ui::helpWindow(), nullptr) << "the desktop shows it";

  // No viewer: the page in a window of the program, over the main window.
  viewer = false;
  m.xabout_Click();
  QWidget* help = platform::ui::helpWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(testing_support::waitUntil([&] { return help->isVisible(); }));
  EXPECT_EQ(help->windowTitle(), "Tarvexa - Ajutor");
  // The page is written as UTF-8 and declares no character set, so the accented letters match only
  // if it is decoded as UTF-8.
  EXPECT_TRUE(platform::ui::helpBrowser()->toPlainText().contains(QString::fromUtf8("Câmpuri predefinite: F1 pe o listã.")));
  EXPECT_TRUE(platform::ui::helpBrowser()->isVisible());
  EXPECT_GE(help->width(), 600);
  // Asked again, the same window.
  m.xabout_Click();
  EXPECT_EQ(platform::ui::helpWindow(), help);
  help->close();
  // helpWindow() has to be null again before the last part, where null is the proof that nothing
  // opened.
  EXPECT_TRUE(testing_support::waitUntil([] { return platform::ui::helpWindow() == nullptr; }));

  // Without the page nothing opens and nothing is said.
  QFile::remove(page);
  // viewer is still false, so with the page present this call would open the program's own window.
  m.xabout_Click();
  // The hook refers to this test's local variables and must be removed before they go out of
  // scope.
  platform::ui::setOpenDocumentHook({});
  EXPECT_EQ(platform::ui::helpWindow(), nullptr);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MenusTest, TheMenuBarAfterLogin) {
  MDIForm1& m = loggedIn();
  // The whole list is compared, so an extra visible entry or another order fails as well.
  EXPECT_EQ(visibleItems(m.my_raportx),
            (QStringList{QString::fromUtf8("Raport cãutãri si corelatii"), "Raport periodic",
                         QString::fromUtf8("Raport vânzãri detaliat pe agenti")}));
  EXPECT_EQ(m.xxxrap->itemShortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(m.xxxperxxx->itemShortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_EQ(m.xxxrapgrpeagenti->itemShortcut(), QKeySequence(Qt::Key_F7));
  EXPECT_FALSE(m.ddddd->isVisible());
  EXPECT_FALSE(m.xxxxxxxxxxxx->isVisible());
  EXPECT_FALSE(m.Picture1->isVisible());
  // With no work window shown the main window's own menus are in effect: F5 is there.
  platform::ui::activate(&m);
  ASSERT_TRUE(m.xxxrap->isAvailable());
  // Chosen as a user would, not by calling the handler, so the link from the menu item to its
  // command is tested too.
  EXPECT_TRUE(platform::ui::chooseMenuItem(m.xxxrap));
  EXPECT_TRUE(form<Form2>().isVisible());
}
