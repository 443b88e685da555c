#!/usr/bin/env bash
# Checks that the keyboard is placed by its one owner alone: outside its files
# (src/platform/ui/keyboard_*), no code of the program (src, tools) gives a control or a
# window the keyboard itself. A direct call fails the check, named by file and line:
# setFocus, clearFocus, activateWindow, setActiveWindow, requestActivate, setActiveSubWindow,
# grabKeyboard, focusNextChild, focusPreviousChild, focusNextPrevChild, and the X server's
# input focus set directly (xcb_set_input_focus, XSetInputFocus), also as a member pointer, by
# name in a string, or split over two lines. A window asks the
# owner (ui::leaveKeyboardAt, keyboard_after_command.h); the window layer gives through it
# (keyboard_placing.h). Comments are not code. scripts/test.sh runs it before the suite.
#
#   bash scripts/check-keyboard-owner.sh [tree]      (default: this repository)
set -uo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root" || exit 2
calls='setFocus|clearFocus|activateWindow|setActiveWindow|requestActivate|setActiveSubWindow|grabKeyboard'
calls+='|focusNextChild|focusPreviousChild|focusNextPrevChild|xcb_set_input_focus|XSetInputFocus'
files=()
while IFS= read -r -d '' file; do
  case "$file" in
    src/platform/ui/keyboard_*) ;;
    *) files+=("$file") ;;
  esac
done < <(find src tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
[ ${#files[@]} -eq 0 ] && { echo "keyboard owner: no code found under $root" >&2; exit 2; }
# The code of each line, its // comment and the text of its strings left out. A call is named
# wherever the code names it: called (its arguments on the same line or the next), given as a
# member pointer (a timer's or a connection's `&QWidget::setFocus`), or called by its name in a
# string (`invokeMethod(w, "setFocus")`).
hits=$(awk -v calls="$calls" '
  {
    code = ""
    named = 0
    rest = $0
    while (1) {
      found = match(rest, /"([^"\\]|\\.)*"/)
      from = RSTART
      length_ = RLENGTH
      comment = index(rest, "//")
      if (comment > 0 && (found == 0 || comment < from)) {
        code = code substr(rest, 1, comment - 1)
        break
      }
      if (found == 0) {
        code = code rest
        break
      }
      if (substr(rest, from + 1, length_ - 2) ~ ("^(" calls ")(\\(\\))?$")) named = 1
      code = code substr(rest, 1, from - 1) "\"\""
      rest = substr(rest, from + length_)
    }
    if (named || code ~ ("(^|[^A-Za-z0-9_])(" calls ")([^A-Za-z0-9_]|$)")) print FILENAME ":" FNR ": gives the keyboard itself: " $0
  }' "${files[@]}")
if [ -n "$hits" ]; then
  echo "$hits"
  echo "keyboard owner: the code above places the keyboard outside its owner (src/platform/ui/keyboard_*):" \
       "ask ui::leaveKeyboardAt, or in the window layer keyboard_placing.h" >&2
  exit 1
fi
echo "keyboard owner: every placing of the keyboard goes through src/platform/ui/keyboard_*"
