#pragma once
// The screen helpers in one include, for the screen tests. Each subject has a file of its own,
// whose header's top comment tells how to use it:
//   screen_read.h      a window as a user sees it: the test screens (OnScreen), settle, the
//                      window maximised, controls inside and not overlapping, grids, bars,
//                      texts readable and whole, a screenshot
//   window_system.h    which window has the keyboard (hasTheKeyboard); a window's X
//                      properties and id
//   keys_and_mouse.h   keys and mouse through Qt and through the X server's keyboard and
//                      mouse: taps, held keys, typed keys, message boxes left by keys
//   ticked_lists.h     lists with check boxes: where a click lands, a press that only opens
//   date_boxes.h       a date typed into a date box, its refusal, the date a user meant
//   window_frames.h    frames and title bars as the window manager draws them
//   window_managers.h  window managers imitated or driven (stood still, another program,
//                      minimised by its requests, fluxbox's and icewm's ways)
// The desktop's notification area is notification_area.h.
#include "support/date_boxes.h"
#include "support/keys_and_mouse.h"
#include "support/screen_read.h"
#include "support/ticked_lists.h"
#include "support/window_frames.h"
#include "support/window_managers.h"
#include "support/window_system.h"
