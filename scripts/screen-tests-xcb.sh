#!/usr/bin/env bash
# The screen tests under a window system, as a desktop runs the program: each test program
# at each screen size of the tests on an Xvfb of its own with a window manager (openbox), on
# Qt's xcb platform, its screen tests only (the offscreen run has done the rest). The runs
# go side by side, each on its own display, so the keyboard of one never goes to another.
#
#   bash scripts/screen-tests-xcb.sh [build folder]          (default: build)
#   XCB_JOBS=n: at most n runs at once (default: the processors, up to 6)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
FILTER='*Screen*:*InTheProgram*'
PROGRAMS=(offers browser detail)
SIZES=(1600x1000 1024x768)
JOBS=${XCB_JOBS:-$(nproc)}
[ "$JOBS" -gt 6 ] && JOBS=6
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

# One run: its own Xvfb (a free display number, chosen by the server itself) and openbox;
# the output in $work/<name>.log, the exit code in $work/<name>.rc.
run() {
  local size=$1 t=$2 name="$1-$2" xvfb wm rc=0
  local log="$work/$name.log"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/$name.display" 2>"$work/$name.xvfb" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/$name.display" ] && break; sleep 0.1; done
  if [ ! -s "$work/$name.display" ]; then
    { echo "Xvfb did not start"; cat "$work/$name.xvfb"; } >"$log"
    kill "$xvfb" 2>/dev/null || true
    echo 1 >"$work/$name.rc"
    return
  fi
  local display=":$(head -n1 "$work/$name.display")"
  DISPLAY=$display openbox >"$work/$name.wm" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$BUILD_DIR/tests/test_$t" --gtest_filter="$FILTER" --gtest_brief=1 \
    >"$log" 2>&1 || rc=$?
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
