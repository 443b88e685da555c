#pragma once
// What the window system is told about a top-level window beyond what Qt tells it, and what
// it holds of the window where Qt's word is not enough.

#include <optional>

#include <QRect>

class QPoint;
class QWindow;

namespace platform::ui {

// Tells the window system that the window belongs to its transient parent
// (QWindow::transientParent()), or to none: under X11 the WM_TRANSIENT_FOR property, which
// Qt writes for dialogs only and removes from other windows each time it shows them; a
// window manager keeps a transient window above its parent and gives the keyboard back to
// the parent when it closes. Call it after the window is shown. Nothing on other platforms
// or for a window without a native window.
void announceTransientParent(QWindow* window);

// A message box's title bar holds its close button alone, as a message box's does on every
// desktop: it is moved and closed, never minimised or maximised. Qt's hints say so (a
// dialog whose Motif hints have no minimise or maximise button), and window managers that
// read them draw the close button alone. Openbox gives every dialog its minimise and
// maximise buttons whatever those hints say, and takes them away for the window's type
// only: under openbox the box is announced as a helper window of the program (the toolbar
// type, then the dialog type), which openbox gives the close button alone; a modal box
// transient for the window it stands over keeps the keyboard. Call it after the native
// window is created and before the window is shown (a window manager reads the type when
// it maps the window). Nothing on other platforms, under other window managers or without
// a native window.
void announceCloseButtonAlone(QWindow* window);

// A window of a fixed border offers neither resizing nor maximising in the hints of the Motif
// toolkit's that window managers read (_MOTIF_WM_HINTS): Qt announces every window there as
// one the user may resize, whatever its size hints say, and a window manager that goes by
// those hints (icewm) gives a window of a fixed size a border to drag and announces it
// resizable. Call it after the native window is created or its flags changed (Qt writes the
// hints anew then) and before the window is mapped. Nothing on other platforms or for a window
// without a native window.
void announceFixedBorder(QWindow* window);

// Moves a window the window manager has framed so that its frame stands at p (screen
// pixels), its size untouched: under X11 a request for the window's position alone, as
// its gravity reads it, which no change of its size under way undoes. False (nothing
// done) on other platforms or for a window without a native window.
bool moveFrameTo(QWindow* window, const QPoint& p);

// Where the window manager's frame around the window stands, as the window system holds it
// (screen pixels): under X11 the window's ancestor that stands on the root window, once a
// window manager has put the window into a frame of its own. Qt's word may be older than
// that (a window manager that places a window by a rule of its own, icewm, may report it
// elsewhere). Nothing (nullopt) on other platforms, for a window without a native window, or
// for one no window manager has framed (yet).
std::optional<QRect> windowManagerFrame(QWindow* window);

// Whether a move of the window the program hears of now is the user's: the pointer stands on
// the title bar of the window manager's frame around the window (where the user drags a
// window; a window manager tells its client of the move once the drag is over, openbox), or
// a button of the mouse that the window system gave the program no press of is held with the
// pointer on the window (a window manager's move key). The moves a window manager makes of its
// own accord come with the pointer elsewhere. False on other platforms or for a window
// without a native window.
bool movedByTheUser(QWindow* window);

// Whether the pointer stands on the window manager's frame around the window, outside the
// window itself: its title bar, a button of it, its border. A window manager activates and
// raises a window at a press there (openbox, fluxbox and icewm), before the button's own
// action at the release: the minimise button minimises the window it has just activated.
// Under X11 asked of the X server; false on other platforms, for a window without a native
// window, and for one no window manager has framed.
bool pointerOnTheFrame(QWindow* window);

// Tells the window system that the window, when it is mapped next, is to be shown in the
// normal state, not minimised (ICCCM: WM_HINTS' initial state). Qt maps a hidden window
// that leaves the minimised state at once, before it writes that state: a window manager
// that takes the window then shows it minimised as its hints still ask, and Qt reports the
// window minimised back to the program (the main window, back from the notification area,
// went there again). Call it before the state change. Nothing on other platforms or for a
// window without a native window.
void announceNormalState(QWindow* window);

// Whether the window system holds the window minimised: under X11 its window manager has it
// iconic (ICCCM: WM_STATE Iconic) or hidden (_NET_WM_STATE_HIDDEN). Qt (6.4) remembers the
// last WM_STATE it read: after an Iconic one (a minimise before the window was hidden, which
// some window managers, fluxbox among them, leave on the window they let go) it reports the
// window minimised at the next change of its _NET_WM_STATE, its own as it maps the window
// again, unless it finds the hidden state among the window manager's supported hints (it
// looks there for the atom numbered 256, its own flag for that state: openbox lists it by
// chance, fluxbox and icewm do not). True on other platforms or for a window without a
// native window (Qt's word is taken).
bool minimisedOnTheWindowSystem(QWindow* window);
// Whether the window is minimised as the window system holds it at this moment, asked of it:
// under X11 as minimisedOnTheWindowSystem reads it (a window manager writes the state before
// Qt hears of it), elsewhere Qt's state of the window. False for no window.
bool minimisedNow(QWindow* window);

// Whether a window manager manages the window: under X11 it lists it among the windows it
// manages (_NET_CLIENT_LIST). Asked before the window is hidden, for awaitWithdrawal. False
// on other platforms or for a window without a native window.
bool managedByWindowManager(QWindow* window);

// Before a window the program hid is mapped again: waits, at most timeoutMs, until the
// window manager has let the hidden window go (ICCCM: a client maps a withdrawn window again
// only once the window manager has removed its WM_STATE or set it Withdrawn; a window manager
// still busy with the withdrawal when the new map arrives leaves the window unmapped, the
// program showing it and the keyboard nowhere). A window the window manager managed
// (wasManaged) is let go also once the window manager no longer lists it: some (fluxbox,
// for a window hidden while minimised) leave its WM_STATE Iconic, which is then removed, or
// the window manager would take the window as minimised again when it is mapped. True when
// the window manager let the window go in time or none manages it. Nothing (true) on other
// platforms or for a window without a native window.
bool awaitWithdrawal(QWindow* window, bool wasManaged, int timeoutMs);
// How many of those waits ran out of time (the window manager had not let the window go):
// never the ordinary case on any window manager.
int withdrawalWaitsRunOut();

}  // namespace platform::ui
