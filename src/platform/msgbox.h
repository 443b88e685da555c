#pragma once
// Every message box of the program goes through MsgBox(). Buttons, icon and answers use
// the classic numbering, so a call reads like the system's own messages.
#include <QString>
#include <functional>

namespace platform {

// Buttons (low bits) and icon (next bits), to be or-ed together.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
};

// Answers.
enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

struct MessageBoxCall {
  QString text;
  int style = 0;  // buttons | icon
  QString title;
  int buttons() const { return style & 7; }
  int icon() const { return style & 0x70; }
};

// Shows a message box and returns the answer. With a hook installed, the hook answers
// instead and nothing is shown.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// The test hook: receives every box and returns its answer. An empty function removes it.
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;
void setMessageBoxHook(MessageBoxHook hook);
bool hasMessageBoxHook();

// The connection failure every database command reports the same way.
void showConnectionError();
// How many connection-failure messages were shown so far (by any caller), so that a
// step that several windows report says it once.
int connectionErrorsShown();

}  // namespace platform
