#include "support/key_bursts.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/ui/input.h"
#include "platform/ui/keyboard_after_command.h"
#include "support/key_trail.h"
#include "support/keys_and_mouse.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"
#include "support/window_system.h"

namespace testing_support {

namespace {

// The presses and releases of keys (not a repeat's) the program's windows had from the window
// system, each once: a press as Qt first asks whether it is a shortcut (a shortcut takes it
// there, before any key press) or as its key press, and never again when the program hands a
// key on to the window it is meant for.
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
    const QEvent::Type type = e->type();
    if ((type != QEvent::KeyRelease && type != QEvent::KeyPress && type != QEvent::ShortcutOverride) ||
        !obj->isWindowType() || platform::ui::keyHandedOn(e))
      return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->isAutoRepeat()) return false;
    if (type == QEvent::KeyRelease) {
      ++count;
      return false;
    }
    // A press comes as Qt's question whether it is a shortcut, then itself (the same key and
    // moment), or as itself alone.
    const std::pair<int, quint64> press{k->key(), k->timestamp()};
    const bool itsQuestionCounted = type == QEvent::KeyPress && asked_ == press && k->timestamp() != 0;
    asked_ = type == QEvent::ShortcutOverride ? press : std::pair<int, quint64>{0, 0};
    if (!itsQuestionCounted) ++presses;
    return false;
  }

 private:
  std::pair<int, quint64> asked_{0, 0};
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

// A pace of this many ms a key or slower is one key typed at once, then the next that much later.
constexpr int kQuickestSlowPaceMs = 200;

// The hand that types: in a thread of its own, with a connection of its own to the X server
// under xcb (the program's is the program's); elsewhere each key handed to the program's
// thread, which gives it to the platform's keyboard as it comes.
class OtherHand {
 public:
  // gestureFirst: the first keystroke is the gesture itself (the key that answers, that
  // closes), the keys typed on come after it.
  OtherHand(const QList<Keystroke>& strokes, int msBetween, bool gestureFirst = false, int msPause = 0)
      : strokes_(strokes), moves_(movesOf(strokes)), msBetween_(msBetween), gestureFirst_(gestureFirst), msPause_(msPause) {
    if (x11Connection() != nullptr) {
      xcb_connection_t* c = xcb_connect(nullptr, nullptr);
      if (c != nullptr && xcb_connection_has_error(c) == 0) {
        connection_ = c;
        for (const KeyMove& m : std::as_const(moves_)) codes_ << keyCodeOf(c, keySymOf(m.key));
        // The extension asked for now: typing then makes no round trip before its first key.
        xcb_get_extension_data(c, &xtestExtension);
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

  // The keys given as they come once go(): each keystroke msBetween after the one before it
  // (a few ms within a burst); at a slow pace the first key typed comes at once after the
  // gesture, the next ones that much later (one key, then another half a second later), unless
  // a pause is asked for: the first key typed then comes that long after the gesture. The
  // moves of one keystroke (its modifier keys about it) come at once.
  void start() {
    thread_ = std::thread([this] {
      while (!go_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (stop_) return;
      qsizetype move = 0;
      for (qsizetype s = 0; s < strokes_.size(); ++s) {
        const bool firstTyped = s == (gestureFirst_ ? 1 : 0);
        const bool atOnce = s == 0 || (gestureFirst_ && s == 1 && msBetween_ > kQuickestSlowPaceMs);
        const int ms = firstTyped && msPause_ > 0 ? msPause_ : atOnce ? kWithinABurstMs : std::max(msBetween_, kWithinABurstMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const int movesOfStroke = 2 + 2 * std::popcount(static_cast<unsigned>(strokes_[s].modifiers.toInt() &
                                                                             (Qt::ControlModifier | Qt::AltModifier |
                                                                              Qt::ShiftModifier)));
        for (int k = 0; k < movesOfStroke && move < moves_.size(); ++k) give(move++, k == movesOfStroke - 1);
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
  // The last move of a keystroke is given once the X server has taken it (it stamps each
  // event with the moment it takes it): a server busy with other clients would otherwise take
  // the keys of a burst all at one moment, and the release of a key and its next press of one
  // moment are that key held down repeating, never two taps as a keyboard gives them.
  void give(qsizetype i, bool lastOfTheStroke) {
    const KeyMove m = moves_[i];
    if (connection_ != nullptr) {
      if (codes_[i] == 0) return;
      fakeInput(connection_, m.down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes_[i], {}, lastOfTheStroke);
      xcb_flush(connection_);
      return;
    }
    QMetaObject::invokeMethod(qApp, [m] { keyReadByTheProgramNow(m.key, m.down); }, Qt::QueuedConnection);
  }

  const QList<Keystroke> strokes_;
  const QList<KeyMove> moves_;
  const int msBetween_;
  const bool gestureFirst_;
  const int msPause_;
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

// The keys tapped on the program's thread while the other hand types (a box before the last
// answered): the program has them too before the keys are all had.
int& tappedMeanwhile() {
  static int taps = 0;
  return taps;
}

// The texts of the message boxes shown, as each comes on the screen (none noted: nullptr).
class BoxesShown : public QObject {
 public:
  explicit BoxesShown(QStringList* texts) : texts_(texts) {
    if (texts_ != nullptr) qApp->installEventFilter(this);
  }
  ~BoxesShown() override { qApp->removeEventFilter(this); }
  BoxesShown(const BoxesShown&) = delete;
  BoxesShown& operator=(const BoxesShown&) = delete;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(obj)) *texts_ << box->text().simplified();
    return false;
  }

 private:
  QStringList* texts_;
};

// The gesture (its keys tapped now, or what `gesture` gives on the program's thread), then the
// keys of the text from the other hand once `ready`.
// answered: the message boxes the keys bring up are the keys' own to answer; their texts are
// noted there, and one left on the screen 5 s is named and closed.
void typeOn(const QList<Keystroke>& opening, const std::function<void()>& gesture, const std::function<bool()>& ready,
            const QString& keys, int msBetween, bool gestureFirst = false, int msPause = 0,
            QStringList* answered = nullptr) {
  followKeysForTheRecord();
  const QList<Keystroke> strokes = keystrokes(keys);
  OtherHand hand(strokes, msBetween, gestureFirst, msPause);
  ASSERT_EQ(hand.failure(), nullptr) << hand.failure();
  const ReleasesHad releases;
  tappedMeanwhile() = 0;
  const QList<KeyMove> openingMoves = movesOf(opening);
  int openingReleases = 0;
  for (const KeyMove& m : openingMoves) {
    keyOnTheKeyboard(m.key, m.down);
    if (!m.down) ++openingReleases;
  }
  if (gesture) gesture();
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
  if (ready()) {
    readySeen = true;
    hand.go();
  } else {
    poll.start();
  }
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
  QPointer<QMessageBox> seen;
  QElapsedTimer seenSince;
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    if (answered != nullptr) {
      if (box != seen) {
        seen = box;
        seenSince.start();
        return;
      }
      if (seenSince.elapsed() < 5000) return;
    }
    unexpected << box->text().simplified();
    box->reject();
  });
  const BoxesShown shown(answered);
  boxes.start();
  EXPECT_TRUE(waitUntil([&] { return hand.done(); }, 30000)) << "the keys were not all given";
  allHad(releases, openingReleases + hand.releases() + tappedMeanwhile());
  boxes.stop();
  EXPECT_TRUE(unexpected.isEmpty()) << "the keys " << keys.toStdString()
                                    << (answered != nullptr ? " left unanswered: " : " brought up: ")
                                    << unexpected.join(" / ").toStdString();
}

}  // namespace

void typeOnWithoutWaiting(const std::function<bool()>& ready, const QString& keys, int msBetween) {
  typeOn({}, {}, ready, keys, msBetween);
}

void typeOnRightAway(const QString& keys, int msBetween, int msPause) {
  typeOn({}, {}, [] { return true; }, keys, msBetween, true, msPause);
}

QStringList typeThroughTheQuestions(const QString& keys, int msBetween) {
  QStringList texts;
  typeOn({}, {}, [] { return true; }, keys, msBetween, true, 0, &texts);
  return texts;
}

namespace {

// The release of a click as one of the program's windows has it: a window manager may hold a
// click a moment (its own bindings) while keys typed after it pass, so the keys start once the
// program has the click, the earliest a user's keys come after it.
class ReleaseHad : public QObject {
 public:
  ReleaseHad() { qApp->installEventFilter(this); }
  ~ReleaseHad() override { qApp->removeEventFilter(this); }
  ReleaseHad(const ReleaseHad&) = delete;
  ReleaseHad& operator=(const ReleaseHad&) = delete;
  bool had = false;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && obj->isWindowType()) had = true;
    return false;
  }
};

// The same release read by the program from the X server, whichever window has it: one that a
// modal window blocks (the icon's, under a message box waiting for its answer) never has it
// as an event of its own. The core event, or the X Input 2 one (a generic event, its type 5).
class ReleaseRead : public QAbstractNativeEventFilter {
 public:
  ReleaseRead() { qApp->installNativeEventFilter(this); }
  ~ReleaseRead() override { qApp->removeNativeEventFilter(this); }
  ReleaseRead(const ReleaseRead&) = delete;
  ReleaseRead& operator=(const ReleaseRead&) = delete;
  bool had = false;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_BUTTON_RELEASE) had = true;
    if (kind == XCB_GE_GENERIC) {
      uint16_t eventType = 0;
      std::memcpy(&eventType, reinterpret_cast<const uint8_t*>(event) + 8, sizeof eventType);
      if (eventType == 5) had = true;
    }
    return false;
  }
};

}  // namespace

void clickAndTypeOn(QWidget& control, const QString& keys, int msBetween, int msPause) {
  const ReleaseHad releases;
  QPointer<QWidget> target = &control;
  const auto click = [&, target] {
    if (!target) return;
    if (x11Connection() != nullptr) {
      EXPECT_TRUE(clickOnTheScreen(target->mapToGlobal(target->rect().center()) * target->devicePixelRatio()))
          << "the X server refused the click";
    } else {
      // From the program's events, as the window system gives a click: the keys start as the
      // window has its release, while what the click runs goes on.
      QTimer::singleShot(0, qApp, [target] {
        if (target) clickOnTheControl(*target);
      });
    }
  };
  typeOn({}, click, [&] { return releases.had; }, keys, msBetween, false, msPause);
}

void pressAndTypeOn(const std::function<void()>& press, const QString& keys, int msBetween, int msPause) {
  if (x11Connection() == nullptr) {
    commandAndTypeOn(press, keys, msBetween, msPause);
    return;
  }
  const ReleaseHad releases;
  typeOn({}, press, [&] { return releases.had; }, keys, msBetween, false, msPause);
}

void commandAndTypeOn(const std::function<void()>& command, const QString& keys, int msBetween, int msPause) {
  bool started = false;
  // The command runs as the program runs a command: from its events, the keys coming meanwhile.
  const auto give = [&] { QTimer::singleShot(0, qApp, [&] {
                            started = true;
                            command();
                          }); };
  typeOn({}, give, [&] { return started; }, keys, msBetween, false, msPause);
}

QString askThenPressAndTypeOn(int openingKey, Qt::KeyboardModifiers modifiers, const std::function<void()>& away,
                              const std::function<void()>& press, const QString& keys, int msBetween, int msPause) {
  QString text;
  bool pressed = false;
  std::optional<ReleaseRead> releases;
  // A box the keys never answer (lost on their way) is named and closed: the test goes on.
  QTimer unanswered;
  unanswered.setSingleShot(true);
  QObject::connect(&unanswered, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->text().simplified() != text) return;
    ADD_FAILURE() << "the keys " << keys.toStdString() << " left the box \"" << text.toStdString() << "\" unanswered";
    box->reject();
  });
  // The box read once it has the keyboard; the rest of the gesture then runs from the program's
  // events, inside the box's wait, as the user's clicks would. Under xcb the keys follow once
  // the program has read the press's release from the X server (the box blocks the icon's
  // window: the program never has the release as an event of its own).
  const auto ready = [&] {
    if (pressed) return !releases || releases->had;
    if (!text.isEmpty()) return false;  // the press on its way
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (shown == nullptr || !shown->isVisible()) return false;
    text = shown->text().simplified();
    unanswered.start(15000);
    if (!hasTheKeyboard(*shown)) ADD_FAILURE() << "the box \"" << text.toStdString() << "\" did not get the keyboard";
    away();
    if (x11Connection() != nullptr) {
      releases.emplace();
      press();
      pressed = true;
      return releases->had;
    }
    QTimer::singleShot(0, qApp, [&] {
      pressed = true;
      press();
    });
    return false;
  };
  QStringList answered;
  typeOn({Keystroke{openingKey, modifiers}}, {}, ready, keys, msBetween, false, msPause, &answered);
  EXPECT_FALSE(text.isEmpty()) << "no message box was shown";
  return text;
}

QStringList answerAndTypeOn(int openingKey, Qt::KeyboardModifiers modifiers, const QList<int>& answers,
                            const QString& typed, int msBetween, int msPause) {
  QStringList texts;
  QPointer<QMessageBox> box;
  const auto answerName = [](int key) {
    return key == Qt::Key_Return ? QStringLiteral("{Return}")
           : key == Qt::Key_Escape ? QStringLiteral("{Esc}")
                                   : QString(QChar(key)).toLower();
  };
  // Each box read once the window system has given it the keyboard; the boxes before the last
  // answered by their key, the last one by the other hand, which goes on typing.
  const auto ready = [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (shown == nullptr || !shown->isVisible() || shown == box) return false;
    box = shown;
    texts << shown->text().simplified();
    if (!hasTheKeyboard(*shown)) ADD_FAILURE() << "the box \"" << texts.last().toStdString() << "\" did not get the keyboard";
    if (texts.size() < answers.size()) {
      tapGiven(answers.at(texts.size() - 1));
      ++tappedMeanwhile();
      return false;
    }
    return true;
  };
  if (answers.isEmpty()) {
    ADD_FAILURE() << "no answer given";
    return {};
  }
  typeOn({Keystroke{openingKey, modifiers}}, {}, ready, answerName(answers.last()) + typed, msBetween, true, msPause);
  EXPECT_EQ(texts.size(), answers.size()) << "the boxes shown: " << texts.join(" / ").toStdString();
  return texts;
}

QString answerAndTypeOn(int openingKey, Qt::KeyboardModifiers modifiers, int answerKey, const QString& typed,
                        int msBetween, int msPause) {
  return answerAndTypeOn(openingKey, modifiers, QList<int>{answerKey}, typed, msBetween, msPause).value(0);
}

}  // namespace testing_support
