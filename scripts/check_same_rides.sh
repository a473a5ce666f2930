#!/usr/bin/env bash
# The same seed and input must ride the same whatever compiled the game and whatever CPU runs it.
# Builds the game with clang and for x86-64-v3 (the instruction set that has fused multiply-adds,
# as a phone's has) and checks that their headless rides and scripted state hashes match the
# default build's byte for byte:
#   scripts/check_same_rides.sh [DEFAULT_GAME]     (default: build/release/lanesplit)
# Release builds without sanitizers, through ccache.
set -euo pipefail
cd "$(dirname "$0")/.."
reference=${1:-build/release/lanesplit}
JOBS=${JOBS:-$(nproc)}
export JOBS
[[ -x $reference ]] || { echo "same rides: no game at $reference"; exit 1; }

configure() {  # DIR CMAKE_ARGS...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANESPLIT_TESTS=OFF \
    -DLANESPLIT_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" >/dev/null
  ninja -C "$dir" -j "$JOBS" lanesplit >"$dir.log" 2>&1 || { tail -30 "$dir.log"; exit 1; }
}

# clang builds the window driver too: its warnings are errors like g++'s.
configure build/clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
builds=(clang)
if grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo && grep -qw bmi2 /proc/cpuinfo &&
  grep -qw movbe /proc/cpuinfo; then
  configure build/x86-64-v3 -DLANESPLIT_SDL=OFF -DCMAKE_C_FLAGS=-march=x86-64-v3 \
    -DCMAKE_CXX_FLAGS=-march=x86-64-v3
  builds+=(x86-64-v3)
else
  echo "same rides: this CPU cannot run x86-64-v3 code; only clang is compared"
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
scripts/ride_cases.sh "$reference" "$out/default" >/dev/null
status=0
for b in "${builds[@]}"; do
  scripts/ride_cases.sh "build/$b/lanesplit" "$out/$b" >/dev/null
  scripts/compare_rides.sh "$out/default" "$out/$b" "$b" || status=1
done
exit $status
