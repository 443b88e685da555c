#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its program folder
# (TARVEXA_HOME, default ~/Tarvexa; a folder whose path the program cannot use gets
# nothing), creates the database there when there is none yet, and starts the program
# from its program folder (so its file and folder dialogs open there). The agency's data
# (db/, setari/, imagini/, backup/) is never overwritten by a reinstall. To start the
# program again without a build: cd ~/Tarvexa && ./tarvexa
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
TARVEXA_HOME=${TARVEXA_HOME:-$HOME/Tarvexa}
BUILD_DIR=${BUILD_DIR:-build-release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVEXA_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
# A folder the program would refuse (a path with a letter such as ă or ț) gets nothing
# installed: the tool's own rule says so first.
"$BUILD_DIR/tools/tarvexa_newdb" --check "$TARVEXA_HOME"
mkdir -p "$TARVEXA_HOME"
# Only the program files are installed; the data folders are created when absent and
# otherwise left as they are.
cmake --install "$BUILD_DIR" --prefix "$TARVEXA_HOME" >/dev/null
for d in db setari imagini backup help; do mkdir -p "$TARVEXA_HOME/$d"; done
if [ -x "$TARVEXA_HOME/tarvexa_newdb" ]; then
  "$TARVEXA_HOME/tarvexa_newdb" "$TARVEXA_HOME"
fi
cd "$TARVEXA_HOME"
exec ./tarvexa
