#pragma once
// Lists with check boxes as a user clicks them: where an item shows its tick and its name,
// and the check that a press on a closed list only opens it.
#include <gtest/gtest.h>

#include <QPoint>

class QListWidget;

namespace testing_support {

// Where a list with check boxes shows the tick of an item: the middle of its square, in the
// pixels of the list's viewport (where a click on it lands).
QPoint tickPoint(const QListWidget& list, int row);
// Where a list shows the name of an item: the middle of its letters, in the pixels of the
// list's viewport.
QPoint namePoint(const QListWidget& list, int row);
// The part of a list's item a click lands on: its tick (tickPoint) or its name (namePoint).
enum class ItemPart { Tick, Name };
// A click on the tick (or the name) of the item a closed list shows (its one row ticked), as
// the window system delivers it: the list must take the focus and open with that item still
// under the pointer (or, where the rows below it do not fill the open list, with as many rows
// as fit, scrolled up to its last item, that item among them) and every tick as it was; two
// clicks on that part of the item of the open
// list must then untick it and tick it again. Closed again by a right click (the focus kept),
// a click on the item it shows must open it the same way. Fails naming what went otherwise.
::testing::AssertionResult aPressOnAClosedListOnlyOpensIt(QListWidget& list, ItemPart part = ItemPart::Tick);
// Right clicks on the names of items of a list with check boxes, each given as the window
// system delivers it (the X server's mouse under xcb) on the list opened first by a click on
// the item its one row shows (the first press on a folded list only opens it) and scrolled to
// the item, as a user does with the wheel: on the item after its first tick, on its last item
// and on its first one. Each must fold the list onto its first ticked item, whichever item the
// click landed on, with that item current and shown in its one row, the focus kept and every
// tick as it was. Fails naming what went otherwise.
::testing::AssertionResult aRightClickFoldsItOntoItsFirstTick(QListWidget& list);

}  // namespace testing_support
