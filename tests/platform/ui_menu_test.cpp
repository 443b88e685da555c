// Menus: merging into the main window, shared shortcuts, availability, pop-up menus, key
// preview and the default and cancel buttons.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenuBar>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"

namespace ui = platform::ui;

namespace {
// The record that nearly every test here compares: the object names of the menu items clicked,
// plus the names pushed by MenuWindow's buttons and its Escape handling. The tests compare the
// whole vector, so order and repeated clicks count as well as presence.
std::vector<std::string> chosen;

// The item is also the connection's context object, so the connection ends with the item. It is
// returned unchanged so that a constructor can wrap an addItem call and still store the pointer.
ui::MenuItem* logged(ui::MenuItem* item) {
  QObject::connect(item, &ui::MenuItem::Click, item, [item] { chosen.push_back(item->objectName().toStdString()); });
  return item;
}

// Two shortcuts clash with other windows on purpose: F5 is also EntryChild's x2raport, and Ctrl+R
// is also MenuWindow's print. The shared shortcut test depends on these clashes.
class MainFrame : public ui::MdiForm {
 public:
  MainFrame() {
    xxout = addMenu("xxout", "&Iesire");
    xxout2 = logged(xxout->addItem("xxout2", "Iesire", QKeySequence(Qt::CTRL | Qt::Key_X)));
    raport = addMenu("my_raportx", "&Raport");
    xxxrap = logged(raport->addItem("xxxrap", "Raport cãutãri si corelatii", QKeySequence(Qt::Key_F5)));
    shared = logged(raport->addItem("xxxshared", "Comun", QKeySequence(Qt::CTRL | Qt::Key_R)));
    hidden = addMenu("xxxlitsaopt", "Lista de optiuni");
    // Hidden but still holding an item with F9, so a test can check both that the menu stays off
    // the bar and that its shortcut does nothing.
    hidden->setVisible(false);
    logged(hidden->addItem("x_Ofertex", "Oferte", QKeySequence(Qt::Key_F9)));
  }
  ui::MenuItem *xxout, *xxout2, *raport, *xxxrap, *shared, *hidden;
};

// Its x1 lies two levels down (xintrari, then xsub), which gives the availability test a chain of
// item, sub-menu, top menu and window to switch off one link at a time.
class EntryChild : public ui::MdiChildForm {
 public:
  EntryChild() {
    xintrari = addMenu("xintrari", "&Intrãri date");
    x2raport = logged(xintrari->addItem("x2raport", "Raport cãutãri si corelatii", QKeySequence(Qt::Key_F5)));
    xxxmod = logged(xintrari->addItem("xxxmod", "Modificare", QKeySequence(Qt::CTRL | Qt::Key_M)));
    sub = xintrari->addItem("xsub", "Lãtime linie");
    x1 = logged(sub->addItem("x1", "x 1", QKeySequence(Qt::Key_F2)));
    popup = addMenu("xprel_x_1", "Preluare date");
    popup->setVisible(false);
    // The menu itself is logged, not just its items, so that opening the pop-up leaves its own
    // entry ahead of the chosen item's.
    logged(popup);
    xprel = logged(popup->addItem("xprel_x_2", "Preluare date"));
    xoff = logged(popup->addItem("xoff", "Oprit"));
    xoff->setVisible(false);
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
  }
  ui::MenuItem *xintrari, *x2raport, *xxxmod, *sub, *x1, *popup, *xprel, *xoff;
  ui::TextBox* Text1;
};

// A child without menus: while it is active the main window's own menus and shortcuts apply. Its
// box has the same name as EntryChild's, which the name lookups rely on.
class PlainChild : public ui::MdiChildForm {
 public:
  PlainChild() { Text1 = ui::create<ui::TextBox>(client(), "Text1"); }
  ui::TextBox* Text1;
};

// A window outside the main window, with its own menu, buttons and key handlers. The handlers do
// nothing but record keys until a test sets escapeCloses or upper.
class MenuWindow : public ui::Form {
 public:
  MenuWindow() {
    auto* m = addMenu("Meniu", "Meniu");
    print = logged(m->addItem("zzzprintxxs", "Printare tabel", QKeySequence(Qt::CTRL | Qt::Key_R)));
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    Command1 = ui::create<ui::CommandButton>(client(), "Command1");
    Command3 = ui::create<ui::CommandButton>(client(), "Command3");
    QObject::connect(Command1, &ui::CommandButton::Click, [] { chosen.push_back("Command1"); });
    QObject::connect(Command3, &ui::CommandButton::Click, [] { chosen.push_back("Command3"); });
  }
  void Form_KeyDown(int& keyCode, int shift) override {
    // Recorded before the Escape branch can set keyCode to 0, so keys holds the code as it
    // arrived.
    keys.push_back(keyCode);
    if (keyCode == 27 && escapeCloses) {
      keyCode = 0;
      chosen.push_back("Escape");
    }
  }
  void Form_KeyPress(int& keyAscii) override {
    // Only plain lower-case letters change: 'a' is 97 and becomes 65, 'A', while '1' (49) is
    // outside the range and passes as typed.
    if (upper && keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 32;
  }
  ui::MenuItem* print;
  ui::TextBox* Text1;
  ui::CommandButton *Command1, *Command3;
  std::vector<int> keys;
  bool escapeCloses = false;
  bool upper = false;
};

QList<QAction*> bar(ui::MdiForm& f) { return f.menuBar()->actions(); }
// Gathers menu item pointers into a list of the same type as bar() returns, so that one comparison
// checks both which menus are there and their order.
template <class... T>
QList<QAction*> actions(T*... a) {
  return QList<QAction*>{a...};
}

class UiMenu : public ::testing::Test {
 protected:
  void SetUp() override { chosen.clear(); }
  void TearDown() override {
    // The hook set by the pop-up test refers to that test's local variables, which are gone by
    // now, so it must not outlive the test.
    ui::setPopupMenuHook({});
    // There is one instance per window class, so a window left loaded would carry a hidden menu or
    // a set flag into the next test.
    for (ui::Form* f : ui::loadedForms()) f->unload();
    ui::processEvents();
  }
};
}  // namespace

// The main window hidden while a child is active (in the notification area), a menu of its
// own changed meanwhile, and shown again: the bar holds the child's menus, as before.
TEST_F(UiMenu, TheMainWindowShownAgainHoldsItsActiveChildsMenus) {
  MainFrame& frame = ui::form<MainFrame>();
  frame.show();
  EntryChild& entry = ui::form<EntryChild>();
  entry.show();
  ui::activate(&entry);
  ASSERT_EQ(bar(frame), actions(entry.xintrari));
  frame.setState(ui::vbMinimized);
  frame.hide();
  ui::processEvents();
  frame.hidden->setVisible(false);  // the main window recomputes its bar while hidden
  frame.setState(ui::vbMaximized);
  frame.show();
  ui::processEvents();
  EXPECT_EQ(bar(frame), actions(entry.xintrari));
  EXPECT_TRUE(frame.menuBar()->isVisible());
}

// The bar holds the visible menus in effect: a hidden one (a pop-up's, "Lista de optiuni") is not
// in it.
TEST_F(UiMenu, TheActiveChildsMenusStandInTheMainMenuBar) {
  MainFrame& frame = ui::form<MainFrame>();
  frame.show();
  EXPECT_EQ(bar(frame), actions(frame.xxout, frame.raport));
  EntryChild& entry = ui::form<EntryChild>();
  entry.show();
  ui::activate(&entry);
  EXPECT_EQ(bar(frame), actions(entry.xintrari));
  PlainChild& plain = ui::form<PlainChild>();
  plain.show();
  ui::activate(&plain);
  EXPECT_EQ(bar(frame), actions(frame.xxout, frame.raport)) << "a child without menus";
  // Hiding the active child makes the earlier one active again, and the bar must follow without an
  // explicit activate.
  plain.hide();
  ui::processEvents();
  EXPECT_EQ(bar(frame), actions(entry.xintrari));
  // The child's other menu, the pop-up, is hidden already, so this leaves it with nothing to show
  // and it counts as a child without menus.
  entry.xintrari->setVisible(false);
  EXPECT_EQ(bar(frame), actions(frame.xxout, frame.raport)) << "no visible menu left";
  entry.xintrari->setVisible(true);
  EXPECT_EQ(bar(frame), actions(entry.xintrari));
  // Names are looked up in one window, not in the windows inside the main window.
  EXPECT_EQ(frame.findMenuItem("x2raport"), nullptr);
  EXPECT_EQ(entry.menuItem("x2raport"), entry.x2raport);
  EXPECT_EQ(ui::findControl<ui::TextBox>(&frame, "Text1"), nullptr);
  EXPECT_EQ(ui::control<ui::TextBox>(&entry, "Text1"), entry.Text1);
  EXPECT_EQ(ui::control<ui::TextBox>(&plain, "Text1"), plain.Text1);
  // The other child is still loaded but hidden, so no child is left to supply menus and the main
  // window's own return.
  entry.unload();
  EXPECT_EQ(bar(frame), actions(frame.xxout, frame.raport));
}

// Five keys are pressed and four items run. F5 goes to the child's x2raport, then to the main
// window's xxxrap once the child without menus is active; Ctrl+R runs xxxshared there and
// zzzprintxxs in the tool window. The last F5 runs nothing, as the tool window has no item for it
// and the main window's is not borrowed.
TEST_F(UiMenu, ASharedShortcutRunsOnlyTheActiveWindowsItem) {
  MainFrame& frame = ui::form<MainFrame>();
  frame.show();
  EntryChild& entry = ui::form<EntryChild>();
  PlainChild& plain = ui::form<PlainChild>();
  MenuWindow& tool = ui::form<MenuWindow>();
  entry.show();
  plain.show();
  tool.show();

  ui::activate(&entry);
  ui::pressKey(entry.Text1, Qt::Key_F5);
  ui::activate(&plain);
  ui::pressKey(plain.Text1, Qt::Key_F5);
  ui::pressKey(plain.Text1, Qt::Key_R, Qt::ControlModifier);
  ui::activate(&tool);
  ui::pressKey(tool.Text1, Qt::Key_R, Qt::ControlModifier);
  ui::pressKey(tool.Text1, Qt::Key_F5);
  EXPECT_EQ(chosen, (std::vector<std::string>{"x2raport", "xxxrap", "xxxshared", "zzzprintxxs"}));
  EXPECT_TRUE(tool.Text1->text().isEmpty()) << "a shortcut is not typed into the box";
}

TEST_F(UiMenu, AnItemIsChosenOnlyWhileItItsMenusAndItsWindowAreAvailable) {
  MainFrame& frame = ui::form<MainFrame>();
  frame.show();
  EntryChild& entry = ui::form<EntryChild>();
  entry.show();
  ui::activate(&entry);
  struct Case {
    const char* what;
    std::function<void(bool)> set;  // false: make unavailable
  };
  // Each case breaks one link above or at x1, and the loop restores it before the next, so a
  // failure points to that link alone.
  const Case cases[] = {
      {"item disabled", [&](bool on) { entry.x1->setEnabled(on); }},
      {"item hidden", [&](bool on) { entry.x1->setVisible(on); }},
      {"sub-menu disabled", [&](bool on) { entry.sub->setEnabled(on); }},
      {"top menu hidden", [&](bool on) { entry.xintrari->setVisible(on); }},
      {"top menu disabled", [&](bool on) { entry.xintrari->setEnabled(on); }},
      {"window disabled", [&](bool on) { entry.setEnabled(on); }},
  };
  for (const Case& c : cases) {
    chosen.clear();
    c.set(false);
    EXPECT_FALSE(entry.x1->isAvailable()) << c.what;
    EXPECT_FALSE(ui::chooseMenuItem(entry.x1)) << c.what;
    ui::pressKey(entry.Text1, Qt::Key_F2);
    EXPECT_TRUE(chosen.empty()) << c.what;
    c.set(true);
    EXPECT_TRUE(ui::chooseMenuItem(entry.x1)) << c.what;
    ui::pressKey(entry.Text1, Qt::Key_F2);
    // Two entries, one from chooseMenuItem and one from F2: both ways of choosing work again once
    // the link is restored.
    EXPECT_EQ(chosen, (std::vector<std::string>{"x1", "x1"})) << c.what;
  }
  // Items of a hidden top-level menu take no shortcut either.
  ui::form<PlainChild>().show();
  ui::activate(&ui::form<PlainChild>());
  ui::pressKey(ui::form<PlainChild>().Text1, Qt::Key_F9);
  // Still the two entries left by the last case of the loop, so F9 added nothing.
  EXPECT_EQ(chosen, (std::vector<std::string>{"x1", "x1"}));
  // A window that is not active: its items are not available.
  EXPECT_FALSE(entry.x1->isAvailable());
}

// A checkable Qt action flips its mark when triggered, so the test chooses the item once with the
// mark on and once with it off, and reads Qt's own isChecked too.
TEST_F(UiMenu, ChoosingACheckedItemKeepsItsCheckMark) {
  MenuWindow& tool = ui::form<MenuWindow>();
  tool.show();
  ui::activate(&tool);
  tool.print->setItemChecked(true);
  EXPECT_TRUE(ui::chooseMenuItem(tool.print));
  EXPECT_TRUE(tool.print->isItemChecked());
  EXPECT_TRUE(tool.print->isChecked());
  tool.print->setItemChecked(false);
  EXPECT_TRUE(ui::chooseMenuItem(tool.print));
  EXPECT_FALSE(tool.print->isChecked());
  EXPECT_EQ(tool.print->caption(), QString("Printare tabel"));
  EXPECT_EQ(tool.menuItem("zzzprintxxs"), tool.print);
}

TEST_F(UiMenu, AHiddenMenuPopsUpFromCodeAndATestChoosesItsItem) {
  ui::form<MainFrame>().show();
  EntryChild& entry = ui::form<EntryChild>();
  entry.show();
  std::vector<std::string> offered;
  ui::MenuItem* answer = entry.xprel;
  // Stands in for the user: it receives the menu being opened and returns the item picked, or null
  // for none. It reads answer by reference, so assigning answer later changes what the next pop-up
  // gets.
  ui::setPopupMenuHook([&](ui::MenuItem* m) {
    offered.push_back(m->objectName().toStdString());
    return answer;
  });
  ui::popupMenu(entry.popup);
  EXPECT_EQ(offered, (std::vector<std::string>{"xprel_x_1"}));
  EXPECT_EQ(chosen, (std::vector<std::string>{"xprel_x_1", "xprel_x_2"})) << "the menu's Click runs as it opens";

  struct Case {
    ui::MenuItem* answer;
    const char* what;
  };
  // None of these answers may run an item, so only the menu's own Click is left. x1 is a usable
  // item, but it belongs to xsub and not to the menu that was opened.
  for (const Case& c : {Case{nullptr, "dismissed"}, Case{entry.xoff, "hidden item"}, Case{entry.x1, "other menu"}}) {
    chosen.clear();
    answer = c.answer;
    ui::popupMenu(entry.popup);
    EXPECT_EQ(chosen, (std::vector<std::string>{"xprel_x_1"})) << c.what;
  }
}

TEST_F(UiMenu, KeyPreviewSeesKeysBeforeTheControl) {
  MenuWindow& tool = ui::form<MenuWindow>();
  tool.setKeyPreview(true);
  tool.show();
  ui::activate(&tool);
  tool.upper = true;
  ui::typeText(tool.Text1, "ab1");
  EXPECT_EQ(tool.Text1->text(), QString("AB1")) << "the window replaced the characters";
  // KeyDown gets key codes, not characters, so the letters are upper case here whatever KeyPress
  // made of them.
  EXPECT_EQ(tool.keys, (std::vector<int>{'A', 'B', '1'}));
  tool.escapeCloses = true;
  ui::pressKey(tool.Text1, Qt::Key_Escape);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Escape"}));
  // Keys of a pop-up of the window (an open menu) are not the window's.
  tool.keys.clear();
  // print's parent is the top menu, and its subMenu is the widget that opens, which stands for an
  // open menu taking the arrow key.
  ui::pressKey(tool.print->parentItem()->subMenu(), Qt::Key_Down);
  EXPECT_TRUE(tool.keys.empty());
  tool.setKeyPreview(false);
  tool.keys.clear();
  // upper is still set, so a "c" that stays lower case shows that KeyPress is skipped along with
  // KeyDown.
  ui::typeText(tool.Text1, "c");
  EXPECT_TRUE(tool.keys.empty());
  EXPECT_EQ(tool.Text1->text(), QString("AB1c"));
}

TEST_F(UiMenu, EnterClicksTheDefaultButton) {
  MenuWindow& tool = ui::form<MenuWindow>();
  tool.setDefaultButton(tool.Command1);
  tool.show();
  ui::activate(&tool);
  ui::pressKey(tool.Text1, Qt::Key_Return);
  ui::pressKey(tool.Command3, Qt::Key_Return);  // a focused button takes Enter itself
  tool.Command1->setEnabled(false);
  // With the default button disabled, Enter in the box clicks nothing, so three presses leave two
  // entries.
  ui::pressKey(tool.Text1, Qt::Key_Return);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Command1", "Command3"}));
}
