// Where the keys go that a user types on without waiting, on every road that opens, closes or
// covers a window or asks a question, in the running program at 1600x1000 and 1024x768: the
// keys given through the keyboard (the X server's under xcb, from a hand of their own while
// the program goes on), in the gesture's burst, at a quick typist's 40 ms and a normal one's
// 100 ms a key, and one key then the next half a second later. Each reaches, in order, the box
// the gesture sends it to; none reaches the window the gesture covered or the one it closed,
// none is lost (every key's press is counted in). Each box is read, and the rows stored
// afterwards are read back with the agency's values: their day, code and prices.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QToolButton>
#include <functional>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "support/date_boxes.h"
#include "support/key_bursts.h"
#include "support/program_window.h"
#include "support/ticked_lists.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// The paces of the table, in ms between two keys: the gesture's burst, a quick typist, a normal
// one, and one key then the next half a second later.
constexpr int kPaces[] = {0, 40, 100, 500};

std::string paceName(int ms) { return ms == 0 ? "in the gesture's burst" : std::to_string(ms) + " ms a key"; }
std::string str(const QString& s) { return s.toStdString(); }

// The day without rates of the refusals, and today's rates (the offers window opens on today).
const QDate kDayWithoutRates(2026, 12, 19);
constexpr double kUsdToday = 4.6112, kEuroToday = 5.0321;

// The name of the control that has the keyboard, for the failures.
std::string keyboardOn() {
  const QWidget* w = QApplication::focusWidget();
  if (w == nullptr) return "no control";
  const QWidget* named = w;
  while (named != nullptr && named->objectName().isEmpty()) named = named->parentWidget();
  return str((named ? named->objectName() : QStringLiteral("?")) + " in " + w->window()->windowTitle());
}
// Whether the control (or the box inside it: an editable list's) has the keyboard.
bool hasKeys(const QWidget* control) {
  const QWidget* w = QApplication::focusWidget();
  return w != nullptr && (w == control || control->isAncestorOf(w));
}

class KeyboardRoadsInTheProgram : public ProgramScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramScreenTest::SetUp();
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("delete from valute where data in (?, ?)", {QDate::currentDate(), kDayWithoutRates}), 0);
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, ?, ?)",
                         {QDate::currentDate(), kUsdToday, kEuroToday}),
              1);
    // Offers the browser and the detail window move through: a few rows under each other.
    for (int k = 1; k <= 6; ++k)
      insertOffer(db, "vanzari",
                  {{"data", sampleDay()}, {"cod", QStringLiteral("P%1").arg(k)}, {"Client", QStringLiteral("CLIENT %1").arg(k)},
                   {"EURO", 1000.0 * k}, {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}});
  }

 public:
  using ProgramScreenTest::boxes;
  using ProgramScreenTest::folder;
  // The letter of the screen the program runs on, in the codes the roads store (as the code box
  // keeps them, in capitals): each screen's
  // offers apart (the offscreen run takes both screens on one database).
  QString screen;

  // ---- The offers window ----
  static Form1& offers(MDIForm1& m) {
    if (!ui::isLoaded<Form1>() || !ui::form<Form1>().visible()) {
      EXPECT_TRUE(ui::chooseMenuItem(m.xxvz));  // "&Oferte"
    }
    Form1& f = ui::form<Form1>();
    settled(f);
    EXPECT_TRUE(hasTheKeyboard(f));
    return f;
  }
  static void settled(Form1& f) {
    EXPECT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled() && !f.Timer4->isEnabled() && !f.Timer2->isEnabled(); }));
    EXPECT_TRUE(settle(f));
  }
  // The day the offers window shows back to today, as the user picks it (typed, Enter).
  static void today(Form1& f) {
    typeDateAfterClick(*f.DTPicker1, QDate::currentDate().toString("ddMMyyyy"));
    keyboardKey(Qt::Key_Return);
    settled(f);
  }
  static QWidget* price(Form1& f) { return f.Campuri->txtFields.at(23); }
  static QWidget* client(Form1& f) { return f.Campuri->txtFields.at(0); }
  // A new offer in the panel: its option, its price in EURO, its code.
  static void fill(Form1& f, const QString& cod) {
    ui::ListBox* l = f.List1[9];
    for (int i = 0; i < l->listCount(); ++i)
      if (l->list(i) == "VANZARE")
        for (int click = 0; click < 2 && !l->isChecked(i); ++click) l->setChecked(i, true);
    f.Campuri->Combo2->setText("EURO");
    RecordFieldSet::setText(price(f), "46000");
    f.Combo1[2]->setText(cod);
    // The list ticked folds again as the keyboard leaves it for "Cod" (open, it lies over the
    // boxes below it).
    ui::leaveKeyboardAt(l);
    ui::leaveKeyboardAt(f.Combo1[2]);
    ui::processEvents();
  }
  // The offer stored under a code: its day, its client and its prices at that day's rates from
  // the 46,000 EURO of the panel.
  void expectStored(const QString& cod, const QDate& day, double usd, double euro, const QString& clientTyped = {}) {
    SCOPED_TRACE("the offer stored as " + str(cod));
    const QVariantList c = {cod};
    ASSERT_EQ(scalar(folder, "select count(*) from vanzari where cod = ?", c).toInt(), 1);
    EXPECT_EQ(scalar(folder, "select data from vanzari where cod = ?", c).toDate(), day);
    EXPECT_EQ(str(scalar(folder, "select Client from vanzari where cod = ?", c).toString()), str(clientTyped));
    EXPECT_NEAR(scalar(folder, "select EURO from vanzari where cod = ?", c).toDouble(), 46000, 0.001);
    EXPECT_NEAR(scalar(folder, "select Lei from vanzari where cod = ?", c).toDouble(), 46000 * euro, 0.006);
    EXPECT_NEAR(scalar(folder, "select USD from vanzari where cod = ?", c).toDouble(), 46000 * euro / usd, 0.006);
  }
  // The register closed and gone (its close's step 350 ms later included).
  static void registerGone() { EXPECT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); })) << "the register closed"; }

  // ---- The browser ----
  Form2& browser(MDIForm1& m) {
    if (ui::isLoaded<Form2>() && ui::form<Form2>().visible() && ui::form<Form2>().TDBGrid1->isVisible()) {
      Form2& b = ui::form<Form2>();
      EXPECT_TRUE(settle(b));
      return b;
    }
    return browserOnEveryOffer(m);
  }
  // The browser's grid on the row of a code, the window settled with the keyboard in the grid.
  static int onRow(Form2& b, const QString& cod) {
    platform::db::Recordset& rs = b.Data1->recordset();
    rs.moveFirst();
    EXPECT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
    // A click on the row's cell, as the user's: the grid takes the keyboard.
    QTableView* grid = b.TDBGrid1->view();
    grid->scrollTo(grid->model()->index(rs.absolutePosition(), 3));
    clickOnTheControl(*grid->viewport(), grid->visualRect(grid->model()->index(rs.absolutePosition(), 3)).center());
    EXPECT_TRUE(waitUntil([&] { return !b.Timer2->isEnabled() && !b.Timer6->isEnabled(); }));
    EXPECT_TRUE(settle(b));
    EXPECT_TRUE(hasTheKeyboard(b));
    return b.TDBGrid1->row();
  }
  static void browserBack(Form2& b) {
    EXPECT_TRUE(waitUntil([&] { return b.isEnabled() && !b.Timer2->isEnabled() && !b.Timer6->isEnabled(); }));
    EXPECT_TRUE(settle(b));
  }
};

// One road: what it does at one pace, in the program started on one screen.
struct Road {
  const char* name;  // the test's name
  std::function<void(KeyboardRoadsInTheProgram&, MDIForm1&, int)> run;
};

// ---- Adding and modifying on a day without rates: the register opened by the refusal ----

// "Adãugare" (F9), or "Modificare" (F12) of an offer taken from the grid, with the day typed in
// "Data" having no rates and the keyboard in the box named: the refusal answered by Return (after
// the question's Da), the rates typed at once go into the register's boxes and nowhere in the
// offers window behind it; the rates added, the register closed, the command again stores the
// offer on the day typed at those rates.
void onADayWithoutRates(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms, bool modifying, const char* where) {
  Form1& f = t.offers(m);
  const QString cod =
      QStringLiteral("%1%2%3%4").arg(modifying ? "M" : "D").arg(QChar(where[0]).toUpper()).arg(ms).arg(t.screen);
  const QString question = QStringLiteral("Confirmati modificarea ofertei cu codul '%1'?").arg(cod);
  if (modifying) t.today(f);
  t.fill(f, cod);
  if (modifying) {
    tapOnTheKeyboard(Qt::Key_F9);  // stored today
    t.settled(f);
    platform::db::Recordset& rs = f.Data4->recordset();
    rs.moveFirst();
    ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
    tapOnTheKeyboard(Qt::Key_F3);  // "Preluare date din tabel"
    t.settled(f);
    ASSERT_EQ(str(f.Combo1[2]->text()), str(cod));
  }
  typeDateAfterClick(*f.DTPicker1, "19122026");
  if (QLatin1String(where) == "the price") clickOnTheControl(*t.price(f));
  if (QLatin1String(where) == "Cod") clickOnTheControl(*f.Combo1[2]);
  {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    const QStringList texts =
        modifying ? answerAndTypeOn(Qt::Key_F12, {}, {Qt::Key_Return, Qt::Key_Return}, "4.69{Tab}5.09", ms)
                  : answerAndTypeOn(Qt::Key_F9, {}, QList<int>{Qt::Key_Return}, "4.69{Tab}5.09", ms);
    ASSERT_EQ(texts.size(), modifying ? 2 : 1);
    if (modifying) EXPECT_EQ(str(texts[0]), str(question));
    EXPECT_EQ(str(texts.back()), modifying ? "Cursul din data de 19/dec/2026 nu a fost introdus!"
                                           : "Cursul valutar nu a fost introdus pentru data de 19/dec/2026!");
  }
  ASSERT_TRUE(ui::isLoaded<Form4>());
  Form4& r = ui::form<Form4>();
  EXPECT_TRUE(settle(r));
  EXPECT_EQ(str(r.Text1->text()), "4.69") << "USD";
  EXPECT_EQ(str(r.Text2->text()), "5.09") << "EURO";
  EXPECT_TRUE(hasKeys(r.Text2)) << keyboardOn();
  // The offers window behind it as it was.
  EXPECT_EQ(str(f.DTPicker1->text()), "19/12/2026");
  EXPECT_EQ(str(f.Combo1[2]->text()), str(cod));
  EXPECT_EQ(str(RecordFieldSet::text(t.price(f))), "46000");
  EXPECT_EQ(str(RecordFieldSet::text(t.client(f))), "");
  ASSERT_TRUE(ui::click(r.Command1));  // "&Adaugare"
  EXPECT_NEAR(scalar(t.folder, "select usd from valute where data = ?", {kDayWithoutRates}).toDouble(), 4.69, 1e-9);
  tapOnTheKeyboard(Qt::Key_Escape);
  t.registerGone();
  ASSERT_TRUE(hasTheKeyboard(f));
  if (modifying) t.boxes.expect(question, platform::vbYes, "INFO");
  tapOnTheKeyboard(modifying ? Qt::Key_F12 : Qt::Key_F9);
  t.settled(f);
  EXPECT_EQ(t.boxes.pending(), 0);
  t.expectStored(cod, kDayWithoutRates, 4.69, 5.09);
  ASSERT_GE(t.folder.open().execute("delete from valute where data = ?", {kDayWithoutRates}), 0);
}

// ---- The register opened and closed over the offers window ----

// Opened by its key or its toolbar button: the rate typed at once goes into its USD box.
// Opened by the offers window's toolbar button (a click in "Client" before) or by the browser's
// key (Ctrl+M): the rate typed at once goes into its USD box, nothing into the window under it.
void registerOpened(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms, bool byItsButton) {
  QWidget* under = nullptr;
  if (byItsButton) {
    Form1& f = t.offers(m);
    under = t.client(f);
    RecordFieldSet::setText(under, QString());
    clickOnTheControl(*under);
    QWidget* button = f.asxToolbar2->widgetForAction(f.asxToolbar2->button(11));  // "Curs valutar"
    ASSERT_NE(button, nullptr);
    clickAndTypeOn(*button, "4.69", ms);
  } else {
    Form2& b = t.browser(m);
    t.onRow(b, "P3");
    typeOnRightAway("{Ctrl+M}4.69", ms);  // "Curs valutar"
  }
  ASSERT_TRUE(ui::isLoaded<Form4>());
  Form4& r = ui::form<Form4>();
  EXPECT_TRUE(settle(r));
  EXPECT_EQ(str(r.Text1->text()), "4.69");
  EXPECT_TRUE(hasKeys(r.Text1)) << keyboardOn();
  if (under != nullptr) EXPECT_EQ(str(RecordFieldSet::text(under)), "") << "nothing reached the offers window";
  ASSERT_TRUE(ui::click(r.Command55));  // "&Iesire"
  t.registerGone();
  if (!byItsButton) {
    Form2& b = ui::form<Form2>();
    t.browserBack(b);
    platform::db::Recordset& rs = b.Data1->recordset();
    EXPECT_EQ(str(rs.value(QStringLiteral("cod")).toString()), "P3") << "nothing moved the browser's grid";
  }
}

// Closed by its button, "&Iesire" (Alt+I) or Esc after a click in "Client": the keys typed on
// go into "Client", never into the price its close's step would give the keyboard to; F9 stores
// them.
void registerClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms, const char* how) {
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("R%1%2%3").arg(QLatin1Char(how[0])).arg(ms).arg(t.screen);
  t.fill(f, cod);
  RecordFieldSet::setText(t.client(f), QString());
  clickOnTheControl(*t.client(f));
  ASSERT_TRUE(ui::chooseMenuItem(f.menuItem("xxxcursv")));  // "Curs valutar"
  Form4& r = ui::form<Form4>();
  ASSERT_TRUE(settle(r));
  ASSERT_TRUE(hasTheKeyboard(r));
  if (QLatin1String(how) == "its button")
    clickAndTypeOn(*r.Command55, "54", ms);
  else if (QLatin1String(how) == "Alt+I")
    typeOnRightAway("{Alt+I}54", ms);
  else
    typeOnRightAway("{Esc}54", ms);
  t.registerGone();
  t.settled(f);
  EXPECT_EQ(str(RecordFieldSet::text(t.client(f))), "54");
  EXPECT_EQ(str(RecordFieldSet::text(t.price(f))), "46000");
  EXPECT_TRUE(hasKeys(t.client(f))) << keyboardOn();
  tapOnTheKeyboard(Qt::Key_F9);
  t.settled(f);
  t.expectStored(cod, QDate::currentDate(), kUsdToday, kEuroToday, "54");
}

// Enter on the day typed in "Data": the day reloaded, "Cod" gets the keyboard with the code it
// still holds selected, and the next code typed at once replaces it.
void enterOnTheDay(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) {
  Form1& f = t.offers(m);
  f.Combo1[2]->setText("IS-123");
  const QDate today = QDate::currentDate();
  typeDateAfterClick(*f.DTPicker1, today.toString("ddMMyyyy"));
  typeOnRightAway("{Return}is-130", ms);
  t.settled(f);
  EXPECT_EQ(str(f.Combo1[2]->text()), "is-130");
  EXPECT_TRUE(hasKeys(f.Combo1[2])) << keyboardOn();
  EXPECT_EQ(f.DTPicker1->value(), today);
}

// Ctrl+D on the grid's row, its question answered Return: the row deleted, the keyboard in
// "Data", where the next day typed at once goes whole.
void deleteThenTypeTheDay(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) {
  Form1& f = t.offers(m);
  t.today(f);
  const QString cod = QStringLiteral("S%1%2").arg(ms).arg(t.screen);
  t.fill(f, cod);
  tapOnTheKeyboard(Qt::Key_F9);
  t.settled(f);
  platform::db::Recordset& rs = f.Data4->recordset();
  rs.moveFirst();
  ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
  ASSERT_TRUE(f.TDBGrid1->isVisible());
  {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    EXPECT_EQ(str(answerAndTypeOn(Qt::Key_D, Qt::ControlModifier, Qt::Key_Return, "1512", ms)),
              str("Confirmati stergerea ofertei cu codul '" + cod + "'?"));
  }
  t.settled(f);
  EXPECT_EQ(scalar(t.folder, "select count(*) from vanzari where cod = ?", {cod}).toInt(), 0);
  EXPECT_TRUE(hasKeys(f.DTPicker1)) << keyboardOn();
  EXPECT_EQ(str(f.DTPicker1->text()), "1512");
  tapOnTheKeyboard(Qt::Key_Return);
  t.settled(f);
  EXPECT_EQ(f.DTPicker1->value(), QDate(QDate::currentDate().year(), 12, 15));
}

// "Adãugare" by the toolbar's button or its menu item chosen with the mouse: the panel's reset
// asks for "Data", the add for "Cod"; the next code typed at once goes whole into "Cod".
void addByTheMouse(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms, bool toolbar) {
  Form1& f = t.offers(m);
  const QString cod = QStringLiteral("%1%2%3").arg(toolbar ? "T" : "N").arg(ms).arg(t.screen);
  t.fill(f, cod);
  const QString next = QStringLiteral("%1x%2%3").arg(toolbar ? "t" : "n").arg(ms).arg(t.screen.toLower());
  if (toolbar) {
    QWidget* button = f.asxToolbar2->widgetForAction(f.asxToolbar2->button(1));  // "Adãugare"
    ASSERT_NE(button, nullptr);
    clickAndTypeOn(*button, next, ms);
  } else {
    commandAndTypeOn([&] { ui::chooseMenuItem(f.xxxada); }, next, ms);
  }
  t.settled(f);
  EXPECT_EQ(str(f.Combo1[2]->text()), str(next));
  EXPECT_TRUE(hasKeys(f.Combo1[2])) << keyboardOn();
  EXPECT_EQ(f.DTPicker1->value(), QDate::currentDate());
  t.expectStored(cod, QDate::currentDate(), kUsdToday, kEuroToday);
}

// ---- The browser and the detail window ----

// F3 on a row: the detail window opens with the keyboard in "Cod", its code selected; the code
// typed at once replaces it there. Its "&Iesire" closes it, nothing stored.
void detailOpened(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) {
  Form2& b = t.browser(m);
  t.onRow(b, "P2");
  typeOnRightAway("{F3}qrs", ms);
  ASSERT_TRUE(ui::isLoaded<Form7>());
  Form7& d = ui::form<Form7>();
  ASSERT_TRUE(d.visible());
  EXPECT_TRUE(settle(d));
  EXPECT_EQ(str(d.Combo1.at(2)->text()), "qrs");
  EXPECT_TRUE(hasKeys(d.Combo1.at(2))) << keyboardOn();
  tapOnTheKeyboard(Qt::Key_I, Qt::AltModifier);  // "&Iesire"
  t.browserBack(b);
  EXPECT_EQ(scalar(t.folder, "select count(*) from vanzari where cod = 'P2'").toInt(), 1);
}

// The detail window closed by "&Modificare" (Alt+M) and Da, or by "&Iesire" (Alt+I): Down typed
// at once three times moves the browser's grid three rows on from the row it went back to.
void detailClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms, bool saved) {
  Form2& b = t.browser(m);
  t.onRow(b, "P1");
  tapOnTheKeyboard(Qt::Key_F3);
  Form7& d = ui::form<Form7>();
  ASSERT_TRUE(settle(d));
  ASSERT_TRUE(hasTheKeyboard(d));
  const QString cod = QStringLiteral("P1");
  if (saved) {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    EXPECT_EQ(str(answerAndTypeOn(Qt::Key_M, Qt::AltModifier, Qt::Key_Return, "{Down}{Down}{Down}", ms)),
              "Confirmati modificarea ofertei cu codul 'P1'?");
  } else {
    typeOnRightAway("{Alt+I}{Down}{Down}{Down}", ms);
  }
  t.browserBack(b);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(hasTheKeyboard(b));
  // The row the grid went back to: the record shown in the detail window.
  platform::db::Recordset& rs = b.Data1->recordset();
  const int row = b.TDBGrid1->row();
  rs.moveFirst();
  ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
  const int back = rs.absolutePosition();
  EXPECT_EQ(row, back + 3) << "three rows on from the row of P1";
  EXPECT_EQ(scalar(t.folder, "select count(*) from vanzari where cod = 'P1'").toInt(), 1);
}

// "Cãutare" (F5) with no criterion: its question answered Return, the result shown; Tab typed
// at once twice goes on from the criterion the search gives the keyboard to.
void searchAndItsQuestion(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) {
  Form2& b = t.browser(m);
  QWidget* start = b.Check1.at(3);
  // Where two Tabs lead from it, as the window's order of controls has it.
  ui::leaveKeyboardAt(start);
  tapOnTheKeyboard(Qt::Key_Tab);
  tapOnTheKeyboard(Qt::Key_Tab);
  const QWidget* twoOn = QApplication::focusWidget();
  ASSERT_NE(twoOn, start);
  {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    EXPECT_EQ(str(answerAndTypeOn(Qt::Key_F5, {}, Qt::Key_Return, "{Tab}{Tab}", ms)),
              "Nu existã nici un criteriu de cãutare selectat! Doriti afisarea tuturor ofertelor netranzactionate?");
  }
  t.browserBack(b);
  EXPECT_EQ(QApplication::focusWidget(), twoOn) << keyboardOn();
}

// ---- Windows of the main window's menus ----

// F6 and F7: the periodic and the per-agent report open from the main window; what is typed at
// once reaches the control each gives the keyboard to (found first without typing: a box gets
// the text, a grid the arrows), nothing the main window.
template <class Report>
void reportOpened(MDIForm1& m, int ms, int key, const QString& typed) {
  const auto reportGone = [] {
    if (ui::isLoaded<Report>()) EXPECT_TRUE(ui::form<Report>().unload());
    ui::processEvents();
  };
  ASSERT_TRUE(hasTheKeyboard(m));
  tapOnTheKeyboard(key);
  ASSERT_TRUE(ui::isLoaded<Report>());
  ASSERT_TRUE(settle(ui::form<Report>()));
  ASSERT_TRUE(hasTheKeyboard(ui::form<Report>()));
  QWidget* meant = QApplication::focusWidget();
  ASSERT_NE(meant, nullptr);
  const QString meantName = meant->objectName();
  auto* view = qobject_cast<QAbstractItemView*>(meant);
  const int rowBefore = view != nullptr ? view->currentIndex().row() : -1;
  const bool box = qobject_cast<QLineEdit*>(meant) != nullptr;
  reportGone();
  ASSERT_TRUE(hasTheKeyboard(m));
  typeOnRightAway((key == Qt::Key_F6 ? QStringLiteral("{F6}") : QStringLiteral("{F7}")) + typed, ms);
  ASSERT_TRUE(ui::isLoaded<Report>());
  ASSERT_TRUE(settle(ui::form<Report>()));
  QWidget* now = QApplication::focusWidget();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(str(now->objectName()), str(meantName)) << keyboardOn();
  if (box) {
    auto* edit = qobject_cast<QLineEdit*>(now);
    EXPECT_TRUE(edit != nullptr && edit->text() == typed) << (edit ? str(edit->text()) : std::string("no box"));
  } else if (auto* v = qobject_cast<QAbstractItemView*>(now)) {
    EXPECT_EQ(v->currentIndex().row(), std::min(rowBefore + 2, v->model()->rowCount() - 1));
  }
  reportGone();
}

// ---- The list editor and the picture viewer ----

// F1 on the entry panel's Zona list, opened by a click: the list editor opens with the keyboard
// in its value box, where the zone typed at once goes whole; its Esc gives the keyboard back
// to the list, where Down typed at once twice moves its current item two rows on.
void listEditorOpenedAndClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms, bool closing) {
  Form1& f = t.offers(m);
  ui::ListBox* zona = f.List1[3];
  clickOnTheControl(*zona->viewport(), namePoint(*zona, std::max(0, zona->indexAt(QPoint(2, 2)).row())));
  ASSERT_TRUE(hasKeys(zona));
  if (!closing) {
    typeOnRightAway("{F1}pipera", ms);
    ASSERT_TRUE(ui::isLoaded<Form3>());
    Form3& e = ui::form<Form3>();
    EXPECT_TRUE(settle(e));
    EXPECT_EQ(str(e.Text1->text()), "pipera");
    EXPECT_TRUE(hasKeys(e.Text1)) << keyboardOn();
    EXPECT_TRUE(e.Option1->value()) << "the add mode";
    ASSERT_TRUE(ui::click(e.Command2));  // "&Iesire"
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); }));
    t.settled(f);
    return;
  }
  tapOnTheKeyboard(Qt::Key_F1);
  ASSERT_TRUE(ui::isLoaded<Form3>());
  ASSERT_TRUE(settle(ui::form<Form3>()));
  ASSERT_TRUE(hasTheKeyboard(ui::form<Form3>()));
  const int row = zona->currentRow();
  typeOnRightAway("{Esc}{Down}{Down}", ms);
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); }));
  t.settled(f);
  EXPECT_TRUE(hasKeys(zona)) << keyboardOn();
  EXPECT_EQ(zona->currentRow(), std::min(std::max(row, 0) + 2, zona->count() - 1)) << "from row " << row;
}

// The picture viewer opened by the browser's "Imagini" on an offer with three pictures: Right
// typed at once twice pages it to the third; its Esc gives the keyboard back to the browser's
// grid, where Down typed at once twice moves two rows on.
void pictureViewerOpenedAndClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms, bool closing) {
  const qlonglong id = scalar(t.folder, "select ID from vanzari where cod = 'P4'").toLongLong();
  ASSERT_GT(id, 0);
  QDir().mkpath(cale_imagini);
  for (int k = 1; k <= 3; ++k) {
    QImage img(QSize(320, 240), QImage::Format_RGB32);
    img.fill(QColor::fromHsv(k * 90, 200, 200));
    const QString name = cale_imagini + QStringLiteral("@%1@%2.jpg").arg(id).arg(k);
    if (!QFile::exists(name)) ASSERT_TRUE(img.save(name));
  }
  Form2& b = t.browser(m);
  t.onRow(b, "P4");
  if (!closing) {
    commandAndTypeOn([&] { ui::chooseMenuItem(b.xxxnrimgz); }, "{Right}{Right}", ms);  // "Imagini"
    ASSERT_TRUE(ui::isLoaded<Form14>());
    Form14& v = ui::form<Form14>();
    EXPECT_TRUE(settle(v));
    EXPECT_EQ(str(v.caption()), "Vizualizare imagine 3 / 3");
    EXPECT_TRUE(hasTheKeyboard(v));
    ASSERT_TRUE(ui::chooseMenuItem(v.xxxiesire));
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form14>() || !ui::form<Form14>().isVisible(); }));
    t.browserBack(b);
    return;
  }
  ASSERT_TRUE(ui::chooseMenuItem(b.xxxnrimgz));
  ASSERT_TRUE(ui::isLoaded<Form14>());
  ASSERT_TRUE(settle(ui::form<Form14>()));
  ASSERT_TRUE(hasTheKeyboard(ui::form<Form14>()));
  const int row = b.TDBGrid1->row();
  typeOnRightAway("{Esc}{Down}{Down}", ms);
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form14>() || !ui::form<Form14>().isVisible(); }));
  t.browserBack(b);
  EXPECT_TRUE(hasTheKeyboard(b));
  EXPECT_EQ(b.TDBGrid1->row(), row + 2);
}

// Steps a timer runs after a command: a step that gives the keyboard to a control gives it no
// more once the user has pressed a key since (the control named: no focus comes to it by a
// step of the program's after the first key typed).
class StepsAfterTheKeys : public QObject {
 public:
  explicit StepsAfterTheKeys(const QWidget* control) : control_(control) { qApp->installEventFilter(this); }
  ~StepsAfterTheKeys() override { qApp->removeEventFilter(this); }
  int placed = 0;  // by a step, after the user's first key

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && obj->isWindowType()) typed_ = true;
    if (e->type() == QEvent::FocusIn && typed_ && obj == control_ &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::OtherFocusReason)
      ++placed;
    return false;
  }

 private:
  const QWidget* control_;
  bool typed_ = false;
};

// The main window's "Raport cãutãri si corelatii" (F5): the browser opens, and its step 250 ms
// later shows the criteria and gives their first box the keyboard, unless the user typed
// meanwhile: Tab typed at once twice goes from where the browser has the keyboard, and that
// step moves the keyboard no more. Nothing reaches the main window's other windows.
void browserOpenedByF5(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) {
  Q_UNUSED(t);
  if (ui::isLoaded<Form2>() && ui::form<Form2>().visible()) {
    ui::form<Form2>().hide();
    ui::processEvents();
  }
  ASSERT_TRUE(hasTheKeyboard(m));
  Form2& b = ui::form<Form2>();
  const StepsAfterTheKeys steps(b.Check1.at(3));
  typeOnRightAway("{F5}{Tab}{Tab}", ms);
  ASSERT_TRUE(waitUntil([&] { return !m.Timer3->isEnabled(); }));
  EXPECT_TRUE(settle(b));
  EXPECT_EQ(steps.placed, 0) << "a step gave \"" << str(b.Check1.at(3)->text()) << "\" the keyboard after the user's Tab";
  const QWidget* now = QApplication::focusWidget();
  EXPECT_TRUE(now != nullptr && ui::owningForm(now) == &b) << keyboardOn();
}

// Enter on a row of the browser in the matching view: the matching's step 25 ms later runs
// the match and gives the grid the keyboard back; Down typed at once twice moves the grid two
// rows on from that row, each row matched in turn, the keyboard left in the grid.
void matchingAfterEnter(KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) {
  Form2& b = t.browser(m);
  if (b.Check2->value() != 1) {
    ASSERT_TRUE(ui::chooseMenuItem(b.xcor));  // "Corelatii"
    ASSERT_TRUE(waitUntil([&] { return !b.Timer2->isEnabled(); }));
    ASSERT_TRUE(settle(b));
  }
  const int row = t.onRow(b, "P2");
  typeOnRightAway("{Return}{Down}{Down}", ms);
  ASSERT_TRUE(waitUntil([&] { return !b.Timer2->isEnabled() && !b.Timer6->isEnabled(); }));
  EXPECT_TRUE(settle(b));
  EXPECT_TRUE(hasKeys(b.TDBGrid1)) << keyboardOn();
  EXPECT_EQ(b.TDBGrid1->row(), row + 2);
}

}  // namespace

// Registered after the roads' helpers above: one table of every road.
namespace {
const Road kRoads[] = {
    {"AddingOnADayWithoutRatesWithTheKeyboardInData",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { onADayWithoutRates(t, m, ms, false, "Data"); }},
    {"AddingOnADayWithoutRatesWithTheKeyboardInThePrice",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { onADayWithoutRates(t, m, ms, false, "the price"); }},
    {"AddingOnADayWithoutRatesWithTheKeyboardInCod",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { onADayWithoutRates(t, m, ms, false, "Cod"); }},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInData",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { onADayWithoutRates(t, m, ms, true, "Data"); }},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInThePrice",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { onADayWithoutRates(t, m, ms, true, "the price"); }},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInCod",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { onADayWithoutRates(t, m, ms, true, "Cod"); }},
    {"TheRegisterOpenedByItsKey", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { registerOpened(t, m, ms, false); }},
    {"TheRegisterOpenedByItsToolbarButton",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { registerOpened(t, m, ms, true); }},
    {"TheRegisterClosedByItsButton",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { registerClosed(t, m, ms, "its button"); }},
    {"TheRegisterClosedByIesire", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { registerClosed(t, m, ms, "Alt+I"); }},
    {"TheRegisterClosedByEsc", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { registerClosed(t, m, ms, "Esc"); }},
    {"EnterOnTheDayTyped", enterOnTheDay},
    {"DeletingARowThenTypingTheDay", deleteThenTypeTheDay},
    {"AddingByTheToolbarsButton", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { addByTheMouse(t, m, ms, true); }},
    {"AddingByTheMenuChosenWithTheMouse",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { addByTheMouse(t, m, ms, false); }},
    {"TheDetailWindowOpenedByF3", detailOpened},
    {"TheDetailWindowSavedAndClosed", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { detailClosed(t, m, ms, true); }},
    {"TheDetailWindowClosedByIesire", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { detailClosed(t, m, ms, false); }},
    {"TheBrowsersSearchAndItsQuestion", searchAndItsQuestion},
    {"ThePeriodicReportOpenedByF6",
     [](KeyboardRoadsInTheProgram&, MDIForm1& m, int ms) { reportOpened<Form13>(m, ms, Qt::Key_F6, "0112"); }},
    {"ThePerAgentReportOpenedByF7",
     [](KeyboardRoadsInTheProgram&, MDIForm1& m, int ms) { reportOpened<Form99>(m, ms, Qt::Key_F7, "0112"); }},
    {"TheListEditorOpenedByF1",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { listEditorOpenedAndClosed(t, m, ms, false); }},
    {"TheListEditorClosedByEsc",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { listEditorOpenedAndClosed(t, m, ms, true); }},
    {"ThePictureViewerOpened",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { pictureViewerOpenedAndClosed(t, m, ms, false); }},
    {"ThePictureViewerClosedByEsc",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, int ms) { pictureViewerOpenedAndClosed(t, m, ms, true); }},
    {"TheBrowserOpenedByF5AndItsStepLater", browserOpenedByF5},
    {"EnterOnABrowsersRowAndTheMatchingsStepLater", matchingAfterEnter},
};
}  // namespace

TEST_P(KeyboardRoadsInTheProgram, KeysTypedOnReachTheBoxTheGestureSendsThemTo) {
  const Road& road = kRoads[GetParam()];
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    screen = size == kLargeScreen ? QStringLiteral("A") : QStringLiteral("B");
    RunningProgram program(size);
    ASSERT_TRUE(hasTheKeyboard(program.main()));
    for (const int ms : kPaces) {
      SCOPED_TRACE(paceName(ms));
      road.run(*this, program.main(), ms);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, KeyboardRoadsInTheProgram,
                         ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kRoads[info.param].name); });
