#include "platform/report/printer_setup_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/report/printers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"

namespace platform {

namespace {
PrinterSetupHook& hookRef() {
  static PrinterSetupHook hook;
  return hook;
}

// The orientation stored in the printer defaults of a printer, when one is.
std::optional<int> storedOrientation(const QString& printer) {
  const std::optional<PrinterDefaults> stored = storedPrinterDefaults(printer);
  if (!stored || (stored->orientation != kOrientationPortrait && stored->orientation != kOrientationLandscape))
    return std::nullopt;
  return stored->orientation;
}

std::optional<PrinterSetupChoice> runDialog(QWidget* parent, const QStringList& printers,
                                            const PrinterSetupChoice& preset) {
  QDialog dialog(parent ? parent : QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
  dialog.setWindowTitle(QString::fromUtf8("Setare imprimantã"));
  // Wide enough for the window manager's title bar to show the title whole.
  dialog.setMinimumWidth(twipsToPixelsX(ui::titleBarWidth(&dialog)));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  auto* printerBox = new QComboBox(&dialog);
  printerBox->setObjectName(QStringLiteral("printerBox"));
  printerBox->addItems(printers);
  printerBox->setCurrentIndex(std::max(0, static_cast<int>(printers.indexOf(preset.printer))));
  form->addRow(QString::fromUtf8("Imprimantã:"), printerBox);
  layout->addLayout(form);
  auto* group = new QGroupBox(QString::fromUtf8("Orientare"), &dialog);
  auto* groupLayout = new QVBoxLayout(group);
  auto* portrait = new QRadioButton(QString::fromUtf8("Portret"), group);
  portrait->setObjectName(QStringLiteral("portrait"));
  auto* landscape = new QRadioButton(QString::fromUtf8("Peisaj"), group);
  landscape->setObjectName(QStringLiteral("landscape"));
  groupLayout->addWidget(portrait);
  groupLayout->addWidget(landscape);
  (preset.orientation == kOrientationLandscape ? landscape : portrait)->setChecked(true);
  // Another printer chosen: the orientation stored for it, when there is one.
  QObject::connect(printerBox, &QComboBox::currentTextChanged, &dialog, [portrait, landscape](const QString& name) {
    if (const std::optional<int> stored = storedOrientation(name))
      (*stored == kOrientationLandscape ? landscape : portrait)->setChecked(true);
  });
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Its controls stay together: no border to drag, nothing to maximise.
  ui::setFixedBorder(dialog);
  if (ui::execModal(dialog) != QDialog::Accepted) return std::nullopt;
  return PrinterSetupChoice{printerBox->currentText(),
                            landscape->isChecked() ? kOrientationLandscape : kOrientationPortrait};
}
}  // namespace

void setPrinterSetupHook(PrinterSetupHook hook) { hookRef() = std::move(hook); }

bool PrinterSetupDialog::showPrinter(QWidget* parent) {
  PrinterListScope onePrinterList;  // the printing system is asked once
  const QStringList printers = installedPrinters();
  // Shown chosen: the current printer with the orientation stored for it, which every
  // print takes; the orientation last confirmed here only where none is stored.
  const QString printer = currentPrinterName();
  const PrinterSetupChoice preset{printer, storedOrientation(printer).value_or(orientation_)};
  const std::optional<PrinterSetupChoice> choice =
      hookRef() ? hookRef()(printers, preset) : runDialog(parent, printers, preset);
  if (!choice) return false;
  if (!choice->printer.isEmpty()) setCurrentPrinter(choice->printer);
  orientation_ = choice->orientation;
  return true;
}

}  // namespace platform
