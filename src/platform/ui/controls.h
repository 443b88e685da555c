#pragma once
// The standard controls, as thin subclasses of Qt widgets. Events are Qt signals named as
// the system names them (Click, Change, KeyPress ...); a handler that changes an argument
// passed by reference (keyAscii, keyCode) changes what the control does with the key:
// 0 drops it, another character replaces it.
//
// Controls are created with create<>(parent, "Name"), so that every control carries the
// system's name (objectName); elements of a control array are named "name(index)"
// (arrayName() in form.h), e.g. create<TextBox>(client(), arrayName("txtFields", 3)).
//
// Values set from code raise the same events as the user's changes: a check box's or an
// option button's Click when its value changes, a text box's Change, a list's ItemCheck.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/date_picker.h"  // the date box, DatePicker

namespace platform::ui {

template <class W, class... Args>
W* create(QObject* parent, const QString& name, Args&&... args) {
  W* w;
  if constexpr (std::is_base_of_v<QWidget, W>) {
    w = new W(std::forward<Args>(args)..., qobject_cast<QWidget*>(parent));
  } else {
    w = new W(std::forward<Args>(args)..., parent);
  }
  w->setObjectName(name);
  return w;
}

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* parent = nullptr);
 signals:
  void Click();
  void GotFocus();
  void LostFocus();

 protected:
  // Its Alt+letter clicks it at once (command buttons, check boxes and option buttons alike),
  // never a moment later as Qt's buttons do: the keys typed right after it reach what the
  // click left, not the window it closes.
  bool event(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

// Value 0 unticked, 1 ticked, 2 greyed. Click runs on every change of value, from the
// user or from code.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);
  int value() const;
  void setValue(int v);
 signals:
  void Click();
  void GotFocus();
  void LostFocus();

 protected:
  bool event(QEvent* e) override;
  void nextCheckState() override;  // a user's click ticks or unticks; greyed comes from code
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

// Option buttons with the same parent form a group. Click runs when the button becomes
// selected, from the user or from code; setValue(false) may leave the group with none
// selected.
class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit OptionButton(QWidget* parent = nullptr);
  bool value() const { return isChecked(); }
  void setValue(bool on);
 signals:
  void Click();
  void GotFocus();
  void LostFocus();

 protected:
  bool event(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

// A change the user makes to a text box's text: `length` characters at `start` of `text`
// replaced by `inserted` (typed, pasted, dropped, undone ...).
struct TextChange {
  QString text;
  int start = 0;
  int length = 0;
  QString inserted;
};
// What a box's edit rule answers: the characters to insert (the change's own, or
// rewritten, such as "." for a typed ","), or nothing and the reason the user is told.
struct ChangeVerdict {
  std::optional<QString> inserted;
  QString reason;
};
using EditRule = std::function<ChangeVerdict(const TextChange&)>;

// A one-line text box. Change runs on every change of the text, typed or set from code.
// KeyDown sees the key code first (0 drops the key), then KeyPress the character (0 drops
// it, another code replaces it).
//
// With an edit rule, every change the user makes goes through it, whatever brought it:
// typed keys, Ctrl+V, Shift+Insert, the box's own menu ("Lipire", "Anulare"), a middle
// click (the X11 selection), a drop. A change the rule refuses is not made at all (never
// a part of a pasted text): the system beeps (shell.h) and EditRefused tells why; a drop
// is always a copy, so a refused one takes nothing from where it came. Text set from code
// is not judged.
// A pop-up menu that takes the focus and gives it back runs neither LostFocus nor GotFocus.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  void setLocked(bool on) { setReadOnly(on); }
  bool isLocked() const { return isReadOnly(); }
  void setEditRule(EditRule rule);
  // Whether the box is handling the user's input now (a key, a click, a drop, its menu):
  // a change made meanwhile is the user's.
  bool handlingUserInput() const { return userInput_ > 0; }
  // The text and the selection (start, length) when the user's input began: a change that
  // replaces that selection is judged as such (a paste over a selected number).
  struct Before {
    QString text;
    int start = 0;
    int length = 0;
  };
  const Before& beforeUserInput() const { return before_; }
 signals:
  void Change();
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void KeyUp(int& keyCode, int shift);
  void GotFocus();
  void LostFocus();
  void Click();
  void DblClick();
  void EditRefused(const QString& reason);

 protected:
  bool event(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  int userInput_ = 0;
  Before before_;
};

// A multi-line text box (notes): Enter starts a new line, long lines wrap. Change runs on
// every change of the text, typed or set from code; KeyDown and KeyPress as for TextBox.
// A paste takes the plain text.
class MultiLineTextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit MultiLineTextBox(QWidget* parent = nullptr);
  QString text() const { return toPlainText(); }
  void setText(const QString& s);
  void setLocked(bool on) { setReadOnly(on); }
  bool isLocked() const { return isReadOnly(); }
 signals:
  void Change();
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void GotFocus();
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
};

class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  QString caption() const { return text(); }
  void setCaption(const QString& s) { setText(s); }
 signals:
  void Click();
  void DblClick();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// A frame groups controls under a caption; without border it is a plain container.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  explicit Frame(QWidget* parent = nullptr);
  QString caption() const { return title(); }
  void setCaption(const QString& s) { setTitle(s); }
  // Without a border the frame draws neither its edge nor its caption (the caption is
  // kept: code reads and writes it); its controls stand on a plain area.
  void setBorder(bool on);
  // A frame that keeps its caption without drawing it (a panel whose frames start at its
  // top edge).
  void setCaptionDrawn(bool on);

 protected:
  void initStyleOption(QStyleOptionGroupBox* option) const override;

 private:
  bool border_ = true;
  bool captionDrawn_ = true;
};

// A container that can show a picture (drawn at its top left, not scaled).
class PictureBox : public QFrame {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  QPixmap picture() const { return picture_; }
  void setPicture(const QPixmap& p);
 signals:
  void Click();
  void MouseDown(int button, int shift, double x, double y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPixmap picture_;
};

// An image: a picture, stretched to the control's size when Stretch is on.
class Image : public QLabel {
  Q_OBJECT
 public:
  explicit Image(QWidget* parent = nullptr);
  QPixmap picture() const { return picture_; }
  void setPicture(const QPixmap& p);
  void setStretch(bool on) { setScaledContents(on); }
 signals:
  void Click();
  void DblClick();
  void MouseDown(int button, int shift, double x, double y);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  QPixmap picture_;
};

// A combo box; editable for the drop-down combo, not editable for the drop-down list.
// Click runs when a new item becomes the selection (user or code); Change when the text of
// an editable box changes. setListIndex(-1) clears the selection and empties the text.
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);
  int listIndex() const { return currentIndex(); }
  void setListIndex(int i);
  int listCount() const { return count(); }
  QString list(int i) const { return itemText(i); }
  QString text() const { return currentText(); }
  void setText(const QString& s);
 signals:
  void Click();
  void Change();
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void GotFocus();
  void LostFocus();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void childEvent(QChildEvent* e) override;
  bool handleKey(QKeyEvent* e, bool& replaced);
  bool inKey_ = false;
};

// A list box, optionally with a check box per item. ItemCheck(item) runs after every
// change of an item's tick, from the user or from code (setChecked); a handler may tick
// or untick items itself, which runs ItemCheck again for each item that changes, and a
// tick set to the value it already has runs nothing. The tick is kept with its item, so
// a sorted list (setSortingEnabled), an insert at a position and Qt's own item calls
// keep every item's tick. It shows whole items only: the part of a row that does not fit
// its height stays empty.
// A press that gives the list the focus, when the list's GotFocus changes its size (a
// window that opens a folded list while it is in use), only opens it: the rows stay where
// they stood, so the item pressed is still under the pointer, as far as the rows below it
// fill the list (else it shows as many rows as fit, scrolled up to its last item, the item
// pressed among them), and that press and its release tick nothing. A click on an item of
// the open list, on its square or on its name, ticks or unticks it (once), and so does Space
// on the current item. A click whose handlers open the list keeps its rows so too. Only the
// left button chooses an item: a press of another button (a right click) is the window's
// MouseDown alone, the current item left where the window put it.
class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);
  ~ListBox() override;
  void setCheckBoxes(bool on);
  bool hasCheckBoxes() const { return checkBoxes_; }
  void addItem(const QString& text);
  // Inserts at a position (AddItem with an index); a position out of range appends.
  void addItem(const QString& text, int index);
  // Inserts an item before position index (at the end when index is the count or beyond).
  void insertItem(int index, const QString& text) { addItem(text, index); }
  void removeItem(int index);
  void clear();
  int listCount() const { return count(); }
  QString list(int i) const;
  // The tick of an item (Selected); for a list without check boxes, its selection.
  bool isChecked(int i) const;
  void setChecked(int i, bool on);
  // The current item (-1: none).
  int listIndex() const { return currentRow(); }
  void setListIndex(int i);
 signals:
  void Click();
  void ItemCheck(int item);
  void KeyDown(int& keyCode, int shift);
  void GotFocus();
  void LostFocus();
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void updateGeometries() override;

 private:
  void showWholeRows();
  void onItemChanged(QListWidgetItem* item);
  QListWidgetItem* newItem(const QString& text) const;
  bool checkBoxes_ = false;
  // The list opened by the press that gave it the focus: that press and its release are
  // the opening's. The scroll it stood on is kept while the list lays its rows out anew,
  // until it is scrolled or loses the focus.
  bool openedByPress_ = false;
  bool releaseOfOpening_ = false;
  int keptScroll_ = -1;
  bool updatingGeometries_ = false;
  void keepScroll(int scroll);
};

// A status bar of numbered panels (from 1) with widths in twips. PanelClick(index) runs
// when the user clicks a panel.
class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);
  int addPanel(double widthTwips, const QString& text = QString());
  int panelCount() const { return static_cast<int>(panels_.size()); }
  QLabel* panel(int index) const;
  QString panelText(int index) const;
  void setPanelText(int index, const QString& text);
  double panelWidth(int index) const;
  void setPanelWidth(int index, double twips);
  // Clicks a panel with the left button as the user does (tests).
  void clickPanel(int index);
 signals:
  // A panel was clicked (from 1).
  void PanelClick(int index);

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  std::vector<QLabel*> panels_;
  std::vector<double> widths_;
};

// A toolbar whose buttons are numbered from 1; each button is a QAction (visible,
// enabled, text, tool tip, icon). ButtonClick(index) runs when a button is pressed.
class ToolBar : public QToolBar {
  Q_OBJECT
 public:
  explicit ToolBar(QWidget* parent = nullptr);
  int addButton(const QString& caption, const QString& toolTip = QString(), const QIcon& icon = QIcon());
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  QAction* button(int index) const;
  // A toolbar whose buttons are all hidden is not shown: an empty bar would stand on the
  // window. Shown, it waits hidden until one of its buttons is shown.
  void setVisible(bool visible) override;
 signals:
  void ButtonClick(int index);

 protected:
  void actionEvent(QActionEvent* e) override;

 private:
  bool hasShownButton() const;
  std::vector<QAction*> buttons_;
  bool wanted_ = true;  // shown as the code asked, when it has a button to show
};

// A grid that the code fills cell by cell or row by row, bound to no data: rows and
// columns from 0, the first fixedRows() rows (1 at first) are headings the user cannot
// select. setRows(1) empties it down to its heading; addItem("a\tb") appends a row, tabs
// separating the cells. Column widths in twips; setColAlignment(col, 0 left-top, 1 left-
// centre, 2 left-bottom, 3 centre-top … 6 right-top, 7 right-centre, 8 right-bottom).
// Click and DblClick run for the user's clicks; row()/col() give the clicked cell.
class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  int rows() const { return rowCount(); }
  void setRows(int n);
  int cols() const { return columnCount(); }
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  QString textMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  void addItem(const QString& tabSeparated);
  double colWidth(int col) const;
  void setColWidth(int col, double twips);
  void setColAlignment(int col, int alignment);
  int row() const { return currentRow(); }
  int col() const { return currentColumn(); }
  // The text of the current cell.
  QString text() const { return textMatrix(row(), col()); }
 signals:
  void Click();
  void DblClick();

 private:
  void styleRow(int row);
  int fixedRows_ = 1;
  std::vector<Qt::Alignment> alignments_;
};

// A progress bar with Min, Max and Value; a value outside the range has no effect.
class ProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  explicit ProgressBar(QWidget* parent = nullptr);
};

}  // namespace platform::ui
