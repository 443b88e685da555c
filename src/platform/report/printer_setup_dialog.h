#pragma once
// The printer set-up dialog: the user picks one of the installed printers and the page
// orientation, in a dialog of a fixed size (it cannot be maximised nor its border dragged). Each window that offers "Setare imprimantã" keeps one of these; it holds
// the orientation last confirmed in it (1 portrait until then, 2 landscape), which is
// what the window reads after the dialog closes. It opens on the printer and orientation
// that prints take now. Confirming also makes the chosen printer the program's current
// printer.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

struct PrinterSetupChoice {
  QString printer;      // empty when no printer is installed
  int orientation = 1;  // 1 portrait, 2 landscape
};

class PrinterSetupDialog {
 public:
  int orientation() const { return orientation_; }
  void setOrientation(int orientation) { orientation_ = orientation; }

  // Shows the dialog modal, with the current printer chosen and the orientation stored in
  // its printer defaults (setari/imprimante.txt), which every print takes; the held
  // orientation where none is stored. Choosing another printer in it shows that printer's
  // stored orientation. Confirmed: the chosen printer becomes the current printer, the
  // orientation is kept, true. Cancelled: nothing changes, false.
  bool showPrinter(QWidget* parent = nullptr);

 private:
  int orientation_ = 1;
};

// Test hook: answers the dialog instead of showing it. It receives the installed printers
// and what the dialog shows chosen; it returns the confirmed choice, or nothing for Cancel.
using PrinterSetupHook =
    std::function<std::optional<PrinterSetupChoice>(const QStringList&, const PrinterSetupChoice&)>;
void setPrinterSetupHook(PrinterSetupHook hook);

}  // namespace platform
