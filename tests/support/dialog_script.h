#pragma once
// Answers the common dialogs (open, save, folder, font, colour) and the printer set-up
// from a script during a test. Every dialog is recorded; a dialog that the script does
// not expect fails the test and is cancelled; an expected one not shown fails it at the end.
#include <QString>
#include <deque>
#include <vector>

#include "platform/report/printer_setup_dialog.h"
#include "platform/ui/dialogs.h"

namespace testing_support {

class DialogScript {
 public:
  DialogScript();
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // Expects a dialog of this kind (and, when given, whose title contains `titlePart`),
  // answered with `answer`.
  DialogScript& expect(platform::ui::DialogKind kind, const platform::ui::DialogAnswer& answer,
                       const QString& titlePart = QString());
  // Shortcuts: a file or folder chosen; the dialog cancelled.
  DialogScript& expectFile(platform::ui::DialogKind kind, const QString& fileName,
                           const QString& titlePart = QString());
  DialogScript& expectCancel(platform::ui::DialogKind kind, const QString& titlePart = QString());
  // The printer set-up: confirmed with this choice, or cancelled.
  DialogScript& expectPrinter(const platform::PrinterSetupChoice& choice);
  DialogScript& expectPrinterCancel();

  const std::vector<platform::ui::DialogRequest>& shown() const { return shown_; }
  int pending() const { return static_cast<int>(expected_.size() + printers_.size()); }

 private:
  struct Expectation {
    platform::ui::DialogKind kind;
    platform::ui::DialogAnswer answer;
    QString titlePart;
  };
  platform::ui::DialogAnswer answer(const platform::ui::DialogRequest& r);
  std::deque<Expectation> expected_;
  std::deque<std::optional<platform::PrinterSetupChoice>> printers_;
  std::vector<platform::ui::DialogRequest> shown_;
};

}  // namespace testing_support
