// The offers/requests window as a user meets it in the running program, looked at on the
// screen at 1600x1000 and 1024x768: closing it from its frame and the keyboard, the
// hand-overs to and from the browser, the day grid after a date pick, the quick search
// over all days, the panel's captions and colours, the keys of the grid.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "rates/rates_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "images/images_support.h"
#include "images/picture_strip.h"
#include "offers/offers_window.h"
#include "platform/format.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/key_bursts.h"
#include "support/modal_dialog.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

// Texts compared as standard strings, so that a failure shows them as text.
std::string str(const QString& s) { return s.toStdString(); }
std::vector<std::string> strs(const QStringList& l) {
  std::vector<std::string> out;
  for (const QString& s : l) out.push_back(s.toStdString());
  return out;
}

namespace {

class OffersScreenTest : public SystemTest {
 protected:
  ~OffersScreenTest() override { boxes.clearShown(); }

  // "&Oferte" (or "&Cereri") of the main window, as the user chooses it.
  static Form1& openFromMainWindow(MDIForm1& m, bool oferte = true) {
    EXPECT_TRUE(ui::chooseMenuItem(oferte ? m.xxvz : m.xxxcump));
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(settle(f));
    return f;
  }
  // Ticks an item of a panel list as clicks on its square do: the first click on a
  // collapsed list only opens it.
  static void tick(Form1& f, int list, const QString& item) {
    ui::ListBox* l = f.List1[list];
    for (int i = 0; i < l->listCount(); ++i) {
      if (l->list(i) != item) continue;
      for (int click = 0; click < 2 && !l->isChecked(i); ++click) l->setChecked(i, true);
      EXPECT_TRUE(l->isChecked(i));
      return;
    }
    ADD_FAILURE() << "no item " << item.toStdString() << " in List1(" << list << ")";
  }
  int count(const QString& table) const { return scalar(folder, "select count(*) from " + table).toInt(); }

  // Picks a day in the entry panel's date picker as the user does: the date, then Enter,
  // which reloads the day.
  static void pickDay(Form1& f, const QDate& day) {
    f.DTPicker1->setFocus();
    f.DTPicker1->setValue(day);
    keyboardKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
    EXPECT_TRUE(settle(f));
  }
  // The row of the grid that shows this code, or -1.
  static int rowOf(const platform::grid::DataGrid& g, const QString& cod) {
    for (int r = 0; r < g.rowCount(); ++r)
      if (shownCell(g, r, "cod") == cod) return r;
    return -1;
  }
  // The sample rows of the sample day moved to today, the day the offers window opens on.
  void sampleRowsToday() {
    platform::db::Database db = folder.open();
    for (const char* table : {"vanzari", "cumparari"})
      EXPECT_GE(db.execute(QStringLiteral("update %1 set data = ? where data = ?").arg(table),
                           {QDate::currentDate(), sampleDay()}),
                1);
  }
  // The offers window as the user must find it on the day of the sample rows: maximised,
  // laid out, the day's rows with their columns, formats and caption, the switch to the
  // other table on the toolbar; the browser gone.
  static void expectDayOnScreen(Form1& f, bool oferte, const QDate& day = QDate::currentDate()) {
    EXPECT_TRUE(shownMaximised(f));
    EXPECT_TRUE(controlsInside(f, {"Frame0"}));
    EXPECT_TRUE(noOverlaps(f));
    EXPECT_FALSE(ui::form<Form2>().isVisible());
    const platform::grid::DataGrid& g = *f.TDBGrid1;
    const QString date = platform::Format(day, "dd/mmm/yyyy");
    EXPECT_EQ(str(shownCaption(g)), str(oferte ? QString::fromUtf8("Oferte din data de %1/Oferte gãsite: 2").arg(date)
                                               : QString::fromUtf8("Cereri din data de %1/Cereri gãsite: 1").arg(date)));
    const QStringList columns = shownColumns(g);
    EXPECT_FALSE(columns.contains("ID")) << columns.join(", ").toStdString();
    EXPECT_TRUE(columns.contains("Suprafata")) << columns.join(", ").toStdString();
    const int r = rowOf(g, oferte ? "V2" : "C1");
    EXPECT_GE(r, 0);
    EXPECT_EQ(str(shownCell(g, r, "Camere")), oferte ? "<1>" : "<2><3>");
    EXPECT_EQ(str(shownCell(g, r, "Suprafata")), "55.50");
    EXPECT_EQ(str(shownCell(g, r, "EURO")), oferte ? "30,000.00" : "55,000.00");
    EXPECT_TRUE(currentRowShown(g));
    EXPECT_EQ(strs(shownButtons(*f.asxToolbar2)), (std::vector<std::string>{"Adãugare", "Anulare", "Raport",
                                                                             "Curs valutar", oferte ? "Cereri" : "Oferte"}));
    EXPECT_EQ(str(f.caption()), oferte ? "Oferte" : "Cereri");
    // No empty bar stands on the window: a toolbar shown shows buttons.
    for (const ui::ToolBar* bar : f.findChildren<ui::ToolBar*>())
      if (bar->isVisible()) {
        EXPECT_FALSE(shownButtons(*bar).isEmpty()) << "an empty " << str(bar->objectName());
      }
  }
  // The grid shows the column whole in its visible part, not scrolled out of view.
  static bool columnInView(const platform::grid::DataGrid& g, const QString& caption) {
    const platform::grid::Column* c = g.column(caption);
    if (c == nullptr) return false;
    const QHeaderView* h = g.view()->horizontalHeader();
    const int x = h->sectionViewportPosition(c->index());
    return !h->isSectionHidden(c->index()) && x >= 0 && x + h->sectionSize(c->index()) <= g.view()->viewport()->width();
  }
  // Scrolls the grid to its right end and clicks a cell there, as a user reading the last
  // columns does; nothing where the grid shows every column.
  static void scrollToTheRight(Form1& f) {
    platform::grid::DataGrid& g = *f.TDBGrid1;
    QScrollBar* bar = g.view()->horizontalScrollBar();
    if (bar->maximum() == 0) return;
    bar->setValue(bar->maximum());
    const int coloana = g.view()->columnAt(g.view()->viewport()->width() - 5);
    ASSERT_GE(coloana, 0);
    g.clickCell(std::max(g.row(), 0), coloana);
    ASSERT_TRUE(settle(f));
    ASSERT_FALSE(columnInView(g, "data"));
  }
  // The browser as the user must find it after a hand-over: maximised, its criteria and
  // main panel shown, the offers window gone.
  static void expectBrowserOnScreen(Form2& b, const char* status) {
    EXPECT_TRUE(shownMaximised(b));
    EXPECT_TRUE(b.Picture22->isVisible()) << "the browser's main panel";
    EXPECT_TRUE(b.Frame3->isVisible()) << "the criteria";
    EXPECT_FALSE(b.TDBGrid1->isVisible());
    EXPECT_EQ(str(statusTexts(*b.StatusBar1).value(0)), status);
    EXPECT_FALSE(ui::form<Form1>().isVisible());
  }
};

}  // namespace

// A close from the frame's button, Ctrl+W or Ctrl+F4 is the window's own "&Iesire": the
// window is hidden, not destroyed, and "&Oferte" brings it back with the pick-lists the
// login filled, so that an offer can be added.
TEST_F(OffersScreenTest, ClosingFromTheFrameOrTheKeyboardHidesTheWindowWhichComesBackReady) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    const QPointer<Form1> window = &openFromMainWindow(m);
    ASSERT_TRUE(shownMaximised(*window));
    const struct {
      const char* how;
      std::function<void()> close;
    } closes[] = {{"frame's close button", [&] { EXPECT_TRUE(clickFrameClose(*window)); }},
                  {"Ctrl+W", [] { keyboardKey(Qt::Key_W, Qt::ControlModifier); }},
                  {"Ctrl+F4", [] { keyboardKey(Qt::Key_F4, Qt::ControlModifier); }}};
    // The closing keys the desktop gives: Ctrl+F4 only where the platform binds it.
    const QList<QKeySequence> inchide = QKeySequence::keyBindings(QKeySequence::Close);
    for (const auto& c : closes) {
      SCOPED_TRACE(c.how);
      if (c.how == std::string("Ctrl+F4") && !inchide.contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) continue;
      c.close();
      ASSERT_TRUE(settle(m));
      ASSERT_TRUE(window) << "the window was destroyed";
      EXPECT_TRUE(window->isLoaded());
      EXPECT_FALSE(window->visible());
      EXPECT_FALSE(window->subWindow()->isVisible());
      EXPECT_EQ(m.activeChild(), nullptr);
      EXPECT_TRUE(m.xxvz->isVisible()) << "the main window's menus are back";

      Form1& again = openFromMainWindow(m);
      EXPECT_EQ(&again, window.data());
      EXPECT_TRUE(shownMaximised(again));
      EXPECT_GT(again.List1[9]->listCount(), 0) << "the option list keeps what the login filled";
    }
    saveScreenshot("closed_and_reopened_" + screenName(size));

    const int before = count("vanzari");
    tick(*window, 9, "VANZARE");
    keyboardKey(Qt::Key_F9);  // "Adaugare"
    ASSERT_TRUE(waitUntil([&] { return !window->Timer5->isEnabled(); }));
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(count("vanzari"), before + 1);
    EXPECT_TRUE(boxes.shown().empty()) << "no message: the offer was added";
    EXPECT_TRUE(currentRowShown(*window->TDBGrid1));
  }
}

// Every road between the offers window and the browser leaves both on screen as the user
// needs them: the browser with its criteria, the offers window with the day reloaded by its
// own procedure (columns, formats, caption, row, toolbar) for the table the road chose.
TEST_F(OffersScreenTest, EachHandOverBetweenTheOffersWindowAndTheBrowserLeavesBothOnScreen) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    {
      SCOPED_TRACE("opened from the main window");
      expectDayOnScreen(f, true);
    }
    Form2& b = ui::form<Form2>();
    auto backToEntry = [&](const char* road, bool oferte, const std::function<void()>& go) {
      SCOPED_TRACE(road);
      go();
      ASSERT_TRUE(waitUntil([&] { return !b.Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      expectDayOnScreen(f, oferte);
      saveScreenshot(QString::fromLatin1(road).replace(' ', '_') + "_" + screenName(size));
      // The window handed over to has the keyboard: its shortcuts work without a click (F7,
      // "Lista de câmpuri"); the field list's "&Iesire" gives the keyboard back.
      ASSERT_TRUE(hasTheKeyboard(f));
      keyboardKey(Qt::Key_F7);
      ASSERT_TRUE(ui::isLoaded<Form5>() && ui::form<Form5>().isVisible()) << "F7 reached the offers window";
      ASSERT_TRUE(hasTheKeyboard(ui::form<Form5>()));
      EXPECT_TRUE(ui::click(ui::form<Form5>().Command2));
      EXPECT_FALSE(ui::isLoaded<Form5>());
      ASSERT_TRUE(hasTheKeyboard(f));
      ASSERT_TRUE(settle(f));
    };
    auto toBrowser = [&](const char* road, const char* status, const std::function<void()>& go) {
      SCOPED_TRACE(road);
      go();
      ASSERT_TRUE(waitUntil([&] { return !f.Timer3->isEnabled() && !f.Timer6->isEnabled(); }));
      ASSERT_TRUE(settle(b));
      expectBrowserOnScreen(b, status);
      saveScreenshot(QString::fromLatin1(road).replace(' ', '_') + "_" + screenName(size));
    };

    toBrowser("toolbar Raport", "Oferte netranzactionate", [&] { f.asxToolbar2->button(10)->trigger(); });
    backToEntry("Ctrl+N on offers", true, [] { keyboardKey(Qt::Key_N, Qt::ControlModifier); });
    // "Raport" takes the state of the current row: V2, the newest of the day, is transacted.
    toBrowser("button Raport", "Oferte tranzactionate", [&] { EXPECT_TRUE(ui::click(f.Command9)); });
    backToEntry("request entry button", false, [&] { EXPECT_TRUE(ui::click(b.Command6)); });
    // The requests view that the request entry chose stays.
    toBrowser("button Raport on requests", "Cereri netranzactionate", [&] { EXPECT_TRUE(ui::click(f.Command9)); });
    EXPECT_TRUE(b.Option2->value()) << "the search table follows the offers window";
    backToEntry("Ctrl+N on requests", false, [] { keyboardKey(Qt::Key_N, Qt::ControlModifier); });
    toBrowser("menu Raport cautari", "Oferte netranzactionate", [&] { EXPECT_TRUE(ui::chooseMenuItem(f.x2raport)); });
    backToEntry("offer entry button", true, [&] { EXPECT_TRUE(ui::click(b.Command5)); });
  }
}

// A day with more offers than the grid shows opens on its first (newest) row, the current
// one, not scrolled to the end.
TEST_F(OffersScreenTest, APickedDayShowsItsCurrentFirstRow) {
  const QDate day(2024, 4, 2);
  {
    platform::db::Database db = folder.open();
    for (int i = 1; i <= 68; ++i)
      insertOffer(db, "vanzari", {{"data", day}, {"Client", QStringLiteral("CLIENT %1").arg(i)},
                                  {"cod", QStringLiteral("Z%1").arg(i)}, {"Optiune", "<VANZARE>"}});
  }
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    pickDay(f, day);
    saveScreenshot("picked_day_" + screenName(size));
    EXPECT_EQ(f.TDBGrid1->rowCount(), 68);
    EXPECT_TRUE(currentRowShown(*f.TDBGrid1));
    EXPECT_EQ(str(shownCell(*f.TDBGrid1, shownRows(*f.TDBGrid1).value(0, -1), "cod")), "Z68") << "the newest first";
  }
}

// The release of an Enter whose press closed a message box reaches the grid: it loads
// nothing. Enter pressed and released in the grid loads its current row into the panel.
TEST_F(OffersScreenTest, OnlyAnEnterPressedInTheGridLoadsItsRow) {
  sampleRowsToday();
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form1& f = openFromMainWindow(program.main());
  auto client = [&] { return str(RecordFieldSet::text(f.Campuri->txtFields.at(0))); };
  f.TDBGrid1->view()->setFocus();
  ASSERT_TRUE(settle(f));
  {
    SCOPED_TRACE("the release alone, as after a message box");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(program.main().windowHandle(), &release);
    ASSERT_TRUE(settle(f));
    EXPECT_EQ(client(), "");
    EXPECT_FALSE(f.pot_sa_modific);
  }
  f.TDBGrid1->view()->setFocus();
  keyboardKey(Qt::Key_Return);
  ASSERT_TRUE(settle(f));
  EXPECT_EQ(client(), str(shownCell(*f.TDBGrid1, f.TDBGrid1->row(), "Client")));
  EXPECT_NE(client(), "");
}

// Unticking the date picker's check box lets the quick search (F5) cover every day: a
// client of another day is found, and with nothing filled the question for all records
// comes and their count.
TEST_F(OffersScreenTest, WithThePickersBoxUntickedTheQuickSearchCoversEveryDay) {
  {
    platform::db::Database db = folder.open();
    insertOffer(db, "vanzari", {{"data", QDate(2023, 11, 20)}, {"Client", QString::fromUtf8("BÃLAN")},
                                {"cod", "B1"}, {"Optiune", "<VANZARE>"}});
  }
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    QCheckBox* box = f.DTPicker1->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr) << "the date picker shows a check box";
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(ui::click(box));
    ASSERT_TRUE(settle(f));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(f.DTPicker1->value()) << "an unticked picker holds no date";
    EXPECT_EQ(str(statusTexts(*f.StatusBar1).value(1)), "") << "no parity line without a date";

    ui::typeText(f.Campuri->txtFields.at(0), QString::fromUtf8("bãlan"));
    keyboardKey(Qt::Key_F5);
    ASSERT_TRUE(settle(f));
    saveScreenshot("quick_search_all_days_" + screenName(size));
    EXPECT_EQ(f.TDBGrid1->rowCount(), 1);
    EXPECT_EQ(str(shownCell(*f.TDBGrid1, 0, "Client")), "BÃLAN");
    EXPECT_TRUE(currentRowShown(*f.TDBGrid1));
    EXPECT_TRUE(shownCaption(*f.TDBGrid1).endsWith(QString::fromUtf8("/Inregistrãri gãsite: 1")))
        << str(shownCaption(*f.TDBGrid1));

    RecordFieldSet::setText(f.Campuri->txtFields.at(0), QString());
    boxes.expect(QString::fromUtf8("Nu existã nici un criteriu selectat! Doriti afisarea tuturor înregistrãrilor?"),
                 platform::vbYes, "STOP");
    keyboardKey(Qt::Key_F5);
    ASSERT_TRUE(settle(f));
    EXPECT_EQ(str(shownCaption(*f.TDBGrid1)), str(QString::fromUtf8("Toate ofertele gãsite: %1").arg(count("vanzari"))));
    EXPECT_EQ(boxes.pending(), 0);
  }
}

// The panel's captions can be read in every state: the caption a client gives the panel
// is drawn over nothing; "Anulare", "Tranzactionare" and "Etaj intermediar" stand out
// from their background when disabled, after a toolbar click and after a focus change; a
// collapsed pick-list shows whole items; the currency choosers show "EURO/m²" whole.
TEST_F(OffersScreenTest, ThePanelsCaptionsCanBeReadInEveryState) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    RecordFieldSet& c = *f.Campuri;
    auto boxesReadable = [&](const char* state) {
      SCOPED_TRACE(state);
      for (QWidget* b : {static_cast<QWidget*>(c.Check1.at(12)), static_cast<QWidget*>(c.Check1.at(13)),
                         static_cast<QWidget*>(c.Check3)})
        EXPECT_TRUE(textReadable(*b));
    };
    boxesReadable("opened");
    for (int i = 0; i < 13; ++i) {
      if (f.List1[i]->isVisible()) {
        EXPECT_TRUE(wholeItemsShown(*f.List1[i]));
      }
    }
    for (QWidget* chooser : {static_cast<QWidget*>(c.Combo2), static_cast<QWidget*>(c.Combo3)})
      EXPECT_TRUE(textShownWhole(*chooser));
    EXPECT_TRUE(controlsInside(f, {"Frame0"}));

    ui::typeText(c.txtFields.at(0), "ionescu");
    ASSERT_TRUE(settle(f));
    EXPECT_TRUE(noOverlaps(f)) << "the panel's caption over its frames";

    // "Anulare" on the toolbar: the boxes' background turns white.
    ASSERT_TRUE(ui::clickAt(f.asxToolbar2->widgetForAction(f.asxToolbar2->button(5))));
    ASSERT_TRUE(settle(f));
    boxesReadable("after a toolbar click");

    // A record loaded (Enter in the grid) enables the boxes; the focus passes through them.
    f.TDBGrid1->view()->setFocus();
    keyboardKey(Qt::Key_Return);
    ASSERT_TRUE(settle(f));
    ASSERT_TRUE(c.Check1.at(12)->isEnabled());
    c.Check1.at(12)->setFocus();
    ASSERT_TRUE(settle(f));
    boxesReadable("Anulare with the focus");
    c.Check3->setFocus();
    c.txtFields.at(0)->setFocus();
    ASSERT_TRUE(settle(f));
    boxesReadable("after the focus left them");
    saveScreenshot("panel_captions_" + screenName(size));
  }
}

// A work window unloaded after the login and created again (the main window's commands
// create it on use) comes with the pick-lists and menus the login gave it: an offer can be
// added in the new offers window, and the new browser has its criteria lists and menus.
TEST_F(OffersScreenTest, AWorkWindowCreatedAgainHasTheListsAndMenusOfTheLogin) {
  RunningProgram program(oneTestScreen(kSmallScreen));
  MDIForm1& m = program.main();
  const int options = openFromMainWindow(m).List1[9]->listCount();
  ASSERT_GT(options, 0);
  ASSERT_TRUE(ui::unload<Form1>());
  ASSERT_TRUE(ui::unload<Form2>());
  ui::processEvents();

  Form1& f = openFromMainWindow(m);
  EXPECT_TRUE(shownMaximised(f));
  EXPECT_EQ(f.List1[9]->listCount(), options);
  EXPECT_GT(f.Combo1[8]->count(), 0) << "the agents";
  EXPECT_TRUE(f.xinchide->isVisible());
  const int before = count("vanzari");
  tick(f, 9, "VANZARE");
  keyboardKey(Qt::Key_F9);  // "Adaugare"
  ASSERT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled(); }));
  EXPECT_EQ(count("vanzari"), before + 1);

  ASSERT_TRUE(ui::chooseMenuItem(f.x2raport));  // "Raport cãutãri si corelatii"
  ASSERT_TRUE(waitUntil([&] { return !f.Timer3->isEnabled() && !f.Timer6->isEnabled(); }));
  Form2& b = ui::form<Form2>();
  ASSERT_TRUE(settle(b));
  EXPECT_TRUE(shownMaximised(b));
  EXPECT_GT(b.List3[9]->listCount(), 0) << "the criteria's option list";
  for (ui::MenuItem* menu : {b.xxxclose, b.myhelpy, b.copcur, b.c_x_op}) EXPECT_TRUE(menu->isVisible()) << str(menu->caption());
}

// A record taken into the panel for modification stays there across "Raport" and Ctrl+N,
// and the day grid comes back under the panel with the rows it showed.
TEST_F(OffersScreenTest, ARecordInThePanelKeepsTheGridAcrossTheBrowser) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    Form2& b = ui::form<Form2>();
    const int r = rowOf(*f.TDBGrid1, "V2");
    ASSERT_GE(r, 0);
    f.TDBGrid1->clickCell(r, 1);
    f.TDBGrid1->view()->setFocus();
    keyboardKey(Qt::Key_Return);
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(str(f.Combo1[2]->text()), "V2") << "the row is in the panel";

    EXPECT_TRUE(ui::click(f.Command9));
    ASSERT_TRUE(waitUntil([&] { return !f.Timer3->isEnabled() && !f.Timer6->isEnabled(); }));
    ASSERT_TRUE(settle(b));
    keyboardKey(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return !b.Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
    ASSERT_TRUE(settle(f));
    saveScreenshot("record_kept_across_browser_" + screenName(size));
    EXPECT_TRUE(shownMaximised(f));
    EXPECT_EQ(str(f.Combo1[2]->text()), "V2");
    EXPECT_TRUE(currentRowShown(*f.TDBGrid1));
    EXPECT_EQ(str(shownCell(*f.TDBGrid1, f.TDBGrid1->row(), "cod")), "V2");
    EXPECT_TRUE(controlsInside(f, {"Frame0"}));
    EXPECT_TRUE(noOverlaps(f));
  }
}

// "Raport" on a transacted row, a request first, then on an offer, with the browser's view
// bar on "O&ferte" / "&Netranzactionate": the search's question, its rows, its status and
// the view bar all name the row's table and state.
TEST_F(OffersScreenTest, RaportFromATransactedRowSearchesTheViewItNames) {
  sampleRowsToday();
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update cumparari set tranzactionare = 'DA' where cod = 'C1'"), 1);
  }
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& b = ui::form<Form2>();
    // The browser's view bar stands on the offers not transacted.
    ASSERT_TRUE(b.Option7->value() && b.Option10->value());
    const struct {
      bool oferte;
      const char* cod;
      const char* status;
    } roads[] = {{false, "C1", "Cereri tranzactionate: 1"}, {true, "V2", "Oferte tranzactionate: 1"}};
    Form1& f = openFromMainWindow(program.main(), false);
    for (const auto& road : roads) {
      SCOPED_TRACE(road.cod);
      if (road.oferte) {
        f.asxToolbar2->button(13)->trigger();  // "Oferte": the switch to the other table
        ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
        ASSERT_TRUE(settle(f));
      }
      const int r = rowOf(*f.TDBGrid1, road.cod);
      ASSERT_GE(r, 0);
      f.TDBGrid1->clickCell(r, 1);
      ASSERT_TRUE(ui::click(f.Command9));
      ASSERT_TRUE(waitUntil([&] { return !f.Timer3->isEnabled() && !f.Timer6->isEnabled(); }));
      ASSERT_TRUE(settle(b));
      // "Cãuta&re" with no criterion: the question names the row's table and state.
      boxes.expect(QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor %1 "
                                     "tranzactionate?")
                       .arg(road.oferte ? "ofertelor" : "cererilor"),
                   platform::vbYes, "INFO");
      EXPECT_TRUE(ui::click(b.Command1));
      ASSERT_TRUE(settle(b));
      EXPECT_EQ(boxes.pending(), 0);
      saveScreenshot(QStringLiteral("raport_transacted_%1_%2").arg(road.cod, screenName(size)));
      EXPECT_EQ(str(statusTexts(*b.StatusBar1).value(0)), road.status);
      EXPECT_EQ(b.Option7->value(), road.oferte);
      EXPECT_EQ(b.Option8->value(), !road.oferte);
      EXPECT_TRUE(b.Option9->value()) << "the view bar on \"&Tranzactionate\"";
      EXPECT_EQ(str(b.tabel_nume), road.oferte ? "vanzari" : "cumparari");
      const platform::db::Recordset& rs = b.Data1->recordset();
      ASSERT_TRUE(rs.isOpen());
      ASSERT_EQ(rs.recordCount(), 1);
      EXPECT_EQ(str(rs.value(0, 6).toString()), road.cod);
      EXPECT_EQ(str(shownCell(*b.TDBGrid1, 0, "cod")), road.cod);
      keyboardKey(Qt::Key_N, Qt::ControlModifier);  // back to data entry for the next road
      ASSERT_TRUE(waitUntil([&] { return !b.Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
    }
  }
}

// The browser opened from the main window's "Raport cãutãri si corelatii", left by Ctrl+N
// or "Introducere date" (the entry buttons): the offers window comes with its status bar,
// its parity line and the panels' widths, on every pass.
TEST_F(OffersScreenTest, EveryRoadIntoDataEntryShowsTheStatusBar) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    Form1& f = openFromMainWindow(m);
    Form2& b = ui::form<Form2>();
    const struct {
      const char* how;
      std::function<void()> go;
    } roads[] = {{"Ctrl+N", [] { keyboardKey(Qt::Key_N, Qt::ControlModifier); }},
                 {"offer entry button", [&] { EXPECT_TRUE(ui::click(b.Command5)); }},
                 {"request entry button", [&] { EXPECT_TRUE(ui::click(b.Command6)); }},
                 {"Ctrl+N again", [] { keyboardKey(Qt::Key_N, Qt::ControlModifier); }}};
    for (const auto& road : roads) {
      SCOPED_TRACE(road.how);
      // The main window's "Raport cãutãri si corelatii", its menu offered once the offers
      // window is closed (Ctrl+W).
      if (f.visible()) keyboardKey(Qt::Key_W, Qt::ControlModifier);
      ASSERT_TRUE(settle(m));
      ASSERT_TRUE(ui::chooseMenuItem(m.xxxrap));
      ASSERT_TRUE(waitUntil([&] { return !m.Timer3->isEnabled(); }));
      ASSERT_TRUE(settle(b));
      ASSERT_TRUE(shownMaximised(b));
      road.go();
      ASSERT_TRUE(waitUntil([&] { return !b.Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      saveScreenshot(QStringLiteral("entry_after_main_raport_%1_%2").arg(QString(road.how).replace(' ', '_'), screenName(size)));
      EXPECT_TRUE(shownMaximised(f));
      EXPECT_TRUE(f.StatusBar1->isVisible()) << "the status bar";
      // The parity line, or the missing rate of the day in its place.
      EXPECT_NE(str(statusTexts(*f.StatusBar1).value(1)), "");
      EXPECT_TRUE(controlsInside(f, {"Frame0"}));
    }
  }
}

// A delete in the offers window refreshes the day with the sorted heading still marked, as
// the day reload marks it; so does a second delete.
TEST_F(OffersScreenTest, ADeleteKeepsTheSortedHeadingsPicture) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    {
      platform::db::Database db = folder.open();
      for (int i = 1; i <= 3; ++i)
        insertOffer(db, "vanzari", {{"data", QDate::currentDate()}, {"cod", QStringLiteral("D%1").arg(i)},
                                    {"Optiune", "<VANZARE>"}});
    }
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    platform::grid::DataGrid& g = *f.TDBGrid1;
    const int cod = g.column("cod")->index();
    g.clickHeading(cod);
    ASSERT_TRUE(settle(f));
    ASSERT_FALSE(g.headLook(cod).picture.isNull()) << "the clicked heading is marked";
    for (const char* sters : {"D1", "D2"}) {
      SCOPED_TRACE(sters);
      const int r = rowOf(g, sters);
      ASSERT_GE(r, 0);
      g.clickCell(r, 1);
      g.view()->setFocus();
      keyboardKey(Qt::Key_Return);
      ASSERT_TRUE(settle(f));
      boxes.expect(QStringLiteral("Confirmati stergerea ofertei cu codul '%1'?").arg(sters), platform::vbYes, "INFO");
      ASSERT_TRUE(ui::clickAt(f.asxToolbar2->widgetForAction(f.asxToolbar2->button(3))));
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_EQ(rowOf(g, sters), -1) << "deleted";
      saveScreenshot(QStringLiteral("after_delete_%1_%2").arg(sters, screenName(size)));
      EXPECT_FALSE(g.headLook(cod).picture.isNull()) << "the sorted heading keeps its picture";
      EXPECT_TRUE(currentRowShown(g));
    }
  }
}

// Tab walks the entry panel as it stands on the screen: column by column from the left, top
// to bottom in each; from "Cod" it reaches "Client", "Tel client", then the location.
TEST_F(OffersScreenTest, TabFollowsThePanelColumnByColumn) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    for (int pass = 1; pass <= 2; ++pass) {  // again after a reset of the panel
      SCOPED_TRACE(pass);
      f.Combo1[2]->setFocus();
      ASSERT_TRUE(waitUntil([&] { return f.Combo1[2]->hasFocus(); }));
      QStringList pasi;
      QList<QPoint> locuri;
      for (int i = 0; i < 12; ++i) {
        keyboardKey(Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty()) w = w->parentWidget();
        ASSERT_NE(w, nullptr);
        pasi << w->objectName();
        locuri << w->mapTo(f.Frame0, QPoint(0, 0));
      }
      const std::string drum = str(pasi.join(" "));
      EXPECT_EQ(pasi.mid(0, 4), QStringList({"List1(9)", "List1(5)", "txtFields(0)", "txtFields(1)"})) << drum;
      for (int i = 1; i < 4; ++i) EXPECT_GT(locuri[i].y(), locuri[i - 1].y()) << drum;
      EXPECT_EQ(pasi.value(4), "List1(0)") << "then the location, under them: " << drum;
      // Down the left column, then on at the top of the next one.
      int coloane = 0;
      for (int i = 1; i < locuri.size(); ++i) {
        if (locuri[i].y() > locuri[i - 1].y()) continue;
        ++coloane;
        EXPECT_GT(locuri[i].x(), locuri[i - 1].x()) << "step " << i << ": " << drum;
      }
      EXPECT_LE(coloane, 2) << drum;
      ASSERT_TRUE(ui::clickAt(f.asxToolbar2->widgetForAction(f.asxToolbar2->button(5))));  // "Anulare"
      ASSERT_TRUE(settle(f));
    }
  }
}

// A drop-down list chosen on the keyboard (opened by a click on it or by Alt+Down, Down to
// the item, Return) leaves the next function key to its command at the first press: F12
// asks its question and stores the price currency chosen, F9 adds the new offer with the
// agent chosen, at each screen size.
TEST_F(OffersScreenTest, AFunctionKeyAfterAListChosenOnTheKeyboardWorksAtTheFirstPress) {
  sampleRowsToday();
  // The list opened (a click on it, or Alt+Down once it has the keyboard), Down until the
  // item stands under the cursor, Return, then the command's key. The keys come one after
  // the other from one place, so each key event is built where the last one stood, as the
  // window system builds its own; after each, the events run until it has had its effect.
  const auto chooseThenKey = [](ui::ComboBox& c, const QString& item, bool byClick, int command,
                                const std::function<bool()>& commandDone) -> ::testing::AssertionResult {
    const int target = c.findText(item);
    if (target < 0) return ::testing::AssertionFailure() << "no item " << str(item);
    std::vector<std::tuple<int, Qt::KeyboardModifiers, std::function<bool()>>> keys;
    const auto open = [&c] { return c.view()->isVisible(); };
    if (byClick) {
      mouseClick(c);
      if (!waitUntil(open)) return ::testing::AssertionFailure() << "the click did not open the list";
    } else {
      c.setFocus();
      if (!waitUntil([&] { return c.hasFocus(); })) return ::testing::AssertionFailure() << "the list has no keyboard";
      keys.emplace_back(Qt::Key_Down, Qt::AltModifier, open);
    }
    // The open list stands on the box's item, or on the first.
    for (int row = std::max(c.currentIndex(), 0) + 1; row <= target; ++row)
      keys.emplace_back(Qt::Key_Down, Qt::NoModifier, [&c, row] { return c.view()->currentIndex().row() == row; });
    keys.emplace_back(Qt::Key_Return, Qt::NoModifier, [&c, item] { return !c.view()->isVisible() && c.text() == item; });
    keys.emplace_back(command, Qt::NoModifier, commandDone);
    for (const auto& [key, modifiers, done] : keys) {
      keyboardKey(key, modifiers);
      if (!waitUntil(done))
        return ::testing::AssertionFailure() << QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString().toStdString()
                                             << " had no effect (the list on \"" << str(c.text()) << "\")";
    }
    return ::testing::AssertionSuccess();
  };
  const auto pretV1 = [this] {
    QStringList preturi;
    for (const char* coloana : {"Lei", "USD", "EURO"})
      preturi << scalar(folder, QStringLiteral("select %1 from vanzari where cod = 'V1'").arg(coloana)).toString();
    return preturi.join(" ");
  };
  for (const QSize& size : kTestScreens) {
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    for (const bool byClick : {true, false}) {
      SCOPED_TRACE(screenName(size).toStdString() + (byClick ? ", the list opened by a click" : ", by Alt+Down"));
      ASSERT_EQ(folder.open().execute("update vanzari set Lei = 175500, USD = 54843.75, EURO = 45000 where cod = 'V1'"), 1);
      // F3 on the offer stored at 45,000 EURO, its price currency chosen anew: "<ORICE>".
      f.Data4->refresh();
      const int r = rowOf(*f.TDBGrid1, "V1");
      ASSERT_GE(r, 0);
      f.TDBGrid1->clickCell(r, 1);
      f.TDBGrid1->view()->setFocus();
      keyboardKey(Qt::Key_F3);  // "Preluare date din tabel"
      ASSERT_TRUE(waitUntil([&] { return f.Combo1[2]->text() == "V1" && !f.Timer4->isEnabled(); }));
      ASSERT_EQ(str(f.Campuri->Combo2->text()), "EURO");
      boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
      EXPECT_TRUE(chooseThenKey(*f.Campuri->Combo2, "<ORICE>", byClick, Qt::Key_F12,  // "Modificare"
                                [&] { return boxes.pending() == 0; }));
      ASSERT_EQ(boxes.pending(), 0) << "the first F12 asked";
      boxes.clearShown();
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(str(pretV1()), "-1 -1 -1") << "any price stored";

      // F9 on a new offer, its agent chosen from the list.
      ASSERT_TRUE(ui::clickAt(f.asxToolbar2->widgetForAction(f.asxToolbar2->button(5))));  // "Anulare"
      ASSERT_TRUE(settle(f));
      const int before = count("vanzari");
      tick(f, 9, "VANZARE");
      EXPECT_TRUE(chooseThenKey(*f.Combo1[8], "IONESCU", byClick, Qt::Key_F9,  // "Adaugare"
                                [&] { return count("vanzari") == before + 1; }));
      ASSERT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled(); }));
      EXPECT_EQ(str(scalar(folder, "select agent from vanzari where ID = (select max(ID) from vanzari)").toString()),
                "<IONESCU>");
      EXPECT_TRUE(boxes.shown().empty()) << "no message: the offer was added";
      ASSERT_TRUE(settle(f));
    }
  }
}

// The rate register opened from the offers window's toolbar and closed (Esc), twice: the
// keyboard is back in the offers window, whose F7 works without a click.
TEST_F(OffersScreenTest, AfterTheRatesWindowClosesTheOffersWindowHasTheKeys) {
  sampleRowsToday();
  RunningProgram program(kTestScreens.first());
  Form1& f = openFromMainWindow(program.main());
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    f.asxToolbar2->button(11)->trigger();  // "Curs valutar"
    ASSERT_TRUE(ui::isLoaded<Form4>());
    ASSERT_TRUE(waitUntil([] { return QApplication::activeWindow() == &ui::form<Form4>(); }));
    keyboardKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &program.main(); }))
        << "the main window has the keyboard back";
    keyboardKey(Qt::Key_F7);  // "Lista de câmpuri"
    ASSERT_TRUE(ui::isLoaded<Form5>() && ui::form<Form5>().isVisible()) << "F7 reached the offers window";
    // Closed by its "&Iesire" once the window system gave it the keyboard, as a user does: a
    // window taken away before the window manager focused it leaves that focus to come.
    ASSERT_TRUE(hasTheKeyboard(ui::form<Form5>()));
    EXPECT_TRUE(ui::click(ui::form<Form5>().Command2));
    ASSERT_FALSE(ui::isLoaded<Form5>());
    ASSERT_TRUE(settle(f));
  }
}

// A record with pictures loaded into the panel shows its paging arrows beside the picture,
// clear of the frame "Stare tranzactie:" and its boxes.
TEST_F(OffersScreenTest, ARecordWithPicturesShowsItsArrowsClearOfTheStateFrame) {
  sampleRowsToday();
  const qlonglong id = scalar(folder, "select id from vanzari where cod = 'V1'").toLongLong();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    for (int k = 1; k <= 3; ++k)
      images_test::writePicture(cale_imagini + QStringLiteral("@%1@%2.jpg").arg(id).arg(k), Qt::darkGreen);
    Form1& f = openFromMainWindow(program.main());
    const int r = rowOf(*f.TDBGrid1, "V1");
    ASSERT_GE(r, 0);
    f.TDBGrid1->clickCell(r, 1);
    f.TDBGrid1->view()->setFocus();
    keyboardKey(Qt::Key_Return);
    ASSERT_TRUE(settle(f));
    saveScreenshot("record_with_pictures_" + screenName(size));
    ASSERT_EQ(str(f.Combo1[2]->text()), "V1") << "the row is in the panel";
    EXPECT_TRUE(f.Imagini->Command6->isVisible());
    EXPECT_TRUE(f.Imagini->Command10->isVisible());
    EXPECT_TRUE(controlsInside(f, {"Frame0"}));
    EXPECT_TRUE(noOverlaps(f));
  }
}

// "Generare tranzactie" ticks "Detaliu" (the panel hidden) on its way to the browser; back
// into data entry (Ctrl+N) the panel is shown with "Detaliu" unticked and the grid under it.
// A second pass in the same program (the row clicked, Ctrl+T again, back by the browser's
// offer entry button) goes the same way: Ctrl+T follows the row clicked.
TEST_F(OffersScreenTest, BackFromGenerareTranzactieThePanelIsShownWithDetaliuUnticked) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    Form2& b = ui::form<Form2>();
    const struct {
      const char* how;
      std::function<void()> back;
    } roads[] = {{"Ctrl+N", [] { keyboardKey(Qt::Key_N, Qt::ControlModifier); }},
                 {"Intrãri oferte", [&] { EXPECT_TRUE(ui::click(b.Command5)); }}};
    for (const auto& road : roads) {
      SCOPED_TRACE(road.how);
      const int r = rowOf(*f.TDBGrid1, "V1");
      ASSERT_GE(r, 0);
      f.TDBGrid1->clickCell(r, 1);
      keyboardKey(Qt::Key_T, Qt::ControlModifier);  // "Generare tranzactie"
      ASSERT_TRUE(waitUntil([&] { return b.isVisible() && !f.visible(); }));
      ASSERT_TRUE(settle(b));
      EXPECT_EQ(f.Check2->value(), 1) << "the offers window left in its detailed view";
      road.back();
      ASSERT_TRUE(waitUntil([&] { return !b.Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      saveScreenshot(QStringLiteral("back_from_generare_%1_%2").arg(QString(road.how).replace(' ', '_'), screenName(size)));
      expectDayOnScreen(f, true);
      EXPECT_TRUE(f.Frame0->isVisible());
      EXPECT_EQ(f.Check2->value(), 0) << "\"Detaliu\" unticked while the panel is shown";
      EXPECT_EQ(str(f.xdet->caption()), "Vizualizare detaliatã");
    }
  }
}

// The day grid scrolled to its last columns: a table switch, a picked day and a hand-over
// back from the browser each open the rows at their first columns, "data" and "Client" in
// view.
TEST_F(OffersScreenTest, ADayOrTableLoadedAnewOpensAtItsFirstColumns) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    const struct {
      const char* how;
      std::function<void()> go;
    } roads[] = {{"switch to the requests",
                  [&] {
                    f.asxToolbar2->button(12)->trigger();  // "Cereri"
                    ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
                  }},
                 {"a picked day", [&] { pickDay(f, QDate::currentDate()); }},
                 {"Raport then Ctrl+N", [&] {
                    EXPECT_TRUE(ui::click(f.Command9));
                    ASSERT_TRUE(waitUntil([&] { return !f.Timer3->isEnabled() && !f.Timer6->isEnabled(); }));
                    ASSERT_TRUE(settle(ui::form<Form2>()));
                    keyboardKey(Qt::Key_N, Qt::ControlModifier);
                    ASSERT_TRUE(waitUntil([&] { return !ui::form<Form2>().Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
                  }}};
    // The small screen cannot show every column.
    if (size == kSmallScreen) {
      EXPECT_GT(f.TDBGrid1->view()->horizontalScrollBar()->maximum(), 0);
    }
    for (const auto& road : roads) {
      SCOPED_TRACE(road.how);
      scrollToTheRight(f);
      road.go();
      ASSERT_TRUE(settle(f));
      saveScreenshot(QStringLiteral("first_columns_after_%1_%2").arg(QString(road.how).replace(' ', '_'), screenName(size)));
      EXPECT_EQ(str(f.caption()), "Cereri") << "the requests, from the switch on";
      EXPECT_TRUE(columnInView(*f.TDBGrid1, "data"));
      EXPECT_TRUE(columnInView(*f.TDBGrid1, "Client"));
      EXPECT_TRUE(currentRowShown(*f.TDBGrid1));
    }
  }
}

// A message box ("Imagine" on a request says pictures are for offers only) has the title bar
// of a message box at both sizes: a close button, no minimise or maximise button, as the
// window manager holds it (the actions it allows under xcb, the window's buttons
// elsewhere); its frame on the screen; closed by Esc.
TEST_F(OffersScreenTest, AMessageBoxHasTheButtonsOfAMessageBox) {
  sampleRowsToday();
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main(), false);
    platform::setMessageBoxHook({});  // shown as the user sees it
    ASSERT_TRUE(hasTheKeyboard(f));
    whileModal([&] { EXPECT_TRUE(ui::click(f.Imagini->Command5)); },
               [&](QWidget* shown) {
                 EXPECT_EQ(str(shown->windowTitle()), "STOP");
                 EXPECT_TRUE(frameOnScreen(*shown));
                 QStringList actions;
                 if (windowSystemProperty(*shown, "_NET_WM_ALLOWED_ACTIONS")) {
                   EXPECT_TRUE(waitUntil([&] {
                     actions = windowSystemProperty(*shown, "_NET_WM_ALLOWED_ACTIONS")->split(", ", Qt::SkipEmptyParts);
                     return !actions.isEmpty();
                   })) << "the window manager says what the box allows";
                 } else {
                   const Qt::WindowFlags flags = shown->windowFlags();
                   if (flags & Qt::WindowCloseButtonHint) actions << "_NET_WM_ACTION_CLOSE";
                   if (flags & Qt::WindowMinimizeButtonHint) actions << "_NET_WM_ACTION_MINIMIZE";
                   if (flags & Qt::WindowMaximizeButtonHint) actions << "_NET_WM_ACTION_MAXIMIZE_HORZ";
                 }
                 EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << str(actions.join(", "));
                 for (const char* button : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                            "_NET_WM_ACTION_MAXIMIZE_VERT"})
                   EXPECT_FALSE(actions.contains(button)) << str(actions.join(", "));
                 saveScreenshot("message-box-" + screenName(size));
                 keyboardKey(Qt::Key_Escape);
                 EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); })) << "Esc closed it";
               },
               [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)); });
    platform::setMessageBoxHook([](const platform::MessageBoxCall& c) {
      ADD_FAILURE() << "unexpected message box: " << str(c.text);
      return platform::vbOK;
    });
    ASSERT_TRUE(settle(f));
  }
}

// A message box and a file dialog shown over the offers window by "Imagine" (on a request it
// says pictures are for offers only; on an offer it asks for the file), each closed by Esc:
// the keyboard is back in the offers window, whose F7 works without a click.
TEST_F(OffersScreenTest, AfterAMessageBoxOrAFileDialogClosesTheOffersWindowHasTheKeys) {
  sampleRowsToday();
  RunningProgram program(oneTestScreen(kLargeScreen));
  Form1& f = openFromMainWindow(program.main(), false);
  platform::setMessageBoxHook({});  // the boxes are shown as the user sees them
  for (bool oferte : {false, true}) {
    SCOPED_TRACE(oferte ? "a file dialog" : "a message box");
    if (oferte) {
      f.asxToolbar2->button(13)->trigger();  // "Oferte"
      ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
      ASSERT_TRUE(settle(f));
    }
    ASSERT_TRUE(hasTheKeyboard(f));
    whileModal([&] { EXPECT_TRUE(ui::click(f.Imagini->Command5)); },
               [&](QWidget* shown) {
                 EXPECT_EQ(qobject_cast<QFileDialog*>(shown) != nullptr, oferte) << str(shown->windowTitle());
                 keyboardKey(Qt::Key_Escape);
                 EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); })) << "Esc closed it";
               },
               [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)); });
    ASSERT_TRUE(hasTheKeyboard(f)) << "the offers window has the keyboard back";
    keyboardKey(Qt::Key_F7);  // "Lista de câmpuri"
    ASSERT_TRUE(ui::isLoaded<Form5>() && ui::form<Form5>().isVisible()) << "F7 reached the offers window";
    // Closed by its "&Iesire" once the window system gave it the keyboard, as a user does: a
    // window taken away before the window manager focused it leaves that focus to come.
    ASSERT_TRUE(hasTheKeyboard(ui::form<Form5>()));
    EXPECT_TRUE(ui::click(ui::form<Form5>().Command2));
    ASSERT_FALSE(ui::isLoaded<Form5>());
    ASSERT_TRUE(settle(f));
  }
  platform::setMessageBoxHook([](const platform::MessageBoxCall& c) {
    ADD_FAILURE() << "unexpected message box: " << str(c.text);
    return platform::vbOK;
  });
}

// The day typed into the entry panel's date box after a click on it, as it is written or as
// its digits alone, then Enter, is the day the window loads: its rows and its caption, at
// each screen size.
TEST_F(OffersScreenTest, ADayTypedAfterAClickIsTheDayLoaded) {
  const QDate noiembrie(2025, 11, 3);
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update vanzari set data = ? where cod = 'V1'", {noiembrie}), 1);
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4.5, 5.1)", {noiembrie}), 1);
  }
  const std::pair<QDate, QString> tastate[] = {{noiembrie, "03/11/2025"}, {sampleDay(), sampleDay().toString("ddMMyyyy")}};
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    for (const auto& [zi, tastat] : tastate) {
      SCOPED_TRACE(tastat.toStdString());
      ASSERT_NE(f.DTPicker1->value(), zi);
      typeDateAfterClick(*f.DTPicker1, tastat);
      EXPECT_EQ(f.DTPicker1->value(), zi);
      keyboardKey(Qt::Key_Return);
      ASSERT_TRUE(waitUntil([&] { return !f.Timer2->isEnabled(); }));
      ASSERT_TRUE(settle(f));
      EXPECT_TRUE(shownCaption(*f.TDBGrid1).startsWith("Oferte din data de " + platform::Format(zi, "dd/mmm/yyyy")))
          << shownCaption(*f.TDBGrid1).toStdString();
      EXPECT_EQ(f.Data4->recordset().recordCount(),
                scalar(folder, "select count(*) from vanzari where data = ?", {zi}).toInt());
      EXPECT_GT(f.Data4->recordset().recordCount(), 0);
    }
  }
}

// The entry panel's date box on the roads where a day the user never typed was stored: a
// date that cannot be meant ("31/11/26") is refused with a message and the F9 that ended it
// adds nothing, the typed text selected to be typed again ("12/10/26", completed); a partial
// date ("13/12") and Tab leave the box, the code typed next going into "Cod"; clicks on
// the unticked (greyed) date of an offer taken into the panel tick it, the day it showed, and
// "Modificare" keeps that day; the year taken back by Backspace and typed again. The rows read
// back from `vanzari`.
TEST_F(OffersScreenTest, ADayRefusedCompletedOrTakenBackIsTheDayTheOfferIsStoredOn) {
  const QDate refuzat(2026, 10, 12), partial(2026, 12, 13), corectat(2026, 11, 3);
  {
    platform::db::Database db = folder.open();
    for (const QDate& zi : {refuzat, partial, corectat})
      ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4.5, 5.1)", {zi}), 1);
  }
  // The day and the client of the offer added last.
  const auto ultima = [&](const char* coloana) {
    return scalar(folder, QStringLiteral("select %1 from vanzari where ID = (select max(ID) from vanzari)").arg(coloana));
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    const auto adaugat = [&] {
      EXPECT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
      EXPECT_TRUE(settle(f));
    };
    {
      SCOPED_TRACE("a date refused, then typed again");
      const int inainte = count("vanzari");
      tick(f, 9, "VANZARE");
      typeDateAfterClick(*f.DTPicker1, "31/11/26");
      boxes.expect(dateRefusedMessage("31/11/26"), platform::vbOK, "INFO");
      typeOnTheKeyboard("{F9}");  // "Adaugare"
      adaugat();
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_EQ(count("vanzari"), inainte) << "nothing added";
      EXPECT_TRUE(f.DTPicker1->hasFocus());
      EXPECT_EQ(str(f.DTPicker1->selectedText()), "31/11/26");
      typeOnTheKeyboard("12/10/26{F9}");
      adaugat();
      EXPECT_EQ(count("vanzari"), inainte + 1);
      EXPECT_EQ(ultima("data").toDate(), refuzat);
    }
    {
      SCOPED_TRACE("a partial date, Tab, the code");
      tick(f, 9, "VANZARE");
      typeDateAfterClick(*f.DTPicker1, "13/12");
      typeOnTheKeyboard("{Tab}");
      EXPECT_TRUE(f.Campuri->Combo1.at(2)->isAncestorOf(QApplication::focusWidget()) ||
                  QApplication::focusWidget() == f.Campuri->Combo1.at(2))
          << "Tab left the date for \"Cod\"";
      typeOnTheKeyboard("T13{F9}");
      adaugat();
      EXPECT_EQ(ultima("data").toDate(), partial) << "the year of the date held";
      EXPECT_EQ(str(ultima("cod").toString()), "T13");
    }
    {
      SCOPED_TRACE("clicks on the unticked date of an offer taken into the panel");
      const qlonglong id = ultima("ID").toLongLong();
      pickDay(f, partial);
      const int r = rowOf(*f.TDBGrid1, "T13");
      ASSERT_GE(r, 0);
      f.TDBGrid1->clickCell(r, 1);
      ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
      ASSERT_TRUE(settle(f));
      ASSERT_EQ(f.DTPicker1->value(), partial);
      mouseClick(*f.DTPicker1->checkBox());  // unticked: greyed
      ASSERT_TRUE(f.DTPicker1->isNull());
      const QPoint zi(f.DTPicker1->checkBox()->geometry().right() + 8, f.DTPicker1->height() / 2);
      for (int i = 0; i < 3; ++i) mouseClick(*f.DTPicker1, zi);
      EXPECT_EQ(f.DTPicker1->value(), partial) << "ticked, the day it showed";
      boxes.expect("Confirmati modificarea ofertei cu codul 'T13'?", platform::vbYes, "INFO");
      typeOnTheKeyboard("{F12}");  // "Modificare"
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_EQ(scalar(folder, "select data from vanzari where ID = ?", {id}).toDate(), partial);
    }
    {
      SCOPED_TRACE("the year taken back and typed again");
      tick(f, 9, "VANZARE");
      typeDateAfterClick(*f.DTPicker1, "03/11/2025");
      typeOnTheKeyboard("{Backspace}{Backspace}26{F9}");
      adaugat();
      EXPECT_EQ(ultima("data").toDate(), corectat);
    }
    ASSERT_TRUE(ui::unload<Form1>());
    ASSERT_GE(folder.open().execute("delete from vanzari where data in (?, ?, ?)", {refuzat, partial, corectat}), 0);
  }
}

// After each command of the entry panel the keyboard goes at once to the box where it stays,
// and what the user types right after the command's key, in the same burst of keys or at a
// quick typist's 40 ms and a normal one's 100 ms a key, reaches that box whole, never a box a
// step of the command passed through: Enter on the day typed (the day reloaded) and
// "Adãugare" (F9) leave it in "Cod", the next offer's code typed there and the day kept;
// "Preluare date din tabel" (F3), "Anulare date" (F4) and "Modificare" (F12) in "Data",
// where the next day is typed. The offers stored next are read
// back from `vanzari`: their codes, their days, their prices at their days' rates.
TEST_F(OffersScreenTest, KeysTypedRightAfterACommandReachTheBoxItLeavesTheKeyboardIn) {
  const QDate zi(2026, 12, 16);
  struct Curs {
    QDate zi;
    double usd, euro;
  };
  const Curs cursuri[] = {{zi, 4.6112, 5.0321}, {QDate(2026, 12, 15), 4.7, 5.1}, {QDate(2026, 12, 9), 4.65, 5.05},
                          {QDate(2026, 12, 1), 4.55, 4.95}};
  {
    platform::db::Database db = folder.open();
    for (const Curs& c : cursuri)
      ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, ?, ?)", {c.zi, c.usd, c.euro}), 1);
  }
  // The offer stored under a code: its day, and its prices converted at that day's rates
  // from the 46,000 EURO the panel was given.
  const auto expectStored = [&](const QString& cod, const QDate& ziua) {
    SCOPED_TRACE("the offer " + cod.toStdString());
    const QVariantList cod_ = {cod};
    ASSERT_EQ(scalar(folder, "select count(*) from vanzari where cod = ?", cod_).toInt(), 1);
    EXPECT_EQ(scalar(folder, "select data from vanzari where cod = ?", cod_).toDate(), ziua);
    for (const Curs& c : cursuri) {
      if (c.zi != ziua) continue;
      EXPECT_NEAR(scalar(folder, "select EURO from vanzari where cod = ?", cod_).toDouble(), 46000, 0.001);
      EXPECT_NEAR(scalar(folder, "select Lei from vanzari where cod = ?", cod_).toDouble(), 46000 * c.euro, 0.006);
      EXPECT_NEAR(scalar(folder, "select USD from vanzari where cod = ?", cod_).toDouble(), 46000 * c.euro / c.usd, 0.006);
    }
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    const auto settled = [&] {
      EXPECT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled() && !f.Timer4->isEnabled() && !f.Timer2->isEnabled(); }));
      EXPECT_TRUE(settle(f));
    };
    // A new offer in the panel: the option, the price, and the code when one is given.
    const auto fill = [&](const QString& cod) {
      tick(f, 9, "VANZARE");
      f.Campuri->Combo2->setText("EURO");
      RecordFieldSet::setText(f.Campuri->txtFields[23], "46000");
      if (!cod.isEmpty()) f.Combo1[2]->setText(cod);
    };
    const auto inCod = [&] {
      QWidget* k = QApplication::focusWidget();
      return k == f.Combo1[2] || f.Combo1[2]->isAncestorOf(k);
    };
    // The date box holds the day typed, not yet taken, and has the keyboard.
    const auto dayTypedInData = [&](const char* typed) {
      EXPECT_TRUE(f.DTPicker1->hasFocus()) << "the keyboard in \"Data\"";
      EXPECT_TRUE(f.DTPicker1->isTyping());
      EXPECT_EQ(str(f.DTPicker1->text()), typed);
    };
    const struct {
      int ms;
      const char* cod;  // typed after "Adãugare"
      const char* adaugat;  // the code of the offer added after "Anulare" and after "Modificare"
    } ritmuri[] = {{0, "1512", "R0"}, {40, "9876", "R40"}, {100, "1100", "R100"}};
    for (const auto& r : ritmuri) {
      SCOPED_TRACE(r.ms == 0 ? std::string("in the command's burst") : std::to_string(r.ms) + " ms a key");
      const QString cod = QString::fromLatin1(r.cod);
      {
        SCOPED_TRACE("Enter on the day typed, the day reloaded, the next code");
        typeDateAfterClick(*f.DTPicker1, QStringLiteral("16122026"));
        const QString urmatorul = QStringLiteral("77%1").arg(r.ms);
        typeRightAfter(Qt::Key_Return, urmatorul, r.ms);
        settled();
        EXPECT_TRUE(inCod()) << "the keyboard in \"Cod\"";
        EXPECT_EQ(str(f.Combo1[2]->text()), str(urmatorul));
        EXPECT_EQ(f.DTPicker1->value(), zi);
        EXPECT_TRUE(shownCaption(*f.TDBGrid1).startsWith("Oferte din data de 16/dec/2026")) << str(shownCaption(*f.TDBGrid1));
      }
      {
        SCOPED_TRACE("Adãugare, the next code");
        fill("T" + cod);
        typeRightAfter(Qt::Key_F9, cod, r.ms);
        settled();
        EXPECT_TRUE(inCod()) << "the keyboard in \"Cod\"";
        EXPECT_EQ(str(f.Combo1[2]->text()), str(cod));
        EXPECT_EQ(f.DTPicker1->value(), zi);
        EXPECT_FALSE(f.DTPicker1->isTyping());
        EXPECT_EQ(str(f.DTPicker1->text()), "16/12/2026");
        expectStored("T" + cod, zi);
        fill(QString());
        typeOnTheKeyboard("{F9}");
        settled();
        expectStored(cod, zi);
      }
      {
        // The grid on the offer just added.
        SCOPED_TRACE("Preluare date din tabel, the offer's new day");
        typeRightAfter(Qt::Key_F3, "1512", r.ms);
        settled();
        EXPECT_EQ(str(f.Combo1[2]->text()), str(cod)) << "the offer taken into the panel";
        dayTypedInData("1512");
        boxes.expect(QStringLiteral("Confirmati modificarea ofertei cu codul '%1'?").arg(cod), platform::vbYes, "INFO");
        typeOnTheKeyboard("{F12}");  // "Modificare"
        settled();
        EXPECT_EQ(boxes.pending(), 0);
        expectStored(cod, QDate(2026, 12, 15));
      }
      {
        SCOPED_TRACE("Anulare date, the next offer's day");
        tapOnTheKeyboard(Qt::Key_F3);  // "Preluare date din tabel"
        settled();
        ASSERT_EQ(str(f.Combo1[2]->text()), str(cod));
        typeRightAfter(Qt::Key_F4, "0912", r.ms);
        settled();
        EXPECT_EQ(str(f.Combo1[2]->text()), "") << "the panel emptied";
        dayTypedInData("0912");
        fill(QStringLiteral("A%1").arg(r.adaugat));
        typeOnTheKeyboard("{F9}");
        settled();
        expectStored(QStringLiteral("A%1").arg(r.adaugat), QDate(2026, 12, 9));
      }
      {
        SCOPED_TRACE("Modificare, the next offer's day");
        tapOnTheKeyboard(Qt::Key_F3);  // "Preluare date din tabel"
        settled();
        boxes.expect(QStringLiteral("Confirmati modificarea ofertei cu codul 'A%1'?").arg(r.adaugat), platform::vbYes,
                     "INFO");
        typeRightAfter(Qt::Key_F12, "0112", r.ms);
        settled();
        EXPECT_EQ(boxes.pending(), 0);
        dayTypedInData("0112");
        fill(QStringLiteral("M%1").arg(r.adaugat));
        typeOnTheKeyboard("{F9}");
        settled();
        expectStored(QStringLiteral("M%1").arg(r.adaugat), QDate(2026, 12, 1));
      }
    }
    ASSERT_TRUE(ui::unload<Form1>());
    QVariantList zile;
    for (const Curs& c : cursuri) zile << c.zi;
    ASSERT_GE(folder.open().execute("delete from vanzari where data in (?, ?, ?, ?)", zile), 0);
  }
}

// "Adãugare" (F9) held a little long on a filled panel, the keyboard repeating it meanwhile,
// adds the offer once: its repeats run no second "Adaugare" on the emptied panel (which would
// ask for an option), and type nothing into "Cod".
TEST_F(OffersScreenTest, AnAddKeyHeldALittleLongAddsTheOfferOnce) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    ASSERT_TRUE(hasTheKeyboard(f));
    const int before = count("vanzari");
    tick(f, 9, "VANZARE");
    f.Combo1[2]->setText(QStringLiteral("H%1").arg(size.width()));
    holdOnTheKeyboard(Qt::Key_F9);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled(); }));
    ASSERT_TRUE(settle(f));
    EXPECT_EQ(count("vanzari"), before + 1);
    EXPECT_TRUE(boxes.shown().empty()) << "a message (an unexpected one fails the test with its text)";
    EXPECT_EQ(str(f.Combo1[2]->text()), "");
    EXPECT_EQ(scalar(folder, "select count(*) from vanzari where cod = ?", {QStringLiteral("H%1").arg(size.width())}).toInt(), 1);
  }
}

// A click on the tick or the name a closed list of the entry panel shows (Utilitati,
// Confort) only opens the list, with the item pressed still under the pointer; a click on the
// open list ticks; a right click on the open list, wherever it lands, folds it onto its first
// tick. "Modificare", Da: the offer keeps its lists as stored.
TEST_F(OffersScreenTest, APressOnTheTickOfAClosedListOnlyOpensIt) {
  {
    platform::db::Database db = folder.open();
    for (const char* u : {"CANALIZARE", "CATV"})
      ASSERT_EQ(db.execute("insert into utilitati (utilitati) values (?)", {QString::fromLatin1(u)}), 1);
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4.5, 5.1)", {QDate::currentDate()}), 1);
    insertOffer(db, "vanzari",
                {{"data", QDate::currentDate()}, {"cod", "U1"}, {"Client", "CLIENT UTILITATI"}, {"EURO", 83000},
                 {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}, {"utilitati", "<CANALIZARE><CATV><CURENT>"},
                 {"confort", "<II>"}});
  }
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    const int r = rowOf(*f.TDBGrid1, "U1");
    ASSERT_GE(r, 0);
    f.TDBGrid1->clickCell(r, 1);
    f.TDBGrid1->view()->setFocus();
    keyboardKey(Qt::Key_Return);
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(str(f.Combo1[2]->text()), "U1") << "the row is in the panel";
    // Each list folds as the next one takes the keyboard.
    for (ItemPart part : {ItemPart::Tick, ItemPart::Name})
      for (int lista : {11, 6}) EXPECT_TRUE(aPressOnAClosedListOnlyOpensIt(*f.List1[lista], part));
    for (int lista : {11, 6}) EXPECT_TRUE(aRightClickFoldsItOntoItsFirstTick(*f.List1[lista]));
    EXPECT_EQ(tickedItems(f.List1[11]).join(", ").toStdString(), "CANALIZARE, CATV, CURENT");
    EXPECT_EQ(tickedItems(f.List1[6]).join(", ").toStdString(), "II");
    boxes.expect("Confirmati modificarea ofertei cu codul 'U1'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));  // "Modificare"
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(scalar(folder, "select utilitati from vanzari where cod = 'U1'").toString().toStdString(),
              "<CANALIZARE><CATV><CURENT>");
    EXPECT_EQ(scalar(folder, "select confort from vanzari where cod = 'U1'").toString().toStdString(),
              "<II>");
  }
}

// A click on an item's name in the entry panel's lists Imobil, Zona and Strada ticks it as a
// click on its square does, and a click on the name of a ticked item unticks it; the first
// click on a folded list only opens it. "Modificare", Da: the lists are stored as ticked.
TEST_F(OffersScreenTest, AClickOnAnItemsNameTicksIt) {
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4.5, 5.1)", {QDate::currentDate()}), 1);
    insertOffer(db, "vanzari",
                {{"data", QDate::currentDate()}, {"cod", "N1"}, {"Client", "CLIENT NUME"}, {"EURO", 64000},
                 {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}, {"zona", "<TITAN>"}, {"strada", "<BRAILEI>"}});
  }
  const struct {
    int lista;
    const char* coloana;
    QStringList clicked;  // the names clicked, in order
    const char* stored;
  } liste[] = {{5, "imobil", {"GARSONIERA", "APARTAMENT"}, "<GARSONIERA>"},
               {3, "zona", {"MILITARI"}, "<MILITARI><TITAN>"},
               {4, "strada", {"CUZA VODA"}, "<BRAILEI><CUZA VODA>"}};
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    ASSERT_EQ(folder.open().execute(
                  "update vanzari set imobil = '<APARTAMENT>', zona = '<TITAN>', strada = '<BRAILEI>' where cod = 'N1'"),
              1);
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    const int r = rowOf(*f.TDBGrid1, "N1");
    ASSERT_GE(r, 0);
    f.TDBGrid1->clickCell(r, 1);
    f.TDBGrid1->view()->setFocus();
    keyboardKey(Qt::Key_Return);
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(str(f.Combo1[2]->text()), "N1") << "the row is in the panel";
    for (const auto& l : liste) {
      SCOPED_TRACE(l.coloana);
      ui::ListBox* lista = f.List1[l.lista];
      const QStringList before = tickedItems(lista);
      const int closed = lista->height();
      mouseClick(*lista->viewport(), namePoint(*lista, lista->indexAt(QPoint(2, 2)).row()));
      ASSERT_TRUE(lista->hasFocus() && lista->height() > closed) << "the click opened the list";
      ASSERT_EQ(tickedItems(lista), before) << "the click that opened the list ticked nothing";
      for (const QString& nume : l.clicked) {
        const QList<QListWidgetItem*> items = lista->findItems(nume, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nume.toStdString();
        const bool ticked = items[0]->checkState() == Qt::Checked;
        lista->scrollToItem(items[0]);  // scrolled to, as a user does with the wheel
        ASSERT_TRUE(settle(f));
        mouseClick(*lista->viewport(), namePoint(*lista, lista->row(items[0])));
        EXPECT_EQ(items[0]->checkState() == Qt::Checked, !ticked) << "a click on " << nume.toStdString();
      }
      keyboardKey(Qt::Key_Escape);  // the list folds
      ASSERT_TRUE(settle(f));
    }
    boxes.expect("Confirmati modificarea ofertei cu codul 'N1'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));  // "Modificare"
    EXPECT_EQ(boxes.pending(), 0);
    for (const auto& l : liste)
      EXPECT_EQ(scalar(folder, QStringLiteral("select %1 from vanzari where cod = 'N1'").arg(l.coloana)).toString().toStdString(),
                l.stored);
  }
}

// "Adãugare" (F9), and "Modificare" (F12) of an offer taken from the grid, on a day without
// rates typed in Data: the keys typed in the command's burst, given before the program shows
// the message boxes the command asks, reach them in order and go on: each Return answers its
// box (Da, then the refusal of the day's missing rates), the rate goes whole into the
// register's USD, no key is lost or doubled, the offers window behind stays as it was.
TEST_F(OffersScreenTest, KeysTypedBeforeAMessageBoxIsOnTheScreenAnswerItAndGoOn) {
  const QDate dayWithoutRates(2026, 12, 19);
  ASSERT_EQ(folder.open().execute("insert into valute (data, usd, euro) values (?, ?, ?)",
                                  {QDate::currentDate(), 4.6112, 5.0321}),
            1);
  const struct {
    const char* name;
    bool modifying;
    const char* keys;
  } roads[] = {
      {"Adãugare", false, "{F9}{Return}4.69"},
      {"Modificare, its question answered Da", true, "{F12}{Return}{Return}4.69"},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form1& f = openFromMainWindow(program.main());
    const auto settled = [&] {
      EXPECT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled() && !f.Timer4->isEnabled() && !f.Timer2->isEnabled(); }));
      EXPECT_TRUE(settle(f));
    };
    for (const auto& road : roads) {
      SCOPED_TRACE(road.name);
      const QString cod = QStringLiteral("Q%1%2").arg(road.modifying ? "M" : "A").arg(size == kLargeScreen ? "A" : "B");
      // Today, the day with rates.
      typeDateAfterClick(*f.DTPicker1, QDate::currentDate().toString("ddMMyyyy"));
      keyboardKey(Qt::Key_Return);
      settled();
      tick(f, 9, "VANZARE");
      f.Campuri->Combo2->setText("EURO");
      RecordFieldSet::setText(f.Campuri->txtFields[23], "46000");
      f.Combo1[2]->setText(cod);
      QStringList asked;
      if (road.modifying) {
        tapOnTheKeyboard(Qt::Key_F9);  // stored today
        settled();
        platform::db::Recordset& rs = f.Data4->recordset();
        rs.moveFirst();
        ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
        tapOnTheKeyboard(Qt::Key_F3);  // "Preluare date din tabel"
        settled();
        ASSERT_EQ(str(f.Combo1[2]->text()), str(cod));
        asked << QStringLiteral("Confirmati modificarea ofertei cu codul '%1'?").arg(cod);
      }
      asked << (road.modifying ? QStringLiteral("Cursul din data de 19/dec/2026 nu a fost introdus!")
                               : QStringLiteral("Cursul valutar nu a fost introdus pentru data de 19/dec/2026!"));
      typeDateAfterClick(*f.DTPicker1, "19122026");
      {
        const MsgBoxScript::ShownOnScreen onScreen(boxes);
        EXPECT_EQ(strs(typeThroughTheQuestions(QString::fromLatin1(road.keys), 0)), strs(asked));
      }
      ASSERT_TRUE(ui::isLoaded<Form4>());
      Form4& r = ui::form<Form4>();
      EXPECT_TRUE(settle(r));
      EXPECT_EQ(str(r.Text1->text()), "4.69") << "USD";
      EXPECT_TRUE(r.Text1->hasFocus());
      EXPECT_EQ(str(f.DTPicker1->text()), "19/12/2026");
      EXPECT_EQ(str(f.Combo1[2]->text()), str(cod));
      EXPECT_EQ(str(RecordFieldSet::text(f.Campuri->txtFields[23])), "46000");
      tapOnTheKeyboard(Qt::Key_Escape);
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
      settled();
      EXPECT_EQ(scalar(folder, "select count(*) from valute where data = ?", {dayWithoutRates}).toInt(), 0);
      EXPECT_EQ(scalar(folder, "select count(*) from vanzari where cod = ? and data = ?", {cod, dayWithoutRates}).toInt(),
                0);
    }
    ASSERT_TRUE(ui::unload<Form1>());
  }
}
