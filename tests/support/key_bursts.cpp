#include "support/key_bursts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <chrono>
#include <thread>

#include "platform/ui/input.h"
#include "support/keys_and_mouse.h"
#include "support/wait_until.h"

namespace testing_support {

namespace {

// The releases of keys (not a repeat's) the program's windows had.
class ReleasesHad : public QObject {
 public:
  ReleasesHad() { qApp->installEventFilter(this); }
  ~ReleasesHad() override { qApp->removeEventFilter(this); }
  ReleasesHad(const ReleasesHad&) = delete;
  ReleasesHad& operator=(const ReleasesHad&) = delete;
  int count = 0;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease && obj->isWindowType() && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
      ++count;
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

void allHad(const ReleasesHad& releases, int keys) {
  EXPECT_TRUE(waitUntil([&] { return releases.count >= keys; }, 30000))
      << "the program had " << releases.count << " of the " << keys << " keys given";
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

}  // namespace testing_support
