#pragma once
// Answers the program's message boxes from a script during a test. Every box is
// recorded; a box that the script does not expect fails the test, and so does an expected
// box still not shown when the script ends. A box is matched by its whole text (line
// endings and blanks included), so a test names the exact message the user reads.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/msgbox.h"

namespace testing_support {

class MsgBoxScript {
 public:
  MsgBoxScript();
  ~MsgBoxScript();
  MsgBoxScript(const MsgBoxScript&) = delete;
  MsgBoxScript& operator=(const MsgBoxScript&) = delete;

  // Expects a box whose whole text is `text` (and, when given, whose title is `title`),
  // answering it with `answer`.
  MsgBoxScript& expect(const QString& text, int answer = platform::vbOK,
                       const QString& title = QString());
  // The same, running `meanwhile` while the box is up (what another workstation does
  // while the user reads it).
  MsgBoxScript& expect(const QString& text, int answer, const QString& title, std::function<void()> meanwhile);
  // Every box shown so far, in order.
  const std::vector<platform::MessageBoxCall>& shown() const { return shown_; }
  // Expected boxes that were not shown yet.
  int pending() const { return static_cast<int>(expected_.size()); }
  // Forgets what was shown.
  void clearShown() { shown_.clear(); }

  // For its lifetime the boxes are shown as the user sees them (on screen, answered by the
  // user's keys and clicks), not answered by the script; then the script answers again.
  class ShownOnScreen {
   public:
    explicit ShownOnScreen(MsgBoxScript& script) : script_(script) { platform::setMessageBoxHook({}); }
    ~ShownOnScreen() { script_.install(); }
    ShownOnScreen(const ShownOnScreen&) = delete;
    ShownOnScreen& operator=(const ShownOnScreen&) = delete;

   private:
    MsgBoxScript& script_;
  };

 private:
  struct Expectation {
    QString text;
    int answer;
    QString title;
    std::function<void()> meanwhile;
  };
  void install();
  int answer(const platform::MessageBoxCall& call);
  std::deque<Expectation> expected_;
  std::vector<platform::MessageBoxCall> shown_;
};

}  // namespace testing_support
