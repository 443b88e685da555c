#pragma once
// The roads by which a user puts text into a text box, each driven as a user drives it:
// typed key by key, Ctrl+V, Shift+Insert, the box's own menu and its "Lipire" item, a
// middle click with the X11 selection, a drop. Each one replaces the box's whole text
// (selected first, as a user selects it with the mouse or Ctrl+A).
//
//   for (Road road : kRoads) {
//     SCOPED_TRACE(roadName(road));
//     ASSERT_TRUE(enterText(box, "450.000", road));
//     ...
//   }
#include <QString>
#include <string>

class QLineEdit;

namespace testing_support {

enum class Road { Typed, CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };
inline constexpr Road kRoads[] = {Road::Typed,       Road::CtrlV,       Road::ShiftInsert,
                                  Road::ContextMenu, Road::MiddleClick, Road::Drop};
const char* roadName(Road road);

// Whether the platform has the road: the offscreen platform has no X11 selection, so a
// middle click pastes nothing there (under xcb it does).
bool roadAvailable(Road road);

// The roads of kRoads the platform lacks, each named with what it lacks, or empty. A road
// test takes every road the platform has, then says which it could not take, never
// passing over one silently (under xcb every road is there):
//   if (const std::string missing = missingRoads(); !missing.empty()) GTEST_SKIP() << missing;
std::string missingRoads();

// Puts `text` into the box by the road, in place of its whole text; false when the road
// could not be taken (the menu has no "Lipire", the platform has no selection).
bool enterText(QLineEdit* box, const QString& text, Road road);

// The box's own menu opened at its centre, as a right click opens it, and its item whose
// text (without "&" and shortcut) is `item` chosen; false when the menu has no such item.
bool chooseContextMenuItem(QLineEdit* box, const QString& item);

}  // namespace testing_support
