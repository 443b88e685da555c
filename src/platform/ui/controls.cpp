#include "platform/ui/controls.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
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

// CommandButton -------------------------------------------------------------------------
CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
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
  // The user scrolling in the room beyond the last item keeps it while it is needed;
  // within the rows' own range, or scrolled by code, the list needs it no more.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (keptScroll_ < 0 || updatingGeometries_) return;
    if (v > rowsScrollRange_) {
      keptScroll_ = v;
      return;
    }
    dropKeptScroll();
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
void ListBox::dropKeptScroll() {
  keptScroll_ = -1;
  verticalScrollBar()->setMaximum(rowsScrollRange_);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
void ListBox::focusOutEvent(QFocusEvent* e) {
  if (keptScroll_ >= 0) dropKeptScroll();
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
  QScrollBar* bar = verticalScrollBar();
  rowsScrollRange_ = bar->maximum();
  if (keptScroll_ > rowsScrollRange_) {
    // The rows above are reached by the scroll bar, shown while the room beyond the last
    // item is there.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn) {
      setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      doItemsLayout();  // the rows as wide as the room beside the bar
      rowsScrollRange_ = bar->maximum();
    }
    bar->setMaximum(keptScroll_);
  }
  if (keptScroll_ >= 0) bar->setValue(keptScroll_);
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
  QListWidget::mousePressEvent(e);
}
void ListBox::mouseReleaseEvent(QMouseEvent* e) {
  if (releaseOfOpening_ && e->button() == Qt::LeftButton) {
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

// DatePicker ----------------------------------------------------------------------------
namespace {
// The parts of a date typed as it is written (see DatePicker): the digits of the day, the
// month and the year, the part the next digit goes to, and whether the last character
// ended a part by its digits (a separator right after it ends nothing more).
struct TypedDate {
  QString parts[3];
  int current = 0;
  bool endedByDigits = false;
  bool yearWhole() const { return parts[2].size() == 4; }
};
constexpr int kFirstTypedYear = 1900;
constexpr int kLastTypedYear = 2100;

bool isDateSeparator(QChar c) { return c == u'/' || c == u'.' || c == u'-'; }
bool isDateDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The characters typed from part `from` read as a date's parts; nothing when one of them
// has no place in a date: a day above 31 or a month above 12 (or 00), a separator after
// no digit of its part or in the year, anything after a whole year.
std::optional<TypedDate> readTypedDate(const QString& typed, int from) {
  TypedDate t;
  t.current = from;
  for (const QChar c : typed) {
    if (t.yearWhole()) return std::nullopt;
    if (isDateSeparator(c)) {
      if (t.endedByDigits) {
        t.endedByDigits = false;
        continue;
      }
      if (t.current == 2 || t.parts[t.current].isEmpty()) return std::nullopt;
      ++t.current;
      continue;
    }
    if (!isDateDigit(c)) return std::nullopt;
    t.endedByDigits = false;
    QString& part = t.parts[t.current];
    part += c;
    if (t.current == 2) continue;
    const int value = part.toInt();
    const int largest = t.current == 0 ? 31 : 12;
    if (value > largest || (part.size() == 2 && value == 0)) return std::nullopt;
    // A part ends when no digit can follow: two digits, or one that a second would take
    // beyond the part's largest value ("4" of a day, "2" of a month).
    if (part.size() == 2 || value * 10 > largest) {
      ++t.current;
      t.endedByDigits = true;
    }
  }
  return t;
}

// The date typed over the one the box held (the parts not typed kept); nothing when it
// cannot be meant.
std::optional<QDate> typedDateOver(const TypedDate& t, const QDate& before) {
  const auto part = [&](int i, int kept) { return t.parts[i].isEmpty() ? kept : t.parts[i].toInt(); };
  const QDate d(part(2, before.year()), part(1, before.month()), part(0, before.day()));
  if (!d.isValid() || d.year() < kFirstTypedYear || d.year() > kLastTypedYear) return std::nullopt;
  return d;
}

// The date that the characters typed from part `from` give over the one the box held:
// nothing when one of them has no place in a date, or when the date cannot be meant. A date
// typed key by key and a text pasted or dropped are both read so.
std::optional<QDate> dateTypedOver(const QString& typed, int from, const QDate& before) {
  const std::optional<TypedDate> t = readTypedDate(typed, from);
  if (!t) return std::nullopt;
  return typedDateOver(*t, before);
}
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  // The program's short date, whatever the system's regional settings.
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setSpecialValueText(QStringLiteral(" "));
  setMinimumDate(QDate(100, 1, 1));
  setDate(QDate::currentDate());
  connect(this, &QDateEdit::dateChanged, this, [this](QDate) {
    if (settingValue_) return;
    null_ = false;
    showTick();
    emit Change();
  });
  if (QCalendarWidget* cal = calendarWidget()) {
    // Romanian month and day names; the box itself keeps the program's dd/mm/yyyy.
    cal->setLocale(calendarLocale());
    connect(cal, &QCalendarWidget::clicked, this, [this](QDate) { emit Click(); });
    cal->window()->installEventFilter(this);
  }
  lineEdit()->installEventFilter(this);
  // A text dragged onto the box comes to the box, not to its text box (Qt's spin box keeps
  // drops away from that), and is taken as a pasted date.
  setAcceptDrops(true);
}
std::optional<QDate> DatePicker::value() const {
  if (null_) return std::nullopt;
  return date();
}
void DatePicker::setValue(std::optional<QDate> d) {
  // A value set from code replaces a date being typed.
  typing_ = Typing::Off;
  typed_.clear();
  const bool wasNull = null_;
  const QDate before = date();
  if (d && !d->isValid()) return;
  settingValue_ = true;
  if (d) {
    null_ = false;
    setDate(*d);
  } else {
    null_ = true;
    // With a check box the last date stays in sight, greyed; without one the box is empty.
    if (!check_) setDate(minimumDate());
  }
  settingValue_ = false;
  showTick();
  if (wasNull != null_ || (!null_ && before != date())) emit Change();
}

void DatePicker::setCheckBox(bool on) {
  if (on == (check_ != nullptr)) return;
  // The shown date follows the box's rule for an empty picker; the value stays as it is.
  const auto showDate = [this](const QDate& d) {
    settingValue_ = true;
    setDate(d);
    settingValue_ = false;
  };
  if (!on) {
    delete check_;
    check_ = nullptr;
    lineEdit()->setTextMargins(0, 0, 0, 0);
    lineEdit()->setEnabled(true);
    if (null_) showDate(minimumDate());
    return;
  }
  check_ = new QCheckBox(this);
  check_->setFocusPolicy(Qt::NoFocus);
  connect(check_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (ticked && date() == minimumDate()) setValue(QDate::currentDate());
    else setValue(ticked ? std::optional<QDate>(date()) : std::nullopt);
    emit Click();
  });
  if (null_) showDate(QDate::currentDate());
  showTick();
  check_->show();
  resizeEvent(nullptr);
}

void DatePicker::showTick() {
  if (!check_) return;
  check_->setChecked(!null_);
  lineEdit()->setEnabled(!null_);
}

void DatePicker::resizeEvent(QResizeEvent* e) {
  if (e) QDateEdit::resizeEvent(e);
  if (!check_) return;
  const QSize box = check_->sizeHint();
  check_->setGeometry(3, (height() - box.height()) / 2, box.width(), box.height());
  lineEdit()->setTextMargins(box.width() + 2, 0, 0, 0);
}
bool DatePicker::eventFilter(QObject* obj, QEvent* e) {
  if (calendarWidget() && obj == calendarWidget()->window() && e->type() == QEvent::Hide) emit CloseUp();
  // A click into the text ends the typing: the next digits start at the day again.
  if (obj == lineEdit() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
    finishTyping();
  // A click only places the caret, and a digit typed into a whole part (two digits of the
  // day) would not be taken: the part under the caret is selected once the text box has
  // had the click.
  if (obj == lineEdit() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    QMetaObject::invokeMethod(this, &DatePicker::selectPartUnderCaret, Qt::QueuedConnection);
  // A middle click pastes the X11 selection as a date, wherever it lands in the text.
  if (obj == lineEdit() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && lineEdit()->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
      pasteDate(clipboard->text(QClipboard::Selection));
    return true;
  }
  return QDateEdit::eventFilter(obj, e);
}
void DatePicker::selectPartUnderCaret() {
  if (!(hasFocus() || lineEdit()->hasFocus()) || !lineEdit()->isEnabled() || lineEdit()->hasSelectedText()) return;
  const Section part = currentSection();
  if (part != NoSection) setSelectedSection(part);
}
namespace {
// The character a key types into a date box (a digit, a separator, or another character
// the box refuses); none for a key that types nothing (Return, the arrows, Ctrl+A).
QChar typedCharacter(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString t = e.text();
  if (t.size() != 1 || !t[0].isPrint()) return {};
  return t[0];
}
bool erasesTyped(const QKeyEvent& e) {
  return e.key() == Qt::Key_Backspace && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
}  // namespace

void DatePicker::keyComing(const QKeyEvent& e) {
  if (typedCharacter(e).isNull() && !erasesTyped(e)) finishTyping(e.key() != Qt::Key_Escape);
}
bool DatePicker::event(QEvent* e) {
  // A key that may be a shortcut (a button's Alt+letter) ends the typing before it acts.
  if (e->type() == QEvent::ShortcutOverride) keyComing(*static_cast<QKeyEvent*>(e));
  // An input method's text is typed, character by character, as the keys type it.
  if (e->type() == QEvent::InputMethod) {
    const QString committed = static_cast<QInputMethodEvent*>(e)->commitString();
    if (!committed.isEmpty()) {
      QPointer<DatePicker> guard = this;
      for (const QChar c : committed)
        if (guard) typeCharacter(c);
      e->accept();
      return true;
    }
  }
  const bool user = e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod || e->type() == QEvent::ContextMenu;
  if (!user) return QDateEdit::event(e);
  ++userInput_;
  QPointer<DatePicker> guard = this;
  const bool handled = QDateEdit::event(e);
  if (guard) --userInput_;
  return handled;
}
void DatePicker::keyPressEvent(QKeyEvent* e) {
  const QChar typed = typedCharacter(*e);
  const bool erase = erasesTyped(*e);
  // What the key does (its KeyDown, the box's own step) acts on the date typed so far.
  if (typed.isNull() && !erase) finishTyping(e->key() != Qt::Key_Escape);
  if (keyDownDropped(this, e)) return;
  if (e->matches(QKeySequence::Paste)) {
    pasteDate(QGuiApplication::clipboard()->text());
    e->accept();
    return;
  }
  // Ctrl+U (X11) would blank the text box's part while the box keeps its date.
  if (e->key() == Qt::Key_U && (e->modifiers() & Qt::ControlModifier)) {
    beep();
    e->accept();
    return;
  }
  if (!typed.isNull() || erase) {
    if (erase) eraseTyped();
    else typeCharacter(typed);
    e->accept();
    return;
  }
  QDateEdit::keyPressEvent(e);
  // The keys that move inside the box (Tab between its parts) choose the part the typing
  // starts at.
  switch (e->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab:
    case Qt::Key_Backtab: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
      if (hasFocus()) typedFrom_ = partUnderCaret();
      break;
    default:
      break;
  }
}
void DatePicker::mousePressEvent(QMouseEvent* e) {
  finishTyping();
  QDateEdit::mousePressEvent(e);
}
void DatePicker::wheelEvent(QWheelEvent* e) {
  finishTyping();
  QDateEdit::wheelEvent(e);
}
void DatePicker::contextMenuEvent(QContextMenuEvent* e) {
  finishTyping();
  // Qt's menu of a date box, its "Lipire" a pasted date; the items that would take
  // characters out of the text are off, a date being taken whole.
  QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
  if (!menu) return;
  // An item is known by its caption (shortcut aside), translated as the text box has it.
  const auto is = [](const QAction* a, const char* caption) {
    return a->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", caption);
  };
  for (QAction* a : menu->actions()) {
    if (is(a, "&Paste")) {
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this, [this] { pasteDate(QGuiApplication::clipboard()->text()); });
    } else if (is(a, "Select All")) {
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this, &DatePicker::selectAll);
    } else if (is(a, "&Undo") || is(a, "&Redo") || is(a, "Cu&t") || is(a, "Delete")) {
      a->setEnabled(false);
    }
  }
  menu->addSeparator();
  const StepEnabled steps = stepEnabled();
  QAction* up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
  up->setEnabled(steps & StepUpEnabled);
  QAction* down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
  down->setEnabled(steps & StepDownEnabled);
  QPointer<DatePicker> guard = this;
  const QPoint at = e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : mapToGlobal(rect().center());
  const QAction* chosen = menu->exec(at);
  delete menu.data();
  if (guard && chosen == up) stepBy(1);
  else if (guard && chosen == down) stepBy(-1);
  e->accept();
}
bool DatePicker::takesDrop(QDropEvent* e) const {
  return e->mimeData() && e->mimeData()->hasText() && !isReadOnly() && lineEdit()->isEnabled();
}
void DatePicker::dragEnterEvent(QDragEnterEvent* e) {
  if (!takesDrop(e)) return e->ignore();
  // Always a copy: a move would take the text from where it came even when it is refused.
  e->setDropAction(Qt::CopyAction);
  e->accept();
}
void DatePicker::dragMoveEvent(QDragMoveEvent* e) {
  if (!takesDrop(e)) return e->ignore();
  e->setDropAction(Qt::CopyAction);
  e->accept();
}
void DatePicker::dropEvent(QDropEvent* e) {
  if (!takesDrop(e)) return e->ignore();
  e->setDropAction(Qt::CopyAction);
  e->accept();
  pasteDate(e->mimeData()->text());
}
void DatePicker::pasteDate(const QString& text) {
  if (isReadOnly() || !lineEdit()->isEnabled()) return;
  finishTyping();
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return;
  if (const std::optional<QDate> d = dateTypedOver(typed, 0, date())) setValue(*d);
  else beep();
  showValueAgain();
}
QValidator::State DatePicker::validate(QString& input, int& pos) const {
  // Every text the box gives its text box is its date or the date being typed, or such a
  // text as Qt's own reading wrote it over (the text box then checks that again). Any other
  // text came from the user by a road that is not the date's (Delete, Ctrl+X, an undo), and
  // the text box undoes it.
  const bool own = input == textFromDateTime(dateTime()) || input == specialValueText() ||
                   (typing_ == Typing::On && input == shownTyped_) || (!rewritten_.isNull() && input == rewritten_);
  if (own) {
    const QString given = input;
    const QValidator::State state = QDateEdit::validate(input, pos);
    rewritten_ = input != given ? input : QString();
    return state;
  }
  if (userInput_ > 0) beep();
  return QValidator::Invalid;
}
void DatePicker::focusInEvent(QFocusEvent* e) {
  // The box got the keyboard: a date typed now starts at the day.
  typing_ = Typing::Off;
  typed_.clear();
  typedFrom_ = 0;
  QDateEdit::focusInEvent(e);
  emit GotFocus();
}
void DatePicker::focusOutEvent(QFocusEvent* e) {
  finishTyping();
  QDateEdit::focusOutEvent(e);
  emit LostFocus();
}

int DatePicker::partUnderCaret() const {
  switch (currentSection()) {
    case MonthSection: return 1;
    case YearSection: return 2;
    default: return 0;
  }
}
void DatePicker::typeCharacter(QChar c) {
  if (isReadOnly() || !lineEdit()->isEnabled()) return;
  if (typing_ == Typing::Spent || !(isDateDigit(c) || isDateSeparator(c))) {
    beep();
    return;
  }
  const QString typed = (typing_ == Typing::On ? typed_ : QString()) + c;
  const std::optional<TypedDate> t = readTypedDate(typed, typedFrom_);
  if (!t) {
    beep();
    return;
  }
  typing_ = Typing::On;
  typed_ = typed;
  if (!t->yearWhole()) {
    showTyped();
    return;
  }
  finishTyping();
  typing_ = Typing::Spent;
  // The date whole: the caret at its end, where a key inside the box goes on from.
  setSelectedSection(YearSection);
}
void DatePicker::eraseTyped() {
  if (typing_ != Typing::On) {
    // Nothing typed to take back; after a whole year the box takes a new date.
    typing_ = Typing::Off;
    return;
  }
  typed_.chop(1);
  showTyped();
}
void DatePicker::showTyped() {
  const std::optional<TypedDate> t = readTypedDate(typed_, typedFrom_);
  if (!t) return;
  // The parts typed over the date shown (blank parts for an empty box); an ended part with
  // its zero, the part being typed as typed.
  const bool shown = !(null_ || date() == minimumDate());
  const int held[3] = {date().day(), date().month(), date().year()};
  QStringList pieces;
  for (int i = 0; i < 3; ++i) {
    const int width = i == 2 ? 4 : 2;
    if (!t->parts[i].isEmpty()) pieces << (i < t->current ? t->parts[i].rightJustified(width, u'0') : t->parts[i]);
    else pieces << (shown ? QString::number(held[i]).rightJustified(width, u'0') : QString(width, u' '));
  }
  int start = 0;
  for (int i = 0; i < t->current; ++i) start += static_cast<int>(pieces[i].size()) + 1;
  QLineEdit* edit = lineEdit();
  const QSignalBlocker block(edit);
  shownTyped_ = pieces.join(u'/');
  edit->setText(shownTyped_);
  // The caret after the digits of the part being typed; a part not begun is selected, as
  // the one the next digit replaces.
  if (t->parts[t->current].isEmpty()) edit->setSelection(start, static_cast<int>(pieces[t->current].size()));
  else edit->setCursorPosition(start + static_cast<int>(pieces[t->current].size()));
}
void DatePicker::finishTyping(bool take) {
  const bool typing = typing_ == Typing::On;
  const QString typed = typed_;
  const int from = typedFrom_;
  typing_ = Typing::Off;
  typed_.clear();
  typedFrom_ = 0;
  if (!typing) return;
  if (!take || typed.isEmpty()) {
    showValueAgain();
    return;
  }
  if (const std::optional<QDate> d = dateTypedOver(typed, from, date())) {
    setValue(*d);
    showValueAgain();
    return;
  }
  beep();
  showValueAgain();
}
void DatePicker::showValueAgain() {
  settingValue_ = true;
  setDate(date());
  settingValue_ = false;
}

}  // namespace platform::ui
