/*
 * Holds a report's sections and controls and runs its life from layout to terminate(). showModal()
 * paginates first, then either raises the layout error or opens the window, and both ways end in
 * runTerminate(). unload() may be called while that window is still open, so inShow_ leaves
 * terminate() to showModal(), which runs it after the window object is gone.
 */
#include "platform/report/report.h"

#include <QApplication>

#include "platform/report/printers.h"
#include "platform/msgbox.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/ui/dialogs.h"

namespace platform {

namespace {
ReportShowHook& showHook() {
  static ReportShowHook hook;
  return hook;
}
}  // namespace

// An empty hook gives showModal() its own event loop back.
void setReportShowHook(ReportShowHook hook) { showHook() = std::move(hook); }

ReportControl& ReportSection::control(int number) {
  if (!hasControl(number)) {
    // Cleared on each such call, so settings written through an earlier number out of range are
    // not read back here.
    scratch_ = ReportControl{};
    return scratch_;
  }
  return controls_[static_cast<size_t>(number - 1)];
}

const ReportControl& ReportSection::control(int number) const {
  static const ReportControl none{};
  if (!hasControl(number)) return none;
  return controls_[static_cast<size_t>(number - 1)];
}

// The returned reference points into the vector, so a later add() may invalidate it.
ReportControl& ReportSection::add(ReportControl c) {
  controls_.push_back(std::move(c));
  return controls_.back();
}

Report::Report() = default;

Report::~Report() {
  if (window_) window_->forceClose();
}

ReportSection& Report::section(int number) {
  if (number < 1 || number > sectionCount()) {
    scratch_ = ReportSection{};
    return scratch_;
  }
  return sections_[static_cast<size_t>(number - 1)];
}

const ReportSection& Report::section(int number) const {
  static const ReportSection none{};
  if (number < 1 || number > sectionCount()) return none;
  return sections_[static_cast<size_t>(number - 1)];
}

ReportSection& Report::addSection(ReportSectionKind kind, const QString& name, int height) {
  sections_.emplace_back(kind, name, height);
  return sections_.back();
}

void Report::raiseError(int number) {
  // Keeps a shared report alive when the handler drops its owner's reference, since caption is
  // read afterwards.
  const auto keep = weak_from_this().lock();
  bool showError = true;
  error(number, showError);
  if (!showError) return;
  QString text;
  switch (number) {
    case kReportErrorTooWide:
      text = QString::fromUtf8("Raportul nu încape pe lãtimea paginii.");
      break;
    case kReportErrorFieldNotFound:
      text = QString::fromUtf8("Un câmp al raportului nu existã în sursa de date.");
      break;
    default:
      text = QString::fromUtf8("Eroare de raport %1.").arg(number);
      break;
  }
  MsgBox(text, vbCritical, caption);
}

void Report::showModal() {
  PrinterListScope onePrinterList;  // the printing system is asked once
  if (unloaded_ || window_) return;
  // Handlers may drop the owner's reference while the window is open.
  const auto keep = weak_from_this().lock();
  const ReportPages pages = paginateReport(*this, reportPageLayout());
  if (pages.error != 0) {
    // An unload() from the error handler must not run terminate() yet; it runs below, after the
    // handler.
    inShow_ = true;
    raiseError(pages.error);
    inShow_ = false;
    if (!unloaded_) unloaded_ = true;
    runTerminate();
    return;
  }
  inShow_ = true;
  {
    ReportWindow window(*this, pages, QApplication::activeWindow());
    window_ = &window;
    if (showHook()) {
      window.show();
      showHook()(*this, window);
      if (window_ && !unloaded_) window.forceClose();
    } else {
      ui::execModal(window);
    }
    window_ = nullptr;
  }
  inShow_ = false;
  unloaded_ = true;
  runTerminate();
}

void Report::unload() {
  if (unloaded_) return;
  const auto keep = weak_from_this().lock();
  // Set before the window closes, so an unload() reached again from there returns at once.
  unloaded_ = true;
  if (window_) window_->forceClose();
  if (!inShow_) runTerminate();
}

bool Report::requestClose() {
  bool cancel = false;
  queryClose(cancel);
  if (cancel) return false;
  unload();
  return true;
}

void Report::runTerminate() {
  if (terminated_) return;
  // Set before the call, so a terminate() that leads back here does not run twice.
  terminated_ = true;
  terminate();
}

}  // namespace platform
