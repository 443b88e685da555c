#!/usr/bin/env bash
# The screen tests under a window system, as a desktop runs the program: each test program
# at each screen size of the tests on an Xvfb of its own with a window manager (openbox), on
# Qt's xcb platform, its screen tests only (the offscreen run has done the rest), and the
# tests of every road text takes into a box (the middle click pastes the X11 selection,
# which only a window system has). The runs go side by side, each on its own display, so
# the keyboard of one never goes to another.
#
# A run fails when its window manager does not come up (the tests are for a desktop with
# one), when its program ran no test (a filter that matches nothing), and when a test was
# skipped (under a window system every road and every window check is there to be taken).
#
#   bash scripts/screen-tests-xcb.sh [build folder]          (default: build)
#   XCB_JOBS=n: at most n runs at once (default: the processors, up to 6)
#   XCB_WINDOW_MANAGER=command: the window manager (default: openbox)
#   XCB_FILTER=pattern: the tests to run (default: the screen and road tests)
#   XCB_PROGRAMS="offers browser": the test programs to run (default: every one below)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
ROAD_TESTS='UiControls.ATextBoxEditRuleJudgesEveryRoadIn:DetailWindowSave.NoRoadIntoAPriceBoxStoresAnotherNumber'
ROAD_TESTS+=':RatesTest.PastedTextPassesTheTypingRule:RecordOperationsTest.NoRoadIntoANumberBoxStoresAnotherNumber'
FILTER=${XCB_FILTER:-"*Screen*:*InTheProgram*:$ROAD_TESTS"}
WINDOW_MANAGER=${XCB_WINDOW_MANAGER:-openbox}
# The programs that hold screen tests: the offers window, the browser, the detail window,
# the login panel (app), the keys typed on every road that opens, closes, brings back or asks
# (roads: the offers window's; roads_rates: the rate register's on a day without rates and
# over the requests window; roads_windows: the browser's and the other windows'), the picture
# viewer (images), the rate register (rates), the list editor (lists), the periodic and
# per-agent reports with their previews (reports), the sort, field-list and visible-column
# windows (data), the platform's own (platform).
PROGRAMS=(offers browser detail app roads roads_rates roads_windows images rates lists reports data platform)
if [ -n "${XCB_PROGRAMS:-}" ]; then read -r -a PROGRAMS <<<"$XCB_PROGRAMS"; fi
SIZES=(1600x1000 1024x768)
JOBS=${XCB_JOBS:-$(nproc)}
[ "$JOBS" -gt 6 ] && JOBS=6
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

# The desktop of one run: its own Xvfb (a free display number, chosen by the server itself)
# and the window manager, up and managing ($display, $xvfb, $wm set); false when it did
# not come up (its messages in $work/<name>.desktop).
start_desktop() {
  local name=$1 size=$2
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/$name.display" 2>>"$work/$name.desktop" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/$name.display" ] && break; sleep 0.1; done
  if [ ! -s "$work/$name.display" ]; then
    echo "Xvfb did not start" >>"$work/$name.desktop"
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    return 1
  fi
  display=":$(head -n1 "$work/$name.display")"
  DISPLAY=$display $WINDOW_MANAGER >>"$work/$name.desktop" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break  # it ended without coming up
    sleep 0.1
  done
  echo "the window manager ($WINDOW_MANAGER) did not come up on $display" >>"$work/$name.desktop"
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  return 1
}

# One run: its desktop (three tries: a server that loses the race for a display number
# takes another), then the program's tests; the output in $work/<name>.log, the exit code
# in $work/<name>.rc.
run() {
  local size=$1 t=$2 name="$1-$2" xvfb wm display rc=0
  local log="$work/$name.log"
  local wm_up=0
  for _ in 1 2 3; do
    rm -f "$work/$name.display"
    if start_desktop "$name" "$size"; then
      wm_up=1
      break
    fi
  done
  if [ $wm_up = 1 ]; then
    # The window manager's process, for the tests that stop it a moment (a busy machine).
    DISPLAY=$display QT_QPA_PLATFORM=xcb TX_WINDOW_MANAGER_PID=$wm "$BUILD_DIR/tests/test_$t" --gtest_filter="$FILTER" --gtest_brief=1 \
      >"$log" 2>&1 || rc=$?
    # gtest passes a program that ran nothing, and counts a skipped test as passed. Its
    # summary of skips reads "[  SKIPPED ] 2 tests, listed below:" in full and
    # "[  SKIPPED ] 2 tests." in brief; either fails the run.
    local ran skipped
    ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$log" | tail -n1)
    skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9][0-9]*\) tests\?[,.].*/\1/p' "$log" | tail -n1)
    if [ -z "$ran" ] || [ "$ran" = 0 ]; then
      echo "no test ran (filter: $FILTER)" >>"$log"
      rc=1
    elif [ -n "$skipped" ] && [ "$skipped" != 0 ]; then
      echo "$skipped test(s) skipped under the window system: each must run here" >>"$log"
      grep -E '^\[  SKIPPED \]' "$log" >"$work/$name.skipped" || true
      cat "$work/$name.skipped" >>"$log"
      rc=1
    fi
  else
    { echo "the window manager ($WINDOW_MANAGER) did not come up: no test ran"; cat "$work/$name.desktop"; } >"$log"
    echo 1 >"$work/$name.rc"
    return
  fi
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  echo "$rc" >"$work/$name.rc"
}

names=()
for size in "${SIZES[@]}"; do
  for t in "${PROGRAMS[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
    run "$size" "$t" &
    names+=("$size-$t")
  done
done
wait

failures=0
for name in "${names[@]}"; do
  rc=$(cat "$work/$name.rc" 2>/dev/null || echo 1)
  echo "screen tests (xcb, ${name%%-*}): test_${name#*-}"
  grep -v '^QStandardPaths: ' "$work/$name.log" || true
  [ "$rc" = 0 ] || failures=$((failures + 1))
done
if [ $failures -gt 0 ]; then
  echo "screen tests (xcb): $failures program run(s) failed" >&2
  exit 1
fi
echo "screen tests (xcb): passed at ${SIZES[*]}"
