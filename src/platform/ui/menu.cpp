/*
 * Menu items form a tree in which each item with sub-items has one drop-down, created when its
 * first sub-item is added. Choosing an item and opening a drop-down both end in Click. Whether an
 * item can be chosen is worked out on demand by walking up the tree to the form, while a shortcut
 * is looked up by walking down it. A pop-up either runs the real drop-down or, with a hook set,
 * replays the same Clicks in opening order.
 */
#include "platform/ui/menu.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

#include "platform/ui/form.h"
#include "platform/ui/keyboard_after_command.h"

namespace platform::ui {

namespace {
PopupMenuHook& popupHook() {
  static PopupMenuHook hook;
  return hook;
}
}  // namespace

MenuItem::MenuItem(const QString& name, const QString& caption, QObject* parent)
    : QAction(parent), caption_(caption) {
  setObjectName(name);
  updateText();
  // Qt flips a checkable action before it emits triggered, so a ticked item arrives here unticked;
  // checked_ restores the tick before Click runs, and a handler may still change it with
  // setItemChecked.
  connect(this, &QAction::triggered, this, [this] {
    // Choosing an item never changes its check mark.
    if (isCheckable() && isChecked() != checked_) QAction::setChecked(checked_);
    const KeyboardAfterCommand command;
    emit Click();
  });
  connect(this, &QAction::visibleChanged, this, [this] {
    if (isTopLevel()) {
      if (Form* f = form()) f->menusChanged();
    }
  });
}

Form* MenuItem::form() const {
  for (QObject* o = parent(); o; o = o->parent())
    if (auto* f = qobject_cast<Form*>(o)) return f;
  return nullptr;
}

MenuItem* MenuItem::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut) {
  if (!sub_) {
    // Until this first call subMenu() is null, which is how popupMenu tells a plain item.
    sub_ = new QMenu(form());
    sub_->setObjectName(objectName() + QStringLiteral("_menu"));
    setMenu(sub_);
    // Click runs before the drop-down is drawn, so a handler can still update the items in it.
    connect(sub_, &QMenu::aboutToShow, this, [this] { emit Click(); });
  }
  auto* item = new MenuItem(name, caption, this);
  // The constructor leaves parentItem_ null, which reads as top-level.
  item->parentItem_ = this;
  item->setItemShortcut(shortcut);
  items_.append(item);
  sub_->addAction(item);
  return item;
}

MenuItem* MenuItem::addSeparator(const QString& name) {
  MenuItem* item = addItem(name, QString());
  item->setSeparator(true);
  return item;
}

void MenuItem::setCaption(const QString& caption) {
  caption_ = caption;
  updateText();
}

void MenuItem::setItemShortcut(const QKeySequence& s) {
  shortcut_ = s;
  updateText();
}

void MenuItem::setItemChecked(bool on) {
  checked_ = on;
  // Only an item that carries the mark is drawn as a check item: beside every other item
  // nothing is drawn, whether it carried the mark once or never (an unticked check item
  // would show an empty box).
  setCheckable(on);
  QAction::setChecked(on);
}

void MenuItem::setEnabled(bool on) {
  enabled_ = on;
  QAction::setEnabled(on);
}

// A hidden QAction reports itself disabled, so while hidden the value last set answers: an enabled
// item that is then hidden still gives true, which lets popupMenu open a hidden top-level menu.
bool MenuItem::isEnabled() const { return QAction::isVisible() ? QAction::isEnabled() : enabled_; }

void MenuItem::updateText() {
  // The shortcut is shown in the menu but dispatched by the platform (see the header).
  if (shortcut_.isEmpty()) setText(caption_);
  else setText(caption_ + QLatin1Char('\t') + shortcut_.toString(QKeySequence::NativeText));
}

bool MenuItem::isOpenable() const {
  for (const MenuItem* m = this; m; m = m->parentItem_)
    if (!m->isVisible() || !m->isEnabled()) return false;
  return true;
}

bool MenuItem::isAvailable() const {
  if (isSeparator() || !isOpenable()) return false;
  Form* f = form();
  if (!f || !f->isLoaded() || !f->frameWidget()->isVisible() || !f->isEnabled()) return false;
  QWidget* top = f->window();
  if (!top->isEnabled() || QApplication::activeWindow() != top) return false;
  // The form and frame lists are asked for the topmost item, not for the item itself.
  const MenuItem* topItem = this;
  while (topItem->parentItem_) topItem = topItem->parentItem_;
  if (f->kind() == Form::Kind::MdiChild) {
    MdiForm* frame = mdiFrame();
    if (!frame || frame->activeChild() != f) return false;
    return frame->menusInEffect().contains(const_cast<MenuItem*>(topItem));
  }
  if (f->kind() == Form::Kind::MdiFrame)
    return static_cast<MdiForm*>(f)->menusInEffect().contains(const_cast<MenuItem*>(topItem));
  return f->menus().contains(const_cast<MenuItem*>(topItem));
}

// Depth first, the item before its sub-items. A match that is not available does not end the
// search, so a later item with the same key can still be found.
MenuItem* MenuItem::findShortcut(const QKeySequence& key) {
  if (!shortcut_.isEmpty() && shortcut_ == key && isAvailable()) return this;
  for (MenuItem* i : items_)
    if (MenuItem* found = i->findShortcut(key)) return found;
  return nullptr;
}

void setPopupMenuHook(PopupMenuHook hook) { popupHook() = std::move(hook); }

void popupMenu(MenuItem* menu) {
  if (!menu || !menu->isEnabled() || !menu->subMenu()) return;
  if (!popupHook()) {
    menu->subMenu()->exec(QCursor::pos());
    return;
  }
  // A Click handler may delete the menu or the chosen item, so both are held by guarded pointers
  // and tested again.
  QPointer<MenuItem> guard = menu;
  emit menu->Click();
  if (!guard) return;
  QPointer<MenuItem> chosen = popupHook()(menu);
  if (!chosen || chosen->isSeparator() || !guard) return;
  // The chain of sub-menus opened on the way, top first; each must be visible and enabled.
  QList<MenuItem*> chain;
  // For menu > A > B with B chosen the chain is A, and A's parent must be the menu; for a direct
  // sub-item the chain is empty.
  for (MenuItem* m = chosen->parentItem(); m && m != menu; m = m->parentItem()) chain.prepend(m);
  if (chosen->parentItem() == nullptr) return;
  MenuItem* root = chain.isEmpty() ? chosen->parentItem() : chain.first()->parentItem();
  if (root != menu) return;  // not an item of this menu
  for (MenuItem* m : chain)
    if (!m->isVisible() || !m->isEnabled()) return;
  if (!chosen->isVisible() || !chosen->isEnabled()) return;
  for (MenuItem* m : chain) {
    emit m->Click();
    if (!chosen) return;
  }
  chosen->trigger();
}

}  // namespace platform::ui
