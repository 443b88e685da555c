#pragma once
// The common dialogs: open, save, folder, font and colour through one call, showDialog(),
// which a test hook answers instead of showing anything (as message boxes are answered);
// CommonDialog is the window's dialog control (properties, then show...; false on Cancel),
// whose printer set-up is platform::PrinterSetupDialog (report/printer_setup_dialog.h).
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

#include "platform/report/printer_setup_dialog.h"

class QDialog;
class QWidget;

namespace platform::ui {

// Runs a modal dialog (a message box, a file dialog, a preview) and returns its result; when
// it closes, the keyboard goes back to the window it stood over, as a desktop gives it back
// to the window a transient one stood over, so that window's keys work without a click. The
// key that closed the dialog is spent there, as every window's (held_keys.h): its repeats and
// its release never reach that window.
int execModal(QDialog& dialog);

enum class DialogKind { Open, Save, Folder, Font, Color };

struct DialogRequest {
  DialogKind kind = DialogKind::Open;
  QString title;
  // Filter as the program writes it: "description|patterns|description|patterns ...",
  // patterns separated by ";" ("Baze de date (*.mdb)|*.mdb|Toate fisierele|*.*").
  QString filter;
  int filterIndex = 1;  // from 1
  QString initialDir;
  QString fileName;
  QFont font;
  QColor color;
};

struct DialogAnswer {
  bool accepted = false;
  QString fileName;  // the chosen file (Open, Save) or folder (Folder), native separators
  QFont font;
  QColor color;
};

// Shows the dialog modal (or asks the hook) and returns the answer; accepted is false
// when the user cancelled.
DialogAnswer showDialog(const DialogRequest& request, QWidget* parent = nullptr);

// Test hook; an empty function removes it.
using DialogHook = std::function<DialogAnswer(const DialogRequest&)>;
void setDialogHook(DialogHook hook);
bool hasDialogHook();

// The dialog filter in Qt's form ("Baze de date (*.mdb);;Toate fisierele (*.*)").
QString qtFilter(const QString& filter);

// The folder browser: the chosen folder, or nothing when cancelled.
std::optional<QString> browseForFolder(const QString& title, QWidget* parent = nullptr);

// "Export PDF" of the previews: the file to write, ".pdf" added to a name without it, or
// nothing when cancelled.
std::optional<QString> choosePdfFile(QWidget* parent = nullptr);

class CommonDialog {
 public:
  void setDialogTitle(const QString& t) { title_ = t; }
  QString filter() const { return filter_; }
  void setFilter(const QString& f) { filter_ = f; }
  int filterIndex() const { return filterIndex_; }
  void setFilterIndex(int i) { filterIndex_ = i; }
  // The chosen file after showOpen/showSave; also the name proposed to them.
  QString fileName() const { return fileName_; }
  void setFileName(const QString& f) { fileName_ = f; }
  QFont font() const { return font_; }
  void setFont(const QFont& f) { font_ = f; }
  QColor color() const { return color_; }
  void setColor(const QColor& c) { color_ = c; }
  // The printer set-up's orientation (1 portrait, 2 landscape).
  int orientation() const { return printer_.orientation(); }
  void setOrientation(int o) { printer_.setOrientation(o); }

  // Each returns true when confirmed (and updates the properties), false on Cancel (the
  // properties keep their values).
  bool showOpen(QWidget* parent = nullptr);
  bool showSave(QWidget* parent = nullptr);
  bool showFont(QWidget* parent = nullptr);
  bool showColor(QWidget* parent = nullptr);
  bool showPrinter(QWidget* parent = nullptr);

 private:
  bool run(DialogKind kind, QWidget* parent);
  QString title_, filter_, fileName_;
  int filterIndex_ = 1;
  QFont font_;
  QColor color_ = Qt::black;
  platform::PrinterSetupDialog printer_;
};

}  // namespace platform::ui
