/*
 * Answers message boxes from a queue through the platform's hook. Each box shown takes the
 * expectation at the front, so boxes must come in the order of the expect calls. The destructor
 * removes the hook and fails the test if expectations are left.
 */
#include "support/msgbox_script.h"

#include <gtest/gtest.h>

namespace testing_support {

MsgBoxScript::MsgBoxScript() { install(); }

void MsgBoxScript::install() {
  // The hook keeps this object's address, so it must be taken out before the object goes.
  platform::setMessageBoxHook([this](const platform::MessageBoxCall& c) { return answer(c); });
}

MsgBoxScript::~MsgBoxScript() {
  platform::setMessageBoxHook({});
  EXPECT_TRUE(expected_.empty()) << "expected message box not shown: "
                                 << (expected_.empty() ? "" : expected_.front().text.toStdString());
}

MsgBoxScript& MsgBoxScript::expect(const QString& text, int answer, const QString& title) {
  expected_.push_back({text, answer, title, {}});
  return *this;
}

MsgBoxScript& MsgBoxScript::expect(const QString& text, int answer, const QString& title,
                                   std::function<void()> meanwhile) {
  expected_.push_back({text, answer, title, std::move(meanwhile)});
  return *this;
}

int MsgBoxScript::answer(const platform::MessageBoxCall& call) {
  shown_.push_back(call);
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected message box: \"" << call.text.toStdString() << "\" titled \""
                  << call.title.toStdString() << "\"";
    return platform::vbCancel;
  }
  // Taken off the queue before meanwhile runs, so that a box shown from there meets the next
  // expectation.
  Expectation e = expected_.front();
  expected_.pop_front();
  EXPECT_EQ(call.text.toStdString(), e.text.toStdString()) << "message box text";
  // A null title, the default, leaves the title unchecked.
  if (!e.title.isNull()) {
    EXPECT_EQ(call.title.toStdString(), e.title.toStdString());
  }
  if (e.meanwhile) e.meanwhile();
  return e.answer;
}

}  // namespace testing_support
