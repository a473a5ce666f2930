#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Window tests run under a virtual X server (Mesa renders in software), so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

# The tree stays in one format, its layers only look down and what a ride computes uses the
# engine's own maths.
scripts/check_format.sh
scripts/check_layers.sh
scripts/check_maths.sh

BUILD=${BUILD_DIR:-build/test}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -G Ninja -DLANESPLIT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DLANESPLIT_BENCH=OFF >/dev/null
ninja -C "$BUILD" -j "$JOBS"

# Any sanitizer report aborts the process, which fails its test.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# Mesa's software renderer; never try a real GPU.
export LIBGL_ALWAYS_SOFTWARE=1

(cd "$BUILD" && xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$JOBS" --timeout 600)

# The play command's optimised build must compile too (g++ warns differently at -O3), and its
# headless demonstration must ride.
RELEASE=${RELEASE_BUILD_DIR:-build/release}
cmake -S . -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANESPLIT_TESTS=OFF -DLANESPLIT_BENCH=OFF >/dev/null
ninja -C "$RELEASE" -j "$JOBS" lanesplit
smoke=$(mktemp -d)
demo=$("$RELEASE/lanesplit" --headless --seconds 5 --seed 1 --data-dir "$smoke" --log-level warn)
rm -rf "$smoke"
grep -q '^results:' <<<"$demo" || { echo "the headless demonstration printed no results"; exit 1; }
echo "release build and headless demonstration: ok"

# The benchmarks must keep compiling, though nothing runs them here: an optimised build of their
# own (the release one above stays without them), sharing the compiler cache where there is one.
BENCH=${BENCH_BUILD_DIR:-build/bench}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BENCH" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANESPLIT_TESTS=OFF -DLANESPLIT_BENCH=ON \
  "${launcher[@]}" >/dev/null
ninja -C "$BENCH" -j "$JOBS"
echo "benchmarks build: ok"

# The game as a player installs it: the Debian package, installed into a fresh root and played.
scripts/check_install.sh

# The same seed and input ride the same whatever compiler built the game and whatever CPU runs it.
scripts/check_same_rides.sh "$RELEASE/lanesplit"

# And on 64-bit ARM, as phones run it: cross-built, its unit tests and rides under qemu-user, and a
# ride recorded on x86-64 replayed there.
scripts/check_aarch64.sh "$RELEASE/lanesplit"
