#pragma once
// Named menu items. A top-level menu is added with Form::addMenu(); its items with
// addItem(). Each item has a caption, a shortcut, Visible, Enabled and Checked, and a
// Click signal: for an item without sub-items when it is chosen, for an item with
// sub-items when its menu opens (also as a pop-up).
//
// An item is chosen, by a click or by its shortcut, only while it and every menu above it
// are visible and enabled, its menu stands in the menu bar of the active window, and that
// window is visible and enabled. Shortcuts are dispatched by the platform (not by Qt's
// shortcut map), so a shortcut that several windows share runs only the active window's
// item.
#include <QAction>
#include <QKeySequence>
#include <functional>

class QMenu;

namespace platform::ui {

class Form;

class MenuItem : public QAction {
  Q_OBJECT
 public:
  MenuItem(const QString& name, const QString& caption, QObject* parent);

  MenuItem* addItem(const QString& name, const QString& caption,
                    const QKeySequence& shortcut = QKeySequence());
  MenuItem* addSeparator(const QString& name = QString());
  QList<MenuItem*> items() const { return items_; }
  MenuItem* parentItem() const { return parentItem_; }
  bool isTopLevel() const { return parentItem_ == nullptr; }
  Form* form() const;
  // The drop-down of an item with sub-items (nullptr for a plain item).
  QMenu* subMenu() const { return sub_; }

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  QKeySequence itemShortcut() const { return shortcut_; }
  void setItemShortcut(const QKeySequence& s);
  // The check mark, drawn beside the item that carries it and nothing beside the others;
  // choosing the item does not change it.
  bool isItemChecked() const { return checked_; }
  void setItemChecked(bool on);
  // Enabled, kept apart from Visible (a hidden QAction reports itself disabled). Use these
  // through MenuItem, not through QAction.
  void setEnabled(bool on);
  bool isEnabled() const;

  // Whether a user could choose it now (see above).
  bool isAvailable() const;
  // Visible and enabled, with every menu above it (for a pop-up).
  bool isOpenable() const;
  // Finds the available item with this shortcut under this item (itself included).
  MenuItem* findShortcut(const QKeySequence& key);

 signals:
  void Click();

 private:
  void updateText();
  QString caption_;
  QKeySequence shortcut_;
  bool checked_ = false;
  bool enabled_ = true;
  MenuItem* parentItem_ = nullptr;
  QMenu* sub_ = nullptr;
  QList<MenuItem*> items_;
};

// Pops a menu up at the mouse (hidden top-level menus too) and returns when it closes; the
// menu's Click runs as it opens and the chosen item's Click runs before this returns.
void popupMenu(MenuItem* menu);
// Test hook: receives the menu instead of showing it and returns the item to choose
// (nullptr: the menu is dismissed). An empty function removes it.
using PopupMenuHook = std::function<MenuItem*(MenuItem* menu)>;
void setPopupMenuHook(PopupMenuHook hook);

}  // namespace platform::ui
