// The browser as a user meets it in the running program, looked at on screens of
// 1600x1000 and 1024x768: "Generare tranzactie" from the offers window, a close from its
// frame and Ctrl+W, the correlation mode by its two roads, the matching run's captions
// and layout, the formats and the compaction after a re-query, the grid's print preview,
// the search bar, the focus colour of the criteria lists and the order of the grid menus.
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <tuple>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "criteria_window.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "detail/detail_window.h"
#include "offers/offers_window.h"
#include "rates/rates_window.h"
#include "platform/grid/grid_print.h"
#include "platform/report/printers.h"
#include "platform/report/report_window.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/modal_dialog.h"
#include "support/program_window.h"
#include "support/qstring_printer.h"
#include "support/screen_check.h"
#include "support/text_roads.h"

inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace ui = platform::ui;
using namespace testing_support;
using Valori = QMap<QString, QVariant>;

namespace {

class BrowserScreenTest : public SystemTest {
 protected:
  ~BrowserScreenTest() override {
    boxes.clearShown();
    ui::setPopupMenuHook({});
    platform::grid::setGridPreviewHook({});
  }

  // Offers of today, each matched by the requests of its zone: O1 in CENTRU by three
  // requests, O2 in NORD by one. Eight more offers share the zone TITAN, to sort and compact.
  void SetUp() override {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    ASSERT_GE(db.execute("DELETE FROM cumparari"), 0);
    auto adauga = [&](const char* tabel, Valori v) {
      for (auto [k, val] : {std::pair{"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}})
        if (!v.contains(k)) v[k] = val;
      v["data"] = QDate::currentDate();
      v["Suprafata"] = 55.5;
      const qlonglong id = insertOffer(db, tabel, v);
      EXPECT_GT(id, 0);
      return id;
    };
    o1 = adauga("vanzari", {{"cod", "O1"}, {"Client", "ION"}, {"zona", "<CENTRU>"}, {"EURO", 50000}});
    o2 = adauga("vanzari", {{"cod", "O2"}, {"Client", "DAN"}, {"zona", "<NORD>"}, {"EURO", 60000}});
    for (int i = 3; i <= 10; ++i) adauga("vanzari", {{"cod", QStringLiteral("O%1").arg(i)}, {"zona", "<TITAN>"}});
    for (const char* cod : {"C1", "C2", "C3"}) adauga("cumparari", {{"cod", cod}, {"zona", "<CENTRU>"}, {"EURO", -1}});
    adauga("cumparari", {{"cod", "C9"}, {"zona", "<NORD>"}, {"EURO", -1}});
  }

  // F5 of the main window: the browser on its criteria panel.
  static Form2& criterii(MDIForm1& m) {
    Form2& f = ui::form<Form2>();
    EXPECT_TRUE(ui::chooseMenuItem(m.xxxrap));
    EXPECT_TRUE(settle(f));
    return f;
  }
  // F5 of the main window, then "Cãuta&re" without criteria (Yes to the question): the
  // browser on the offers not transacted.
  Form2& cautare(MDIForm1& m) {
    Form2& f = criterii(m);
    boxes.expect(criteria_test::intrebare_fara_criterii(f), platform::vbYes, "INFO");
    EXPECT_TRUE(ui::click(f.Command1));
    EXPECT_TRUE(settle(f));
    EXPECT_GT(f.Data1->recordset().recordCount(), 0);
    return f;
  }

  // Grid 1's row of that code, clicked as the user does; the matching and the row change
  // have run once the call returns.
  static void laCod(Form2& f, const QString& cod) {
    platform::db::Recordset& rs = f.Data1->recordset();
    for (int r = 0; r < rs.recordCount(); ++r) {
      if (rs.value(r, 6).toString() != cod) continue;
      f.TDBGrid1->clickCell(r, 6);
      ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled() && !f.Timer6->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      return;
    }
    ADD_FAILURE() << "no row " << cod.toStdString() << " in grid 1";
  }

  // "Cãuta&re" of the browser again, no criterion (Yes to the question).
  void cautaDinNou(Form2& f) {
    boxes.expect(criteria_test::intrebare_fara_criterii(f), platform::vbYes, "INFO");
    EXPECT_TRUE(ui::click(f.Command1));
    EXPECT_TRUE(settle(f));
  }

  static void potrivireTerminata(Form2& f) {
    ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
    ASSERT_TRUE(settle(f));
  }

  // A control's place in the window, in pixels.
  static QRect loc(const Form2& f, const QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); }

  static QList<qlonglong> iduri(platform::db::DataControl* d) {
    QList<qlonglong> ids;
    const platform::db::Recordset& rs = d->recordset();
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) ids << rs.value(i, 0).toLongLong();
    return ids;
  }

  // What the menu shows, top to bottom: the item names, "-" for a separator.
  static QStringList arata(ui::MenuItem* menu) {
    QStringList out;
    for (ui::MenuItem* m : menu->items())
      if (m->isVisible()) out << (m->isSeparator() ? QStringLiteral("-") : m->objectName());
    return out;
  }

  // The correlation layout: the matching fields at the left instead of the criteria panel,
  // grid 1 in the upper half at their right, grid 2 with the matches under it, the
  // transaction frame under the fields.
  static void asezareCorelatii(const Form2& f) {
    EXPECT_FALSE(f.Frame3->isVisible()) << "the criteria panel gives way to the matching fields";
    for (const QWidget* w : std::initializer_list<const QWidget*>{f.Label4, f.List1, f.Frame4, f.TDBGrid1, f.TDBGrid2})
      EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    const QRect lista = loc(f, f.List1), g1 = loc(f, f.TDBGrid1), g2 = loc(f, f.TDBGrid2);
    EXPECT_GT(g1.left(), lista.right());
    EXPECT_GE(loc(f, f.Frame4).top(), lista.bottom());
    EXPECT_GT(g2.top(), g1.bottom());
    EXPECT_EQ(g2.left(), g1.left());
    EXPECT_LE(g2.bottom(), loc(f, f.StatusBar1).top());
    EXPECT_GT(g1.height(), 3 * f.TDBGrid1->view()->verticalHeader()->defaultSectionSize());
    // The layout ends grid 2 ten twips under the main area.
    EXPECT_TRUE(controlsInside(f, {"TDBGrid2"}));
    EXPECT_TRUE(noOverlaps(f));
    EXPECT_TRUE(currentRowShown(*f.TDBGrid1));
    EXPECT_TRUE(currentRowShown(*f.TDBGrid2));
  }

  qlonglong o1 = 0, o2 = 0;
};

}  // namespace

// Ctrl+T on an offer of the offers window: the browser comes maximised, laid out for
// matching, with the offer in grid 1 and its three requests in grid 2; restored and
// maximised again from its frame, it is laid out again the same way.
TEST_F(BrowserScreenTest, GenerareTranzactieShowsTheBrowserMaximisedAndLaidOutForMatching) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));
    Form1& f1 = ui::form<Form1>();
    ASSERT_TRUE(settle(f1));
    int rand = -1;
    for (int r = 0; r < f1.TDBGrid1->rowCount(); ++r)
      if (f1.TDBGrid1->column("cod")->cellText(r) == "O1") rand = r;
    ASSERT_GE(rand, 0);
    f1.TDBGrid1->clickCell(rand, 1);
    keyboardKey(Qt::Key_T, Qt::ControlModifier);

    Form2& f = ui::form<Form2>();
    potrivireTerminata(f);
    saveScreenshot("generare_tranzactie_" + screenName(size));
    EXPECT_FALSE(f1.visible());
    EXPECT_TRUE(shownMaximised(f));
    EXPECT_EQ(iduri(f.Data1), QList<qlonglong>{o1});
    EXPECT_EQ(shownRows(*f.TDBGrid1), QList<int>{0});
    EXPECT_EQ(shownCell(*f.TDBGrid1, 0, "cod"), "O1");
    EXPECT_EQ(shownRows(*f.TDBGrid2).size(), 3);
    EXPECT_EQ(f.TDBGrid2->caption(), "Corespondente ptr codul 'O1'");
    EXPECT_EQ(statusTexts(*f.StatusBar1).value(0), "Oferte netranzactionate: 1 / Corespondente ptr codul 'O1': 3");
    asezareCorelatii(f);

    const QRect g1 = loc(f, f.TDBGrid1), g2 = loc(f, f.TDBGrid2), lista = loc(f, f.List1);
    QMdiSubWindow* sub = f.subWindow();
    // The frame's menu speaks the program's language: its items are found by Qt's own texts.
    auto comanda = [&](const char* text) {
      const QString tradus = QCoreApplication::translate("QMdiSubWindow", text);
      for (QAction* a : sub->systemMenu()->actions())
        if (a->text() == tradus) return a->trigger();
      ADD_FAILURE() << "no " << tradus.toStdString() << " in the frame's menu";
    };
    comanda("&Restore");
    ASSERT_TRUE(settle(f));
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_LE(loc(f, f.TDBGrid2).bottom(), loc(f, f.StatusBar1).top()) << "laid out for the restored size";
    comanda("Ma&ximize");
    ASSERT_TRUE(settle(f));
    EXPECT_TRUE(shownMaximised(f));
    EXPECT_EQ(loc(f, f.TDBGrid1), g1);
    EXPECT_EQ(loc(f, f.TDBGrid2), g2);
    EXPECT_EQ(loc(f, f.List1), lista);
  }
}

// The frame's close button hides the browser (its "&Iesire"), F5 brings the same window
// back with its criteria lists and menus; Ctrl+W after a search is "Compactare coloanã
// sortatã": the window stays and the sorted column is merged on screen.
TEST_F(BrowserScreenTest, FrameCloseHidesTheBrowserAndCtrlWCompactsTheSortedColumn) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    const QPointer<Form2> f = &cautare(m);
    const int zona = f->Data1->recordset().fieldIndex("zona");
    f->TDBGrid1->clickHeading(zona);
    ASSERT_TRUE(settle(*f));
    keyboardKey(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(settle(*f));
    ASSERT_TRUE(f);
    EXPECT_TRUE(shownMaximised(*f));
    EXPECT_TRUE(f->compactare_x->isItemChecked());
    EXPECT_EQ(f->TDBGrid1->view()->rowSpan(0, zona), 8) << "the eight offers in TITAN as one cell";

    const int valori = f->List3.at(9)->listCount();
    ASSERT_GT(valori, 0);
    ASSERT_TRUE(clickFrameClose(*f));
    ASSERT_TRUE(settle(m));
    ASSERT_TRUE(f) << "the browser was destroyed";
    EXPECT_FALSE(f->visible());

    Form2& din_nou = cautare(m);
    EXPECT_EQ(&din_nou, f.data());
    EXPECT_TRUE(shownMaximised(din_nou));
    EXPECT_EQ(din_nou.List3.at(9)->listCount(), valori);
    for (ui::MenuItem* meniu : {din_nou.c_x_op, din_nou.copcur, din_nou.xxutlxxx}) {
      EXPECT_TRUE(m.menuBar()->actions().contains(meniu)) << meniu->objectName().toStdString();
      EXPECT_TRUE(meniu->isVisible()) << meniu->objectName().toStdString();
    }
  }
}

// "Co&relatii" ticked and "Corelatii" (F11) of grid 1's menu give the same window: the
// matching fields in place of the criteria panel, grid 1 at their right, the matches
// under it and "Executa tranzactia" under the fields.
TEST_F(BrowserScreenTest, BothRoadsIntoCorrelationGiveTheCorrelationLayout) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    std::map<std::string, QList<QRect>> locuri;
    for (const char* drum : {"Co&relatii", "F11"}) {
      SCOPED_TRACE(drum);
      RunningProgram program(size);
      Form2& f = cautare(program.main());
      laCod(f, "O1");
      if (std::string(drum) == "F11")
        keyboardKey(Qt::Key_F11);
      else
        ASSERT_TRUE(ui::click(f.Check2));
      potrivireTerminata(f);
      saveScreenshot(QStringLiteral("corelatii_%1_%2").arg(drum == std::string("F11") ? "F11" : "Check2", screenName(size)));
      EXPECT_EQ(f.Check2->value(), 1);
      EXPECT_EQ(shownRows(*f.TDBGrid2).size(), 3);
      asezareCorelatii(f);
      locuri[drum] = {loc(f, f.List1), loc(f, f.TDBGrid1), loc(f, f.TDBGrid2), loc(f, f.Frame4)};
    }
    EXPECT_EQ(locuri["Co&relatii"], locuri["F11"]);
  }
}

// With no matching field ticked the run ends with "Câmpuri nule în tabel!", grid 2 goes
// and grid 1 takes its room back, down to the status bar.
TEST_F(BrowserScreenTest, NothingToMatchOnGivesGridOneItsFullHeightBack) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    laCod(f, "O1");
    keyboardKey(Qt::Key_F11);
    potrivireTerminata(f);
    ASSERT_TRUE(f.TDBGrid2->isVisible());

    ui::setPopupMenuHook([&](ui::MenuItem* menu) { return menu == f.cccccccc ? f.dfgfdgggg : nullptr; });
    ASSERT_TRUE(ui::clickAt(f.List1->viewport(), QPoint(10, 5), Qt::RightButton));
    ui::pressKey(f.List1, Qt::Key_Return);
    potrivireTerminata(f);
    EXPECT_EQ(statusTexts(*f.StatusBar1).value(1), "Câmpuri nule în tabel!");
    EXPECT_FALSE(f.TDBGrid2->isVisible());
    EXPECT_FALSE(f.Frame4->isVisible());
    EXPECT_NEAR(loc(f, f.TDBGrid1).bottom(), loc(f, f.StatusBar1).top(), 2);
    EXPECT_TRUE(noOverlaps(f));
  }
}

// Every matching run names the match now current in grid 2's pop-up, before any click in
// grid 2: for O1's first request, then, on O2, for its own.
TEST_F(BrowserScreenTest, MatchingNamesTheCurrentMatchInGridTwosMenu) {
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  laCod(f, "O1");
  keyboardKey(Qt::Key_F11);
  potrivireTerminata(f);
  for (const char* cod : {"O1", "O2"}) {
    SCOPED_TRACE(cod);
    laCod(f, cod);
    ASSERT_TRUE(currentRowShown(*f.TDBGrid2));
    const QString potrivire = shownCell(*f.TDBGrid2, f.TDBGrid2->row(), "cod");
    EXPECT_EQ(potrivire, cod == std::string("O1") ? "C1" : "C9");
    EXPECT_EQ(f.x2_anulare->caption(), "Anulare cerere cod " + potrivire);
    EXPECT_EQ(f.xxx2_tranz__x->caption(), "Tranzactionare cerere cod " + potrivire);
    EXPECT_EQ(f.xxx2_ster_x->caption(), "Stergere cerere cod " + potrivire);
  }
}

// With "Co&relatii" on, the keys of the desktop that move grid 1 off the offer matched
// (its matches still in grid 2) take "Executa tranzactia" off the screen; nothing is
// transacted, and the status still names the offer matched.
TEST_F(BrowserScreenTest, GridOneMovedByTheKeysOffersNoTransactionForTheMatchesShown) {
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  int mutari = 0;
  for (const auto& [tasta, mod] : {std::pair{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier},
                                   {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier}}) {
    SCOPED_TRACE(QKeySequence(tasta | mod).toString().toStdString());
    laCod(f, "O1");
    if (f.Check2->value() == 0) keyboardKey(Qt::Key_F11);
    potrivireTerminata(f);
    ASSERT_TRUE(f.Frame4->isVisible());
    f.TDBGrid1->view()->setFocus();
    keyboardKey(tasta, mod);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer6->isEnabled(); }));
    ASSERT_TRUE(settle(f));
    const platform::db::Recordset& rs = f.Data1->recordset();
    if (rs.value(6).toString() == "O1") continue;  // O1 at that end already
    ++mutari;
    saveScreenshot(QStringLiteral("grila1_mutata_%1").arg(mutari));
    EXPECT_FALSE(f.Frame4->isVisible());
    EXPECT_TRUE(f.TDBGrid2->isVisible()) << "the matches stay under their caption";
    EXPECT_EQ(f.TDBGrid2->caption(), "Corespondente ptr codul 'O1'");
    EXPECT_EQ(statusTexts(*f.StatusBar1).value(0), "Oferte netranzactionate: 10 / Corespondente ptr codul 'O1': 3");
    EXPECT_FALSE(ui::click(f.Command3));
    EXPECT_EQ(scalar(folder, "select count(*) from vanzari where tranzactionare = 'DA'").toInt(), 0);
    EXPECT_EQ(scalar(folder, "select count(*) from cumparari where tranzactionare = 'DA'").toInt(), 0);
  }
  EXPECT_GE(mutari, 3) << "the keys moved grid 1";
}

// The keyboard repeats a key held down in both grids: Down held 1.5 s moves grid 1 (each row
// matched again, grid 2 hidden and shown meanwhile) and grid 2 more than five rows, also right
// after a key was spent on a question (Ctrl+D held in grid 1, "Stergere linie selectatã", its
// question left open and answered No).
TEST_F(BrowserScreenTest, ADownKeyHeldMovesBothGridsAlsoAfterAKeySpentOnAQuestion) {
  {
    platform::db::Database db = folder.open();
    for (int i = 11; i <= 20; ++i)
      ASSERT_GT(insertOffer(db, "vanzari", {{"cod", QStringLiteral("O%1").arg(i)}, {"zona", "<TITAN>"},
                                            {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"},
                                            {"data", QDate::currentDate()}}), 0);
    for (int i = 10; i < 30; ++i)
      ASSERT_GT(insertOffer(db, "cumparari", {{"cod", QStringLiteral("C%1").arg(i)}, {"zona", "<CENTRU>"},
                                              {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"},
                                              {"data", QDate::currentDate()}, {"EURO", -1}}), 0);
  }
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  laCod(f, "O1");
  {
    // "Stergere linie selectatã" (Ctrl+D) held in grid 1: its question left open, answered No.
    f.TDBGrid1->view()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(settle(f));
    MsgBoxScript::ShownOnScreen onScreen(boxes);
    const QuestionUnderAHeldKey q = questionUnderAHeldKey(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(q.leftOpen) << q.shown.join(" | ").toStdString();
  }
  keyboardKey(Qt::Key_F11);  // "Co&relatii"
  potrivireTerminata(f);
  ASSERT_GT(f.Data2->recordset().recordCount(), 5);
  const auto heldDown = [&](platform::grid::DataGrid* grid, const char* name) {
    SCOPED_TRACE(name);
    // A click on its first row, as the user takes the grid.
    grid->clickCell(0, 6);
    EXPECT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled() && !f.Timer6->isEnabled(); }));
    ASSERT_TRUE(settle(f));
    grid->view()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(QApplication::focusWidget(), grid->view());

    ASSERT_TRUE(hasTheKeyboard(f));
    const int before = grid->view()->currentIndex().row();
    holdOnTheKeyboard(Qt::Key_Down);
    EXPECT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled() && !f.Timer6->isEnabled(); }));
    ASSERT_TRUE(settle(f));
    EXPECT_GT(grid->view()->currentIndex().row() - before, 5) << "the keyboard's repeats of Down moved " << name;
  };
  heldDown(f.TDBGrid1, "grid 1");
  laCod(f, "O1");
  potrivireTerminata(f);
  heldDown(f.TDBGrid2, "grid 2");
  EXPECT_EQ(scalar(folder, "select count(*) from vanzari").toInt(), 20) << "nothing deleted";
}

// With "Co&relatii" ticked, grid 2 scrolled down the 43 matches of O1 and one of them
// clicked: a save in the detail window opened on O1 (by a double click, by F3) reads grid 1
// again and matches O1 again; grid 2 still stands on the request the user clicked, on the
// line where it was, with "Executa tranzactia", which marks O1 and that request alone.
TEST_F(BrowserScreenTest, ASaveInTheDetailWindowLeavesGridTwoOnTheMatchChosenOnItsLine) {
  {
    platform::db::Database db = folder.open();
    // The day's rates, which a save converts the prices with.
    ASSERT_GE(db.execute("delete from valute where data = ?", {QDate::currentDate()}), 0);
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4.6, 4.97)", {QDate::currentDate()}), 1);
    for (int i = 100; i < 140; ++i)
      insertOffer(db, "cumparari",
                  {{"cod", QStringLiteral("C%1").arg(i)}, {"Client", QStringLiteral("CLIENT CERERE %1").arg(i)},
                   {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}, {"zona", "<CENTRU>"}, {"EURO", -1},
                   {"data", QDate::currentDate()}});
  }
  const struct {
    const char* nume;
    std::function<void(Form2&)> deschide;
    const char* suprafata;
  } drumuri[] = {
      {"double click", [](Form2& f) { f.TDBGrid1->doubleClickCell(f.TDBGrid1->row(), 6); }, "56"},
      {"F3", [](Form2&) { keyboardKey(Qt::Key_F3); }, "57"},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    mouseClick(*f.Check2);
    potrivireTerminata(f);
    qlonglong ales = 0;
    for (const auto& d : drumuri) {
      SCOPED_TRACE(d.nume);
      laCod(f, "O1");
      ASSERT_EQ(f.data2_inreg_dst, 43);
      // Grid 2 scrolled as its scroll bar scrolls it, the request on its fourth line clicked.
      f.TDBGrid2->setFirstRow(30);
      ASSERT_TRUE(settle(f));
      f.TDBGrid2->clickCell(33, 6);
      ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      ales = f.Data2->recordset().value(0).toLongLong();
      const QList<int> randuri = shownRows(*f.TDBGrid2);
      ASSERT_EQ(randuri.value(3), 33);
      ASSERT_TRUE(f.Frame4->isVisible());

      // The user types once the browser has the keyboard (back from the detail window).
      ASSERT_TRUE(hasTheKeyboard(f));
      f.TDBGrid1->view()->setFocus();
      d.deschide(f);
      Form7& f7 = ui::form<Form7>();
      ASSERT_TRUE(f7.visible());
      ASSERT_TRUE(enterText(static_cast<ui::TextBox*>(f7.Campuri->txtFields.at(17)), d.suprafata, Road::Typed));
      boxes.expect("Confirmati modificarea ofertei cu codul 'O1'?", platform::vbYes, "INFO");
      ASSERT_TRUE(ui::click(f7.Command3));
      ASSERT_EQ(boxes.pending(), 0);
      ASSERT_TRUE(waitUntil([&] { return f.isEnabled() && !f7.Timer2->isEnabled(); }));
      potrivireTerminata(f);
      saveScreenshot(QStringLiteral("potrivire_aleasa_%1_%2").arg(d.nume, screenName(size)));
      EXPECT_EQ(scalar(folder, "select Suprafata from vanzari where ID = ?", {o1}).toString(), d.suprafata);
      EXPECT_EQ(f.Data1->recordset().value(0).toLongLong(), o1);
      EXPECT_EQ(f.Data2->recordset().value(0).toLongLong(), ales);
      EXPECT_EQ(shownRows(*f.TDBGrid2), randuri) << "the match chosen on its line";
      EXPECT_TRUE(currentRowShown(*f.TDBGrid2));
      EXPECT_TRUE(f.Frame4->isVisible());
    }
    boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
    mouseClick(*f.Command3);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(scalar(folder, "select tranzactionare from vanzari where ID = ?", {o1}).toString(), "DA");
    EXPECT_EQ(scalar(folder, "select tranzactionare from cumparari where ID = ?", {ales}).toString(), "DA");
    EXPECT_EQ(scalar(folder, "select count(*) from cumparari where tranzactionare = 'DA'").toInt(), 1);
    potrivireTerminata(f);
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update vanzari set tranzactionare = 'NU', Suprafata = 55.5"), 10);
    ASSERT_EQ(db.execute("update cumparari set tranzactionare = 'NU'"), 44);
  }
}

// Deleting grid 1's row keeps the two decimals of "Suprafata" on every row shown.
TEST_F(BrowserScreenTest, DeletingARowKeepsTheTwoDecimals) {
  RunningProgram program(oneTestScreen(kSmallScreen));
  Form2& f = cautare(program.main());
  laCod(f, "O2");
  ASSERT_TRUE(shownColumns(*f.TDBGrid1).contains("Suprafata"));
  boxes.expect("Confirmati stergerea ofertei cu codul 'O2'?", platform::vbYes, "INFO");
  keyboardKey(Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(settle(f));
  EXPECT_FALSE(iduri(f.Data1).contains(o2));
  const QList<int> randuri = shownRows(*f.TDBGrid1);
  ASSERT_FALSE(randuri.isEmpty());
  for (int r : randuri) EXPECT_EQ(shownCell(*f.TDBGrid1, r, "Suprafata"), "55.50") << r;
}

// A new search while "Compactare coloanã sortatã" is ticked shows the sorted column merged.
TEST_F(BrowserScreenTest, ANewSearchKeepsTheSortedColumnCompacted) {
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  const int zona = f.Data1->recordset().fieldIndex("zona");
  f.TDBGrid1->clickHeading(zona);
  ASSERT_TRUE(ui::chooseMenuItem(f.compactare_x));
  ASSERT_EQ(f.TDBGrid1->view()->rowSpan(0, zona), 8);

  boxes.expect(criteria_test::intrebare_fara_criterii(f), platform::vbYes, "INFO");
  ASSERT_TRUE(ui::click(f.Command1));
  ASSERT_TRUE(settle(f));
  EXPECT_TRUE(f.compactare_x->isItemChecked());
  EXPECT_EQ(f.TDBGrid1->view()->rowSpan(0, zona), 8);
  EXPECT_EQ(f.TDBGrid1->column(zona)->verticalAlignment(), platform::grid::kVAlignCenter);
}

// "&Printare" of the search bar opens grid 1's print preview with the time, the date and
// the page in its header, in Romanian, with the PDF export.
TEST_F(BrowserScreenTest, PrintareShowsTheGridsPrintPreviewWithItsHeader) {
  RunningProgram program(oneTestScreen(kSmallScreen));
  Form2& f = cautare(program.main());
  QTemporaryDir dir;
  QString antet, tiparire;
  int pagini = 0;
  bool pdf = false;
  platform::grid::setGridPreviewHook([&](platform::grid::DataGrid& g, platform::grid::GridPreviewWindow& w) {
    EXPECT_EQ(&g, f.TDBGrid1);
    antet = g.printInfo().pageHeader;
    tiparire = w.itemText(platform::grid::kTextPrint);
    pagini = w.pageCount();
    pdf = w.exportPdf(dir.filePath("grid.pdf"));
  });
  boxes.clearShown();
  ASSERT_TRUE(ui::click(f.Command8));
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d / \\d\\d-\\d\\d-\\d{4}\\\\t ' \\\\tPagina \\\\p$")
                  .match(antet)
                  .hasMatch())
      << antet.toStdString();
  EXPECT_EQ(tiparire, "&Printare");
  EXPECT_GE(pagini, 1);
  EXPECT_TRUE(pdf);
  EXPECT_GT(QFile(dir.filePath("grid.pdf")).size(), 0);
  for (const platform::MessageBoxCall& b : boxes.shown()) ADD_FAILURE() << "a message: " << b.text.toStdString();
}

// The print preview of "&Printare", shown as the user sees it and closed by Esc: the
// browser has the keyboard back, its F2 ("Detaliere") works without a click.
TEST_F(BrowserScreenTest, AfterThePrintPreviewClosesTheBrowserHasTheKeys) {
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  ASSERT_TRUE(hasTheKeyboard(f));
  whileModal([&] { EXPECT_TRUE(ui::click(f.Command8)); },
             [&](QWidget* shown) {
               EXPECT_NE(qobject_cast<platform::grid::GridPreviewWindow*>(shown), nullptr);
               keyboardKey(Qt::Key_Escape);
               EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); })) << "Esc closed the preview";
             },
             [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)); });
  ASSERT_TRUE(hasTheKeyboard(f)) << "the browser has the keyboard back";
  ASSERT_FALSE(f.xdet->isItemChecked());
  keyboardKey(Qt::Key_F2);
  ASSERT_TRUE(settle(f));
  EXPECT_TRUE(f.xdet->isItemChecked()) << "F2 reached the browser";
  keyboardKey(Qt::Key_F2);
  ASSERT_TRUE(settle(f));
}

// Each dialog the browser opens (a grid colour, the printer set-up, grid 1's report and,
// over that report, the printer dialog of its "Printare..."), shown as the user sees it and
// closed by Esc: the keyboard is back in the window the dialog stood over as the dialog
// closes, before the window manager has had its say, so keys typed on at once work (F2
// "Detaliere" in the browser, Esc closing the report); and the window system keeps it there.
TEST_F(BrowserScreenTest, AfterEachDialogClosesTheWindowItStoodOverHasTheKeys) {
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  // A print queue, so that "Printare..." of the report opens the printer dialog.
  platform::setInstalledPrintersHook([] { return QStringList{"Imprimanta"}; });
  // Esc on the dialog, and nothing else: no event runs until the dialog's command returns.
  const auto escape = [](QWidget* shown) {
    ASSERT_TRUE(hasTheKeyboard(*shown));
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
      QCoreApplication::sendEvent(shown->windowHandle(), &key);
    }
    EXPECT_FALSE(shown->isVisible()) << "Esc closed " << shown->windowTitle().toStdString();
  };
  const auto shownWithTheKeys = [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)); };
  const struct {
    const char* road;
    ui::MenuItem* item;
  } roads[] = {{"a grid colour", f.xxxtabel_x}, {"the printer set-up", f.xxximpre1}, {"grid 1's report", f.xxx2prinyrt}};
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    ASSERT_TRUE(hasTheKeyboard(f));
    QWidget* active = nullptr;
    whileModal(
        [&] {
          EXPECT_TRUE(ui::chooseMenuItem(r.item));
          active = QApplication::activeWindow();
        },
        [&](QWidget* shown) {
          if (auto* report = qobject_cast<platform::ReportWindow*>(shown)) {
            // Its printer dialog, closed by Esc: the report has the keys back.
            auto* print = report->findChild<QPushButton*>("printButton");
            ASSERT_NE(print, nullptr);
            QWidget* back = nullptr;
            whileModal(
                [&] {
                  print->click();
                  back = QApplication::activeWindow();
                },
                escape, shownWithTheKeys);
            ASSERT_EQ(back, report) << "the report has the keyboard back";
            ASSERT_TRUE(hasTheKeyboard(*report));
          }
          if (shown->objectName() == QLatin1String("PrinterSetupDialog")) {
            // Its title whole in the window manager's title bar, as the list editor's.
            EXPECT_TRUE(titleShownWhole(*shown));
            EXPECT_TRUE(frameOnScreen(*shown));
            saveScreenshot("printer-set-up");
          }
          escape(shown);
        },
        shownWithTheKeys);
    EXPECT_EQ(active, program.main().window()) << "the browser's window has the keyboard back";
    ASSERT_FALSE(f.xdet->isItemChecked());
    keyboardKey(Qt::Key_F2);
    EXPECT_TRUE(f.xdet->isItemChecked()) << "F2 reached the browser";
    ASSERT_TRUE(hasTheKeyboard(f)) << "the browser keeps the keyboard";
    ASSERT_TRUE(settle(f));
    if (f.xdet->isItemChecked()) keyboardKey(Qt::Key_F2);
    ASSERT_TRUE(settle(f));
  }
  platform::setInstalledPrintersHook({});
}

// The items "Lãtime linie × 1" to "× 4" of "&Utilitãti", as the open menu draws them: one
// look for the factors not applied (nothing beside them), the check mark beside the factor
// applied last; after the set-up (× 2) and after "× 3" chosen from the menu.
TEST_F(BrowserScreenTest, TheRowHeightItemsShowTheirCheckMarkOneWay) {
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  ui::MenuItem* const items[] = {f.xxxlatlinie, f.xxxlatlinie2, f.xxxlatlinie3, f.xxxlatlinie4};
  // What the open menu draws in front of each item's caption.
  const auto marks = [&] {
    QMenu* menu = f.xxutlxxx->subMenu();
    // Away from the pointer, so that no item is drawn highlighted under it.
    const QRect screen = f.screen()->geometry();
    menu->popup(QCursor::pos().x() > screen.center().x() ? screen.topLeft() + QPoint(10, 10)
                                                          : screen.topRight() + QPoint(-10 - menu->sizeHint().width(), 10));
    EXPECT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    EXPECT_TRUE(settle(*menu));
    menu->setActiveAction(nullptr);
    const QImage drawn = menu->grab().toImage();
    QList<QImage> out;
    for (ui::MenuItem* item : items) {
      const QRect r = menu->actionGeometry(item);
      out << drawn.copy(r.left(), r.top(), r.height() + 6, r.height());
    }
    menu->close();
    EXPECT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    return out;
  };
  for (int applied : {2, 3}) {
    SCOPED_TRACE(applied);
    if (applied == 3) {
      ASSERT_TRUE(ui::chooseMenuItem(f.xxxlatlinie3));
      ASSERT_TRUE(settle(f));
    }
    const QList<QImage> look = marks();
    const QImage checked = look[applied - 1];
    QImage unchecked;
    for (int k = 1; k <= 4; ++k) {
      if (k == applied) continue;
      if (unchecked.isNull()) unchecked = look[k - 1];
      EXPECT_TRUE(look[k - 1] == unchecked) << "\"× " << k << "\" is drawn unlike the other factors not applied";
    }
    EXPECT_FALSE(checked == unchecked) << "the factor applied shows its check mark";
  }
}

// The print preview of "&Printare" opens with its whole toolbar at both sizes: every
// button and the page counter on the bar, none behind its extension arrow; its frame on
// the screen.
TEST_F(BrowserScreenTest, ThePrintPreviewOpensWithItsWholeToolbar) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    whileModal([&] { EXPECT_TRUE(ui::click(f.Command8)); },
               [&](QWidget* shown) {
                 ASSERT_NE(qobject_cast<platform::grid::GridPreviewWindow*>(shown), nullptr);
                 EXPECT_TRUE(frameOnScreen(*shown));
                 auto* bar = shown->findChild<QToolBar*>();
                 ASSERT_NE(bar, nullptr);
                 QStringList cut;
                 for (QAction* a : bar->actions()) {
                   QWidget* w = bar->widgetForAction(a);
                   if (w == nullptr || !w->isVisible() || !bar->rect().contains(w->geometry()))
                     cut << (a->text().isEmpty() ? a->objectName() : a->text());
                 }
                 EXPECT_TRUE(cut.isEmpty()) << "behind the toolbar's arrow: " << cut.join(", ").toStdString();
                 saveScreenshot("preview-" + screenName(size));
                 keyboardKey(Qt::Key_Escape);
                 EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); })) << "Esc closed the preview";
               },
               [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)) && static_cast<bool>(settle(*shown)); });
    ASSERT_TRUE(settle(f));
  }
}

// Every control of the search bar, "&Lista" and "&Printare" last, stands whole inside the
// window at both sizes.
TEST_F(BrowserScreenTest, TheSearchBarFitsTheWindow) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    saveScreenshot("bara_cautare_" + screenName(size));
    const QRect fereastra = loc(f, f.client());
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             f.Command1, f.Command2, f.Option1, f.Option2, f.Check2, f.Option3, f.Option4, f.Check4, f.Option6,
             f.Option5, f.Command7, f.Command8}) {
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_TRUE(b->isVisible());
      EXPECT_TRUE(fereastra.contains(loc(f, b)));
      // A button needs its caption and its frame; a check box or option its square too.
      const int necesar = qobject_cast<QPushButton*>(b) != nullptr
                              ? b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 12
                              : b->sizeHint().width();
      EXPECT_GE(b->width(), necesar) << "its caption is cut";
    }
    EXPECT_TRUE(controlsInside(f, {"Picture22", "Picture1", "Picture200"}));
    EXPECT_TRUE(noOverlaps(f));
  }
}

// A criteria list in use is painted in the focus colour, background and all; Esc gives
// it back its rest colour.
TEST_F(BrowserScreenTest, ACriteriaListInUseIsPaintedInItsFocusColour) {
  RunningProgram program(oneTestScreen(kSmallScreen));
  Form2& f = cautare(program.main());
  ui::ListBox* l = f.List3.at(9);
  ASSERT_TRUE(ui::click(f.Check1.at(3)));
  ASSERT_TRUE(settle(f));
  // A click on the list below its items: a click on an item would tick it.
  ASSERT_TRUE(ui::clickAt(l->viewport(), QPoint(l->viewport()->width() - 4, l->viewport()->height() - 4)));
  ASSERT_TRUE(settle(f));
  ASSERT_TRUE(l->hasFocus());
  auto fundal = [&] {
    const QImage img = l->viewport()->grab().toImage();
    return img.pixelColor(img.width() - 3, img.height() - 3);
  };
  ASSERT_GT(l->viewport()->height(), (l->count() + 1) * l->sizeHintForRow(0)) << "the list dropped down";
  EXPECT_EQ(fundal(), QColor(255, 224, 192));
  ui::pressKey(l, Qt::Key_Escape);
  ASSERT_TRUE(settle(f));
  EXPECT_EQ(fundal(), QApplication::palette().color(QPalette::Base));
}

// The pop-ups of the two grids stand in the window's order, separators included.
TEST_F(BrowserScreenTest, TheGridPopupsStandInTheirOrder) {
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form2& f = cautare(program.main());
  laCod(f, "O1");
  QStringList aratat;
  ui::setPopupMenuHook([&](ui::MenuItem* menu) {
    aratat = arata(menu);
    return nullptr;
  });
  f.TDBGrid1->clickCell(f.TDBGrid1->row(), 6, Qt::RightButton);
  EXPECT_EQ(aratat, QStringList({"xxxsetculx", "-", "xxx2prinyrt", "-", "xxredim", "-", "xpre2", "-", "xxoptranz",
                                 "xdeletelinie", "xanulare_linie", "-", "xcor", "xdet", "-", "nrcmpteren", "xxxvizspat",
                                 "xxxvizcase", "xxxxvizstand", "-", "ddfsfdsfs"}));
  EXPECT_EQ(arata(f.xxxsetculx), QStringList({"xxxtabel_x", "xxxfont_x"}));

  keyboardKey(Qt::Key_F11);
  potrivireTerminata(f);
  aratat.clear();
  f.TDBGrid2->clickCell(0, 6, Qt::RightButton);
  EXPECT_EQ(aratat, QStringList({"xxxsetculx2", "-", "x2kkprint", "-", "xredim2", "-", "x2_anulare", "xxx2_tranz__x",
                                 "xxx2_ster_x"}));
}

// "Co&relatii" after an earlier F11 (on and off), after "An&ulare" and a new search, and
// after F11 once more: every pass shows the matching fields at the left, grid 1 at their
// right, the matches under it and "Executa tranzactia" under the fields.
TEST_F(BrowserScreenTest, CorrelationAfterF11OrAnulareKeepsTheMatchingFieldsAtTheLeft) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    const struct {
      const char* how;
      std::function<void()> before;
    } roads[] = {{"after F11 on and off",
                  [&] {
                    keyboardKey(Qt::Key_F11);
                    potrivireTerminata(f);
                    keyboardKey(Qt::Key_F11);
                    ASSERT_TRUE(settle(f));
                  }},
                 {"after An&ulare and a search",
                  [&] {
                    ASSERT_TRUE(ui::click(f.Command2));
                    ASSERT_TRUE(settle(f));
                    cautaDinNou(f);
                  }},
                 {"after F11 again and a search", [&] {
                    keyboardKey(Qt::Key_F11);
                    potrivireTerminata(f);
                    keyboardKey(Qt::Key_F11);
                    ASSERT_TRUE(settle(f));
                    cautaDinNou(f);
                  }}};
    for (const auto& road : roads) {
      SCOPED_TRACE(road.how);
      laCod(f, "O1");
      road.before();
      laCod(f, "O1");
      ASSERT_TRUE(ui::click(f.Check2));  // "Co&relatii"
      potrivireTerminata(f);
      saveScreenshot(QStringLiteral("corelatii_%1_%2").arg(QString(road.how).replace(' ', '_').remove('&'), screenName(size)));
      EXPECT_EQ(loc(f, f.List1).left(), 0);
      EXPECT_EQ(loc(f, f.Label4).left(), 0);
      asezareCorelatii(f);
      EXPECT_TRUE(f.Command3->isVisible()) << "\"Executa tranzactia\"";
      ASSERT_TRUE(ui::click(f.Check2));
      ASSERT_TRUE(settle(f));
    }
  }
}

// A re-sort through "Criterii de sortare" (Ctrl+O, a criterion, "Sorteazã"), twice: grid 1
// keeps "<ORICE>" for the any-price marker, "INTERMEDIAR" for the intermediate floor and the
// centred small numbers.
TEST_F(BrowserScreenTest, AReSortFromTheSortWindowKeepsTheMarkersAndAlignments) {
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update vanzari set EURO = -1, USD = -1, Lei = -1, etaj = -1 where cod = 'O3'"), 1);
  }
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    auto citeste = [&](const char* cand) {
      SCOPED_TRACE(cand);
      int r = -1;
      for (int i = 0; i < f.TDBGrid1->rowCount(); ++i)
        if (shownCell(*f.TDBGrid1, i, "cod") == "O3") r = i;
      ASSERT_GE(r, 0);
      EXPECT_EQ(shownCell(*f.TDBGrid1, r, "EURO"), "<ORICE>");
      EXPECT_EQ(shownCell(*f.TDBGrid1, r, "Lei"), "<ORICE>");
      EXPECT_EQ(shownCell(*f.TDBGrid1, r, "etaj"), "INTERMEDIAR");
      for (const char* c : {"etaj", "nivele", "Suprafata"})
        EXPECT_EQ(f.TDBGrid1->cellLook(r, f.TDBGrid1->column(c)->index()).alignment, platform::grid::kAlignCenter) << c;
    };
    citeste("after the search");
    laCod(f, "O3");
    for (int directie : {2, 1}) {
      SCOPED_TRACE(directie == 2 ? "descending" : "ascending");
      keyboardKey(Qt::Key_O, Qt::ControlModifier);  // "Sortare"
      ASSERT_TRUE(ui::isLoaded<Form8>());
      Form8& s = ui::form<Form8>();
      s.Check3[9]->setValue(1);  // the code
      (directie == 1 ? s.Check1[9] : s.Check2[9])->setValue(1);
      ui::pressKey(&s, Qt::Key_Return);  // "Sorteazã"
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form8>(); }));
      ASSERT_TRUE(settle(f));
      saveScreenshot(QStringLiteral("resorted_%1_%2").arg(directie).arg(screenName(size)));
      citeste("after the re-sort");
    }
  }
}

// At 1024x768 (and 1600x1000) the folded value lists of the criteria, "Strada" and
// "Structura" among them, show their one row without a scroll bar over it.
TEST_F(BrowserScreenTest, FoldedCriteriaListsHaveNoScrollBarOverTheirRow) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    for (int criteriu : {8, 20}) ASSERT_TRUE(ui::click(f.Check1.at(criteriu)));
    ASSERT_TRUE(ui::click(f.Check1.at(3)));  // the focus leaves the lists: they fold
    ASSERT_TRUE(settle(f));
    saveScreenshot("criteria_folded_" + screenName(size));
    int vazute = 0;
    for (const auto& [i, l] : f.List3) {
      if (!l->isVisible()) continue;
      ++vazute;
      SCOPED_TRACE(l->objectName().toStdString());
      EXPECT_FALSE(l->horizontalScrollBar()->isVisible());
      EXPECT_TRUE(wholeItemsShown(*l));
      if (l->count() > 0) {
        EXPECT_GE(l->viewport()->height(), l->sizeHintForRow(0)) << "its row has room";
      }
    }
    EXPECT_GE(vazute, 2);
  }
}

// The criteria panel: Enter in it runs "Cãuta&re", which asks first when no criterion is
// ticked. The question, left by Esc (No) or by Return (Yes) pressed and let go as a user
// types them, tapped or held down, stays closed: the key that closed it is spent there, its
// repeats too; Yes runs the search once.
TEST_F(BrowserScreenTest, AQuestionLeftByAKeyOverTheCriteriaPanelStaysClosed) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = criterii(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    ASSERT_TRUE(f.Frame3->isAncestorOf(QApplication::focusWidget())) << "the keyboard is in the criteria panel";
    const std::string intrebare = criteria_test::intrebare_fara_criterii(f).simplified().toStdString();
    {
      const MsgBoxScript::ShownOnScreen onScreen(boxes);
      for (int closing : {Qt::Key_Escape, Qt::Key_Return})
        for (int heldMs : {0, kKeyHeldMs}) {
          SCOPED_TRACE(std::string(closing == Qt::Key_Return ? "Return" : "Esc") + (heldMs > 0 ? " held" : " tapped"));
          EXPECT_EQ(messageBoxesLeftByKey(f, Qt::Key_Return, closing, heldMs).join(" / ").toStdString(), intrebare);
          EXPECT_EQ(f.Data1->recordset().isOpen() && f.Data1->recordset().hasRows(), closing == Qt::Key_Return)
              << "the search ran on Yes only";
        }
    }
  }
}

// The day typed into the "Data" criterion after a click on its date box, as it is written or
// as its digits alone, is the day the search finds (Enter runs "Cãuta&re"): the offer of
// that day alone.
TEST_F(BrowserScreenTest, ADayTypedAfterAClickIsTheDayTheSearchFinds) {
  const std::tuple<QDate, QString, const char*> zile[] = {
      {QDate(2025, 11, 3), "03/11/2025", "O99"},
      {QDate::currentDate().addDays(-5), QDate::currentDate().addDays(-5).toString("ddMMyyyy"), "O98"}};
  {
    platform::db::Database db = folder.open();
    for (const auto& [zi, tastat, cod] : zile)
      insertOffer(db, "vanzari",
                  {{"data", zi}, {"cod", cod}, {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}, {"zona", "<TITAN>"}});
  }
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = criterii(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    ASSERT_TRUE(ui::click(f.Check1.at(21)));  // "Data"
    ASSERT_TRUE(f.DTPicker1->isEnabled());
    for (const auto& [zi, tastat, cod] : zile) {
      SCOPED_TRACE(tastat.toStdString());
      typeDateAfterClick(*f.DTPicker1, tastat);
      EXPECT_EQ(f.criterii_panou().DTPicker1, zi);
      keyboardKey(Qt::Key_Return);  // "Cãuta&re"
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(iduri(f.Data1).size(), 1);
      EXPECT_EQ(f.Data1->recordset().value("cod"), cod);
    }
  }
}

// The "Data" criterion's date box on the roads where a day the user never typed was searched:
// a date that cannot be meant ("31/11/2026") is refused with a message and the Return that
// ended it runs no search, the typed text selected to be typed again ("12/10/26",
// completed); a partial date ("12/10") and Tab leave the box, Return from the next control
// searching the day completed; the wheel over the box and clicks on it step no date; the year
// taken back by Backspace and typed again. The offers found read back from the search.
TEST_F(BrowserScreenTest, ADayRefusedCompletedOrTakenBackIsTheDayTheSearchFinds) {
  const QDate tinut(2026, 10, 8), cautat(2026, 10, 12);
  {
    platform::db::Database db = folder.open();
    for (const auto& [zi, cod] : {std::pair{tinut, "O08"}, std::pair{cautat, "O12"}})
      insertOffer(db, "vanzari",
                  {{"data", zi}, {"cod", cod}, {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}, {"zona", "<TITAN>"}});
  }
  const auto gasite = [](Form2& f) {
    QStringList coduri;
    const platform::db::Recordset& rs = f.Data1->recordset();
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) coduri << rs.value(i, 6).toString();  // "cod"
    return coduri.join(", ").toStdString();
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = criterii(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    ASSERT_TRUE(ui::click(f.Check1.at(21)));  // "Data"
    ASSERT_TRUE(f.DTPicker1->isEnabled());
    typeDateAfterClick(*f.DTPicker1, "08/10/2026");
    ASSERT_EQ(f.DTPicker1->value(), tinut);
    {
      SCOPED_TRACE("a date refused, then typed again");
      typeDateAfterClick(*f.DTPicker1, "31/11/2026");
      boxes.expect(dateRefusedMessage("31/11/2026"), platform::vbOK, "INFO");
      keyboardKey(Qt::Key_Return);  // "Cãuta&re"
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_EQ(gasite(f), "") << "no search ran on the day held";
      EXPECT_TRUE(f.DTPicker1->hasFocus());
      EXPECT_EQ(f.DTPicker1->selectedText().toStdString(), "31/11/2026");
      typeOnTheKeyboard("12/10/26{Return}");
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(gasite(f), "O12");
    }
    {
      SCOPED_TRACE("a partial date, Tab, Return");
      typeDateAfterClick(*f.DTPicker1, "8/10");
      typeOnTheKeyboard("{Tab}");
      EXPECT_NE(QApplication::focusWidget(), f.DTPicker1) << "Tab left the box";
      typeOnTheKeyboard("{Return}");
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(f.DTPicker1->value(), tinut);
      EXPECT_EQ(gasite(f), "O08");
    }
    {
      SCOPED_TRACE("the wheel over the box, clicks on it");
      typeDateAfterClick(*f.DTPicker1, "12/10/2026");
      f.Check1.at(21)->setFocus();
      wheelOver(*f.DTPicker1, 2);
      wheelOver(*f.DTPicker1, -3);
      EXPECT_TRUE(f.Check1.at(21)->hasFocus()) << "the wheel gives the date box no keyboard";
      for (int i = 0; i < 3; ++i) mouseClick(*f.DTPicker1);
      EXPECT_EQ(f.DTPicker1->value(), cautat);
      keyboardKey(Qt::Key_Return);
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(gasite(f), "O12");
    }
    {
      SCOPED_TRACE("the year taken back and typed again");
      typeDateAfterClick(*f.DTPicker1, "08/10/2025");
      typeOnTheKeyboard("{Backspace}{Backspace}26{Return}");
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(gasite(f), "O08");
    }
  }
}

// In the correlation mode, entered by either road, the browser activated again (the rate
// register opened from its menu and closed by Esc) keeps its criteria panel hidden: nothing
// of it shows above grid 1's caption or beside the matching fields. Left by its check box,
// the mode takes its menus and toolbar with it: grid 2's menu "Ta&bel cumpãrãri" goes, and
// after F11 the side bar's first button is "Cãutare" again, nothing of "Potrivire
// tranzactii" over it.
TEST_F(BrowserScreenTest, TheCorrelationModeLeavesNothingOfItselfOrOfTheSearchBehind) {
  for (const QSize& size : kTestScreens) {
    for (const char* drum : {"Co&relatii", "F11"}) {
      SCOPED_TRACE(screenName(size).toStdString() + " " + drum);
      const bool f11 = std::string(drum) == "F11";
      RunningProgram program(size);
      Form2& f = cautare(program.main());
      laCod(f, "O1");
      if (f11)
        keyboardKey(Qt::Key_F11);
      else
        ASSERT_TRUE(ui::click(f.Check2));
      potrivireTerminata(f);
      ASSERT_TRUE(ui::chooseMenuItem(f.xxcursvl));  // "Curs valutar"
      ASSERT_TRUE(ui::isLoaded<Form4>());
      ASSERT_TRUE(hasTheKeyboard(ui::form<Form4>()));
      keyboardKey(Qt::Key_Escape);
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
      ASSERT_TRUE(settle(f));
      ASSERT_TRUE(hasTheKeyboard(f));
      saveScreenshot(QStringLiteral("correlation-activated-%1-%2").arg(f11 ? "F11" : "Check2", screenName(size)));
      asezareCorelatii(f);

      ASSERT_TRUE(ui::click(f.Check2));  // "Co&relatii" unticked
      ASSERT_TRUE(settle(f));
      saveScreenshot(QStringLiteral("correlation-left-%1-%2").arg(f11 ? "F11" : "Check2", screenName(size)));
      EXPECT_TRUE(f.Frame3->isVisible());
      EXPECT_FALSE(f.Label4->isVisible());
      EXPECT_FALSE(f.xxutilc->isVisible()) << "\"Ta&bel cumpãrãri\" left in the menu bar";
      const QStringList butoane = shownButtons(*f.asxToolbar2);
      EXPECT_EQ(butoane.value(0), "Cãutare") << butoane.join(", ").toStdString();
      EXPECT_FALSE(butoane.contains("Potrivire tranzactii")) << butoane.join(", ").toStdString();
      EXPECT_TRUE(noOverlaps(f));
    }
  }
}

// A click on a value's name in the criteria lists Imobil, Zona and Strada, each opened by its
// criterion ticked, ticks it as a click on its square does; a right click on the open list,
// wherever it lands, folds it onto that tick. "Cãuta&re" then finds the offers of the values
// ticked: N1 alone (N2 has another zone and street).
TEST_F(BrowserScreenTest, AClickOnAValuesNameTicksItInTheCriteria) {
  qlonglong n1 = 0;
  {
    platform::db::Database db = folder.open();
    n1 = insertOffer(db, "vanzari",
                     {{"data", QDate::currentDate()}, {"cod", "N1"}, {"Optiune", "<VANZARE>"}, {"imobil", "<GARSONIERA>"},
                      {"zona", "<MILITARI>"}, {"strada", "<CUZA VODA>"}});
    insertOffer(db, "vanzari",
                {{"data", QDate::currentDate()}, {"cod", "N2"}, {"Optiune", "<VANZARE>"}, {"imobil", "<GARSONIERA>"},
                 {"zona", "<TITAN>"}, {"strada", "<BRAILEI>"}});
  }
  const struct {
    int criteriu;
    int lista;
    const char* nume;
  } criterii_[] = {{9, 6, "GARSONIERA"}, {5, 1, "MILITARI"}, {8, 4, "CUZA VODA"}};
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = criterii(program.main());
    for (const auto& c : criterii_) {
      SCOPED_TRACE(c.nume);
      ASSERT_TRUE(ui::click(f.Check1.at(c.criteriu)));
      ASSERT_TRUE(settle(f));
      ui::ListBox* lista = f.List3.at(c.lista);
      ASSERT_TRUE(lista->hasFocus()) << "the criterion ticked, its list is open in the keyboard";
      ASSERT_TRUE(tickedItems(lista).isEmpty());
      const QList<QListWidgetItem*> items = lista->findItems(QString::fromUtf8(c.nume), Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1);
      lista->scrollToItem(items[0]);  // scrolled to, as a user does with the wheel
      ASSERT_TRUE(settle(f));
      mouseClick(*lista->viewport(), namePoint(*lista, lista->row(items[0])));
      EXPECT_EQ(tickedItems(lista), QStringList{QString::fromUtf8(c.nume)});
      EXPECT_TRUE(aRightClickFoldsItOntoItsFirstTick(*lista));
      keyboardKey(Qt::Key_Escape);  // the list folds
      ASSERT_TRUE(settle(f));
    }
    EXPECT_TRUE(ui::click(f.Command1));  // "Cãuta&re"
    ASSERT_TRUE(settle(f));
    EXPECT_EQ(iduri(f.Data1), QList<qlonglong>{n1});
  }
}

// With "Co&relatii" on, a click on a match in grid 2 leaves the keyboard in grid 2 once the
// step the click starts has run (it hides the grid and shows it again): Down moves to the
// next match and Return is the window's own ("Cãuta&re", which the correlation mode
// refuses), never a button's of the search bar ("An&ulare"); the search, the correlation
// and the match chosen stay, on screen. Again with the second match clicked and Up.
TEST_F(BrowserScreenTest, AClickOnAMatchLeavesTheKeyboardInGridTwo) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& f = cautare(program.main());
    laCod(f, "O1");
    if (f.Check2->value() == 0) mouseClick(*f.Check2);  // "Co&relatii"
    potrivireTerminata(f);
    ASSERT_EQ(shownRows(*f.TDBGrid2).size(), 3);
    for (const auto& [clicked, key, chosen] : {std::tuple{0, Qt::Key_Down, 1}, std::tuple{1, Qt::Key_Up, 0}}) {
      SCOPED_TRACE(QKeySequence(key).toString().toStdString());
      QTableView* grid = f.TDBGrid2->view();
      mouseClick(*grid->viewport(), grid->visualRect(grid->model()->index(clicked, 6)).center());
      ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      ASSERT_EQ(f.TDBGrid2->row(), clicked);
      tapOnTheKeyboard(key);
      ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      boxes.expect(QString::fromUtf8("In modul de vizualizare detaliatã nu se poate efectua operatia de cãutare!"),
                   platform::vbOK, "STOP");
      tapOnTheKeyboard(Qt::Key_Return);
      EXPECT_EQ(boxes.pending(), 0) << "Return went elsewhere";
      boxes.clearShown();
      ASSERT_TRUE(settle(f));
      const QString cod = QStringLiteral("C%1").arg(chosen + 1);
      EXPECT_EQ(f.Check2->value(), 1) << "the correlation stays";
      EXPECT_EQ(f.Data1->recordset().recordCount(), 10) << "the search stays";
      EXPECT_FALSE(shownRows(*f.TDBGrid1).isEmpty());
      EXPECT_EQ(shownCell(*f.TDBGrid1, f.TDBGrid1->row(), "cod"), "O1");
      EXPECT_EQ(f.TDBGrid2->caption(), "Corespondente ptr codul 'O1'");
      EXPECT_EQ(f.TDBGrid2->row(), chosen);
      EXPECT_TRUE(currentRowShown(*f.TDBGrid2));
      EXPECT_EQ(shownCell(*f.TDBGrid2, f.TDBGrid2->row(), "cod"), cod) << "the match chosen stays";
      EXPECT_EQ(f.x2_anulare->caption(), "Anulare cerere cod " + cod);
    }
  }
}
