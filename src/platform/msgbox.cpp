#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/ui/dialogs.h"
#include "platform/ui/window_hints.h"

namespace platform {

namespace {
MessageBoxHook& hookRef() {
  static MessageBoxHook hook;
  return hook;
}

QMessageBox::StandardButtons buttonsFor(int b) {
  switch (b) {
    case vbOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case vbAbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case vbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vbYesNo: return QMessageBox::Yes | QMessageBox::No;
    case vbRetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

int answerFor(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
  }
}
}  // namespace

void setMessageBoxHook(MessageBoxHook hook) { hookRef() = std::move(hook); }
bool hasMessageBoxHook() { return static_cast<bool>(hookRef()); }

namespace {
int connectionErrors = 0;
const QString& connectionErrorText() {
  static const QString text = QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!");
  return text;
}
}  // namespace

int connectionErrorsShown() { return connectionErrors; }

int MsgBox(const QString& text, int style, const QString& title) {
  MessageBoxCall call{text, style, title};
  if (text == connectionErrorText()) ++connectionErrors;
  if (hookRef()) return hookRef()(call);

  const QPointer<QWidget> owner = QApplication::activeWindow();
  QMessageBox box(owner);
  box.setText(text);
  box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
  switch (call.icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  const auto buttons = buttonsFor(call.buttons());
  box.setStandardButtons(buttons);
  if (style & vbDefaultButton2) {
    // Second button of the set, in the classic order.
    if (call.buttons() == vbYesNo || call.buttons() == vbYesNoCancel) box.setDefaultButton(QMessageBox::No);
    else if (call.buttons() == vbOKCancel || call.buttons() == vbRetryCancel) box.setDefaultButton(QMessageBox::Cancel);
  }
  (void)box.winId();  // its native window, told before the box is shown that it has a close button only
  platform::ui::announceCloseButtonAlone(box.windowHandle());
  platform::ui::execModal(box);  // the keyboard goes back to the window the box stood over
  return answerFor(box.standardButton(box.clickedButton()));
}

void showConnectionError() {
  MsgBox(connectionErrorText(), vbCritical, QStringLiteral("Eroare de conectare"));
}

}  // namespace platform
