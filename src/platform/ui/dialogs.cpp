/*
 * Runs the program's common dialogs modally and turns their results into one answer type. A
 * request goes to showDialog, which lets an installed hook answer it or builds the Qt dialog for
 * its kind; that dialog then runs through execModal, which hands the keyboard back afterwards.
 * browseForFolder, choosePdfFile and CommonDialog::run are thin callers that fill a request and
 * read the answer, so the hook covers them too. The hook is the one piece of state shared between
 * calls, apart from the icon provider the file dialogs reuse.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QFileIconProvider>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "platform/format.h"
#include "platform/ui/keyboard_placing.h"
#include "platform/ui/shell.h"

namespace platform::ui {

int execModal(QDialog& dialog) {
  // The dialog waits for an answer: over the program, where the user finds it.
  QWidget* const broughtBack = bringBackFromNotificationArea();
  QWidget* parent = dialog.parentWidget();
  // The window to return to is the one holding the dialog's parent, or the one just brought back
  // when there is no parent. It is held by a QPointer because events run while the dialog is open
  // and may destroy it; the check after exec() then skips it.
  const QPointer<QWidget> owner = parent != nullptr ? parent->window() : broughtBack;
  // The key that closes it is spent there (held_keys.h); the keys typed once it is closed wait
  // until the command that asked goes on (keyboard_placing.h).
  int result = 0;
  {
    // Lives to the end of this inner block, so the owner is given the keyboard while the wait is
    // still in force, and the wait is over before the result is returned.
    const ModalWait wait(owner);
    result = dialog.exec();
    if (owner && owner->isVisible()) giveWindowTheKeyboard(owner);
  }
  return result;
}

namespace {
// The hook is a local static reached by reference: it is built at first use, whatever the order of
// static initialisation, and the setter and the readers share the same object.
DialogHook& hookRef() {
  static DialogHook hook;
  return hook;
}
}  // namespace

void setDialogHook(DialogHook hook) { hookRef() = std::move(hook); }
bool hasDialogHook() { return static_cast<bool>(hookRef()); }

// Walks the "|" list in pairs. "Baze de date (*.mdb)|*.mdb|Toate fisierele|*.*" splits into four
// parts and gives "Baze de date (*.mdb)" and "Toate fisierele (*.*)", joined by ";;".
QString qtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // The bound i + 1 keeps parts[i + 1] in range: a last description without patterns is dropped,
  // and an empty filter, which splits into one empty part, gives an empty result.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // A description that names its patterns in brackets gets ours instead.
    const int open = description.lastIndexOf(QLatin1Char('('));
    // Above 0, not 0 or more: a description that is nothing but a bracket is kept, since cutting
    // it would leave no text.
    if (open > 0 && description.endsWith(QLatin1Char(')'))) description = description.left(open).trimmed();
    QString patterns = parts[i + 1].trimmed();
    // Qt separates the patterns inside the brackets by spaces: "*.jpg;*.png" becomes "*.jpg
    // *.png".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return out.join(QStringLiteral(";;"));
}

namespace {

// Below 1024 the bytes are counted exactly ("1 octet", "494 octeti"); from there on the size is
// divided by its unit and shown with one decimal: 2970 / 1024 = 2.90, shown "2.9 KB".
QString fileSizeText(qint64 bytes) {
  if (bytes < 1024) return QString::number(bytes) + (bytes == 1 ? QStringLiteral(" octet") : QStringLiteral(" octeti"));
  const struct {
    qint64 size;
    // Largest unit first, as the loop takes the first one that fits; in the other order every size
    // would be shown in KB. The last entry fits any size that gets here.
    const char* unit;
  } units[] = {{qint64(1) << 40, "TB"}, {qint64(1) << 30, "GB"}, {qint64(1) << 20, "MB"}, {1024, "KB"}};
  for (const auto& u : units)
    if (bytes >= u.size)
      return Format(static_cast<double>(bytes) / static_cast<double>(u.size), QStringLiteral("#,##0.0")) +
             u' ' + QLatin1String(u.unit);
  return QString();
}

// A time that is not valid leaves the cell empty.
QString fileTimeText(const QDateTime& when) {
  return when.isValid() ? Format(when, QStringLiteral("dd/mmm/yyyy hh:mm")) : QString();
}

// The file dialogs' "Tip" column: "Dosar" for a folder, "Fisier JPG" for a file, whatever
// language the desktop's file-type names are in.
class FileTypes : public QFileIconProvider {
 public:
  // Whatever is not an existing file, folders included, keeps Qt's own text. The suffix is what
  // follows the last dot, so "a.tar.gz" is "Fisier GZ".
  QString type(const QFileInfo& info) const override {
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QString suffix = info.suffix().toUpper();
    return suffix.isEmpty() ? QStringLiteral("Fisier") : QStringLiteral("Fisier %1").arg(suffix);
  }
};

// The file dialogs' "Mãrime" and "Data modificãrii" columns in the program's own forms
// ("494 octeti", "2.9 KB", "13/dec/2025 14:05"), not in the system locale's language.
class FileDetails : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Replaces only the displayed text of columns 1 (size) and 3 (time modified); other roles and
  // columns pass through. The index belongs to this proxy, so it must be mapped to the source
  // before the file model is asked about it. A folder has no size shown.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && (index.column() == 1 || index.column() == 3))
      if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == 3) return fileTimeText(info.lastModified());
        return info.isFile() ? fileSizeText(info.size()) : QString();
      }
    return QIdentityProxyModel::data(index, role);
  }
};

// Returns the path chosen, or an empty string on Cancel, which showDialog reads as not accepted.
QString runFileDialog(const DialogRequest& r, QWidget* owner) {
  const QStringList filters = qtFilter(r.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  QString start = r.initialDir;
  // The proposed name is joined to the folder so that the dialog opens there with the name filled
  // in. An absolute name is left as it is by filePath, and the initial folder then has no effect.
  if (!r.fileName.isEmpty()) start = start.isEmpty() ? r.fileName : QDir(start).filePath(r.fileName);
  static FileTypes fileTypes;
  QFileDialog d(owner, r.title, start);
  // Qt's own dialog, whose texts the program's translation and columns make Romanian.
  d.setOption(QFileDialog::DontUseNativeDialog);
  // The dialog does not own its icon provider, hence the static object that outlives each dialog;
  // the proxy model below belongs to the dialog and goes with it. The proxy and the search for
  // "treeView" need Qt's own widgets, so the option above must be set first.
  d.setIconProvider(&fileTypes);
  d.setProxyModel(new FileDetails(&d));
  // Sizes, types and dates shown whole, the names taking the rest of the width.
  if (auto* details = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    // Otherwise the date column would stretch as well and take width from the names.
    details->header()->setStretchLastSection(false);
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= 3; ++column)
      details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  switch (r.kind) {
    case DialogKind::Open: d.setFileMode(QFileDialog::ExistingFile); break;
    case DialogKind::Save:
      d.setFileMode(QFileDialog::AnyFile);
      d.setAcceptMode(QFileDialog::AcceptSave);
      break;
    default:
      d.setFileMode(QFileDialog::Directory);
      d.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (r.kind != DialogKind::Folder && !filters.isEmpty()) {
    d.setNameFilters(filters);
    // The index counts from 1: 2 selects filters[1]. An index out of range selects nothing, and
    // the dialog keeps its default filter.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) d.selectNameFilter(filters[r.filterIndex - 1]);
  }
  if (execModal(d) != QDialog::Accepted) return QString();
  return d.selectedFiles().value(0);
}

// The font dialog: the family, the size and the four styles the program keeps (bold,
// italic, underline, strikeout), with a sample.
std::optional<QFont> runFontDialog(const QString& title, const QFont& initial, QWidget* owner) {
  QDialog d(owner);
  d.setObjectName(QStringLiteral("FontDialog"));
  d.setWindowTitle(title.isEmpty() ? QStringLiteral("Alegere font") : title);
  d.setMinimumWidth(420);
  auto* form = new QFormLayout;
  auto* family = new QFontComboBox(&d);
  family->setObjectName(QStringLiteral("family"));
  family->setCurrentFont(initial);
  auto* size = new QComboBox(&d);
  size->setObjectName(QStringLiteral("size"));
  size->setEditable(true);
  // Whole points or halves, with the program's decimal point.
  size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,3}(\\.\\d)?")), size));
  for (int s : QFontDatabase::standardSizes()) size->addItem(QString::number(s));
  // pointSizeF() is -1 for a font sized in pixels; 10 points then stands in.
  const double initialSize = initial.pointSizeF() > 0 ? initial.pointSizeF() : 10;
  size->setCurrentText(QString::number(initialSize));
  form->addRow(QStringLiteral("&Font:"), family);
  form->addRow(QStringLiteral("&Mãrime:"), size);
  const struct {
    const char* name;
    const char* caption;
    bool on;
  } styles[] = {{"bold", "&Aldin", initial.bold()},
                {"italic", "&Cursiv", initial.italic()},
                {"underline", "S&ubliniat", initial.underline()},
                {"strikeOut", "&Tãiat", initial.strikeOut()}};
  auto* row = new QHBoxLayout;
  std::vector<QCheckBox*> boxes;
  for (const auto& s : styles) {
    auto* b = new QCheckBox(QString::fromUtf8(s.caption), &d);
    b->setObjectName(QLatin1String(s.name));
    b->setChecked(s.on);
    row->addWidget(b);
    boxes.push_back(b);
  }
  form->addRow(QStringLiteral("Stil:"), row);
  auto* sample = new QLabel(QStringLiteral("AaBbCc ÃãÂâÎî 123"), &d);
  sample->setObjectName(QStringLiteral("sample"));
  sample->setMinimumHeight(60);
  sample->setFrameShape(QFrame::StyledPanel);
  form->addRow(QStringLiteral("Exemplu:"), sample);
  // Copies the widget pointers, not their states, so each call reads the controls as they are now.
  // It serves both the sample and the final result, read after the dialog closes but while its
  // widgets still exist. The boxes are indexed in the order of the styles table, so the two must
  // change together.
  auto chosen = [=] {
    // Starts from the family alone: beyond the size and the four styles, nothing of the initial
    // font is carried over.
    QFont f(family->currentFont().family());
    const double pt = size->currentText().toDouble();
    // An empty size or "0" falls back to the size the dialog opened with.
    f.setPointSizeF(pt > 0 ? pt : initialSize);
    f.setBold(boxes[0]->isChecked());
    f.setItalic(boxes[1]->isChecked());
    f.setUnderline(boxes[2]->isChecked());
    f.setStrikeOut(boxes[3]->isChecked());
    return f;
  };
  auto showSample = [=] { sample->setFont(chosen()); };
  QObject::connect(family, &QFontComboBox::currentFontChanged, &d, showSample);
  QObject::connect(size, &QComboBox::currentTextChanged, &d, showSample);
  for (QCheckBox* b : boxes) QObject::connect(b, &QCheckBox::toggled, &d, showSample);
  // The controls were filled before the signals were connected, so the first sample has to be
  // drawn by hand.
  showSample();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  auto* layout = new QVBoxLayout(&d);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (execModal(d) != QDialog::Accepted) return std::nullopt;
  return chosen();
}

}  // namespace

// The hook is asked before an owner is looked for and its answer is returned unchanged. Otherwise
// the answer starts as not accepted, and only the field of the kind asked is filled. With no
// parent given, the active window, if there is one, becomes the owner.
DialogAnswer showDialog(const DialogRequest& r, QWidget* parent) {
  if (hookRef()) return hookRef()(r);
  QWidget* owner = parent ? parent : QApplication::activeWindow();
  DialogAnswer a;
  switch (r.kind) {
    case DialogKind::Open:
    case DialogKind::Save:
    case DialogKind::Folder: {
      const QString chosen = runFileDialog(r, owner);
      a.accepted = !chosen.isEmpty();
      a.fileName = QDir::toNativeSeparators(chosen);
      break;
    }
    case DialogKind::Font: {
      const std::optional<QFont> f = runFontDialog(r.title, r.font, owner);
      a.accepted = f.has_value();
      if (f) a.font = *f;
      break;
    }
    case DialogKind::Color: {
      QColorDialog d(owner);
      if (!r.title.isEmpty()) d.setWindowTitle(r.title);
      d.setCurrentColor(r.color);
      a.accepted = execModal(d) == QDialog::Accepted && d.selectedColor().isValid();
      if (a.accepted) a.color = d.selectedColor();
      break;
    }
  }
  return a;
}

// An accepted answer with an empty name, which a hook can give, counts as cancelled.
std::optional<QString> browseForFolder(const QString& title, QWidget* parent) {
  DialogRequest r;
  r.kind = DialogKind::Folder;
  r.title = title;
  const DialogAnswer a = showDialog(r, parent);
  if (!a.accepted || a.fileName.isEmpty()) return std::nullopt;
  return a.fileName;
}

std::optional<QString> choosePdfFile(QWidget* parent) {
  DialogRequest r;
  r.kind = DialogKind::Save;
  r.title = QStringLiteral("Export PDF");
  r.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
  const DialogAnswer a = showDialog(r, parent);
  if (!a.accepted || a.fileName.isEmpty()) return std::nullopt;
  // The ending is compared without regard to case: "a.PDF" is kept, "a" becomes "a.pdf" and
  // "a.txt" becomes "a.txt.pdf".
  if (a.fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return a.fileName;
  return a.fileName + QStringLiteral(".pdf");
}

// Sends all the properties whatever the kind, but copies back only the one that kind chooses, and
// nothing on Cancel. The answer carries no filter, so filterIndex_ stays as it was set.
bool CommonDialog::run(DialogKind kind, QWidget* parent) {
  DialogRequest r;
  r.kind = kind;
  r.title = title_;
  r.filter = filter_;
  r.filterIndex = filterIndex_;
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
// The printer set-up does not go through run(): printer_ shows its own dialog and keeps the
// orientation itself.
bool CommonDialog::showPrinter(QWidget* parent) { return printer_.showPrinter(parent); }

}  // namespace platform::ui
