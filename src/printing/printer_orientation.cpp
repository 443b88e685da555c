#include "printing/printer_orientation.h"

#include "platform/report/printers.h"

void setare_orientare_imprimanta(int duplex, short orientare) {
  platform::PrinterListScope onePrinterList;  // the printing system is asked once
  const QString imprimanta = platform::currentPrinterName();
  if (imprimanta.isEmpty()) return;
  // The duplex code is kept as a 16-bit value.
  const int duplex16 = static_cast<short>(duplex);
  if (!platform::storePrinterDefaults(imprimanta, orientare, duplex16)) return;
  const QStringList instalate = platform::installedPrinters();
  for (const QString& nume : instalate) {
    if (nume == imprimanta) {
      platform::setCurrentPrinter(nume);
      break;
    }
  }
  platform::setCurrentPrinterDuplex(duplex);
}
