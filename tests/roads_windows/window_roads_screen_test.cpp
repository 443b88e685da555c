// Where the keys go that a user types on without waiting, or after a moment's pause (the first key
// 0.2 to 1 s after the gesture, past every step the program puts off to its timers), on the roads
// through the browser and the windows it and the main window open in the running program: the
// detail window opened, saved and closed, the search and its question, F5 and the step after it,
// the matching after Enter, Ctrl+D on a row, the periodic and per-agent reports, the list editor,
// the picture viewer. Each key reaches, in order, the box the gesture sends it to; none reaches the
// window the gesture covered or the one it closed, none is lost (every key's press is counted in).
// Each box is read, and the rows stored afterwards are read back with the agency's values: their
// day, code and prices. The paces and what the tables share: tests/support/keyboard_roads.h.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "lists/list_editor_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "support/key_bursts.h"
#include "support/keyboard_roads.h"
#include "support/ticked_lists.h"

using keyboard_roads::KeyboardRoadsInTheProgram;

namespace {

using namespace keyboard_roads;

// ---- The browser and the detail window ----

// F3 on a row: the detail window opens with the keyboard in "Cod", its code selected; the code
// typed at once replaces it there. Its "&Iesire" closes it, nothing stored.
void detailOpened(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  Form2& b = t.browser(m);
  t.onRow(b, "P2");
  typeOnRightAway("{F3}qrs", p.ms, p.pause);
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
void detailClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool saved) {
  Form2& b = t.browser(m);
  t.onRow(b, "P1");
  tapOnTheKeyboard(Qt::Key_F3);
  Form7& d = ui::form<Form7>();
  ASSERT_TRUE(settle(d));
  ASSERT_TRUE(hasTheKeyboard(d));
  const QString cod = QStringLiteral("P1");
  if (saved) {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    EXPECT_EQ(askAndTypeOn(p, "{Alt+M}", "{Return}", "{Down}{Down}{Down}"),
              QStringList{"Confirmati modificarea ofertei cu codul 'P1'?"});
  } else {
    typeOnRightAway("{Alt+I}{Down}{Down}{Down}", p.ms, p.pause);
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
void searchAndItsQuestion(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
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
    EXPECT_EQ(askAndTypeOn(p, "{F5}", "{Return}", "{Tab}{Tab}"),
              QStringList{"Nu existã nici un criteriu de cãutare selectat! Doriti afisarea tuturor ofertelor "
                          "netranzactionate?"});
  }
  t.browserBack(b);
  EXPECT_EQ(QApplication::focusWidget(), twoOn) << keyboardOn();
}

// ---- Windows of the main window's menus ----

// F6 and F7: the periodic and the per-agent report open from the main window; what is typed at
// once reaches the control each gives the keyboard to (found first without typing: a box gets
// the text, a grid the arrows), nothing the main window.
template <class Report>
void reportOpened(MDIForm1& m, const Pace& p, int key, const QString& typed) {
  const auto reportGone = [] {
    if (ui::isLoaded<Report>()) {
      EXPECT_TRUE(ui::form<Report>().unload());
    }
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
  typeOnRightAway((key == Qt::Key_F6 ? QStringLiteral("{F6}") : QStringLiteral("{F7}")) + typed, p.ms, p.pause);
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
void listEditorOpenedAndClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool closing) {
  Form1& f = t.offers(m);
  ui::ListBox* zona = f.List1[3];
  clickOnTheControl(*zona->viewport(), namePoint(*zona, std::max(0, zona->indexAt(QPoint(2, 2)).row())));
  ASSERT_TRUE(hasKeys(zona));
  if (!closing) {
    typeOnRightAway("{F1}pipera", p.ms, p.pause);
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
  typeOnRightAway("{Esc}{Down}{Down}", p.ms, p.pause);
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); }));
  t.settled(f);
  EXPECT_TRUE(hasKeys(zona)) << keyboardOn();
  EXPECT_EQ(zona->currentRow(), std::min(std::max(row, 0) + 2, zona->count() - 1)) << "from row " << row;
}

// The picture viewer opened by the browser's "Imagini" on an offer with three pictures: Right
// typed at once twice pages it to the third; its Esc gives the keyboard back to the browser's
// grid, where Down typed at once twice moves two rows on.
void pictureViewerOpenedAndClosed(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p, bool closing) {
  const qlonglong id = scalar(t.folder, "select ID from vanzari where cod = 'P4'").toLongLong();
  ASSERT_GT(id, 0);
  QDir().mkpath(cale_imagini);
  for (int k = 1; k <= 3; ++k) {
    QImage img(QSize(320, 240), QImage::Format_RGB32);
    img.fill(QColor::fromHsv(k * 90, 200, 200));
    const QString name = cale_imagini + QStringLiteral("@%1@%2.jpg").arg(id).arg(k);
    if (!QFile::exists(name)) {
      ASSERT_TRUE(img.save(name));
    }
  }
  Form2& b = t.browser(m);
  t.onRow(b, "P4");
  if (!closing) {
    commandAndTypeOn([&] { ui::chooseMenuItem(b.xxxnrimgz); }, "{Right}{Right}", p.ms, p.pause);  // "Imagini"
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
  typeOnRightAway("{Esc}{Down}{Down}", p.ms, p.pause);
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form14>() || !ui::form<Form14>().isVisible(); }));
  t.browserBack(b);
  EXPECT_TRUE(hasTheKeyboard(b));
  EXPECT_EQ(b.TDBGrid1->row(), row + 2);
}

// Steps a timer runs after a command: a step that gives the keyboard to a control gives it no
// more once the user has pressed a key since the gesture's (the control named: no focus comes
// to it by a step of the program's after the first key typed on).
class StepsAfterTheKeys : public QObject {
 public:
  StepsAfterTheKeys(const QWidget* control, int gesture) : control_(control), gesture_(gesture) {
    qApp->installEventFilter(this);
  }
  ~StepsAfterTheKeys() override { qApp->removeEventFilter(this); }
  int placed = 0;  // by a step, after the user's first key

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && obj->isWindowType() &&
        static_cast<QKeyEvent*>(e)->key() != gesture_)
      typed_ = true;
    if (e->type() == QEvent::FocusIn && typed_ && obj == control_ &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::OtherFocusReason)
      ++placed;
    return false;
  }

 private:
  const QWidget* control_;
  const int gesture_;
  bool typed_ = false;
};

// The main window's "Raport cãutãri si corelatii" (F5): the browser opens, and its step 250 ms
// later shows the criteria and gives their first box the keyboard, unless the user typed
// meanwhile: Tab typed at once twice goes from where the browser has the keyboard, and that
// step moves the keyboard no more. Nothing reaches the main window's other windows.
void browserOpenedByF5(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  Q_UNUSED(t);
  if (ui::isLoaded<Form2>() && ui::form<Form2>().visible()) {
    ui::form<Form2>().hide();
    ui::processEvents();
  }
  ASSERT_TRUE(hasTheKeyboard(m));
  Form2& b = ui::form<Form2>();
  const StepsAfterTheKeys steps(b.Check1.at(3), Qt::Key_F5);
  typeOnRightAway("{F5}{Tab}{Tab}", p.ms, p.pause);
  ASSERT_TRUE(waitUntil([&] { return !m.Timer3->isEnabled(); }));
  EXPECT_TRUE(settle(b));
  EXPECT_EQ(steps.placed, 0) << "a step gave \"" << str(b.Check1.at(3)->text()) << "\" the keyboard after the user's Tab";
  const QWidget* now = QApplication::focusWidget();
  EXPECT_TRUE(now != nullptr && ui::owningForm(now) == &b) << keyboardOn();
}

// Enter on a row of the browser in the matching view: the matching's step 25 ms later runs
// the match and gives the grid the keyboard back; Down typed at once twice moves the grid two
// rows on from that row, each row matched in turn, the keyboard left in the grid.
void matchingAfterEnter(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  Form2& b = t.browser(m);
  if (b.Check2->value() != 1) {
    ASSERT_TRUE(ui::chooseMenuItem(b.xcor));  // "Corelatii"
    ASSERT_TRUE(waitUntil([&] { return !b.Timer2->isEnabled(); }));
    ASSERT_TRUE(settle(b));
  }
  const int row = t.onRow(b, "P2");
  typeOnRightAway("{Return}{Down}{Down}", p.ms, p.pause);
  ASSERT_TRUE(waitUntil([&] { return !b.Timer2->isEnabled() && !b.Timer6->isEnabled(); }));
  EXPECT_TRUE(settle(b));
  EXPECT_TRUE(hasKeys(b.TDBGrid1)) << keyboardOn();
  EXPECT_EQ(b.TDBGrid1->row(), row + 2);
}

// Ctrl+D ("Stergere linie selectatã") on a row of the browser, its question answered Return: the
// row deleted, the grid on the row that followed it (the first row when it was the last) with
// the keyboard, where Down typed on twice moves two rows on.
void browserDeletesARow(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  const QString cod = QStringLiteral("X%1%2").arg(p.tag()).arg(t.screen);
  {
    platform::db::Database db = t.folder.open();
    for (const QString& c : {cod, cod + "Y"})  // the row deleted, and one added after it
      insertOffer(db, "vanzari",
                  {{"data", sampleDay()}, {"cod", c}, {"Client", "CLIENT " + c}, {"EURO", 900.0},
                   {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}});
  }
  Form2& b = t.browser(m);
  t.searchEveryOffer(b);  // the rows added shown
  const int row = t.onRow(b, cod);
  const int landing = row + 1 < b.Data1->recordset().recordCount() ? row : 0;
  {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    EXPECT_EQ(askAndTypeOn(p, "{Ctrl+D}", "{Return}", "{Down}{Down}"),
              QStringList{"Confirmati stergerea ofertei cu codul '" + cod + "'?"});
  }
  t.browserBack(b);
  EXPECT_EQ(scalar(t.folder, "select count(*) from vanzari where cod = ?", {cod}).toInt(), 0);
  EXPECT_TRUE(hasKeys(b.TDBGrid1)) << keyboardOn();
  const int rows = b.Data1->recordset().recordCount();
  EXPECT_EQ(b.TDBGrid1->row(), std::min(landing + 2, rows - 1)) << "two rows on from the row that followed " << str(cod);
}

const Road kRoads[] = {
    {"TheDetailWindowOpenedByF3", detailOpened},
    {"TheDetailWindowSavedAndClosed", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { detailClosed(t, m, p, true); },
     false, true},
    {"TheDetailWindowClosedByIesire", [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { detailClosed(t, m, p, false); }},
    {"TheBrowsersSearchAndItsQuestion", searchAndItsQuestion, false, true},
    {"ThePeriodicReportOpenedByF6",
     [](KeyboardRoadsInTheProgram&, MDIForm1& m, const Pace& p) { reportOpened<Form13>(m, p, Qt::Key_F6, "0112"); }},
    {"ThePerAgentReportOpenedByF7",
     [](KeyboardRoadsInTheProgram&, MDIForm1& m, const Pace& p) { reportOpened<Form99>(m, p, Qt::Key_F7, "0112"); }},
    {"TheListEditorOpenedByF1",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { listEditorOpenedAndClosed(t, m, p, false); }},
    {"TheListEditorClosedByEsc",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { listEditorOpenedAndClosed(t, m, p, true); }},
    {"ThePictureViewerOpened",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { pictureViewerOpenedAndClosed(t, m, p, false); }},
    {"ThePictureViewerClosedByEsc",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { pictureViewerOpenedAndClosed(t, m, p, true); }},
    {"TheBrowserOpenedByF5AndItsStepLater", browserOpenedByF5},
    {"EnterOnABrowsersRowAndTheMatchingsStepLater", matchingAfterEnter},
    {"DeletingARowOfTheBrowser", browserDeletesARow, false, true},
};

}  // namespace

TEST_P(KeyboardRoadsInTheProgram, KeysTypedOnReachTheBoxTheGestureSendsThemTo) { runRoad(*this, kRoads[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(EveryRoad, KeyboardRoadsInTheProgram,
                         ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kRoads[info.param].name); });
