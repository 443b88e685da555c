#!/usr/bin/env bash
# The screen tests under a window system, as a desktop runs the program: for each screen
# size of the tests an Xvfb of its own with a window manager (openbox), the test programs
# on Qt's xcb platform, their screen tests only (the offscreen run has done the rest).
#
#   bash scripts/screen-tests-xcb.sh [build folder]          (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
FILTER='*Screen*:*InTheProgram*'
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  wm_pid=""
  xvfb_pid=""
}
trap 'stop; rm -rf "$work"' EXIT
failures=0
for size in 1600x1000 1024x768; do
  # A free display number, chosen by the server itself.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "screen tests (xcb): Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  : >"$work/display"
  openbox >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  for t in offers browser detail; do
    echo "screen tests (xcb, $size): test_$t"
    if ! QT_QPA_PLATFORM=xcb "$BUILD_DIR/tests/test_$t" --gtest_filter="$FILTER" --gtest_brief=1; then
      failures=$((failures + 1))
    fi
  done
  stop
done
if [ $failures -gt 0 ]; then
  echo "screen tests (xcb): $failures program run(s) failed" >&2
  exit 1
fi
echo "screen tests (xcb): passed at 1600x1000 and 1024x768"
