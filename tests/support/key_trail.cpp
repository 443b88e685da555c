/*
 * Keeps a bounded list of text lines that follows each key press and release on its way, first as
 * the raw xcb event, then as the Qt events for the window and its controls, with windows shown,
 * hidden and given the keyboard noted in between. One KeyTrail serves the whole process: its two
 * filters write through note and return false, so watching a key never swallows it. The test
 * listener empties the list as a test starts and prints it at that test's first failure. Following
 * and telling are switched on separately, and a printed trail needs both.
 */
#include "support/key_trail.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <iostream>
#include <string>

namespace testing_support {

namespace {

// Past this number the oldest line goes, so a failure shows the steps nearest to it: the 301st
// note pushes out the first.
constexpr std::size_t kLinesKept = 300;

// A window or control as the trail names it: its class and object name.
std::string nameOf(const QObject* o) {
  if (o == nullptr) return "none";
  std::string name = o->metaObject()->className();
  if (!o->objectName().isEmpty()) name += " " + o->objectName().toStdString();
  return name;
}

// The widget of the program's window the X server knows by the id, by name.
std::string xWindowName(xcb_window_t id) {
  for (QWindow* w : QGuiApplication::allWindows()) {
    // The handle is asked for first because winId() creates the native window of a QWindow that
    // has none, and the trail must not change what it watches.
    if (w->handle() == nullptr || static_cast<xcb_window_t>(w->winId()) != id) continue;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == w) return nameOf(top);
    return nameOf(w);
  }
  return "gone or another's";
}

// A key without text goes by its Qt number: F9 reads "key 16777272", the digit 1 reads '1'.
std::string keyText(const QKeyEvent& e) {
  return e.text().isEmpty() ? "key " + std::to_string(e.key()) : "'" + e.text().toStdString() + "'";
}

class KeyTrail : public QObject, public QAbstractNativeEventFilter {
 public:
  void follow() {
    // Installed again: ahead of every filter installed since.
    qApp->removeNativeEventFilter(this);
    qApp->installNativeEventFilter(this);
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
  }
  void restart() {
    lines_.clear();
    since_.start();
    told_ = false;
  }
  void tell() {
    // An empty trail does not count as told, so a later failure in the same test can still print
    // one.
    if (told_ || lines_.empty()) return;
    told_ = true;
    std::cerr << "the keys' trail (the last " << lines_.size() << " steps, ms since the test began):\n";
    for (const std::string& l : lines_) std::cerr << "  " << l << '\n';
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off here and told
    // below as "sent again".
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(event);
    note(std::string("x ") + (kind == XCB_KEY_PRESS ? "press " : "release ") + std::to_string(k->detail) +
         " t=" + std::to_string(k->time) + ((event->response_type & 0x80) != 0 ? " sent again" : "") + " to " +
         xWindowName(k->event) + "; Qt's keyboard in " + nameOf(QGuiApplication::focusWindow()) + ", modal " +
         nameOf(QGuiApplication::modalWindow()));
    return false;
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool window = obj->isWindowType();
        if (!window && !obj->isWidgetType()) break;
        // The code and time match those of the "x" line under xcb, which ties a key's steps
        // together. One press may give several control lines, as Qt offers an ignored key to the
        // parent next.
        note(std::string(window ? "  window " : "    control ") + (e->type() == QEvent::KeyPress ? "press " : "release ") +
             keyText(*k) + " code " + std::to_string(k->nativeScanCode()) + " t=" + std::to_string(k->timestamp()) +
             (k->isAutoRepeat() ? " repeat" : "") + (e->spontaneous() ? "" : " handed") + " to " + nameOf(obj) +
             (window ? "" : " in " + nameOf(static_cast<QWidget*>(obj)->window())));
        break;
      }
      case QEvent::Show:
      case QEvent::Hide:
        if (obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow())
          note(std::string(e->type() == QEvent::Show ? "shown " : "hidden ") + nameOf(obj));
        break;
      case QEvent::FocusIn:
        if (obj->isWidgetType()) note("keyboard to " + nameOf(obj) + " in " + nameOf(static_cast<QWidget*>(obj)->window()));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void note(std::string line) {
    // Keys noted before any test has started begin the clock themselves.
    if (!since_.isValid()) since_.start();
    lines_.push_back(std::to_string(since_.elapsed()) + " " + line);
    if (lines_.size() > kLinesKept) lines_.pop_front();
  }

  std::deque<std::string> lines_;
  QElapsedTimer since_;
  bool told_ = false;
};

KeyTrail& trail() {
  static auto* t = new KeyTrail;  // for the program's whole run
  return *t;
}

class TellOnFailure : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { trail().restart(); }
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (result.failed()) trail().tell();
  }
};

}  // namespace

void followKeysForTheRecord() {
  if (qApp != nullptr) trail().follow();
}

// The listeners' list takes ownership of the object and deletes it.
void tellTheKeyTrailOnFailure() { ::testing::UnitTest::GetInstance()->listeners().Append(new TellOnFailure); }

}  // namespace testing_support
