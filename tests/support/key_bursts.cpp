#include "support/key_bursts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/ui/input.h"
#include "platform/ui/keyboard_after_command.h"
#include "support/keys_and_mouse.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"
#include "support/window_system.h"

namespace testing_support {

namespace {

// The presses and releases of keys (not a repeat's) the program's windows had from the window
// system, each once (not again when the program hands a key on to the window it is meant for).
class ReleasesHad : public QObject {
 public:
  ReleasesHad() { qApp->installEventFilter(this); }
  ~ReleasesHad() override { qApp->removeEventFilter(this); }
  ReleasesHad(const ReleasesHad&) = delete;
  ReleasesHad& operator=(const ReleasesHad&) = delete;
  int presses = 0;
  int count = 0;  // the releases

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if ((e->type() == QEvent::KeyRelease || e->type() == QEvent::KeyPress) && obj->isWindowType() &&
        !static_cast<QKeyEvent*>(e)->isAutoRepeat() && !platform::ui::keyHandedOn(e))
      ++(e->type() == QEvent::KeyPress ? presses : count);
    return false;
  }
};

// Between two keys of one burst, no event running.
constexpr int kWithinABurstMs = 5;

// The key of a character typed (its capital's for a letter).
int keyOfCharacter(QChar c) { return c.isLetter() ? c.toUpper().unicode() : c.unicode(); }

void tapGiven(int qtKey) {
  keyOnTheKeyboard(qtKey, true);
  keyOnTheKeyboard(qtKey, false);
}

// Every key's press reached the program (a key lost on its way fails the test), and its
// release, unless the window it went to has gone with the press (a message box the key
// answered): a moment is left for it.
void allHad(const ReleasesHad& releases, int keys) {
  EXPECT_TRUE(waitUntil([&] { return releases.presses >= keys; }, 30000))
      << "the program had " << releases.presses << " of the " << keys << " keys given";
  waitUntil([&] { return releases.count >= keys; }, 1000);
  platform::ui::processEvents();
}

}  // namespace

void typeRightAfter(int commandKey, const QString& typed, int msBetween) {
  const ReleasesHad releases;
  tapGiven(commandKey);
  QElapsedTimer since;
  since.start();
  for (const QChar c : typed) {
    if (msBetween > 0) {
      waitUntil([&] { return since.elapsed() >= msBetween; }, msBetween + 5000);
      since.start();
    } else {
      // Within the burst each key has a moment of its own, as fingers give it (a release
      // and a press of one moment would be the keyboard repeating a key held down).
      std::this_thread::sleep_for(std::chrono::milliseconds(kWithinABurstMs));
    }
    tapGiven(keyOfCharacter(c));
  }
  allHad(releases, 1 + static_cast<int>(typed.size()));
}

void tapsWhileBusy(int qtKey, int taps, int msBetween) {
  const ReleasesHad releases;
  for (int i = 0; i < taps; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(msBetween));
    tapGiven(qtKey);
  }
  allHad(releases, taps);
}

namespace {

// The keys a test types from a hand of its own, each the key and whether it goes down.
struct KeyMove {
  int key = 0;
  bool down = false;
};

QList<KeyMove> movesOf(const QList<Keystroke>& strokes) {
  static const std::pair<Qt::KeyboardModifier, int> modifierKeys[] = {
      {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
  QList<KeyMove> moves;
  for (const Keystroke& k : strokes) {
    for (const auto& [modifier, key] : modifierKeys)
      if (k.modifiers & modifier) moves << KeyMove{key, true};
    moves << KeyMove{k.key, true} << KeyMove{k.key, false};
    for (const auto& [modifier, key] : modifierKeys)
      if (k.modifiers & modifier) moves << KeyMove{key, false};
  }
  return moves;
}

// The hand that types: in a thread of its own, with a connection of its own to the X server
// under xcb (the program's is the program's); elsewhere each key handed to the program's
// thread, which gives it to the platform's keyboard as it comes.
class OtherHand {
 public:
  OtherHand(const QList<Keystroke>& strokes, int msBetween) : moves_(movesOf(strokes)), msBetween_(msBetween) {
    if (x11Connection() != nullptr) {
      xcb_connection_t* c = xcb_connect(nullptr, nullptr);
      if (c != nullptr && xcb_connection_has_error(c) == 0) {
        connection_ = c;
        for (const KeyMove& m : std::as_const(moves_)) codes_ << keyCodeOf(c, keySymOf(m.key));
      } else {
        if (c != nullptr) xcb_disconnect(c);
        failure_ = "no connection of its own to the X server";
      }
    }
  }
  ~OtherHand() {
    go_ = true;
    if (thread_.joinable()) thread_.join();
    if (connection_ != nullptr) xcb_disconnect(connection_);
  }
  OtherHand(const OtherHand&) = delete;
  OtherHand& operator=(const OtherHand&) = delete;

  // The keys given as they come (the keys down as a burst's: a few ms apart), once go().
  void start() {
    thread_ = std::thread([this] {
      while (!go_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (stop_) return;
      for (qsizetype i = 0; i < moves_.size(); ++i) {
        const KeyMove m = moves_[i];
        // A key's press comes msBetween after the press before it; its release, and a modifier
        // key, at once; within a burst each key has a moment of its own.
        if (i > 0 && m.down) {
          const bool modifierAfter = moves_[i - 1].down;  // the key after its modifier key
          const int ms = modifierAfter ? 5 : std::max(msBetween_, 5);
          std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
        give(i);
      }
      done_ = true;
    });
  }
  void go() { go_ = true; }
  void stop() { stop_ = true; }
  bool done() const { return done_; }
  int releases() const {
    int n = 0;
    for (const KeyMove& m : moves_)
      if (!m.down) ++n;
    return n;
  }
  const char* failure() const { return failure_; }

 private:
  void give(qsizetype i) {
    const KeyMove m = moves_[i];
    if (connection_ != nullptr) {
      if (codes_[i] == 0) return;
      fakeInput(connection_, m.down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes_[i], {}, false);
      xcb_flush(connection_);
      return;
    }
    QMetaObject::invokeMethod(qApp, [m] { keyOnTheKeyboard(m.key, m.down); }, Qt::QueuedConnection);
  }

  const QList<KeyMove> moves_;
  const int msBetween_;
  QList<xcb_keycode_t> codes_;
  xcb_connection_t* connection_ = nullptr;
  const char* failure_ = nullptr;
  std::thread thread_;
  std::atomic<bool> go_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
};

}  // namespace

namespace {

// The opening keys tapped now, then the keys of the text from the other hand once `ready`.
void typeOn(const QList<Keystroke>& opening, const std::function<bool()>& ready, const QString& keys, int msBetween) {
  const QList<Keystroke> strokes = keystrokes(keys);
  OtherHand hand(strokes, msBetween);
  ASSERT_EQ(hand.failure(), nullptr) << hand.failure();
  const ReleasesHad releases;
  const QList<KeyMove> openingMoves = movesOf(opening);
  int openingReleases = 0;
  for (const KeyMove& m : openingMoves) {
    keyOnTheKeyboard(m.key, m.down);
    if (!m.down) ++openingReleases;
  }
  hand.start();
  bool readySeen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (readySeen || !ready()) return;
    readySeen = true;
    poll.stop();
    hand.go();
  });
  poll.start();
  const bool came = waitUntil([&] { return readySeen; }, 20000);
  poll.stop();
  if (!came) {
    hand.stop();
    ADD_FAILURE() << "the moment to type " << keys.toStdString() << " never came";
    return;
  }
  // A message box the keys bring up meanwhile (a refusal of what reached a box they were not
  // meant for) is named and closed: the keys were for the window the gesture opened.
  QStringList unexpected;
  QTimer boxes;
  boxes.setInterval(20);
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    unexpected << box->text().simplified();
    box->reject();
  });
  boxes.start();
  EXPECT_TRUE(waitUntil([&] { return hand.done(); }, 30000)) << "the keys were not all given";
  allHad(releases, openingReleases + hand.releases());
  boxes.stop();
  EXPECT_TRUE(unexpected.isEmpty()) << "the keys " << keys.toStdString() << " brought up: "
                                    << unexpected.join(" / ").toStdString();
}

}  // namespace

void typeOnWithoutWaiting(const std::function<bool()>& ready, const QString& keys, int msBetween) {
  typeOn({}, ready, keys, msBetween);
}

QString answerAndTypeOn(int openingKey, Qt::KeyboardModifiers modifiers, int answerKey, const QString& typed,
                        int msBetween) {
  QString text;
  QPointer<QMessageBox> box;
  const auto ready = [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (shown == nullptr || !shown->isVisible() || shown == box) return false;
    box = shown;
    text = shown->text().simplified();
    // The user reads the box once the window system has given it the keyboard.
    if (!hasTheKeyboard(*shown)) ADD_FAILURE() << "the box \"" << text.toStdString() << "\" did not get the keyboard";
    return true;
  };
  const QString answer = answerKey == Qt::Key_Return   ? QStringLiteral("{Return}")
                         : answerKey == Qt::Key_Escape ? QStringLiteral("{Esc}")
                                                       : QString(QChar(answerKey)).toLower();
  typeOn({Keystroke{openingKey, modifiers}}, ready, answer + typed, msBetween);
  EXPECT_FALSE(text.isEmpty()) << "no message box came";
  return text;
}

}  // namespace testing_support
