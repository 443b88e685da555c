#!/usr/bin/env bash
# Installs what is missing, checks that every path docs/architecture.md names exists and that
# the keyboard is placed by its owner alone (scripts/check-keyboard-owner.sh), builds, and
# runs the whole test suite headless: every test program whole, in a shuffled order (new
# seeds each run, printed; set TX_SHUFFLE_SEEDS="a;b;c" to run given ones again),
# and every benchmark at its small size; then the screen tests under Xvfb with a window
# manager on the xcb platform. Each stage prints its time.
#
# The number of shuffled orders follows the processors: one on up to three, two on four or
# five, three on six or more (TX_SHUFFLE_ORDERS=n sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
stage "install" bash scripts/install-deps.sh
stage "architecture map" bash scripts/check-architecture-paths.sh
stage "keyboard owner" bash scripts/check-keyboard-owner.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=$(nproc)
if [ -z "${TX_SHUFFLE_SEEDS:-}" ]; then
  orders=${TX_SHUFFLE_ORDERS:-$((JOBS / 2))}
  [ "$orders" -lt 1 ] && orders=1
  [ "$orders" -gt 3 ] && [ -z "${TX_SHUFFLE_ORDERS:-}" ] && orders=3
  TX_SHUFFLE_SEEDS=""
  for _ in $(seq "$orders"); do TX_SHUFFLE_SEEDS+="${TX_SHUFFLE_SEEDS:+;}$((RANDOM % 99999 + 1))"; done
fi
echo "shuffle seeds: $TX_SHUFFLE_SEEDS"
configure() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DTX_SHUFFLE_SEEDS=$TX_SHUFFLE_SEEDS" >/dev/null
}
stage "configure" configure
stage "build" cmake --build "$BUILD_DIR" --parallel "$JOBS"
export QT_QPA_PLATFORM=offscreen
stage "tests (shuffled)" ctest --test-dir "$BUILD_DIR" --label-regex shuffled --output-on-failure --parallel "$JOBS" --timeout 900
stage "benchmarks (small)" ctest --test-dir "$BUILD_DIR" --label-regex bench --output-on-failure --parallel "$JOBS" --timeout 600
# The screen tests again as a desktop runs them: Xvfb, a window manager, the xcb platform.
stage "screen tests (xcb)" bash scripts/screen-tests-xcb.sh "$BUILD_DIR"
