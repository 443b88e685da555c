#pragma once
// The program's printers: the installed printers, the program's current printer, and
// the program-wide printer defaults (page orientation and duplex mode per printer),
// kept in the settings folder (setari/imprimante.txt) so that they last beyond the
// program. Every print and preview of the program takes the defaults of the current
// printer.
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

// Orientation codes: 1 portrait, 2 landscape. Duplex codes: 1 one-sided, 2 two-sided
// bound on the long edge, 3 two-sided bound on the short edge.
enum PrinterOrientation : int { kOrientationPortrait = 1, kOrientationLandscape = 2 };
enum PrinterDuplex : int { kDuplexSimplex = 1, kDuplexVertical = 2, kDuplexHorizontal = 3 };

// The installed printers: the print queues, in the order the printing system lists them.
// With no print queue, the program's own PDF output is the one installed printer
// (kPdfPrinter): the reports and grid previews then open and export PDF files, while a
// print on paper says that no printer is installed. Asking the printing system is slow
// (it may ask a print server), so a print, a preview or a start-up step holds a
// PrinterListScope: within it the printers, the system's default printer and the
// printers' paper are read once.
QStringList installedPrinters();
// The name of the PDF output as a printer.
inline constexpr char kPdfPrinter[] = "Fisier PDF";
// Whether the printing system has a print queue (a printer that prints on paper).
bool hasPrintQueue();
// "Nu existã nici o imprimantã instalatã!" (STOP, critical).
void showNoPrinterMessage();
// A print on paper: true when there is a print queue, else the message and false.
bool checkPrintQueue();

// While one is alive (scopes may nest), the printing system is asked once.
class PrinterListScope {
 public:
  PrinterListScope();
  ~PrinterListScope();
  PrinterListScope(const PrinterListScope&) = delete;
  PrinterListScope& operator=(const PrinterListScope&) = delete;
};
int installedPrinterCount();
// Test hook for the print queues; an empty function restores the printing system's.
void setInstalledPrintersHook(std::function<QStringList()> hook);

// The program's current printer: the one chosen in the printer set-up dialog, else the
// system's default printer, else the first installed one; empty when none is installed.
QString currentPrinterName();
// Makes an installed printer the current one; false (nothing changed) for another name.
bool setCurrentPrinter(const QString& name);

// Duplex mode of the current printer for this run of the program (0 when not set).
int currentPrinterDuplex();
void setCurrentPrinterDuplex(int duplex);

struct PrinterDefaults {
  int orientation = 0;  // 0 when not stored
  int duplex = 0;
};

// The stored defaults of a printer.
std::optional<PrinterDefaults> storedPrinterDefaults(const QString& printer);
// Stores the orientation and duplex mode of a printer, keeping those of the other
// printers. False, and nothing changed, when the settings file cannot be written.
bool storePrinterDefaults(const QString& printer, int orientation, int duplex);
// The file that holds them.
QString printerDefaultsPath();

// The orientation and duplex mode that prints take now: those stored for the current
// printer, with the duplex mode of this run when it was set.
PrinterDefaults effectivePrinterDefaults();

// Applies the current printer's defaults to a printer object: its orientation (codes 1
// and 2; other codes leave the printer's own) and duplex mode. With `selectPrinter`, the
// printer object is also pointed at the current printer (not for PDF output).
void applyPrinterDefaults(QPrinter& printer, bool selectPrinter);

// The page every print and preview takes: the current printer's paper (A4 when it is
// unknown) in the orientation of its defaults (portrait when none is stored).
QPageLayout defaultPageLayout();

// Forgets the current printer and the duplex mode of this run (tests).
void resetPrinterStateForTests();

}  // namespace platform
