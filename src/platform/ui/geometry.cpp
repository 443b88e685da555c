#include "platform/ui/geometry.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>

#include "platform/ui/form.h"
#include "platform/ui/window_hints.h"

namespace platform::ui {

namespace {
QWidget* target(const QWidget* w) {
  if (auto* f = qobject_cast<const Form*>(w)) return f->frameWidget();
  return const_cast<QWidget*>(w);
}

// A stored twips value is used while the pixels still match it.
double read(const QWidget* w, const char* prop, int pixels, bool horizontal) {
  const QVariant v = w->property(prop);
  if (v.isValid()) {
    const double twips = v.toDouble();
    const int px = horizontal ? twipsToPixelsX(twips) : twipsToPixelsY(twips);
    if (px == pixels) return twips;
  }
  return horizontal ? pixelsToTwipsX(pixels) : pixelsToTwipsY(pixels);
}

void afterChange(const QWidget* original) {
  if (auto* f = qobject_cast<const Form*>(original)) const_cast<Form*>(f)->noteGeometryChange();
}

// A control that keeps the size code gives it (an aligned picture box), or a window of a
// fixed border: its size is set as its fixed size.
bool sizeFixed(const QWidget* original, const QWidget* t) {
  if (t->property("tx_aligned").toBool()) return true;
  auto* f = qobject_cast<const Form*>(original);
  return f != nullptr && f->hasFixedBorder();
}

// A fixed size takes a new width or height: both its bounds agree before the widget takes
// the new size, since a window's Resize runs while it takes it and may give it a size of its
// own, which must stay (set the other way round, the bound set last would undo it).
void fixExtent(QWidget* t, int pixels, bool horizontal) {
  const int now = horizontal ? t->width() : t->height();
  const auto setMin = [&] { horizontal ? t->setMinimumWidth(pixels) : t->setMinimumHeight(pixels); };
  const auto setMax = [&] { horizontal ? t->setMaximumWidth(pixels) : t->setMaximumHeight(pixels); };
  if (pixels >= now) {
    setMax();
    setMin();  // grows it
  } else {
    setMin();
    setMax();  // shrinks it
  }
}

// A window's size set by code (not the size a layout or the window system gives it).
void codeSized(const QWidget* original) {
  if (auto* f = qobject_cast<const Form*>(original)) const_cast<Form*>(f)->noteCodeSize();
}

QSize& screenOverride() {
  static QSize s;
  return s;
}

QPointer<QScreen>& mainWindowScreen() {
  static QPointer<QScreen> s;
  return s;
}

// The screen the program stands on: the main window's, else the primary one.
QScreen* programScreen() {
  if (MdiForm* frame = mdiFrame())
    if (QScreen* s = frame->screen()) return s;
  if (mainWindowScreen()) return mainWindowScreen();
  return QGuiApplication::primaryScreen();
}
}  // namespace

double left(const QWidget* w) {
  QWidget* t = target(w);
  return read(t, "tx_left", t->x(), true);
}
double top(const QWidget* w) {
  QWidget* t = target(w);
  return read(t, "tx_top", t->y(), false);
}
double width(const QWidget* w) {
  QWidget* t = target(w);
  return read(t, "tx_width", t->width(), true);
}
double height(const QWidget* w) {
  QWidget* t = target(w);
  return read(t, "tx_height", t->height(), false);
}

namespace {
// A window's place is its outer frame's (Form::placeFrame); a control's, its own.
void place(QWidget* original, QWidget* t, const QPoint& p) {
  if (auto* f = qobject_cast<Form*>(original)) f->placeFrame(p);
  else t->move(p);
}
// Where it stands, the one coordinate not set kept: a window's frame, where code placed it
// while the window manager has not framed it yet (its frame's top is not the window's).
QPoint placeNow(const QWidget* original, const QWidget* t) {
  if (auto* f = qobject_cast<const Form*>(original)) return f->framePosition();
  return t->pos();
}
}  // namespace

void setLeft(QWidget* w, double twips) {
  QWidget* t = target(w);
  t->setProperty("tx_left", twips);
  place(w, t, QPoint(twipsToPixelsX(twips), placeNow(w, t).y()));
}

void setTop(QWidget* w, double twips) {
  QWidget* t = target(w);
  t->setProperty("tx_top", twips);
  place(w, t, QPoint(placeNow(w, t).x(), twipsToPixelsY(twips)));
}

void setWidth(QWidget* w, double twips) {
  if (twips < 0) return;
  QWidget* t = target(w);
  t->setProperty("tx_width", twips);
  if (sizeFixed(w, t)) fixExtent(t, twipsToPixelsX(twips), true);
  else t->resize(twipsToPixelsX(twips), t->height());
  codeSized(w);
  afterChange(w);
}

void setHeight(QWidget* w, double twips) {
  if (twips < 0) return;
  QWidget* t = target(w);
  t->setProperty("tx_height", twips);
  if (sizeFixed(w, t)) fixExtent(t, twipsToPixelsY(twips), false);
  else t->resize(t->width(), twipsToPixelsY(twips));
  codeSized(w);
  afterChange(w);
}

void move(QWidget* w, double l, double t, double wd, double h) {
  setLeft(w, l);
  setTop(w, t);
  setWidth(w, wd);
  setHeight(w, h);
}

void centerOnScreen(QWidget* window) {
  // Places are the screens' common ones: the program's screen may stand beside another.
  const QScreen* s = programScreen();
  const QPoint origin = s != nullptr ? s->geometry().topLeft() : QPoint();
  setLeft(window, pixelsToTwipsX(origin.x()) + (screenWidth() - width(window)) / 2);
  setTop(window, pixelsToTwipsY(origin.y()) + (screenHeight() - height(window)) / 2);
}

double scaleWidth(const QWidget* w) {
  const QWidget* inner = w;
  if (auto* f = qobject_cast<const Form*>(w)) {
    if (QLayout* l = const_cast<Form*>(f)->layout()) l->activate();
    inner = f->client();
  }
  return pixelsToTwipsX(inner->contentsRect().width());
}

double scaleHeight(const QWidget* w) {
  const QWidget* inner = w;
  if (auto* f = qobject_cast<const Form*>(w)) {
    if (QLayout* l = const_cast<Form*>(f)->layout()) l->activate();
    inner = f->client();
  }
  return pixelsToTwipsY(inner->contentsRect().height());
}

double titleBarWidth(const QWidget* window) {
  QFont font = window->font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The icon and the three buttons, each about as wide as the bar is high, and the gaps
  // beside the title (a window manager's font may be wider than the program's).
  const int button = metrics.height() + 8;
  return pixelsToTwipsX(metrics.horizontalAdvance(window->windowTitle()) + 5 * button);
}

namespace {
// Tells the window system of the dialog's fixed border at each showing, before the dialog is
// mapped (announceFixedBorder).
class FixedBorderAtShowing : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && watched == parent())
      announceFixedBorder(static_cast<QWidget*>(watched)->windowHandle());
    return false;
  }
};
}  // namespace

void setFixedBorder(QDialog& dialog) {
  if (QLayout* layout = dialog.layout()) layout->activate();
  dialog.adjustSize();
  dialog.setFixedSize(dialog.size().expandedTo(dialog.minimumSize()));
  if (!dialog.property("tx_fixedBorder").toBool()) {
    dialog.setProperty("tx_fixedBorder", true);
    dialog.installEventFilter(new FixedBorderAtShowing(&dialog));
  }
}

void setScreenSizeForTests(QSize pixels) { screenOverride() = pixels; }

void setMainWindowScreenForTests(QScreen* screen) {
  mainWindowScreen() = screen;
  if (MdiForm* frame = mdiFrame()) placeOnScreen(frame);
}

void placeOnScreen(QWidget* mainWindow) {
  QScreen* s = mainWindowScreen();
  if (!mainWindow || !s || mainWindow->screen() == s) return;
  // A maximised window fills the screen it stands on: it is maximised again there.
  const Qt::WindowStates states = mainWindow->windowState();
  if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
    mainWindow->setWindowState(states & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  mainWindow->setScreen(s);
  mainWindow->move(s->availableGeometry().topLeft());
  if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) mainWindow->setWindowState(states);
}

double screenWidth() {
  if (screenOverride().isValid()) return pixelsToTwipsX(screenOverride().width());
  QScreen* s = programScreen();
  return s ? pixelsToTwipsX(s->geometry().width()) : 0;
}

double screenHeight() {
  if (screenOverride().isValid()) return pixelsToTwipsY(screenOverride().height());
  QScreen* s = programScreen();
  return s ? pixelsToTwipsY(s->geometry().height()) : 0;
}

// A check box or option button takes its colours around its square and for its caption;
// the square keeps the system's colours (controls.cpp), so that it and its tick are seen on
// any panel.
static bool hasSquare(const QWidget* w) {
  return qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr;
}

void setBackColor(QWidget* w, VbColor color) {
  QPalette p = w->palette();
  const QColor c = color.toQColor();
  p.setColor(QPalette::Window, c);
  if (!hasSquare(w)) p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
  // A list or text area paints its rows on its viewport, which does not take the colour
  // from it once a style sheet above it has given the viewport a palette of its own.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    QPalette vp = area->viewport()->palette();
    vp.setColor(QPalette::Base, c);
    vp.setColor(QPalette::Window, c);
    area->viewport()->setPalette(vp);
  }
  w->setProperty("tx_backColor", color.value());
}

void setForeColor(QWidget* w, VbColor color) {
  QPalette p = w->palette();
  const QColor c = color.toQColor();
  p.setColor(QPalette::WindowText, c);
  if (!hasSquare(w)) p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
  w->setProperty("tx_foreColor", color.value());
}

int keyCode(const QKeyEvent* e) {
  const int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    if (e->modifiers() & Qt::KeypadModifier) return 96 + (k - Qt::Key_0);
    return '0' + (k - Qt::Key_0);
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (e->modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (e->modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (e->modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (e->modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_NumLock: return 144;
    default: return 0;
  }
}

int shiftState(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= vbShiftMask;
  if (m & Qt::ControlModifier) s |= vbCtrlMask;
  if (m & Qt::AltModifier) s |= vbAltMask;
  return s;
}

int keyAscii(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString t = e->text();
  if (!t.isEmpty() && !(e->modifiers() & Qt::AltModifier)) {
    const ushort c = t.at(0).unicode();
    if (c >= 32 || (e->modifiers() & Qt::ControlModifier)) return c;
  }
  if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
    return 1 + (e->key() - Qt::Key_A);
  return 0;
}

}  // namespace platform::ui
