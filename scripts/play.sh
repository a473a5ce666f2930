#!/usr/bin/env bash
# Builds the game and runs it: a window where there is a display, otherwise a headless
# demonstration ride printed to the terminal. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANESPLIT_TESTS=OFF -DLANESPLIT_BENCH=OFF >/dev/null
ninja -C "$BUILD" lanesplit
exec "$BUILD/lanesplit" "$@"
