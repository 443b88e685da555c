#!/usr/bin/env bash
# Installs what is missing, checks that every path docs/architecture.md names exists,
# builds, and runs the whole test suite headless: every test program whole, in a shuffled
# order with three seeds (new ones each run, printed; set TX_SHUFFLE_SEEDS="a;b;c" to run
# given ones again), and every benchmark at its small size; then the screen tests under
# Xvfb with a window manager on the xcb platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-architecture-paths.sh
BUILD_DIR=${BUILD_DIR:-build}
SEEDS=${TX_SHUFFLE_SEEDS:-"$((RANDOM % 99999 + 1));$((RANDOM % 99999 + 1));$((RANDOM % 99999 + 1))"}
echo "shuffle seeds: $SEEDS"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DTX_SHUFFLE_SEEDS=$SEEDS" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --label-regex 'shuffled|bench' --output-on-failure --parallel "$(nproc)" --timeout 600
# The screen tests again as a desktop runs them: Xvfb, a window manager, the xcb platform.
bash scripts/screen-tests-xcb.sh "$BUILD_DIR"
