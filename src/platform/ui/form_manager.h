#pragma once
// Internal to the window layer: tracks the active window (Activate/Deactivate), hands the
// keyboard on to the window it belongs to, and dispatches keys (menu shortcuts, key preview,
// the default button). A key or a press of the mouse first ends a date being typed in the
// window, in the control that has the keyboard or in another box (DatePicker::keyComing,
// otherKeyComing, shortcutComing, pressComing); a date refused spends it, as Esc dropping
// one. A window made the active one spends the keys held down (held_keys.h).
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace platform::ui {

class Form;
class MenuItem;

// The same, for the controls of the window layer (a date box keeps its typing while the
// keyboard is to come back to it).
bool keyboardComesBack(const QWidget* control);

class FormManager : public QObject {
 public:
  static FormManager& instance();
  Form* activeForm() const { return active_; }
  // Recomputes the active window and runs Deactivate / Activate when it changed.
  void update();
  void forget(Form* f);
  // A window of the program goes away into the notification area (hidden with the main
  // window), or a child of the main window is minimised inside it: the control that has its
  // keyboard is noted, to have it back when the window is activated again (the child restored
  // and active), also after the window's own steps moved it by code, until the user acts in
  // the window (a minimised child keeps it until it is restored and the user acts in it).
  void keyboardToComeBack(QWidget* window);
  // Whether the keyboard is to come back to this control: its window went away into the
  // notification area (or, a child of the main window, was minimised there) while the control
  // had it, and the user has not acted in the window since.
  bool keyboardComesBack(const QWidget* control) const;
  // The window of the program the user worked in, as the program remembers it from each
  // activation and each key or press of the user's: the window activated last (by the user, a
  // command or the window system), but never a window activated by the window system as it
  // minimised the main window that had the keyboard (a window manager that hands the keyboard
  // on before the program hears of the minimise, fluxbox). A press on a window's frame is the
  // window manager's: a window activated at a press on its frame (the window manager
  // activates it at the press on its minimise button) that is minimised by it, the user
  // having done nothing in it since, leaves the window worked in before that press; pass the
  // window being minimised. Only the program's windows (Form) count: a message box or another
  // program leaves it as it was. Nullptr before any.
  Form* windowWorkedIn(const QWidget* minimised = nullptr) const;
  // Runs `then` once the window system shows each of these windows (mapped and exposed), unless
  // the user acts in a window of the program first (a key, a press): a window manager that gives
  // the keyboard to a window as it maps it (fluxbox, at the window's map notification) takes it
  // from a window activated while the others were still being mapped. Windows the program hides
  // meanwhile are not waited for. A new call replaces the one pending (none: nothing pending).
  void onceShown(const QList<QWidget*>& windows, std::function<void()> then);

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  FormManager();
  bool dispatchKey(QWidget* receiver, QKeyEvent* e);
  // The available menu item of the receiver's window that has this key, or nullptr.
  MenuItem* menuItemForKey(QWidget* receiver, const QKeyEvent* ke);
  // The main window is active on a child that a top-level window of the program disabled:
  // the keyboard goes to that window, once the events that activated the main window are
  // over (a click on another child makes that child the active one first).
  void handOnToWindowOver();
  // The window the keyboard stands on (the active one, or the active child of the active
  // main window), enabled or activated while the keyboard is on none of its controls (on a
  // window's frame, or nowhere): Qt took it from them when the window was disabled (the
  // browser while the detail window is open, the offers window while the list editor is).
  // The control that had it last gets it back.
  void giveKeyboardBack(Form* f);
  // A window back from the notification area and activated again, or a child of the main
  // window restored there and active, gets the keyboard back at the control that had it
  // (keyboardToComeBack), under any window manager.
  void keyboardBackAfterMinimised(QWidget* window);
  // The user acts in the window (a key, a press): the keyboard is no longer put back there,
  // the user's own press or key wins.
  void keyboardStaysWhereTheUserPuts(const QWidget* window);
  // A key or a press the window system gives one of the program's windows: the user acts
  // there (the window worked in from now on, the keyboard's putting back over there). A key
  // the main window has while the keyboard is to go on to a window of the program over it
  // (a press on the main window's frame activated it) is handed on with the keyboard: true
  // when the key went there.
  bool userActsIn(QObject* window, const QKeyEvent* key = nullptr);
  // The program's active window changed (a window activated or deactivated): the window
  // worked in follows it (windowWorkedIn).
  void noteActivationChange();
  // The main window is active on a child that a top-level window of the program disabled:
  // the keyboard belongs to that window.
  bool handOnIsDue(const QWidget* top) const;
  QPointer<QWidget> activeWindow_;  // the program's active window, as last seen
  QPointer<Form> workedIn_;
  // The window the window system activated last while the pointer stood on its frame (a
  // press there), with the window worked in before it; forgotten at the user's next key or
  // press, and at the next activation.
  struct ByItsFrame {
    QPointer<QWidget> window;
    QPointer<Form> before;
  };
  ByItsFrame byItsFrame_;
  struct OnceShown {
    QList<QPointer<QWidget>> windows;
    std::function<void()> then;
  };
  OnceShown onceShown_;
  void runOnceShownIfShown();
  struct KeyboardAway {
    QPointer<QWidget> window;
    QPointer<QWidget> control;  // had the keyboard when the window was minimised away
  };
  std::vector<KeyboardAway> keyboardAway_;
  QPointer<QWidget>* keyboardAwayFrom(const QWidget* window);
  QPointer<Form> active_;
  // The top-level window (not the main window or one of its children) last active.
  QPointer<Form> lastTopLevel_;
  // The window a hand-on activates once the window system shows it again.
  QPointer<Form> activateWhenShown_;
  // The key press under way: Qt hands a key a control leaves to its parent, the same event
  // again. A new press, even one Qt builds at the address of the last, comes after Qt asked
  // whether it is a shortcut (ShortcutOverride) or after its window received it, and so with
  // another number: a key is taken for one handed on only with the number of its press.
  struct KeyUnderWay {
    const QKeyEvent* event = nullptr;
    quint64 press = 0;
    QPointer<QWidget> receiver;  // the control that had it last
  };
  KeyUnderWay keyUnderWay_;
  quint64 keyPresses_ = 0;  // the presses begun
  bool reinjecting_ = false;
  // The key whose shortcut Qt looks for now is a key's repeat: no shortcut runs on it.
  bool repeatUnderWay_ = false;
  // A press spent on a date refused: its release is spent too.
  bool spentRelease_ = false;
  bool updating_ = false;
  bool again_ = false;
  bool handOnPending_ = false;
};

}  // namespace platform::ui
