#!/usr/bin/env bash
# Builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of their own (TX_SANITIZE, default build-asan) and runs each program whole once,
# in a shuffled order (a new seed each run, printed; TX_SANITIZE_SEED=n runs one again).
# Undefined behaviour, a use after free, an overflow or memory still unfreed when a
# program ends fails it. .ci/run calls it after the README's test command. The tree is
# built at -O1 with line tables only (what the sanitizers' reports need), without the
# benchmarks. Each stage prints its time. TX_SANITIZE_BUILD_ONLY=1 configures and builds
# only (.ci/run builds the tree so in the background while the other stages run).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
SEED=${TX_SANITIZE_SEED:-$((RANDOM % 99999 + 1))}
echo "sanitizer run, shuffle seed: $SEED"
configure() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DTX_SANITIZE=ON -DTARVEXA_BENCH=OFF "-DTX_SHUFFLE_SEEDS=$SEED" >/dev/null
}
stage "sanitizer configure" configure
if [ "${TX_SANITIZE_BUILD_ONLY:-}" = 1 ]; then
  stage "sanitizer build (background)" cmake --build "$BUILD_DIR" --parallel "$(nproc)"
  exit 0
fi
stage "sanitizer build" cmake --build "$BUILD_DIR" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the leak check at a program's end reads the static thread
# storage only. Reading the dynamic one too, this compiler's runtime takes an entry of the
# main thread's vector that holds no block for one (after the image plugins were loaded in
# some orders: "DTLS 11 at 0x00000000eaab-0x00080000fbad"), and its tracer dies on it
# ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error") after every
# test has passed.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0
# The leak checker's list of system-library blocks it cannot trace (the program started by
# the tests ends through exit()).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage "sanitizer tests" ctest --test-dir "$BUILD_DIR" --label-regex shuffled --output-on-failure --parallel "$(nproc)" --timeout 1800
