#pragma once
// The keyboard's roads through the running program (tests/roads, tests/roads_rates,
// tests/roads_windows): where the keys go that a user types on without waiting, or after a
// moment's pause, on every road that opens, closes, brings back or covers a window or asks a
// question, at 1600x1000 and 1024x768. Each program holds a table of roads (Road), each road a
// test that runs it at every pace (kPaces) on each screen (runRoad); what the tables share is
// here: the paces, the fixture with the offers window's and the browser's moves, and the roads
// that the offers and the requests windows both take (a day without rates, the register's
// closes).
//
//   const Road kRoads[] = {{"EnterOnTheDayTyped", enterOnTheDay}, ...};
//   TEST_P(KeyboardRoadsInTheProgram, KeysTypedOnReachTheBoxTheGestureSendsThemTo) {
//     runRoad(*this, kRoads[GetParam()]);
//   }
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <string>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "rates/rates_window.h"
#include "support/date_boxes.h"
#include "support/program_window.h"

namespace keyboard_roads {

namespace ui = platform::ui;
using namespace testing_support;

// The paces of the table: the keys msBetween apart (the gesture's burst, a quick typist's 40 ms,
// a normal one's 100 ms, one key then the next half a second later), and the first key typed
// msPause after the gesture (a user who stops a moment: 0.2 s, within the steps the program puts
// off to its timers, up to 1 s, past every one of them) in the gesture's burst otherwise. On the
// roads that ask (Road::asks), the user who knows the question also answers it before its box is
// on the screen: the gesture, the answers and the keys typed on in one burst (ahead).
struct Pace {
  int ms;
  int pause = 0;
  bool ahead = false;
  // In the codes the roads store: each pace's offers apart.
  QString tag() const {
    if (ahead) return QStringLiteral("Q");
    return pause == 0 ? QString::number(ms) : QStringLiteral("W%1").arg(pause);
  }
  std::string name() const {
    if (ahead) return "the answers typed before the box is on the screen";
    if (pause > 0) return "the first key " + std::to_string(pause) + " ms after the gesture";
    return ms == 0 ? "in the gesture's burst" : std::to_string(ms) + " ms a key";
  }
};
inline constexpr Pace kPaces[] = {{0}, {40}, {100}, {500}, {0, 200}, {0, 400}, {0, 600}, {0, 1000}, {0, 0, true}};

// The gesture that asks (keystrokes: "{Ctrl+D}"), the answers to the boxes it shows, one each
// ("{Return}"), and the keys typed on after the last one, at the pace: each box read once the
// window system has given it the keyboard, then answered, the keys typed on at the pace's
// speed and pause (answerAndTypeOn); ahead, all of them in one burst before the first box is on
// the screen (typeThroughTheQuestions; under xcb the window manager standing still meanwhile, so
// that no box is shown before the last key). Returns the boxes' texts as they came.
QStringList askAndTypeOn(const Pace& p, const QString& gesture, const QString& answers, const QString& typed);

inline std::string str(const QString& s) { return s.toStdString(); }

// The day without rates of the refusals, and today's rates (the offers window opens on today).
inline const QDate kDayWithoutRates(2026, 12, 19);
inline constexpr double kUsdToday = 4.6112, kEuroToday = 5.0321;

// The name of a control (of the named control it is part of), and of the control that has the
// keyboard with its window's title, for the failures.
std::string controlName(const QWidget* w);
std::string keyboardOn();
// Whether the control (or the box inside it: an editable list's) has the keyboard.
bool hasKeys(const QWidget* control);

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
  using ProgramScreenTest::searchEveryOffer;
  // The program's icon in the notification area, for the roads that use it (Road::tray).
  ProgramTray* tray = nullptr;
  // The letter of the screen the program runs on, in the codes the roads store (as the code box
  // keeps them, in capitals): each screen's
  // offers apart (the offscreen run takes both screens on one database).
  QString screen;

  // ---- The offers window ----
  // On the offers ("vanzari") or on the requests ("cumparari").
  static Form1& offers(MDIForm1& m, const QString& table = QStringLiteral("vanzari")) {
    if (!ui::isLoaded<Form1>() || !ui::form<Form1>().visible() || tabel_intrare_date != table) {
      EXPECT_TRUE(ui::chooseMenuItem(table == QLatin1String("vanzari") ? m.xxvz : m.xxxcump));  // "&Oferte", "Cereri"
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
  // The offer (or request, in "cumparari") stored under a code: its day, its client and its
  // prices at that day's rates from the 46,000 EURO of the panel.
  void expectStored(const QString& cod, const QDate& day, double usd, double euro, const QString& clientTyped = {},
                    const QString& table = QStringLiteral("vanzari")) {
    SCOPED_TRACE("the row stored in " + str(table) + " as " + str(cod));
    const QVariantList c = {cod};
    const auto column = [&](const char* name) {
      return scalar(folder, QStringLiteral("select %1 from %2 where cod = ?").arg(QLatin1String(name), table), c);
    };
    ASSERT_EQ(column("count(*)").toInt(), 1);
    EXPECT_EQ(column("data").toDate(), day);
    EXPECT_EQ(str(column("Client").toString()), str(clientTyped));
    EXPECT_NEAR(column("EURO").toDouble(), 46000, 0.001);
    EXPECT_NEAR(column("Lei").toDouble(), 46000 * euro, 0.006);
    EXPECT_NEAR(column("USD").toDouble(), 46000 * euro / usd, 0.006);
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
  std::function<void(KeyboardRoadsInTheProgram&, MDIForm1&, const Pace&)> run;
  bool tray = false;  // the desktop has a notification area the program's icon goes into
  bool asks = false;  // its gesture asks a question (askAndTypeOn): the pace that answers ahead too
};

// The road in the program started on each screen, at each pace (the test of a table's road).
void runRoad(KeyboardRoadsInTheProgram& t, const Road& road);


// ---- Roads the offers and the requests windows both take ----

// "Adãugare" (F9), or "Modificare" (F12) of an offer taken from the grid, with the day typed in
// "Data" having no rates and the keyboard in the box named: the refusal answered by Return (after
// the question's Da), the rates typed at once go into the register's boxes and nowhere in the
// offers window behind it; the rates added, the register closed, the command again stores the
// offer on the day typed at those rates. The same on the requests' window ("cumparari").
void onADayWithoutRates(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool modifying, const char* where,
                        const QString& table = QStringLiteral("vanzari"));

// Closed by "&Iesire" (its button, or Alt+I), "I&nchide" or Esc after a click in "Client" (its
// text as left: empty) or at the end of the price typed ("4600"): the keys typed on go on in
// that box, caret and text as left, never into the price with its text selected that its
// close's step would give the keyboard to; F9 stores them. The same on the requests' window.
struct RegisterClose {
  const char* how;  // "its button", "Alt+I", "Inchide", "Esc"
  char mark;        // in the codes stored
  bool inThePrice = false;
  const char* table = "vanzari";
};
void registerClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, const RegisterClose& c);

}  // namespace keyboard_roads
