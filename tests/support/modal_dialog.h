#pragma once
// A modal dialog the code under test opens (exec() blocks until it closes), looked at while
// it is on screen:
//
//   testing_support::whileModal([&] { dialog.exec(); }, [](QWidget* d) { /* read d */ });
#include <functional>

class QWidget;

namespace testing_support {

// Runs `open`, which shows a modal dialog and returns when it closes; once the dialog is on
// screen and `settled` holds, `look` reads it, and the dialog is closed as by Esc. A test
// failure when no dialog was shown.
void whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look,
                const std::function<bool(QWidget*)>& settled = [](QWidget*) { return true; });

}  // namespace testing_support
