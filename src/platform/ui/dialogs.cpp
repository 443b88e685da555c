#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>

namespace platform::ui {

namespace {
DialogHook& hookRef() {
  static DialogHook hook;
  return hook;
}
}  // namespace

void setDialogHook(DialogHook hook) { hookRef() = std::move(hook); }
bool hasDialogHook() { return static_cast<bool>(hookRef()); }

QString qtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // A description that names its patterns in brackets gets ours instead.
    const int open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0 && description.endsWith(QLatin1Char(')'))) description = description.left(open).trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return out.join(QStringLiteral(";;"));
}

DialogAnswer showDialog(const DialogRequest& r, QWidget* parent) {
  if (hookRef()) return hookRef()(r);
  QWidget* owner = parent ? parent : QApplication::activeWindow();
  DialogAnswer a;
  switch (r.kind) {
    case DialogKind::Open:
    case DialogKind::Save: {
      const QStringList filters = qtFilter(r.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
      QString selected = (r.filterIndex >= 1 && r.filterIndex <= filters.size()) ? filters[r.filterIndex - 1] : QString();
      QString start = r.initialDir;
      if (!r.fileName.isEmpty()) start = start.isEmpty() ? r.fileName : QDir(start).filePath(r.fileName);
      const QString chosen =
          r.kind == DialogKind::Open
              ? QFileDialog::getOpenFileName(owner, r.title, start, filters.join(QStringLiteral(";;")), &selected)
              : QFileDialog::getSaveFileName(owner, r.title, start, filters.join(QStringLiteral(";;")), &selected);
      a.accepted = !chosen.isEmpty();
      a.fileName = QDir::toNativeSeparators(chosen);
      break;
    }
    case DialogKind::Folder: {
      const QString chosen = QFileDialog::getExistingDirectory(owner, r.title, r.initialDir);
      a.accepted = !chosen.isEmpty();
      a.fileName = QDir::toNativeSeparators(chosen);
      break;
    }
    case DialogKind::Font: {
      bool ok = false;
      a.font = QFontDialog::getFont(&ok, r.font, owner, r.title);
      a.accepted = ok;
      break;
    }
    case DialogKind::Color: {
      a.color = QColorDialog::getColor(r.color, owner, r.title);
      a.accepted = a.color.isValid();
      break;
    }
  }
  return a;
}

std::optional<QString> browseForFolder(const QString& title, QWidget* parent) {
  DialogRequest r;
  r.kind = DialogKind::Folder;
  r.title = title;
  const DialogAnswer a = showDialog(r, parent);
  if (!a.accepted || a.fileName.isEmpty()) return std::nullopt;
  return a.fileName;
}

bool CommonDialog::run(DialogKind kind, QWidget* parent) {
  DialogRequest r;
  r.kind = kind;
  r.title = title_;
  r.filter = filter_;
  r.filterIndex = filterIndex_;
  r.initialDir = initDir_;
  r.fileName = fileName_;
  r.font = font_;
  r.color = color_;
  const DialogAnswer a = showDialog(r, parent);
  if (!a.accepted) return false;
  switch (kind) {
    case DialogKind::Open:
    case DialogKind::Save:
    case DialogKind::Folder: fileName_ = a.fileName; break;
    case DialogKind::Font: font_ = a.font; break;
    case DialogKind::Color: color_ = a.color; break;
  }
  return true;
}

bool CommonDialog::showOpen(QWidget* parent) { return run(DialogKind::Open, parent); }
bool CommonDialog::showSave(QWidget* parent) { return run(DialogKind::Save, parent); }
bool CommonDialog::showFont(QWidget* parent) { return run(DialogKind::Font, parent); }
bool CommonDialog::showColor(QWidget* parent) { return run(DialogKind::Color, parent); }
bool CommonDialog::showPrinter(QWidget* parent) { return printer_.showPrinter(parent); }

}  // namespace platform::ui
