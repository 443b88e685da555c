/*
 * Runs a road, a gesture with keys typed on after it, through the real program and checks which
 * box got the keys and which row was stored. runRoad starts one program on each screen and calls
 * the road at each pace that suits it. The paces share that program and its data, so a road stores
 * under a code made of its pace and screen and has to leave the program ready for the next pace.
 * askAndTypeOn turns a pace into the matching way of answering message boxes.
 */
#include "support/keyboard_roads.h"

#include <QApplication>
#include <QLineEdit>
#include <optional>

#include "support/key_bursts.h"
#include "support/keys_and_mouse.h"
#include "support/window_managers.h"

namespace keyboard_roads {

// An unnamed inner part, such as the edit box inside a list, goes by its nearest named parent; "?"
// when there is none.
std::string controlName(const QWidget* w) {
  const QWidget* named = w;
  while (named != nullptr && named->objectName().isEmpty()) named = named->parentWidget();
  return named != nullptr ? str(named->objectName()) : "?";
}
std::string keyboardOn() {
  const QWidget* w = QApplication::focusWidget();
  if (w == nullptr) return "no control";
  return controlName(w) + " in " + str(w->window()->windowTitle());
}
// Whether the control (or the box inside it: an editable list's) has the keyboard.
bool hasKeys(const QWidget* control) {
  const QWidget* w = QApplication::focusWidget();
  return w != nullptr && (w == control || control->isAncestorOf(w));
}

QStringList askAndTypeOn(const Pace& p, const QString& gesture, const QString& answers, const QString& typed) {
  if (p.ahead) {
    // The window manager stands still meanwhile, as on a busy machine: no box comes on the
    // screen before the keys are all typed (they reach the X server's window with the keyboard,
    // the one the gesture was typed in).
    std::optional<WindowManagerStopped> still;
    if (windowManagerRuns()) still.emplace(500);
    // All in one burst: "{F12}", "{Return}{Return}" and "4.69{Tab}5.09" go out as a single text,
    // with no wait for a box between them.
    return typeThroughTheQuestions(gesture + answers + typed, 0);
  }
  const QList<Keystroke> opening = keystrokes(gesture);
  QList<int> keys;
  // Only the key is passed on, so an answer has to be a plain key without modifiers; the gesture
  // keeps its own.
  for (const Keystroke& k : keystrokes(answers)) keys << k.key;
  if (opening.size() != 1) {
    ADD_FAILURE() << "one gesture: " << str(gesture);
    return {};
  }
  return answerAndTypeOn(opening[0].key, opening[0].modifiers, keys, typed, p.ms, p.pause);
}

void onADayWithoutRates(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool modifying, const char* where,
                        const QString& table) {
  Form1& f = t.offers(m, table);
  // Changing "the price" at 40 ms on screen A gives "MT40A", the T being the first letter of "the
  // price".
  const QString cod =
      QStringLiteral("%1%2%3%4").arg(modifying ? "M" : "D").arg(QChar(where[0]).toUpper()).arg(p.tag()).arg(t.screen);
  const QString question = QStringLiteral("Confirmati modificarea ofertei cu codul '%1'?").arg(cod);
  // The offer is first stored on a day that has rates; the pace before may have left the window on
  // the day without them.
  if (modifying) t.today(f);
  t.fill(f, cod);
  if (modifying) {
    tapOnTheKeyboard(Qt::Key_F9);  // stored today
    t.settled(f);
    platform::db::Recordset& rs = f.Data4->recordset();
    // F3 takes the data of the current row, so the recordset is put on the offer first.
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
    // The braces end this before the scripted answer further down is expected.
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    const QStringList texts = modifying ? askAndTypeOn(p, "{F12}", "{Return}{Return}", "4.69{Tab}5.09")
                                        : askAndTypeOn(p, "{F9}", "{Return}", "4.69{Tab}5.09");
    // F12 brings the question and then the refusal, F9 the refusal alone, so the last text is the
    // refusal either way.
    ASSERT_EQ(texts.size(), modifying ? 2 : 1);
    if (modifying) {
      EXPECT_EQ(str(texts[0]), str(question));
    }
    EXPECT_EQ(str(texts.back()), modifying ? "Cursul din data de 19/dec/2026 nu a fost introdus!"
                                           : "Cursul valutar nu a fost introdus pentru data de 19/dec/2026!");
  }
  ASSERT_TRUE(ui::isLoaded<Form4>());
  Form4& r = ui::form<Form4>();
  EXPECT_TRUE(settle(r));
  EXPECT_EQ(str(r.Text1->text()), "4.69") << "USD";
  EXPECT_EQ(str(r.Text2->text()), "5.09") << "EURO";
  // The Tab typed between the two rates moved the keyboard on, so it ends in the second box.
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
  // The day has rates by now, so F12 asks its question and no refusal follows; none pending
  // afterwards shows that it was asked.
  if (modifying) t.boxes.expect(question, platform::vbYes, "INFO");
  tapOnTheKeyboard(modifying ? Qt::Key_F12 : Qt::Key_F9);
  t.settled(f);
  EXPECT_EQ(t.boxes.pending(), 0);
  // 46000 EURO at 5.09 makes 234140 Lei, and that divided by 4.69 makes 49923.24 USD.
  t.expectStored(cod, kDayWithoutRates, 4.69, 5.09, {}, table);
  // The next pace needs the day without rates again.
  ASSERT_GE(t.folder.open().execute("delete from valute where data = ?", {kDayWithoutRates}), 0);
}

void registerClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, const RegisterClose& c) {
  const QString table = QLatin1String(c.table);
  Form1& f = t.offers(m, table);
  // Mark 'B' in "Client", 400 ms pause, screen A: "RBCW400A".
  const QString cod =
      QStringLiteral("R%1%2%3%4").arg(QLatin1Char(c.mark)).arg(c.inThePrice ? 'P' : 'C').arg(p.tag()).arg(t.screen);
  t.fill(f, cod);
  RecordFieldSet::setText(t.client(f), QString());
  QWidget* worked = c.inThePrice ? t.price(f) : t.client(f);
  // One "0" typed at the end makes 46000. Typed over a selected text it would leave "0", and at
  // the start "04600", so the check below tells these apart.
  if (c.inThePrice) RecordFieldSet::setText(worked, "4600");
  clickOnTheControl(*worked);
  auto* edit = qobject_cast<QLineEdit*>(worked);
  ASSERT_NE(edit, nullptr);
  // The click leaves the caret where it landed; false moves it without selecting.
  edit->end(false);  // the caret after what the user typed there
  const QString typed = c.inThePrice ? QStringLiteral("0") : QStringLiteral("54");
  ASSERT_TRUE(ui::chooseMenuItem(f.menuItem("xxxcursv")));  // "Curs valutar"
  Form4& r = ui::form<Form4>();
  ASSERT_TRUE(settle(r));
  ASSERT_TRUE(hasTheKeyboard(r));
  const QLatin1String how(c.how);
  if (how == "its button")
    clickAndTypeOn(*r.Command55, typed, p.ms, p.pause);
  else if (how == "Inchide")
    clickAndTypeOn(*r.Option1, typed, p.ms, p.pause);
  else if (how == "Alt+I")
    typeOnRightAway("{Alt+I}" + typed, p.ms, p.pause);
  else
    typeOnRightAway("{Esc}" + typed, p.ms, p.pause);
  // The keys are checked only after the register is gone and the offers window's timers have
  // stopped, so a late step that moves the keyboard would show.
  t.registerGone();
  t.settled(f);
  EXPECT_EQ(str(RecordFieldSet::text(t.client(f))), c.inThePrice ? "" : "54");
  EXPECT_EQ(str(RecordFieldSet::text(t.price(f))), "46000");
  EXPECT_TRUE(hasKeys(worked)) << keyboardOn();
  tapOnTheKeyboard(Qt::Key_F9);
  t.settled(f);
  t.expectStored(cod, QDate::currentDate(), kUsdToday, kEuroToday, c.inThePrice ? "" : "54", table);
}

void runRoad(KeyboardRoadsInTheProgram& t, const Road& road) {
  // The desktop's notification area stands before the program starts, as a desktop's does.
  std::optional<ProgramTray> area;
  if (road.tray) area.emplace();
  // Points into the local above, so it is cleared again at the end.
  t.tray = area ? &*area : nullptr;
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    t.screen = size == kLargeScreen ? QStringLiteral("A") : QStringLiteral("B");
    RunningProgram program(size);
    if (t.tray != nullptr) t.tray->use();
    ASSERT_TRUE(hasTheKeyboard(program.main()));
    for (const Pace& p : kPaces) {
      // Answers typed ahead make sense only on a road that asks something.
      if (p.ahead && !road.asks) continue;
      SCOPED_TRACE(p.name());
      road.run(t, program.main(), p);
      // A failed ASSERT returns from the road alone, so the loops stop here themselves; after a
      // failed EXPECT the next pace still runs.
      if (::testing::Test::HasFatalFailure()) break;
    }
    if (::testing::Test::HasFatalFailure()) break;
  }
  t.tray = nullptr;
}

}  // namespace keyboard_roads
