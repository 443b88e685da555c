#include "platform/ui/controls.h"

#include <algorithm>

#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include "platform/ui/application_setup.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/shell.h"

namespace platform::ui {

namespace {
int mouseButton(Qt::MouseButtons b) {
  int v = 0;
  if (b & Qt::LeftButton) v |= 1;
  if (b & Qt::RightButton) v |= 2;
  if (b & Qt::MiddleButton) v |= 4;
  return v;
}

// Runs KeyDown and KeyPress for a key event; returns false when the key is dropped. When
// the character is replaced, `replacement` receives the new event text.
template <class Control>
bool keyEvents(Control* c, QKeyEvent* e, QString& replacement) {
  QPointer<Control> guard = c;
  int code = keyCode(e);
  if (code != 0) {
    emit c->KeyDown(code, shiftState(e->modifiers()));
    if (!guard || code == 0) return false;
  }
  int ascii = keyAscii(e);
  if (ascii != 0) {
    const int original = ascii;
    emit c->KeyPress(ascii);
    if (!guard || ascii == 0) return false;
    if (ascii != original) replacement = QString(QChar(ascii));
  }
  return true;
}

// A text control's key press: KeyDown and KeyPress first, then the control's own
// handling (pass) of the key, or of the replacing character.
template <class Control, class Pass>
void filteredKeyPress(Control* c, QKeyEvent* e, Pass pass) {
  QString replacement;
  QPointer<Control> guard = c;
  if (!keyEvents(c, e, replacement)) {
    e->accept();
    return;
  }
  if (!guard) return;
  if (!replacement.isEmpty()) {
    QKeyEvent replaced(e->type(), e->key(), e->modifiers(), replacement);
    pass(&replaced);
    return;
  }
  pass(e);
}
}  // namespace

namespace {
// A button's unambiguous Alt+letter: the button clicked now.
bool clickedByItsShortcut(QAbstractButton* b, QEvent* e) {
  if (e->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(e)->isAmbiguous()) return false;
  if (b->isEnabled()) b->click();
  return true;
}
}  // namespace

// CommandButton -------------------------------------------------------------------------
bool CommandButton::event(QEvent* e) { return clickedByItsShortcut(this, e) || QPushButton::event(e); }
CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    const KeyboardAfterCommand command;
    emit Click();
  });
}
void CommandButton::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  emit GotFocus();
}
void CommandButton::focusOutEvent(QFocusEvent* e) {
  QPushButton::focusOutEvent(e);
  emit LostFocus();
}

// CheckBox ------------------------------------------------------------------------------
// The square of a check box or option button keeps the system's colours whatever the
// panel it stands on (setBackColor and setForeColor colour the rest).
static void systemSquare(QWidget* w) {
  QPalette p = w->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Base, QApplication::palette().color(g, QPalette::Base));
    p.setColor(g, QPalette::Text, QApplication::palette().color(g, QPalette::Text));
  }
  w->setPalette(p);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  systemSquare(this);
  connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
}
int CheckBox::value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}
void CheckBox::setValue(int v) {
  if (v < 0 || v > 2) return;
  if (v == 2) setTristate(true);
  setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}
void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
bool CheckBox::event(QEvent* e) { return clickedByItsShortcut(this, e) || QCheckBox::event(e); }
void CheckBox::focusInEvent(QFocusEvent* e) {
  QCheckBox::focusInEvent(e);
  emit GotFocus();
}
void CheckBox::focusOutEvent(QFocusEvent* e) {
  QCheckBox::focusOutEvent(e);
  emit LostFocus();
}

// OptionButton --------------------------------------------------------------------------
OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
  systemSquare(this);
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) emit Click();
  });
}
void OptionButton::setValue(bool on) {
  if (on) {
    setChecked(true);
    return;
  }
  if (!isChecked()) return;
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(true);
}
bool OptionButton::event(QEvent* e) { return clickedByItsShortcut(this, e) || QRadioButton::event(e); }
void OptionButton::focusInEvent(QFocusEvent* e) {
  QRadioButton::focusInEvent(e);
  emit GotFocus();
}
void OptionButton::focusOutEvent(QFocusEvent* e) {
  QRadioButton::focusOutEvent(e);
  emit LostFocus();
}

namespace {
// Runs a control's KeyDown for a key press. True when the handler dropped the key (it is
// then accepted) or the control went away: the control's own handling is skipped.
template <class Control>
bool keyDownDropped(Control* c, QKeyEvent* e) {
  int code = keyCode(e);
  if (code == 0) return false;
  QPointer<Control> guard = c;
  emit c->KeyDown(code, shiftState(e->modifiers()));
  if (!guard) return true;
  if (code == 0) {
    e->accept();
    return true;
  }
  return false;
}
}  // namespace

// TextBox -------------------------------------------------------------------------------
namespace {

// The box's edit rule as Qt's validator: QLineEdit runs it for every change, whatever
// brought it, and undoes a change it calls Invalid. It compares the new text with the
// last one the box held to find what the change replaced and inserted.
class EditRuleValidator : public QValidator {
 public:
  EditRuleValidator(TextBox* box, EditRule rule) : QValidator(box), box_(box), rule_(std::move(rule)), last_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t; });
  }
  State validate(QString& input, int& pos) const override {
    if (input == last_ || !box_->handlingUserInput()) return Acceptable;
    // The changed span: the selection the input began with, when the new text is that
    // selection replaced (typing, a paste); otherwise what is left after the common start
    // and end of both texts (a drop, an undo).
    qsizetype start = 0;
    qsizetype end = 0;
    const TextBox::Before& b = box_->beforeUserInput();
    const QString left = last_.left(b.start), right = last_.mid(b.start + b.length);
    if (b.text == last_ && input.size() >= left.size() + right.size() && input.startsWith(left) && input.endsWith(right)) {
      start = left.size();
      end = right.size();
    } else {
      const qsizetype n = std::min(input.size(), last_.size());
      while (start < n && input.at(start) == last_.at(start)) ++start;
      while (end < n - start && input.at(input.size() - 1 - end) == last_.at(last_.size() - 1 - end)) ++end;
    }
    TextChange change;
    change.text = last_;
    change.start = static_cast<int>(start);
    change.length = static_cast<int>(last_.size() - start - end);
    change.inserted = input.mid(start, input.size() - start - end);
    // Taking characters away is always allowed (Backspace always works).
    if (change.inserted.isEmpty()) return Acceptable;
    const ChangeVerdict v = rule_(change);
    if (!v.inserted) {
      // Heard as a desktop number box is heard, and said.
      beep();
      emit box_->EditRefused(v.reason);
      return Invalid;
    }
    if (*v.inserted != change.inserted) {
      input = last_.left(start) + *v.inserted + last_.mid(start + change.length);
      pos = static_cast<int>(start + v.inserted->size());
    }
    return Acceptable;
  }

 private:
  TextBox* box_;
  EditRule rule_;
  QString last_;
};

bool isUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { emit Change(); });
}
void TextBox::setEditRule(EditRule rule) { setValidator(rule ? new EditRuleValidator(this, std::move(rule)) : nullptr); }
bool TextBox::event(QEvent* e) {
  if (!isUserInput(e->type())) return QLineEdit::event(e);
  if (userInput_ == 0)
    before_ = {text(), hasSelectedText() ? selectionStart() : cursorPosition(), static_cast<int>(selectedText().size())};
  ++userInput_;
  QPointer<TextBox> guard = this;
  const bool handled = QLineEdit::event(e);
  if (guard) --userInput_;
  return handled;
}
void TextBox::contextMenuEvent(QContextMenuEvent* e) {
  // The box's own menu runs inside its event, so that what its items change ("Lipire",
  // "Anulare") is the user's change, judged by the edit rule.
  QPointer<QMenu> menu = createStandardContextMenu();
  if (!menu) return;
  menu->exec(e->globalPos());
  delete menu;
}
void TextBox::dragEnterEvent(QDragEnterEvent* e) {
  QLineEdit::dragEnterEvent(e);
  if (e->isAccepted()) e->setDropAction(Qt::CopyAction);
}
void TextBox::dragMoveEvent(QDragMoveEvent* e) {
  QLineEdit::dragMoveEvent(e);
  if (e->isAccepted()) e->setDropAction(Qt::CopyAction);
}
void TextBox::dropEvent(QDropEvent* e) {
  // A move would take the text from where it came even when the box refuses it.
  e->setDropAction(Qt::CopyAction);
  QLineEdit::dropEvent(e);
  if (e->source() != this) e->setDropAction(Qt::CopyAction);
}
void TextBox::keyPressEvent(QKeyEvent* e) {
  filteredKeyPress(this, e, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); });
}
void TextBox::keyReleaseEvent(QKeyEvent* e) {
  int code = keyCode(e);
  if (code != 0) emit KeyUp(code, shiftState(e->modifiers()));
  QLineEdit::keyReleaseEvent(e);
}
// A pop-up menu (the box's own, with its "Lipire") takes the focus and gives it back: the
// box keeps it for its user, so neither GotFocus nor LostFocus runs for that.
void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (e->reason() != Qt::PopupFocusReason) emit GotFocus();
}
void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) emit LostFocus();
}
void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) emit Click();
}
void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit DblClick();
}

// MultiLineTextBox ----------------------------------------------------------------------
MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
}
void MultiLineTextBox::setText(const QString& s) {
  if (s != toPlainText()) setPlainText(s);
}
void MultiLineTextBox::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText()) insertPlainText(source->text());
}
void MultiLineTextBox::keyPressEvent(QKeyEvent* e) {
  filteredKeyPress(this, e, [this](QKeyEvent* k) { QPlainTextEdit::keyPressEvent(k); });
}
void MultiLineTextBox::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  if (e->reason() != Qt::PopupFocusReason) emit GotFocus();
}
void MultiLineTextBox::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) emit LostFocus();
}

// Label ---------------------------------------------------------------------------------
Label::Label(QWidget* parent) : QLabel(parent) {}
void Label::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) emit Click();
}
void Label::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  emit DblClick();
}

// Frame ---------------------------------------------------------------------------------
Frame::Frame(QWidget* parent) : QGroupBox(parent) {}
void Frame::setBorder(bool on) {
  border_ = on;
  setFlat(!on);
  setStyleSheet(on ? QString() : QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px; }"));
}
void Frame::setCaptionDrawn(bool on) {
  captionDrawn_ = on;
  update();
}
void Frame::initStyleOption(QStyleOptionGroupBox* option) const {
  QGroupBox::initStyleOption(option);
  // Without a border, or when asked, the frame keeps its caption without drawing it.
  if (captionDrawn_ && border_) return;
  option->text.clear();
  option->subControls &= ~(QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox);
}

// PictureBox ----------------------------------------------------------------------------
PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {}
void PictureBox::setPicture(const QPixmap& p) {
  picture_ = p;
  update();
}
void PictureBox::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (!picture_.isNull()) {
    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), picture_);
  }
}
void PictureBox::mousePressEvent(QMouseEvent* e) {
  QFrame::mousePressEvent(e);
  emit MouseDown(mouseButton(e->button()), shiftState(e->modifiers()), pixelsToTwipsX(e->position().x()),
                 pixelsToTwipsY(e->position().y()));
}
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

// Image ---------------------------------------------------------------------------------
Image::Image(QWidget* parent) : QLabel(parent) {}
void Image::setPicture(const QPixmap& p) {
  picture_ = p;
  setPixmap(p);
}
void Image::mousePressEvent(QMouseEvent* e) {
  QPointer<Image> guard = this;
  emit MouseDown(mouseButton(e->button()), shiftState(e->modifiers()), pixelsToTwipsX(e->position().x()),
                 pixelsToTwipsY(e->position().y()));
  if (guard) QLabel::mousePressEvent(e);
}
void Image::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) emit Click();
}
void Image::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  emit DblClick();
}

// ComboBox ------------------------------------------------------------------------------
ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  // Without a placeholder Qt selects the first item added to an empty box; the box stays
  // without selection until one is made.
  setPlaceholderText(QStringLiteral(" "));
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) emit Click();
  });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
    if (isEditable()) emit Change();
  });
}
void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= count()) return;
  setCurrentIndex(i);
  if (i == -1 && isEditable()) clearEditText();
}
void ComboBox::setText(const QString& s) {
  if (isEditable()) {
    setEditText(s);
    return;
  }
  const int i = findText(s);
  if (i >= 0) setCurrentIndex(i);
}
bool ComboBox::handleKey(QKeyEvent* e, bool& replaced) {
  QString replacement;
  if (!keyEvents(this, e, replacement)) return false;
  if (!replacement.isEmpty()) {
    replaced = true;
    QKeyEvent r(e->type(), e->key(), e->modifiers(), replacement);
    inKey_ = true;
    if (isEditable() && lineEdit()) QCoreApplication::sendEvent(lineEdit(), &r);
    else QComboBox::keyPressEvent(&r);
    inKey_ = false;
  }
  return true;
}
bool ComboBox::eventFilter(QObject* obj, QEvent* e) {
  if (obj == lineEdit() && e->type() == QEvent::KeyPress && !inKey_) {
    bool replaced = false;
    QPointer<ComboBox> guard = this;
    if (!handleKey(static_cast<QKeyEvent*>(e), replaced)) return true;
    if (!guard) return true;
    if (replaced) return true;
    // The line edit takes the key now, and one it leaves goes to the box as before; the
    // box's events ran already.
    auto* ke = static_cast<QKeyEvent*>(e);
    inKey_ = true;
    ke->accept();
    lineEdit()->event(ke);
    if (guard && !ke->isAccepted()) QComboBox::keyPressEvent(ke);
    if (guard) inKey_ = false;
    return true;
  }
  return QComboBox::eventFilter(obj, e);
}
void ComboBox::keyPressEvent(QKeyEvent* e) {
  if (inKey_) {
    QComboBox::keyPressEvent(e);
    return;
  }
  if (isEditable()) {
    // The keyboard's keys reach the box itself (its line edit's focus proxy), which hands
    // them to the line edit directly: the box's events run here first.
    bool replaced = false;
    QPointer<ComboBox> guard = this;
    if (!handleKey(e, replaced)) {
      e->accept();
      return;
    }
    if (!guard || replaced) return;
    inKey_ = true;
    QComboBox::keyPressEvent(e);
    if (guard) inKey_ = false;
    return;
  }
  bool replaced = false;
  QPointer<ComboBox> guard = this;
  if (!handleKey(e, replaced)) {
    e->accept();
    return;
  }
  if (guard && !replaced) QComboBox::keyPressEvent(e);
}
void ComboBox::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  emit GotFocus();
}
void ComboBox::childEvent(QChildEvent* e) {
  QComboBox::childEvent(e);
  if (e->added() || e->polished()) {
    if (auto* le = qobject_cast<QLineEdit*>(e->child())) le->installEventFilter(this);
  }
}
void ComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  emit LostFocus();
}

// ListBox -------------------------------------------------------------------------------
namespace {
// The items of a list with check boxes as a list box of ticks draws and takes them: a click
// on an item's name ticks or unticks it as a click on its square does (the view hands the
// release of a click, pressed and let go on one item, to the delegate; the square's own is
// Qt's), Space the current item's.
class TickOnClick : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (QStyledItemDelegate::editorEvent(event, model, option, index)) return true;
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::ItemFlags flags = model->flags(index);
    const QVariant tick = index.data(Qt::CheckStateRole);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()) ||
        !(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled) ||
        !tick.isValid())
      return false;
    const bool ticked = static_cast<Qt::CheckState>(tick.toInt()) == Qt::Checked;
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
};
}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TickOnClick(this));
  connect(this, &QListWidget::itemChanged, this, &ListBox::onItemChanged);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) emit Click();
  });
  viewport()->setMouseTracking(true);
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model(), signal, this, [this] { showWholeRows(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { showWholeRows(); });
  // Scrolled by the user, or by code, the list keeps its rows where they stood no more.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (keptScroll_ >= 0 && !updatingGeometries_) keptScroll_ = -1;
  });
}
// The model goes with the list's children, after the list itself: it must not call back.
ListBox::~ListBox() { disconnect(model(), nullptr, this, nullptr); }
void ListBox::showWholeRows() {
  // Like a list box of whole items (its integral height): the part of a row that does not
  // fit under the last whole one is left empty, never half an item.
  const int row = count() > 0 ? sizeHintForRow(0) : 0;
  int inner = contentsRect().height();
  // A list one row high (a folded pick-list) shows its row: a scroll bar would cover it.
  const Qt::ScrollBarPolicy bar = row > 0 && inner < 2 * row ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  if (horizontalScrollBarPolicy() != bar) setHorizontalScrollBarPolicy(bar);
  if (horizontalScrollBar()->isVisible()) inner -= horizontalScrollBar()->height();
  const int rest = row > 0 && inner >= row ? inner % row : 0;
  if (viewportMargins().bottom() != rest) setViewportMargins(0, 0, 0, rest);
}
void ListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  showWholeRows();
}
void ListBox::changeEvent(QEvent* e) {
  QListWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) showWholeRows();
}
namespace {
// The tick of a check-box item, kept in the item itself (so it moves with the item), to
// tell a change of the tick from another change of the item.
constexpr int kTickRole = Qt::UserRole + 0x5449;
bool tickOf(const QListWidgetItem* it) { return it && it->data(kTickRole).toBool(); }
}  // namespace
void ListBox::setCheckBoxes(bool on) {
  checkBoxes_ = on;
  QSignalBlocker block(this);
  for (int i = 0; i < count(); ++i) {
    QListWidgetItem* it = item(i);
    if (on) {
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(tickOf(it) ? Qt::Checked : Qt::Unchecked);
    } else {
      it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
      it->setData(Qt::CheckStateRole, QVariant());
    }
  }
}
QListWidgetItem* ListBox::newItem(const QString& text) const {
  auto* it = new QListWidgetItem(text);
  if (checkBoxes_) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  it->setData(kTickRole, false);
  return it;
}
void ListBox::addItem(const QString& text) {
  QSignalBlocker block(this);
  QListWidget::addItem(newItem(text));
}
void ListBox::addItem(const QString& text, int index) {
  QSignalBlocker block(this);
  QListWidget::insertItem(index < 0 || index > count() ? count() : index, newItem(text));
}
void ListBox::removeItem(int index) {
  if (index < 0 || index >= count()) return;
  delete takeItem(index);
}
void ListBox::clear() { QListWidget::clear(); }
QString ListBox::list(int i) const {
  const QListWidgetItem* it = item(i);
  return it ? it->text() : QString();
}
bool ListBox::isChecked(int i) const {
  const QListWidgetItem* it = item(i);
  if (!checkBoxes_) return it && it->isSelected();
  return tickOf(it);
}
void ListBox::setChecked(int i, bool on) {
  QListWidgetItem* it = item(i);
  if (!it) return;
  if (!checkBoxes_) {
    it->setSelected(on);
    return;
  }
  it->setCheckState(on ? Qt::Checked : Qt::Unchecked);  // ItemCheck through itemChanged
}
void ListBox::onItemChanged(QListWidgetItem* it) {
  if (!checkBoxes_ || !it) return;
  const bool on = it->checkState() == Qt::Checked;
  if (tickOf(it) == on) return;  // another change of the item (text, colour)
  {
    QSignalBlocker block(this);
    it->setData(kTickRole, on);
  }
  const int i = row(it);
  if (i >= 0) emit ItemCheck(i);
}
void ListBox::setListIndex(int i) {
  if (i < -1 || i >= count()) return;
  if (i == -1) {
    setCurrentRow(-1);
    setCurrentItem(nullptr);
    clearSelection();
    scrollToTop();
    return;
  }
  setCurrentRow(i);
  scrollToItem(item(i));
}
void ListBox::keyPressEvent(QKeyEvent* e) {
  if (!keyDownDropped(this, e)) QListWidget::keyPressEvent(e);
}
void ListBox::focusInEvent(QFocusEvent* e) {
  const QSize before = size();
  const int scroll = verticalScrollBar()->value();
  QPointer<ListBox> guard = this;
  QListWidget::focusInEvent(e);
  emit GotFocus();
  if (!guard || e->reason() != Qt::MouseFocusReason || size() == before) return;
  // Opened by the press that brought the focus (the press comes next, within the same
  // event): the rows stay where the user saw them.
  openedByPress_ = true;
  QTimer::singleShot(0, this, [this] { openedByPress_ = false; });
  keepScroll(scroll);
}
void ListBox::keepScroll(int scroll) {
  keptScroll_ = scroll;
  updateGeometries();
}
void ListBox::focusOutEvent(QFocusEvent* e) {
  keptScroll_ = -1;
  QListWidget::focusOutEvent(e);
  emit LostFocus();
}
void ListBox::updateGeometries() {
  // A call within this one (the scroll bar shown) lays out the rows; the outer call sets the
  // kept scroll once they stay.
  if (updatingGeometries_) {
    QListWidget::updateGeometries();
    return;
  }
  updatingGeometries_ = true;
  QListWidget::updateGeometries();
  // The rows stay where they stood as far as they reach: a list opened to more rows than it
  // has below that place shows as many as fit, scrolled up to its last item, never room
  // left empty below it with rows above it scrolled away.
  QScrollBar* bar = verticalScrollBar();
  if (keptScroll_ >= 0) bar->setValue(std::min(keptScroll_, bar->maximum()));
  updatingGeometries_ = false;
}
void ListBox::mousePressEvent(QMouseEvent* e) {
  QPointer<ListBox> guard = this;
  emit MouseDown(mouseButton(e->button()), shiftState(e->modifiers()), pixelsToTwipsX(e->position().x()),
                 pixelsToTwipsY(e->position().y()));
  if (!guard) return;
  const bool opening = openedByPress_ && e->button() == Qt::LeftButton;
  openedByPress_ = false;
  if (opening) {
    releaseOfOpening_ = true;
    e->accept();
    return;
  }
  // As a list box of the desktop, only the left button chooses an item: a press of another
  // button is the window's (its MouseDown, a pop-up menu) and leaves the current item where
  // the window put it (a pick-list folded onto its first tick by a right click).
  if (e->button() != Qt::LeftButton) {
    e->accept();
    return;
  }
  QListWidget::mousePressEvent(e);
}
void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    e->accept();
    return;
  }
  QListWidget::mouseDoubleClickEvent(e);
}
void ListBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    e->accept();
    return;
  }
  if (releaseOfOpening_) {
    releaseOfOpening_ = false;
    e->accept();
    return;
  }
  // A click whose tick opens the list (the window's rule for a folded list that has the
  // focus) leaves the rows where the user saw them too.
  const int height = this->height();
  const int scroll = verticalScrollBar()->value();
  QPointer<ListBox> guard = this;
  QListWidget::mouseReleaseEvent(e);
  if (guard && this->height() > height) keepScroll(scroll);
}
void ListBox::mouseMoveEvent(QMouseEvent* e) {
  QPointer<ListBox> guard = this;
  emit MouseMove(mouseButton(e->buttons()), shiftState(e->modifiers()), pixelsToTwipsX(e->position().x()),
                 pixelsToTwipsY(e->position().y()));
  if (guard) QListWidget::mouseMoveEvent(e);
}

}  // namespace platform::ui
