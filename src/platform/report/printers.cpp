/*
 * Settles which printer the program uses and with what paper, orientation and duplex mode. The
 * choice made in this run lives in function-local statics, the lasting defaults in a tab-separated
 * text file that is read again on each request. Answers from the printing system pass through one
 * shared cache, which is filled and used only while a PrinterListScope is alive.
 * currentPrinterName() checks the chosen name against the installed printers at each call, and the
 * functions that give or apply defaults start from its answer.
 */
#include "platform/report/printers.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QHash>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextStream>

#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/dialogs.h"

namespace platform {

namespace {
std::function<QStringList()>& printersHook() {
  static std::function<QStringList()> hook;
  return hook;
}
QString& chosenPrinter() {
  static QString name;
  return name;
}
int& runDuplex() {
  static int duplex = 0;
  return duplex;
}

// One printer per line: orientation, duplex and name separated by tabs.
struct StoredLine {
  QString name;
  int orientation = 0;
  int duplex = 0;
};

// Reads the stored lines in file order; a file that cannot be opened gives an empty list, the same
// as nothing stored. A line with 2, 1 and "Office" between tabs becomes orientation 2, duplex 1
// for "Office".
std::vector<StoredLine> readStored() {
  std::vector<StoredLine> lines;
  QFile f(printerDefaultsPath());
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const QStringList parts = line.split(QLatin1Char('\t'));
    if (parts.size() < 3) continue;
    bool ok1 = false, ok2 = false;
    StoredLine s;
    s.orientation = parts[0].toInt(&ok1);
    s.duplex = parts[1].toInt(&ok2);
    // The name is everything after the second tab, so a name that itself holds tabs comes back
    // whole.
    s.name = parts.mid(2).join(QLatin1Char('\t'));
    if (ok1 && ok2 && !s.name.isEmpty()) lines.push_back(s);
  }
  return lines;
}
}  // namespace

namespace {
// What one scope read from the printing system.
struct PrinterCache {
  // The number of scopes alive; at 0 the fields below are neither read nor filled.
  int depth = 0;
  std::optional<QStringList> printers;
  std::optional<QString> systemDefault;
  QHash<QString, QPageSize> paper;
};
PrinterCache& cache() {
  static PrinterCache c;
  return c;
}

QString systemDefaultPrinter() {
  PrinterCache& c = cache();
  if (c.depth > 0 && c.systemDefault) return *c.systemDefault;
  const QString name = QPrinterInfo::defaultPrinterName();
  if (c.depth > 0) c.systemDefault = name;
  return name;
}

// The printer's default paper, or A4 when the printer is unknown or reports no valid size. That
// fallback is cached like a real answer, so an unknown printer is also asked about once per scope.
QPageSize printerPaper(const QString& name) {
  PrinterCache& c = cache();
  if (c.depth > 0 && c.paper.contains(name)) return c.paper.value(name);
  QPageSize size(QPageSize::A4);
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  if (!info.isNull() && info.defaultPageSize().isValid()) size = info.defaultPageSize();
  if (c.depth > 0) c.paper.insert(name, size);
  return size;
}
}  // namespace

PrinterListScope::PrinterListScope() { ++cache().depth; }
PrinterListScope::~PrinterListScope() {
  // Only the outermost scope drops the cache: with two nested, the inner one takes depth from 2 to
  // 1 and the answers stay.
  if (--cache().depth == 0) cache() = PrinterCache{};
}

namespace {
QStringList printQueues() {
  PrinterCache& c = cache();
  if (c.depth > 0 && c.printers) return *c.printers;
  QStringList names = printersHook() ? printersHook()() : QPrinterInfo::availablePrinterNames();
  names.removeAll(QString::fromLatin1(kPdfPrinter));  // a queue by that name would be two printers
  if (c.depth > 0) c.printers = names;
  return names;
}
}  // namespace

// The list is never empty, as the PDF output stands in when there are no queues; whether paper can
// be printed on must therefore be asked of hasPrintQueue().
QStringList installedPrinters() {
  const QStringList queues = printQueues();
  return queues.isEmpty() ? QStringList{QString::fromLatin1(kPdfPrinter)} : queues;
}

bool hasPrintQueue() { return !printQueues().isEmpty(); }

void showNoPrinterMessage() {
  MsgBox(QString::fromUtf8("Nu existã nici o imprimantã instalatã!"), vbCritical, QStringLiteral("STOP"));
}

bool checkPrintQueue() {
  if (hasPrintQueue()) return true;
  showNoPrinterMessage();
  return false;
}

int installedPrinterCount() { return static_cast<int>(installedPrinters().size()); }

void setInstalledPrintersHook(std::function<QStringList()> hook) {
  printersHook() = std::move(hook);
  // A list read earlier in a scope still open would otherwise hide the new hook's printers.
  cache().printers.reset();
}

QString currentPrinterName() {
  const QStringList printers = installedPrinters();
  if (printers.isEmpty()) return {};
  // The chosen printer may have gone since it was chosen; it is then passed over but not
  // forgotten, and counts again once it is listed.
  if (!chosenPrinter().isEmpty() && printers.contains(chosenPrinter())) return chosenPrinter();
  // With a test hook the machine's own default is not consulted, so the result depends only on the
  // hook's list and the choice made.
  if (!printersHook()) {
    const QString def = systemDefaultPrinter();
    if (!def.isEmpty() && printers.contains(def)) return def;
  }
  return printers.first();
}

bool setCurrentPrinter(const QString& name) {
  if (name.isEmpty() || !installedPrinters().contains(name)) return false;
  // The duplex mode of this run belongs to the printer it was set for, so another choice drops it;
  // confirming the same one keeps it.
  if (name != chosenPrinter()) runDuplex() = 0;
  chosenPrinter() = name;
  return true;
}

int currentPrinterDuplex() { return runDuplex(); }
void setCurrentPrinterDuplex(int duplex) { runDuplex() = duplex; }

QString printerDefaultsPath() {
  return resolveInFolder(programPath(QStringLiteral("\\setari")), QStringLiteral("imprimante.txt"));
}

std::optional<PrinterDefaults> storedPrinterDefaults(const QString& printer) {
  for (const StoredLine& s : readStored()) {
    if (s.name == printer) return PrinterDefaults{s.orientation, s.duplex};
  }
  return std::nullopt;
}

bool storePrinterDefaults(const QString& printer, int orientation, int duplex) {
  // A line break in the name would split its entry into two lines when read back.
  if (printer.isEmpty() || printer.contains(QLatin1Char('\n'))) return false;
  std::vector<StoredLine> lines = readStored();
  bool found = false;
  for (StoredLine& s : lines) {
    if (s.name == printer) {
      s.orientation = orientation;
      s.duplex = duplex;
      found = true;
    }
  }
  if (!found) lines.push_back({printer, orientation, duplex});
  // QSaveFile writes beside the settings file and replaces it only in commit(), so a failed write
  // leaves the stored defaults as they were.
  QSaveFile f(printerDefaultsPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream out(&f);
  out.setEncoding(QStringConverter::Utf8);
  for (const StoredLine& s : lines) {
    out << s.orientation << '\t' << s.duplex << '\t' << s.name << '\n';
  }
  // The stream holds text of its own, which must reach the file before commit() closes it.
  out.flush();
  return f.commit();
}

// Merges field by field: with orientation 2 and duplex 1 stored and a run duplex of 3, the result
// is 2 and 3. A run duplex of 0 means not set and leaves the stored one, and with nothing stored
// the orientation stays 0.
PrinterDefaults effectivePrinterDefaults() {
  const QString name = currentPrinterName();
  PrinterDefaults d;
  if (name.isEmpty()) return d;
  if (auto stored = storedPrinterDefaults(name)) d = *stored;
  if (runDuplex() != 0) d.duplex = runDuplex();
  return d;
}

void applyPrinterDefaults(QPrinter& printer, bool selectPrinter) {
  const QString name = currentPrinterName();
  // The PDF output is not a queue of the printing system, so its name is not handed to QPrinter.
  if (selectPrinter && !name.isEmpty() && name != QLatin1String(kPdfPrinter)) printer.setPrinterName(name);
  const PrinterDefaults d = effectivePrinterDefaults();
  if (d.orientation == kOrientationPortrait) printer.setPageOrientation(QPageLayout::Portrait);
  if (d.orientation == kOrientationLandscape) printer.setPageOrientation(QPageLayout::Landscape);
  switch (d.duplex) {
    case kDuplexSimplex: printer.setDuplex(QPrinter::DuplexNone); break;
    case kDuplexVertical: printer.setDuplex(QPrinter::DuplexLongSide); break;
    case kDuplexHorizontal: printer.setDuplex(QPrinter::DuplexShortSide); break;
    default: break;
  }
}

// Unlike applyPrinterDefaults, which leaves the printer's own orientation for code 0, this has to
// settle on one, so any code but landscape gives portrait. The margins are zero, so the layout's
// paint area is the full sheet.
QPageLayout defaultPageLayout() {
  const QString name = currentPrinterName();
  const QPageSize size =
      name.isEmpty() || name == QLatin1String(kPdfPrinter) ? QPageSize(QPageSize::A4) : printerPaper(name);
  const PrinterDefaults d = effectivePrinterDefaults();
  const auto orientation =
      d.orientation == kOrientationLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0));
}

// Clears only the choices of this run; the settings file, the test hook and the cache stay as they
// are.
void resetPrinterStateForTests() {
  chosenPrinter().clear();
  runDuplex() = 0;
}

}  // namespace platform
