#include "platform/msgbox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "platform/text_wrap.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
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

// The text's lines broken at its blanks only, as wide as the box lets them be: Qt's own
// wrapping would also break after a "/" or a "-", splitting a date ("10/dec/" over
// "2026!"), a code or a path. The box takes at most half its screen's width (500 pixels at
// most) before it wraps; the lines are made to fit the room its text has there beside the
// icon, so the box has no wrapping of its own left to do.
void breakAtBlanksOnly(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr || box.layout() == nullptr || box.screen() == nullptr) return;
  label->setWordWrap(false);
  box.layout()->activate();
  const int beside = box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
  const int widest = std::min(box.screen()->availableGeometry().width() / 2, 500) - std::max(beside, 0);
  if (widest <= 0) return;
  box.setText(wrapText(box.text(), QFontMetricsF(label->font()), widest).join(QLatin1Char('\n')));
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

  // The keys the window system has given the program already reach it before the box blocks
  // the window they were given to: they wait for the box, and go to it once it is shown.
  QCoreApplication::processEvents();
  // A box that waits for an answer stands over the program, where the user finds it.
  platform::ui::bringBackFromNotificationArea();
  const QPointer<QWidget> owner = QApplication::activeWindow();
  QMessageBox box(owner);
  box.setTextFormat(Qt::PlainText);  // a message is text, whatever brackets it holds
  box.setText(text);
  // A box without a title of its own shows the program's name, as a desktop does.
  box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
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
  breakAtBlanksOnly(box);
  (void)box.winId();  // its native window, told before the box is shown that it has a close button only
  platform::ui::announceCloseButtonAlone(box.windowHandle());
  platform::ui::execModal(box);  // the keyboard goes back to the window the box stood over
  return answerFor(box.standardButton(box.clickedButton()));
}

void showConnectionError() {
  MsgBox(connectionErrorText(), vbCritical, QStringLiteral("Eroare de conectare"));
}

}  // namespace platform
