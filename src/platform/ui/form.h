#pragma once
// Windows of the program: one instance per window class, created on first use (its Load
// runs), destroyed by unloading (QueryUnload, then Unload).
//
//   class Form8 : public platform::ui::Form {  // a top-level window
//     void Form_Load() override;               // events are virtual functions
//   };
//   ui::form<Form8>().show();                  // created and loaded on first use
//   if (ui::isLoaded<Form8>()) ui::unload<Form8>();
//
// Controls are children of client(), placed in twips (geometry.h); menus are MenuItem
// objects (menu.h) added with addMenu(). Events of controls are Qt signals (controls.h).
#include <functional>
#include <optional>
#include <QMainWindow>
#include <QPointer>
#include <typeindex>

#include <QAbstractButton>
#include <QMdiSubWindow>

class QMdiArea;

namespace platform::ui {

class MenuItem;
class MdiForm;

enum WindowState : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
// Why a window is being unloaded (argument of Form_QueryUnload).
enum UnloadMode : int {
  vbFormControlMenu = 0,  // the user closed the window
  vbFormCode = 1,         // unload() from code
  vbAppWindows = 2,
  vbAppTaskManager = 3,
  vbFormMDIForm = 4,  // a child, because the main window is unloading
};

class Form : public QMainWindow {
  Q_OBJECT
 public:
  enum class Kind { TopLevel, MdiChild, MdiFrame };
  explicit Form(Kind kind = Kind::TopLevel);
  ~Form() override;

  Kind kind() const { return kind_; }
  // True from just before Load until the unload has finished.
  bool isLoaded() const { return loaded_; }
  // The client area: the parent of the window's controls.
  QWidget* client() const { return client_; }

  // Showing and hiding go through setVisible (show(), hide() and setVisible() all work).
  // Showing a window makes it the active one; a window no longer loaded is not shown. A
  // top-level window shown while it stands minimised (by its own button, or by code before
  // it was hidden) comes back normal (or maximised, as it was before).
  void setVisible(bool visible) override;
  // The window's own Visible: shown and not hidden by code, even while the main window
  // around a child is hidden (in the notification area). isVisible() is Qt's: false then.
  bool visible() const;
  // Normal, minimised or maximised; for a child, inside the main window (a child minimised
  // there while maximised is maximised again when the user restores it, as on the desktop).
  WindowState state() const;
  void setState(WindowState s);
  QString caption() const { return windowTitle(); }
  void setCaption(const QString& text) { setWindowTitle(text); }

  // Unloads the window: QueryUnload (mode vbFormCode), then Unload. Returns false when
  // either cancelled. Unloading an unloaded window does nothing and returns true. The
  // window's timers stop; when the last window is unloaded the program's event loop ends.
  bool unload();

  // Keys reach Form_KeyDown / Form_KeyPress before the control that has the focus.
  void setKeyPreview(bool on) { keyPreview_ = on; }
  bool keyPreview() const { return keyPreview_; }
  // Enter clicks the default button (unless a button has the focus).
  void setDefaultButton(QAbstractButton* b);
  QAbstractButton* defaultButton() const { return defaultButton_; }
  // Puts the window's outer frame, title bar included, at p (a top-level window; a window
  // manager's frame not known yet when the window moves is waited for, then the frame is
  // put there); for a child of the main window, its sub-window. ui::setLeft/setTop use it.
  void placeFrame(const QPoint& p);
  // Where the outer frame stands: for a top-level window placed by code before its window
  // manager's frame was known, the place code gave until the frame has been put there (the
  // window itself may stand at that place meanwhile, its title bar above it). ui::setLeft
  // and ui::setTop keep the other coordinate from it.
  QPoint framePosition() const;
  // Stays above every other window (top-level windows only), and above the main window
  // as a window transient for it.
  void setTopmost(bool on);
  bool isTopmost() const;
  // Without the close item of the system menu: no close button, and a close request
  // from the window manager is ignored.
  void setCloseButton(bool on);
  bool hasCloseButton() const { return closeButton_; }
  // The minimise and maximise buttons of the title bar (both there unless taken away), as
  // the window's hints to the window system. A window manager that reads the Motif hints
  // draws no button they lack; openbox ignores them and offers minimising and maximising to
  // every window whose size is not fixed (setFixedBorder is what stops maximising there).
  void setMinButton(bool on);
  void setMaxButton(bool on);
  bool hasMinButton() const { return minButton_; }
  bool hasMaxButton() const { return maxButton_; }
  // A fixed single border (a top-level window): a border the user cannot drag, and no
  // maximise button. The window keeps the size code gives it (ui::setWidth/setHeight), and
  // the window system is told that its size is fixed, so a window manager offers neither
  // resizing nor maximising (a double click on the title bar leaves it as it is either); the
  // minimise button stays unless setMinButton takes it away. Openbox still draws a maximise
  // button that does nothing where its title bar layout has the minimise button between that
  // button and the title (its default "NLIMC"): it keeps the other buttons in their places.
  void setFixedBorder(bool on);
  bool hasFixedBorder() const { return fixedBorder_; }
  // A window that lives until the program ends: a user's close (its frame's close button
  // or Close item, Ctrl+F4, Ctrl+W when no menu item of the window has that key) runs the
  // window's own close command, which hides it and keeps its contents, instead of
  // unloading it. unload() from code, and the main window's unload, still unload it.
  void setCloseCommand(std::function<void()> command) { closeCommand_ = std::move(command); }

  // Menus. A top-level menu is added to the menu bar; its items are added to it.
  MenuItem* addMenu(const QString& name, const QString& caption);
  const QList<MenuItem*>& menus() const { return menus_; }
  // The menu item of that name (a missing name is reported, reportMissingName);
  // findMenuItem only asks.
  MenuItem* menuItem(const QString& name) const;
  MenuItem* findMenuItem(const QString& name) const;
  bool hasVisibleMenus() const;

  // The widget whose geometry is the window's: the sub-window for a child of the main
  // window, the window itself otherwise.
  QWidget* frameWidget() const;
  QMdiSubWindow* subWindow() const { return sub_; }

  // Events. Defaults do nothing.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(int& cancel, int unloadMode) {}
  virtual void Form_Unload(int& cancel) {}
  virtual void Form_KeyDown(int& keyCode, int shift) {}
  virtual void Form_KeyPress(int& keyAscii) {}

  // Internal: used by the registry, the menus and the key dispatch.
  void runLoad();
  bool unloadWith(int mode);
  void menusChanged();
  void noteGeometryChange();
  // Code gave the window its present size (ui::setWidth/setHeight): a window manager that
  // frames the window with another size it had before is asked for this one again.
  void noteCodeSize();
  void noteClientResize();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  friend class MdiForm;
  friend class FormManager;
  bool queryUnload(int mode);
  bool finishUnload();
  void release();
  QMdiSubWindow* ensureSubWindow() const;
  void fireResizeIfChanged(bool force);
  static void guardFocusOfHiddenSubWindow(QMdiSubWindow* s);
  static void keepHiddenSubWindowInactive(QMdiSubWindow* s);
  void updateOwnMenuBar();

  Kind kind_;
  QWidget* client_ = nullptr;
  bool loaded_ = false;
  bool unloading_ = false;
  bool keyPreview_ = false;
  bool closeButton_ = true;
  bool minButton_ = true;
  bool maxButton_ = true;
  bool fixedBorder_ = false;
  void applyTitleBarButtons();
  // A window of a fixed border tells the window system so (announceFixedBorder).
  void announceFixedBorderIfAny();
  bool shownOnce_ = false;
  bool inSetVisible_ = false;
  QSize lastSize_;
  QSize lastInnerSize_;
  int lastState_ = -1;
  QPointer<QAbstractButton> defaultButton_;
  QList<MenuItem*> menus_;
  std::function<void()> closeCommand_;
  mutable QPointer<QMdiSubWindow> sub_;
  // A top-level window: the window that was active when it was shown, which gets the
  // keyboard back when this one closes.
  QPointer<QWidget> opener_;
  // The control of the window that had the keyboard last (FormManager): it gets it back when
  // the window, disabled meanwhile, is enabled again.
  QPointer<QWidget> keyboardControl_;
  // A top-level window keeps its place while hidden: where it stood when it was hidden
  // (its client area, on the screen), and where the window system put it meanwhile (a
  // window manager gives a window it no longer manages back to the root window at a place
  // of its own, its frame's).
  QPoint placeWhenHidden_;
  std::optional<QPoint> placeGivenBack_;
  bool hasPlaceWhenHidden_ = false;
  // Where code put the frame, while the window manager's frame is not known yet; and
  // where it last put it, with the corrections made since of a window manager's late move.
  std::optional<QPoint> framePlace_;
  std::optional<QPoint> framePlaced_;
  int frameCorrections_ = 0;
  // The size code gave a top-level window, until the window system has reported it.
  std::optional<QSize> codeSize_;
  int codeSizeRequests_ = 0;
  // A top-level window hidden since it was last shown, which the window manager may not
  // have let go yet; and whether its minimised state is the code's (not the window
  // manager's, which minimises a transient window together with its parent).
  bool withdrawn_ = false;
  bool withdrawnManaged_ = false;  // the window manager managed it when it was hidden
  bool codeMinimised_ = false;
  // A child of the main window minimised while maximised there: restored, it is maximised.
  bool restoreMaximised_ = false;
  bool restoringMaximised_ = false;
  void awaitWindowManagerRelease();
  void watchFrame();
  void checkFramePlace();
  void keepFramePlace();
  void returnActivation();
  // The window a top-level window gives the keyboard back to as it closes.
  QWidget* returnsTo() const;
  void transientForMainWindow(bool on);
};

// A child window of the main window (MDIChild).
class MdiChildForm : public Form {
  Q_OBJECT
 public:
  MdiChildForm() : Form(Kind::MdiChild) {}
};

// The main window: an MDI frame. Its menu bar shows the menus of the active child when
// that child has visible menus, its own otherwise.
class MdiForm : public Form {
  Q_OBJECT
 public:
  MdiForm();
  ~MdiForm() override;
  QMdiArea* mdiArea() const { return area_; }
  // The child window that is current in the client area (visible), or nullptr.
  Form* activeChild() const;
  // Places a control above the children, over the whole width (an aligned picture box);
  // its height is then set with setHeight().
  void alignTop(QWidget* w);
  // Rebuilds the menu bar from the menus in effect.
  void updateMenuBar();
  // The menus in effect: the active child's when it has visible ones, else the frame's.
  const QList<MenuItem*>& menusInEffect() const;
  // Hides the main window as it goes away into the notification area: the program's other
  // top-level windows shown now go with it, hidden (a minimised one stays minimised; a
  // window kept above it as its transient goes with it through the window manager), and the
  // window the user worked in is noted, as the program remembers it
  // (FormManager::windowWorkedIn: never the main window activated by the window manager at
  // the press on its minimise button).
  void hideTakingTopLevelWindowsAlong();
  // The main window back from there, shown (or shown already, its icon pressed again): the
  // windows that went with it are shown again over it, where they stood, normal, and so is
  // every window of the program that stands minimised (by its own button, before or while the
  // main window was away), the one the user worked in on top and active with its controls as it
  // left them. The main window, when it was the one worked in, has the keyboard, over the
  // windows that stood under it but under those that were minimised, which the user sees; a
  // message box that waits for its answer stands over everything. Windows closed meanwhile
  // stay closed.
  void bringTopLevelWindowsBack();
  // The icon in the notification area pressed while the main window is shown: the window the
  // user works in is noted, to come back on top (bringTopLevelWindowsBack), before the main
  // window's showing makes the main window the active one. (Into the notification area it is
  // noted as the main window goes.)
  void noteWindowWorkedIn();

 private:
  QMdiArea* area_ = nullptr;
  QList<QAction*> shownMenus_;
  QList<QPointer<Form>> takenAlong_;
  QPointer<Form> hadTheKeyboard_;
  bool inTheNotificationArea_ = false;  // hidden by hideTakingTopLevelWindowsAlong
};

// The window currently active among the program's own windows (for the main window,
// its active child when there is one), or nullptr.
Form* activeForm();
// The loaded main window, or nullptr.
MdiForm* mdiFrame();
// Every loaded window, in load order.
QList<Form*> loadedForms();

namespace detail {
Form* findForm(std::type_index type);
void registerForm(std::type_index type, Form* f);
}  // namespace detail

// The one instance of window class T; created and loaded on first use. When its Load
// unloads it, the object stays valid until control returns to the event loop but is no
// longer loaded: show() does nothing, and the next form<T>() creates a new instance.
template <class T>
T& form() {
  if (Form* f = detail::findForm(typeid(T))) return *static_cast<T*>(f);
  T* f = new T();
  detail::registerForm(typeid(T), f);
  f->runLoad();
  return *f;
}

template <class T>
bool isLoaded() {
  return detail::findForm(typeid(T)) != nullptr;
}

// Unloads window class T when loaded; false when its QueryUnload or Unload cancelled.
template <class T>
bool unload() {
  Form* f = detail::findForm(typeid(T));
  return f ? f->unload() : true;
}

// The window an object belongs to: the nearest Form among it and its parents.
Form* owningForm(const QObject* o);

// A name that names nothing (a control, a menu item, a status panel): reported, never
// silent. Without a handler it is logged as an error; the test support installs one
// that fails the running test. setMissingNameHandler({}) restores the log.
void reportMissingName(const QString& what);
void setMissingNameHandler(std::function<void(const QString& what)> handler);

// The control named `name` of type T in a window (or any widget), not looking into the
// windows inside it (the main window's children), or nullptr when there is none.
// findControl only asks; control reports a missing name (reportMissingName), since code
// that names a control expects it to be there. Control arrays are named "name(index)",
// e.g. "txtFields(3)".
template <class T>
T* findControl(const QObject* window, const QString& name) {
  if (!window) return nullptr;
  const Form* own = owningForm(window);
  for (T* c : window->findChildren<T*>(name))
    if (owningForm(c) == own) return c;
  return nullptr;
}
template <class T>
T* control(const QObject* window, const QString& name) {
  T* c = findControl<T>(window, name);
  if (!c)
    reportMissingName(QStringLiteral("no control \"") + name + QStringLiteral("\" of the expected type in ") +
                      (window ? window->objectName() + QStringLiteral(" (") + window->metaObject()->className() + u')'
                              : QStringLiteral("no window")));
  return c;
}
// "txtFields(3)" for element 3 of the array txtFields.
QString arrayName(const QString& name, int index);

}  // namespace platform::ui
