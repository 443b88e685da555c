#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/ui/form_manager.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/keyboard_placing.h"
#include "platform/ui/keyboard_through_hiding.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "platform/ui/window_hints.h"

namespace platform::ui {

namespace {
struct Registry {
  std::map<std::type_index, Form*> byType;
  QList<Form*> order;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

namespace detail {
Form* findForm(std::type_index type) {
  auto& r = registry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}
void registerForm(std::type_index type, Form* f) {
  registry().byType[type] = f;
  registry().order.append(f);
}
}  // namespace detail

QList<Form*> loadedForms() { return registry().order; }

MdiForm* mdiFrame() {
  for (Form* f : registry().order)
    if (f->kind() == Form::Kind::MdiFrame && f->isLoaded()) return static_cast<MdiForm*>(f);
  return nullptr;
}

Form* activeForm() { return FormManager::instance().activeForm(); }

namespace {
// A window of the program opens on the screen its main window stands on (the screen its
// size was taken from), at the same place relative to that screen.
void openOnMainWindowScreen(QWidget* w) {
  MdiForm* main = mdiFrame();
  QScreen* target = main && main != w ? main->screen() : nullptr;
  QScreen* current = w->screen();
  if (!target || !current || current == target) return;
  const QPoint offset = w->pos() - current->geometry().topLeft();
  w->setScreen(target);
  w->move(target->geometry().topLeft() + offset);
}

// A modal dialog that waits for its answer while the window it stood over was away (the
// window manager minimised it with that window, the main window went into the notification
// area) comes back over the window shown again, with the keyboard: nothing else of the
// program takes input meanwhile.
void bringBackModalDialog(QWidget* shown) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == shown || !modal->isVisible()) return;
  if (modal->windowState() & Qt::WindowMinimized) modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
  modal->raise();
  giveWindowTheKeyboard(modal);
}

// Qt shows a window at the geometry the widget last heard of: a native window whose new
// geometry the window manager has reported and the widget not yet (the report waits behind
// the event being handled, a press on the notification area's icon that brings the main
// window back) is set back to the widget's as it is mapped, and Qt's X11 window asks the
// window manager to leave the maximised state for it, which one that carries out every
// request (fluxbox) does. A window shown maximised asks for that state again once shown
// (nothing is asked when the native window kept it).
void keepMaximisedOnceShown(QWidget* w) {
  QWindow* handle = w->windowHandle();
  const Qt::WindowStates state = w->windowState() & ~Qt::WindowActive;
  if (handle == nullptr || !(state & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  handle->setWindowStates(state);
}
}  // namespace

Form* owningForm(const QObject* o) {
  for (; o; o = o->parent())
    if (auto* f = qobject_cast<const Form*>(o)) return const_cast<Form*>(f);
  return nullptr;
}

QString arrayName(const QString& name, int index) {
  return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// The client area's size changes reach the window's Resize (a filter of its own: windows
// have event filters of their own that must not see the client area's events).
namespace {
class ClientResizeWatch : public QObject {
 public:
  explicit ClientResizeWatch(Form* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) form_->noteClientResize();
    return false;
  }

 private:
  Form* form_;
};
}  // namespace

// ---------------------------------------------------------------------------------------
Form::Form(Kind kind) : kind_(kind) {
  FormManager::instance();  // installs the key and activation handling
  KeyboardThroughHiding::install();
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The window's parts (its client area, its bars) take their places at once, never by
  // steps of an animation after the window is shown: each step would be a Resize of the
  // window, run once the user is typing in it again (a layout that moves the keyboard would
  // take it from the control the user types in).
  setAnimated(false);
  if (kind_ != Kind::MdiFrame) {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    client_->installEventFilter(new ClientResizeWatch(this));
  }
  if (kind_ == Kind::MdiChild) ensureSubWindow();
}

Form::~Form() { release(); }

void Form::release() {
  auto& r = registry();
  for (auto it = r.byType.begin(); it != r.byType.end();) {
    if (it->second == this) it = r.byType.erase(it);
    else ++it;
  }
  r.order.removeAll(this);
  FormManager::instance().forget(this);
}

void Form::runLoad() {
  loaded_ = true;
  Form_Load();
}

QMdiSubWindow* Form::ensureSubWindow() const {
  if (kind_ != Kind::MdiChild || sub_) return sub_;
  MdiForm* frame = mdiFrame();
  if (!frame) return nullptr;
  auto* self = const_cast<Form*>(this);
  const QSize size = self->size();
  self->inSetVisible_ = true;
  sub_ = frame->mdiArea()->addSubWindow(self);
  sub_->setAttribute(Qt::WA_DeleteOnClose, false);
  sub_->setObjectName(objectName() + QStringLiteral("_frame"));
  sub_->hide();
  if (!size.isEmpty()) sub_->resize(size);
  sub_->installEventFilter(self);
  guardFocusOfHiddenSubWindow(sub_);
  keepHiddenSubWindowInactive(sub_);
  self->inSetVisible_ = false;
  return sub_;
}

// The main window's area activates the child it activated last whenever the main window is
// shown (back from the notification area) or activated (by a click, after another program),
// hidden or not: a hidden child would then title the main window after it and put a
// maximised child's buttons into the menu bar, which show an empty window. A hidden child is
// told it was deactivated, which leaves it out of those activations until it is shown and
// activated again. The sub-window takes one activation event of the area's own as the area's
// (the area may have asked it to while it was shown): the second one counts.
void Form::keepHiddenSubWindowInactive(QMdiSubWindow* s) {
  for (int i = 0; i < 2; ++i) {
    QEvent deactivated(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(s, &deactivated);
  }
}

// Code may move the focus to a control of a hidden child (a reset that ends in its first
// field). The sub-window would then become the active one, and Qt un-maximises the shown
// child for it. A hidden child never takes the focus: it goes back where it was. The
// sub-window's own focus handling runs only while the sub-window is shown.
void Form::guardFocusOfHiddenSubWindow(QMdiSubWindow* s) {
  const char* slot = SLOT(_q_processFocusChanged(QWidget*, QWidget*));
  if (!QObject::disconnect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), s, slot)) return;
  QObject::connect(qApp, &QApplication::focusChanged, s, [s](QWidget* old, QWidget* now) {
    if (s->isHidden()) {
      if (now != nullptr && s->isAncestorOf(now)) {
        if (old != nullptr && old->isVisible())
          placeKeyboard(old, Qt::OtherFocusReason, Placing::Returned);
        else
          takeKeyboardFrom(now);
      }
      return;
    }
    QMetaObject::invokeMethod(s, "_q_processFocusChanged", Qt::DirectConnection, Q_ARG(QWidget*, old),
                              Q_ARG(QWidget*, now));
  });
}

QWidget* Form::frameWidget() const {
  if (kind_ == Kind::MdiChild) {
    if (QMdiSubWindow* s = ensureSubWindow()) return s;
  }
  return const_cast<Form*>(this);
}

// A window of a fixed border tells the window system so whenever Qt has written the window's
// hints anew: when it created the native window (also as it shows it, when a change of its
// flags asks for a new one) or changed its flags.
void Form::announceFixedBorderIfAny() {
  if (kind_ == Kind::TopLevel && fixedBorder_ && isWindow()) announceFixedBorder(windowHandle());
}

void Form::setVisible(bool visible) {
  if (inSetVisible_) {
    QMainWindow::setVisible(visible);
    if (visible) announceFixedBorderIfAny();
    return;
  }
  if (visible && !loaded_) return;
  inSetVisible_ = true;
  if (kind_ == Kind::MdiChild) {
    QMdiSubWindow* s = ensureSubWindow();
    QMainWindow::setVisible(visible);
    if (s) {
      MdiForm* frame = mdiFrame();
      const bool wasCurrent = frame && frame->mdiArea()->currentSubWindow() == s;
      s->setVisible(visible);
      if (frame && visible) {
        giveChildTheKeyboard(frame->mdiArea(), s);
      } else if (frame && wasCurrent) {
        // As on Windows, the child that was active before it takes over.
        const auto history = frame->mdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
        QMdiSubWindow* next = nullptr;
        for (auto it = history.rbegin(); it != history.rend() && !next; ++it)
          if (*it != s && (*it)->isVisible()) next = *it;
        giveChildTheKeyboard(frame->mdiArea(), next);
      }
      if (!visible) keepHiddenSubWindowInactive(s);
    }
  } else {
    // Shown while it stands minimised (its own minimise button, the code's minimise before a
    // hiding): back normal, then active as any window shown.
    if (visible && kind_ == Kind::TopLevel &&
        (windowState().testFlag(Qt::WindowMinimized) || (isVisible() && minimisedNow(windowHandle()))))
      setState(windowState().testFlag(Qt::WindowMaximized) ? vbMaximized : vbNormal);
    if (kind_ == Kind::TopLevel && !visible && isVisible()) {
      placeWhenHidden_ = geometry().topLeft();
      hasPlaceWhenHidden_ = true;
      placeGivenBack_.reset();
    }
    if (visible && !isVisible()) {
      awaitWindowManagerRelease();
      // Mapped in the state the program shows it in: a window manager that let the window
      // go may have given its state back meanwhile, and its hints still ask for the last
      // one the program gave (minimised, for the main window back from the notification
      // area).
      if (!windowState().testFlag(Qt::WindowMinimized)) announceNormalState(windowHandle());
    }
    if (visible && kind_ == Kind::TopLevel) {
      // Shown again where it was hidden, unless code moved it meanwhile.
      if (!isVisible() && hasPlaceWhenHidden_ && placeGivenBack_ && geometry().topLeft() == *placeGivenBack_)
        setGeometry(QRect(placeWhenHidden_, size()));
      placeGivenBack_.reset();
      openOnMainWindowScreen(this);
      if (isTopmost() && !isVisible()) transientForMainWindow(true);
      if (!isVisible() && QApplication::activeWindow() != this) opener_ = QApplication::activeWindow();
    }
    const bool hiding = !visible && isVisible() && testAttribute(Qt::WA_WState_Created);
    if (hiding) withdrawnManaged_ = managedByWindowManager(windowHandle());
    const bool showing = visible && !isVisible();
    if (hiding && kind_ == Kind::TopLevel) keyboardGoesOnBeforeHiding(this, returnsTo());
    QMainWindow::setVisible(visible);
    if (showing) keepMaximisedOnceShown(this);
    if (showing) announceFixedBorderIfAny();
    if (hiding) withdrawn_ = true;
    if (visible) watchFrame();
    if (visible && isTopmost()) announceTransientParent(windowHandle());
    if (!visible) returnActivation();
    if (visible && QApplication::activeWindow() != this && !testAttribute(Qt::WA_ShowWithoutActivating)) {
      // Showing a window activates it at once, so that its Activate has run when the
      // show returns (unless it is shown without activating, under the active one): the keys
      // the user types on go to it.
      giveWindowTheKeyboard(this);
    }
    if (visible) bringBackModalDialog(this);
  }
  inSetVisible_ = false;
  if (kind_ == Kind::MdiChild) {
    if (MdiForm* frame = mdiFrame()) frame->updateMenuBar();
  }
  FormManager::instance().update();
}

bool Form::visible() const {
  if (!loaded_ || isHidden()) return false;
  // A child shown while no main window is loaded stands as a top-level window.
  if (kind_ == Kind::MdiChild && sub_) return !sub_->isHidden();
  return true;
}

void Form::setDefaultButton(QAbstractButton* b) {
  if (auto* old = qobject_cast<QPushButton*>(defaultButton_.data())) old->setDefault(false);
  defaultButton_ = b;
  if (auto* now = qobject_cast<QPushButton*>(b)) now->setDefault(true);  // drawn as the default
}

WindowState Form::state() const {
  const Qt::WindowStates s = frameWidget()->windowState();
  if (s & Qt::WindowMinimized) return vbMinimized;
  if (s & Qt::WindowMaximized) return vbMaximized;
  return vbNormal;
}

void Form::setState(WindowState s) {
  QWidget* w = frameWidget();
  restoreMaximised_ = false;  // the state code asks for, never the user's restore

  codeSize_.reset();  // the state decides the size now
  // A window the code minimises leaves the screen as a hidden one does: under X11 the X
  // server's keyboard goes on first to the window it returns to. A window manager that
  // minimises the window with the keyboard would leave it on no window of the program until
  // it gives it to another, and the keys typed meanwhile would be lost.
  if (s == vbMinimized && kind_ == Kind::TopLevel && isVisible()) keyboardGoesOnBeforeHiding(this, returnsTo());
  // A window manager minimises a transient window together with its parent, here the whole
  // program: a top-level window the code minimises stops being transient for the main
  // window first (its next showing makes it so again).
  if (s == vbMinimized && kind_ == Kind::TopLevel) transientForMainWindow(false);
  // Qt maps a hidden window again when it leaves the minimised state, before its showing
  // tells the window system how to keep it (above the others, transient): a hidden window
  // that leaves that state gets a new native window at its next showing instead. So does
  // one the code minimised before hiding it, whose state a window manager answering late
  // gave back meanwhile (restoring it with its parent): its native window still asks to be
  // mapped minimised.
  if (s != vbMinimized && kind_ == Kind::TopLevel && !isVisible() && testAttribute(Qt::WA_WState_Created) &&
      (w->windowState().testFlag(Qt::WindowMinimized) || codeMinimised_)) {
    destroy();
    withdrawn_ = false;
  }
  // Leaving the minimised state maps a hidden window (the main window, back from the
  // notification area): only once the window manager has let it go, and in the normal state.
  if (s != vbMinimized && !isVisible() && w->windowState().testFlag(Qt::WindowMinimized)) {
    awaitWindowManagerRelease();
    announceNormalState(w->windowHandle());

  }
  codeMinimised_ = s == vbMinimized;
  Qt::WindowStates ws = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (s == vbMinimized) ws |= Qt::WindowMinimized;
  if (s == vbMaximized) ws |= Qt::WindowMaximized;
  w->setWindowState(ws);
  fireResizeIfChanged(false);
}

void Form::awaitWindowManagerRelease() {
  if (!withdrawn_) return;
  withdrawn_ = false;
  // A window manager busy elsewhere lets a window go within a second or two; past that the
  // window is mapped anyway.
  platform::ui::awaitWithdrawal(frameWidget()->windowHandle(), withdrawnManaged_, 3000);
}

void Form::setTopmost(bool on) {
  if (kind_ == Kind::MdiChild) return;
  // The window system takes the transient hint when the window is mapped: it is set before
  // every showing, and announced now to a window shown.
  transientForMainWindow(on);
  if (isTopmost() == on) return;
  const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
  if (isVisible() && windowHandle() != nullptr) {
    // Told to the window system as the window stands: a flag change through the widget would
    // unmap the window and map it anew (a window asks for it as it opens, with the keyboard),
    // and the keys typed meanwhile would go to no window of the program.
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
    announceTransientParent(windowHandle());
  } else {
    setWindowFlags(flags);  // taken at the window's next showing
  }
  announceFixedBorderIfAny();
}

// The stay-on-top hint is only a wish to the window manager; a window transient for the
// main window stays above it under every window manager. Qt tells the window system of the
// transient parent of dialogs only: the hint is announced after every showing.
void Form::transientForMainWindow(bool on) {
  MdiForm* main = on && kind_ == Kind::TopLevel ? mdiFrame() : nullptr;
  if (main && main != this) {
    (void)winId();
    (void)main->winId();
    if (windowHandle()->transientParent() != main->windowHandle())
      windowHandle()->setTransientParent(main->windowHandle());
  } else if (!on && windowHandle()) {
    windowHandle()->setTransientParent(nullptr);
  }
  if (isVisible()) announceTransientParent(windowHandle());
}

bool Form::isTopmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void Form::setCloseButton(bool on) {
  if (closeButton_ == on) return;
  closeButton_ = on;
  applyTitleBarButtons();
}

void Form::setMinButton(bool on) {
  if (minButton_ == on) return;
  minButton_ = on;
  applyTitleBarButtons();
}

void Form::setMaxButton(bool on) {
  if (maxButton_ == on) return;
  maxButton_ = on;
  applyTitleBarButtons();
}

void Form::setFixedBorder(bool on) {
  if (kind_ != Kind::TopLevel || fixedBorder_ == on) return;
  fixedBorder_ = on;
  if (on) {
    setFixedSize(size());
    setMaxButton(false);
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

// The title bar's buttons as the window's hints: a window that lacks one of them names the
// ones it has (Qt gives a window all of them unless told which).
void Form::applyTitleBarButtons() {
  QWidget* w = frameWidget();
  const bool wasVisible = w->isVisible();
  Qt::WindowFlags f = w->windowFlags();
  if (closeButton_ && minButton_ && maxButton_) {
    f |= Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    f.setFlag(Qt::WindowCloseButtonHint, closeButton_);
    f.setFlag(Qt::WindowMinimizeButtonHint, minButton_);
    f.setFlag(Qt::WindowMaximizeButtonHint, maxButton_);
  }
  inSetVisible_ = true;
  w->setWindowFlags(f);
  announceFixedBorderIfAny();
  if (wasVisible) w->setVisible(true);
  inSetVisible_ = false;
}

// A top-level window that closed while it had the keyboard gives it back to the window
// that opened it (the main window when that one is gone), as a desktop gives it back to
// the window a transient one stood over: its keys work without a click.
QWidget* Form::returnsTo() const {
  return opener_ && opener_->isVisible() && opener_ != this ? opener_.data() : mdiFrame();
}

void Form::returnActivation() {
  if (kind_ != Kind::TopLevel) return;
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != this && active->isVisible()) return;
  QWidget* back = returnsTo();
  opener_ = nullptr;
  if (back == nullptr || back == this || !back->isVisible()) return;
  giveWindowTheKeyboard(back);
}

bool Form::unload() { return unloadWith(vbFormCode); }

bool Form::queryUnload(int mode) {
  int cancel = 0;
  Form_QueryUnload(cancel, mode);
  return cancel == 0;
}

bool Form::finishUnload() {
  int cancel = 0;
  Form_Unload(cancel);
  if (cancel != 0) return false;
  loaded_ = false;
  for (Timer* t : findChildren<Timer*>()) t->setEnabled(false);
  if (kind_ == Kind::TopLevel && isVisible()) keyboardGoesOnBeforeHiding(this, returnsTo());
  inSetVisible_ = true;
  QMainWindow::setVisible(false);
  if (sub_) sub_->hide();
  inSetVisible_ = false;
  returnActivation();
  release();
  if (sub_) {
    sub_->deleteLater();  // deletes the window with it
  } else {
    deleteLater();
  }
  if (kind_ == Kind::MdiChild) {
    if (MdiForm* frame = mdiFrame()) frame->updateMenuBar();
  }
  FormManager::instance().update();
  // As on Windows, the program ends when its last window is unloaded.
  if (registry().order.isEmpty()) QCoreApplication::quit();
  return true;
}

bool Form::unloadWith(int mode) {
  if (!loaded_) return true;
  if (unloading_) return false;
  unloading_ = true;
  bool done = false;
  if (queryUnload(mode)) {
    if (kind_ == Kind::MdiFrame) {
      QList<Form*> children;
      for (Form* f : registry().order)
        if (f->kind() == Kind::MdiChild && f->isLoaded()) children.append(f);
      bool ok = true;
      for (Form* c : children) {
        if (!c->queryUnload(vbFormMDIForm)) {
          ok = false;
          break;
        }
      }
      if (ok) {
        for (Form* c : children) {
          if (!c->isLoaded()) continue;
          c->unloading_ = true;
          const bool childDone = c->finishUnload();
          c->unloading_ = false;
          if (!childDone) {
            ok = false;
            break;
          }
        }
      }
      done = ok && finishUnload();
    } else {
      done = finishUnload();
    }
  }
  unloading_ = false;
  return done;
}

void Form::closeEvent(QCloseEvent* e) {
  // Closing is always the unload's business; the event itself never closes the window.
  e->ignore();
  if (!closeButton_ || !loaded_) return;
  if (closeCommand_) {
    closeCommand_();
    return;
  }
  unloadWith(vbFormControlMenu);
}

void Form::fireResizeIfChanged(bool force) {
  if (!loaded_) return;
  // A sub-window takes its new size first and its client area follows afterwards: the
  // client area's size counts too, or the layout would run on the old inner size only.
  const QSize size = frameWidget()->size();
  const QSize inner = client_ != nullptr ? client_->size() : QSize();
  const int st = state();
  if (!force && size == lastSize_ && inner == lastInnerSize_ && st == lastState_) return;
  lastSize_ = size;
  lastInnerSize_ = inner;
  lastState_ = st;
  const LayoutStep layout;
  Form_Resize();
}

void Form::noteGeometryChange() { fireResizeIfChanged(false); }

void Form::noteClientResize() {
  if (shownOnce_) fireResizeIfChanged(false);
}

void Form::noteCodeSize() {
  if (kind_ != Kind::TopLevel) return;
  codeSize_ = size();
  codeSizeRequests_ = 0;
  keepFramePlace();
}

// A request for a new size carries the position the window system reported last, which,
// with the window manager slow, may be older than the program's own move of the window (Qt
// does not count the move while the window manager has not carried it out): carried out,
// it would put the window itself where its frame was to stand. The frame's place, where
// the program holds it, is asked for again after it.
void Form::keepFramePlace() {
  if (!framePlaced_ || framePlace_ || !isVisible() || pos() != *framePlaced_) return;
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  moveFrameTo(windowHandle(), *framePlaced_);
}

void Form::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // A window manager that was still framing the window when code sized it may report the
  // size the window had before: the size code gave is asked for again (twice at most).
  if (kind_ == Kind::TopLevel && e->spontaneous() && codeSize_) {
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (!normal || size() == *codeSize_ || ++codeSizeRequests_ > 2) codeSize_.reset();
    else {
      resize(*codeSize_);
      keepFramePlace();
    }
  }
  if (shownOnce_) fireResizeIfChanged(false);
}

void Form::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);

  if (e->type() == QEvent::WindowStateChange && shownOnce_) fireResizeIfChanged(false);
}

void Form::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  announceFixedBorderIfAny();  // before the window is mapped
  // The window system's reports of the window's state pass the window's own check first.
  if (isWindow() && windowHandle() != nullptr) windowHandle()->installEventFilter(this);
  // The main window shown again (back from the notification area, whichever way) shows the
  // menus of its active child, whatever it was told while it was hidden.
  if (kind_ == Kind::MdiFrame) static_cast<MdiForm*>(this)->updateMenuBar();
  if (!shownOnce_) {
    shownOnce_ = true;
    fireResizeIfChanged(true);
  } else {
    fireResizeIfChanged(false);
  }
}

void Form::placeFrame(const QPoint& p) {
  QWidget* w = frameWidget();
  w->move(p);
  if (kind_ != Kind::TopLevel) return;
  // Qt places the window itself at p while the window manager's frame around it is not
  // known (its title bar would stand above p): once it is, the frame goes there.
  framePlace_ = p;
  framePlaced_ = p;
  frameCorrections_ = 0;
  watchFrame();
  checkFramePlace();
}

QPoint Form::framePosition() const {
  if (kind_ == Kind::TopLevel && framePlace_) return *framePlace_;
  return frameWidget()->pos();
}

void Form::watchFrame() {
  // The window manager frames a window as it maps it: the window's first exposure after
  // that tells its frame.
  if (framePlace_ && windowHandle() != nullptr) windowHandle()->installEventFilter(this);
}

void Form::checkFramePlace() {
  if (!framePlace_ || !isVisible()) return;
  const QWindow* handle = windowHandle();
  if (handle == nullptr || handle->frameMargins().isNull()) return;  // no frame known (yet)
  const QPoint p = *framePlace_;
  framePlace_.reset();  // one correction: a window manager may keep the frame elsewhere
  if (pos() != p && !moveFrameTo(windowHandle(), p)) move(p);
}

void Form::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  if (kind_ == Kind::TopLevel && e->spontaneous()) checkFramePlace();
  // A window manager that carries out a request of before the frame was known, late (a busy
  // machine), puts the window itself where its frame was to stand: the frame goes back
  // there (a few times at most; a window the user drags never lands exactly so).
  if (kind_ == Kind::TopLevel && e->spontaneous() && !framePlace_ && framePlaced_ && isVisible() &&
      geometry().topLeft() == *framePlaced_ && pos() != *framePlaced_ && frameCorrections_ < 3) {
    ++frameCorrections_;
    moveFrameTo(windowHandle(), *framePlaced_);
  }
  // Hidden, a window moves by itself only when the window system moves it: the place the
  // window had is kept for its next showing (setVisible).
  if (kind_ == Kind::TopLevel && e->spontaneous() && isHidden() && hasPlaceWhenHidden_)
    placeGivenBack_ = geometry().topLeft();
}

bool Form::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::Expose && obj == windowHandle() && framePlace_) checkFramePlace();
  if (e->type() == QEvent::WindowStateChange && e->spontaneous() && obj == windowHandle() && isVisible() &&
      windowHandle()->windowStates().testFlag(Qt::WindowMinimized) && !windowState().testFlag(Qt::WindowMinimized) &&
      !minimisedOnTheWindowSystem(windowHandle())) {
    // The window system reports the window minimised, which its window manager does not
    // hold minimised: Qt's memory of a minimise before the window was hidden, reported as
    // the window is mapped again (the main window, back from the notification area, would
    // go there again). The report never reaches the window, which keeps the state the
    // program gave it; the window manager's next report (its WM_STATE Normal) tells Qt the
    // window's state.
    return true;
  }
  // The event's type first: the sub-window's events still come here while it is destroyed,
  // when it is no longer a QMdiSubWindow to compare with.
  if (e->type() == QEvent::WindowStateChange && obj == sub_ && !restoringMaximised_) {
    auto* s = static_cast<QWidget*>(obj);
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    const Qt::WindowStates now = s->windowState();
    if (now.testFlag(Qt::WindowMinimized) && !before.testFlag(Qt::WindowMinimized)) {
      // A child minimised inside the main window (its own button, its system menu): the
      // control that has its keyboard gets it back when the child is restored, whatever the
      // child's own steps (its Resize, its layout) do as it comes back. Seen before the
      // sub-window hides the child's controls, which takes the keyboard from them.
      FormManager::instance().keyboardToComeBack(this);
      restoreMaximised_ = before.testFlag(Qt::WindowMaximized);
    } else if (before.testFlag(Qt::WindowMinimized) && !now.testFlag(Qt::WindowMinimized)) {
      // Restored (its restore button, a double click on its title bar): as a desktop's MDI
      // child, one minimised while maximised comes back maximised, filling the main window,
      // in one step (the sub-window takes the state before it handles the change).
      if (restoreMaximised_ && !now.testFlag(Qt::WindowMaximized)) {
        restoringMaximised_ = true;
        s->overrideWindowState(now | Qt::WindowMaximized);
        restoringMaximised_ = false;
      }
      restoreMaximised_ = false;
    }
    if (shownOnce_) fireResizeIfChanged(false);
  }
  return QMainWindow::eventFilter(obj, e);
}

// Menus ----------------------------------------------------------------------------------
MenuItem* Form::addMenu(const QString& name, const QString& caption) {
  auto* m = new MenuItem(name, caption, this);
  menus_.append(m);
  menusChanged();
  return m;
}

MenuItem* Form::menuItem(const QString& name) const { return control<MenuItem>(this, name); }
MenuItem* Form::findMenuItem(const QString& name) const { return findControl<MenuItem>(this, name); }

namespace {
std::function<void(const QString&)>& missingNameHandler() {
  static std::function<void(const QString&)> h;
  return h;
}
}  // namespace

void reportMissingName(const QString& what) {
  if (missingNameHandler()) missingNameHandler()(what);
  else qCritical("%s", qPrintable(what));
}

void setMissingNameHandler(std::function<void(const QString& what)> handler) {
  missingNameHandler() = std::move(handler);
}

bool Form::hasVisibleMenus() const {
  for (MenuItem* m : menus_)
    if (m->isVisible()) return true;
  return false;
}

namespace {
// The visible ones of top-level menus: the menu bar holds these alone, so that a hidden
// menu has no Alt+letter of its own there (Qt's menu bar takes the letter of every action
// it holds, and a button with the same letter would then only take the focus).
QList<QAction*> visibleMenus(const QList<MenuItem*>& menus) {
  QList<QAction*> out;
  for (MenuItem* m : menus)
    if (m->isVisible()) out << m;
  return out;
}
// Puts these menus in the bar (unless it holds them already) and shows it when it has any.
void showMenus(QMenuBar* bar, const QList<QAction*>& wanted) {
  // std::equal, not QList's ==: that one hands an empty list's null data to memcmp.
  const QList<QAction*> shown = bar->actions();
  if (!std::equal(shown.begin(), shown.end(), wanted.begin(), wanted.end())) {
    bar->clear();
    for (QAction* a : wanted) bar->addAction(a);
  }
  bar->setVisible(!wanted.isEmpty());
}
}  // namespace

void Form::updateOwnMenuBar() { showMenus(menuBar(), visibleMenus(menus_)); }

void Form::menusChanged() {
  if (kind_ == Kind::TopLevel) {
    updateOwnMenuBar();
  } else if (kind_ == Kind::MdiFrame) {
    static_cast<MdiForm*>(this)->updateMenuBar();
  } else if (MdiForm* frame = mdiFrame()) {
    frame->updateMenuBar();
  }
}

// ---------------------------------------------------------------------------------------
MdiForm::MdiForm() : Form(Kind::MdiFrame) {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  auto* layout = new QVBoxLayout(client_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  area_ = new QMdiArea(client_);
  area_->setObjectName(QStringLiteral("mdiArea"));
  layout->addWidget(area_, 1);
  setCentralWidget(client_);
  connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
    updateMenuBar();
    FormManager::instance().update();
  });
  placeOnScreen(this);
}

MdiForm::~MdiForm() = default;

void MdiForm::alignTop(QWidget* w) {
  auto* layout = static_cast<QVBoxLayout*>(client_->layout());
  w->setParent(client_);
  w->setProperty("tx_aligned", true);
  layout->insertWidget(layout->indexOf(area_), w);
}

Form* MdiForm::activeChild() const {
  QMdiSubWindow* s = area_->currentSubWindow();
  // The child's own visibility: it stays the active child while the main window is hidden
  // (in the notification area), where Qt counts every sub-window invisible.
  if (!s || s->isHidden()) return nullptr;
  auto* f = qobject_cast<Form*>(s->widget());
  return (f && f->isLoaded()) ? f : nullptr;
}

const QList<MenuItem*>& MdiForm::menusInEffect() const {
  Form* child = activeChild();
  if (child && child->hasVisibleMenus()) return child->menus();
  return menus();
}

void MdiForm::hideTakingTopLevelWindowsAlong() {
  if (isHidden()) return;
  // The window the user worked in, as the program remembers it: not the one the window
  // manager activated at the press on the main window's minimise button, nor the one it gave
  // the keyboard to as it minimised the main window.
  const Form* keyboard = FormManager::instance().windowWorkedIn(this);
  // Nothing of a return before is left to be done once these windows are shown again.
  FormManager::instance().onceShown({}, {});
  takenAlong_.clear();
  hadTheKeyboard_ = nullptr;
  inTheNotificationArea_ = true;
  // Every window shown goes, a minimised one too: it stays minimised where the window manager
  // holds it (hidden, it would be made anew at its return, and a window manager may frame it
  // elsewhere), and comes back with the others.
  for (Form* f : loadedForms()) {
    if (f->kind() != Kind::TopLevel || !f->isLoaded() || !f->isVisible() || f->isTopmost()) continue;
    takenAlong_.append(f);
    if (f == keyboard) hadTheKeyboard_ = f;
  }
  // Each gets the keyboard back where it had it once it is activated again: a window manager
  // may activate a window while the program hides it, which moves its keyboard.
  FormManager::instance().keyboardToComeBack(this);
  for (const QPointer<Form>& f : takenAlong_) FormManager::instance().keyboardToComeBack(f);
  // The main window first: a window hidden after it gives the keyboard back to none.
  hide();
  for (const QPointer<Form>& f : takenAlong_)
    if (f && !f->isMinimized()) f->hide();
}

void MdiForm::noteWindowWorkedIn() {
  if (inTheNotificationArea_ || isHidden()) return;  // noted as the main window went there
  Form* f = FormManager::instance().windowWorkedIn();
  hadTheKeyboard_ = f != nullptr && f != this && f->kind() == Kind::TopLevel && f->visible() ? f : nullptr;
}

void MdiForm::bringTopLevelWindowsBack() {
  QList<QPointer<Form>> back = std::exchange(takenAlong_, {});
  const QPointer<Form> noted = std::exchange(hadTheKeyboard_, nullptr);
  inTheNotificationArea_ = false;
  if (!isVisible()) return;
  // Every window of the program that stands minimised comes back too (minimised by its own
  // button while the main window was shown), where it stood.
  for (Form* f : loadedForms())
    if (f->kind() == Kind::TopLevel && f->isLoaded() && f->isVisible() && f->isMinimized() && !f->isTopmost() &&
        !back.contains(f))
      back.append(f);
  QList<QPointer<Form>> wereMinimised;
  for (const QPointer<Form>& f : back)
    if (f && f->isMinimized()) wereMinimised.append(f);
  // The window worked in: the one noted as the main window went into the notification area,
  // or as its icon was pressed while it was shown. When that was the main window itself, the
  // window back from minimised last put over it is on top, and the window on top has the
  // keyboard: the keys never go to a window the user sees covered.
  Form* workedIn = noted && noted->isLoaded() ? noted.data() : nullptr;
  if (workedIn == nullptr || workedIn == this)
    for (auto f = wereMinimised.crbegin(); f != wereMinimised.crend(); ++f)
      if (*f && (*f)->isLoaded()) {
        workedIn = f->data();
        break;
      }
  // Each showing puts its window on top: the one worked in comes last (the main window when it
  // was worked in itself).
  for (const QPointer<Form>& f : back) {
    if (!f || f == workedIn || !f->isLoaded() || (f->isVisible() && !f->isMinimized())) continue;
    const bool quiet = f->testAttribute(Qt::WA_ShowWithoutActivating);
    f->setAttribute(Qt::WA_ShowWithoutActivating);  // the keyboard goes to one window alone
    f->show();
    f->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
  }
  Form* last = workedIn != nullptr ? workedIn : this;
  if (!last->isVisible() || last->isMinimized()) last->show();
  const QPointer<Form> onTop = last;
  // A window brought back from minimised is where the user sees it: over the main window,
  // which, maximised, would cover it. The window with the keyboard stands over them all.
  const auto putOnTop = [onTop, wereMinimised] {
    if (!onTop || !onTop->isVisible()) return;
    for (const QPointer<Form>& f : wereMinimised)
      if (f && f != onTop && f->isVisible() && !f->isMinimized()) f->raise();
    onTop->raise();
    giveWindowTheKeyboardWhileOthersShow(onTop);
    // A message box that waits for its answer stays over them all, with the keyboard.
    bringBackModalDialog(onTop);
  };
  putOnTop();
  // The keys typed before the window manager shows and activates the window on top are the
  // program's from now on: the icon pressed from another program, or with the program's windows
  // all in the notification area.
  xServerKeyboardToTheProgramNow(onTop);
  // A window manager that gives the keyboard to each window as it maps it (fluxbox) maps them
  // after that activation: once the window system shows them all, the window is put on top and
  // activated again.
  QList<QWidget*> shown{this};
  for (const QPointer<Form>& f : back)
    if (f) shown << f.data();
  FormManager::instance().onceShown(shown, putOnTop);
}

void MdiForm::updateMenuBar() {
  const QList<QAction*> wanted = visibleMenus(menusInEffect());
  showMenus(menuBar(), wanted);
  shownMenus_ = wanted;
}

}  // namespace platform::ui
