#include "platform/ui/controls.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "platform/ui/geometry.h"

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
CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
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
TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { emit Change(); });
}
void TextBox::keyPressEvent(QKeyEvent* e) {
  QString replacement;
  QPointer<TextBox> guard = this;
  if (!keyEvents(this, e, replacement)) {
    e->accept();
    return;
  }
  if (!guard) return;
  if (!replacement.isEmpty()) {
    QKeyEvent replaced(e->type(), e->key(), e->modifiers(), replacement);
    QLineEdit::keyPressEvent(&replaced);
    return;
  }
  QLineEdit::keyPressEvent(e);
}
void TextBox::keyReleaseEvent(QKeyEvent* e) {
  int code = keyCode(e);
  if (code != 0) emit KeyUp(code, shiftState(e->modifiers()));
  QLineEdit::keyReleaseEvent(e);
}
void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  emit GotFocus();
}
void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  emit LostFocus();
}
void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) emit Click();
}
void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit DblClick();
}

// Label ---------------------------------------------------------------------------------
Label::Label(QWidget* parent) : QLabel(parent) {}
void Label::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) emit Click();
}

// Frame ---------------------------------------------------------------------------------
Frame::Frame(QWidget* parent) : QGroupBox(parent) {}
void Frame::setBorder(bool on) {
  border_ = on;
  setFlat(!on);
  setStyleSheet(on ? QString() : QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px; }"));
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
  }
  return QComboBox::eventFilter(obj, e);
}
void ComboBox::keyPressEvent(QKeyEvent* e) {
  if (isEditable() || inKey_) {  // keys of an editable box are handled on its line edit
    QComboBox::keyPressEvent(e);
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
ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemChanged, this, &ListBox::onItemChanged);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) emit Click();
  });
  viewport()->setMouseTracking(true);
}
void ListBox::setCheckBoxes(bool on) {
  checkBoxes_ = on;
  for (int i = 0; i < count(); ++i) {
    QListWidgetItem* it = item(i);
    QSignalBlocker block(this);
    if (on) {
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(ticks_[i] ? Qt::Checked : Qt::Unchecked);
    } else {
      it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
      it->setData(Qt::CheckStateRole, QVariant());
    }
  }
}
void ListBox::addItem(const QString& text) { insertItem(count(), text); }
void ListBox::insertItem(int index, const QString& text) {
  index = std::clamp(index, 0, count());
  auto* it = new QListWidgetItem(text);
  if (checkBoxes_) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  ticks_.insert(ticks_.begin() + index, false);
  QSignalBlocker block(this);
  QListWidget::insertItem(index, it);
}
void ListBox::removeItem(int index) {
  if (index < 0 || index >= count()) return;
  ticks_.erase(ticks_.begin() + index);
  delete takeItem(index);
}
void ListBox::clear() {
  ticks_.clear();
  QListWidget::clear();
}
QString ListBox::list(int i) const {
  const QListWidgetItem* it = item(i);
  return it ? it->text() : QString();
}
bool ListBox::isChecked(int i) const {
  if (!checkBoxes_) {
    const QListWidgetItem* it = item(i);
    return it && it->isSelected();
  }
  return i >= 0 && i < static_cast<int>(ticks_.size()) && ticks_[i];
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
  if (!checkBoxes_) return;
  const int i = row(it);
  if (i < 0 || i >= static_cast<int>(ticks_.size())) return;
  const bool on = it->checkState() == Qt::Checked;
  if (ticks_[i] == on) return;  // another change of the item (text, colour)
  ticks_[i] = on;
  emit ItemCheck(i);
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
  QListWidget::focusInEvent(e);
  emit GotFocus();
}
void ListBox::focusOutEvent(QFocusEvent* e) {
  QListWidget::focusOutEvent(e);
  emit LostFocus();
}
void ListBox::mousePressEvent(QMouseEvent* e) {
  QPointer<ListBox> guard = this;
  emit MouseDown(mouseButton(e->button()), shiftState(e->modifiers()), pixelsToTwipsX(e->position().x()),
                 pixelsToTwipsY(e->position().y()));
  if (guard) QListWidget::mousePressEvent(e);
}
void ListBox::mouseMoveEvent(QMouseEvent* e) {
  QPointer<ListBox> guard = this;
  emit MouseMove(mouseButton(e->buttons()), shiftState(e->modifiers()), pixelsToTwipsX(e->position().x()),
                 pixelsToTwipsY(e->position().y()));
  if (guard) QListWidget::mouseMoveEvent(e);
}

// DatePicker ----------------------------------------------------------------------------
DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  setSpecialValueText(QStringLiteral(" "));
  setMinimumDate(QDate(100, 1, 1));
  setDate(QDate::currentDate());
  connect(this, &QDateEdit::dateChanged, this, [this](QDate) {
    if (settingValue_) return;
    null_ = false;
    emit Change();
  });
  if (QCalendarWidget* cal = calendarWidget()) {
    connect(cal, &QCalendarWidget::clicked, this, [this](QDate) { emit Click(); });
    cal->window()->installEventFilter(this);
  }
}
std::optional<QDate> DatePicker::value() const {
  if (null_) return std::nullopt;
  return date();
}
void DatePicker::setValue(std::optional<QDate> d) {
  const bool wasNull = null_;
  const QDate before = date();
  if (d && !d->isValid()) return;
  settingValue_ = true;
  if (d) {
    null_ = false;
    setDate(*d);
  } else {
    null_ = true;
    setDate(minimumDate());
  }
  settingValue_ = false;
  if (wasNull != null_ || (!null_ && before != date())) emit Change();
}
bool DatePicker::eventFilter(QObject* obj, QEvent* e) {
  if (calendarWidget() && obj == calendarWidget()->window() && e->type() == QEvent::Hide) emit CloseUp();
  return QDateEdit::eventFilter(obj, e);
}
void DatePicker::keyPressEvent(QKeyEvent* e) {
  if (!keyDownDropped(this, e)) QDateEdit::keyPressEvent(e);
}
void DatePicker::focusInEvent(QFocusEvent* e) {
  QDateEdit::focusInEvent(e);
  emit GotFocus();
}
void DatePicker::focusOutEvent(QFocusEvent* e) {
  QDateEdit::focusOutEvent(e);
  emit LostFocus();
}

// StatusBar -----------------------------------------------------------------------------
StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }
int StatusBar::addPanel(double widthTwips, const QString& text) {
  auto* l = new QLabel(text, this);
  l->setObjectName(QStringLiteral("Panel%1").arg(panels_.size() + 1));
  l->setFrameShape(QFrame::StyledPanel);
  addWidget(l);
  panels_.push_back(l);
  widths_.push_back(0);
  setPanelWidth(static_cast<int>(panels_.size()), widthTwips);
  return static_cast<int>(panels_.size());
}
QLabel* StatusBar::panel(int index) const {
  if (index < 1 || index > panelCount()) return nullptr;
  return panels_[index - 1];
}
QString StatusBar::panelText(int index) const {
  QLabel* l = panel(index);
  return l ? l->text() : QString();
}
void StatusBar::setPanelText(int index, const QString& text) {
  if (QLabel* l = panel(index)) l->setText(text);
}
double StatusBar::panelWidth(int index) const {
  return (index < 1 || index > panelCount()) ? 0 : widths_[index - 1];
}
void StatusBar::setPanelWidth(int index, double twips) {
  QLabel* l = panel(index);
  if (!l || twips < 0) return;
  widths_[index - 1] = twips;
  l->setFixedWidth(twipsToPixelsX(twips));
}

// ToolBar -------------------------------------------------------------------------------
ToolBar::ToolBar(QWidget* parent) : QToolBar(parent) { setMovable(false); }
int ToolBar::addButton(const QString& caption, const QString& toolTip, const QIcon& icon) {
  QAction* a = addAction(icon, caption);
  const int index = static_cast<int>(buttons_.size()) + 1;
  a->setObjectName(QStringLiteral("%1_button%2").arg(objectName()).arg(index));
  if (!toolTip.isEmpty()) a->setToolTip(toolTip);
  connect(a, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
  buttons_.push_back(a);
  return index;
}
QAction* ToolBar::button(int index) const {
  if (index < 1 || index > buttonCount()) return nullptr;
  return buttons_[index - 1];
}

// ProgressBar ---------------------------------------------------------------------------
ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  setRange(0, 100);
  setValue(0);
}

}  // namespace platform::ui
