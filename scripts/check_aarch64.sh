#!/usr/bin/env bash
# The game on 64-bit ARM, as a phone runs it, without a phone: cross-builds the parts that need no
# window with Debian's cross compiler against a sysroot of Debian's arm64 packages, runs their unit
# tests under qemu-user, rides the same cases as the x86-64 build and compares them byte for byte,
# and replays a ride recorded on x86-64 to its recorded results and state hash:
#   scripts/check_aarch64.sh [X86_64_GAME]     (default: build/release/lanesplit)
# The sysroot is unpacked from the packages into build/aarch64-sysroot with apt's own state and
# cache there too: the host's architecture list and its installed packages stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
reference=${1:-build/release/lanesplit}
JOBS=${JOBS:-$(nproc)}
export JOBS
root=$PWD/build/aarch64-sysroot
apt_dir=$PWD/build/aarch64-apt
cross=build/aarch64
started=$SECONDS

# What the non-window build links or includes, as arm64 packages (their dependencies come along).
PACKAGES=(
  libc6-dev libstdc++-12-dev libsqlite3-dev libcurl4-openssl-dev libfmt-dev libspdlog-dev
  libstb-dev libglm-dev nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev
)
stamp="$root/.packages"
if [[ ! -f $stamp || $(cat "$stamp") != "${PACKAGES[*]}" ]]; then
  rm -rf "$root" "$apt_dir"
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$root"
  touch "$apt_dir/state/status"
  apt_opts=(-o "Dir::State=$apt_dir/state" -o "Dir::State::status=$apt_dir/state/status"
    -o "Dir::Cache=$apt_dir/cache" -o APT::Architecture=arm64 -o "APT::Architectures::=arm64"
    -o Debug::NoLocking=1 -o APT::Install-Recommends=0)
  apt-get "${apt_opts[@]}" -qq update
  apt-get "${apt_opts[@]}" -qq -y --download-only install "${PACKAGES[@]}" >/dev/null
  for deb in "$apt_dir"/cache/archives/*.deb; do dpkg-deb -x "$deb" "$root"; done
  rm -rf "$apt_dir"
  echo "${PACKAGES[*]}" >"$stamp"
fi

cmake -S . -B "$cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DLANESPLIT_SYSROOT="$root" -DCMAKE_BUILD_TYPE=Release -DLANESPLIT_SDL=OFF -DLANESPLIT_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
ninja -C "$cross" -j "$JOBS" >"$cross.log" 2>&1 || { tail -30 "$cross.log"; exit 1; }
built=$SECONDS

# Under qemu-user two tests cannot pass for reasons of the emulator's, not the game's:
# - a death test, whose child re-runs the test program as a host program would be run;
# - spawning a missing program reports success: qemu emulates the vfork behind posix_spawn as a
#   fork, so the child's failed exec no longer reaches the parent.
qemu_only='ServiceHubDeathTest.AHubOrServiceNeverMadeStopsTheProgramSayingSo|SpawnDetached.MissingProgramIsAnErrorNotACrash'
# And one needs the window driver, which this build leaves out: the game it starts opens a window.
window='CommandLine.AFifoWhereTheWindowSizeIsKeptIsReplacedAtExit'
(cd "$cross" && ctest -j "$JOBS" --timeout 600 --output-on-failure -E "$qemu_only|$window") >"$cross.tests.log" 2>&1 ||
  { grep -E "\(Failed\)|\(Timeout\)|\*\*\*" "$cross.tests.log" | tail -20; tail -5 "$cross.tests.log"; exit 1; }
grep -E "tests passed" "$cross.tests.log" | sed 's/^/aarch64: /'
tested=$SECONDS

qemu=(qemu-aarch64-static -L "$root")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
scripts/ride_cases.sh "$reference" "$out/x86-64" >/dev/null
scripts/ride_cases.sh "$cross/lanesplit" "$out/aarch64" "${qemu[@]}" >/dev/null
status=0
scripts/compare_rides.sh "$out/x86-64" "$out/aarch64" aarch64 || status=1

# A ride recorded in the window on x86-64 replays to the results and hash it recorded: first on
# x86-64 itself (a recording made under other rules is refused: record it again), then here.
replay() {  # NAME RUNNER...
  local name=$1 data
  shift
  data=$(mktemp -d)
  if "$@" --headless --replay tests/recordings/x86-64-ride.rec --data-dir "$data" \
    --log-level error >"$out/replay-$name.txt" 2>&1; then
    echo "$name: the x86-64 recording replays to its results and state hash"
  else
    cat "$out/replay-$name.txt"
    echo "$name: the x86-64 recording rode differently or was refused; if the rules or the" \
      "designer values changed, record it again with scripts/record_reference_ride.sh"
    status=1
  fi
  rm -rf "$data"
}
replay x86-64 "$reference"
replay aarch64 "${qemu[@]}" "$cross/lanesplit"
echo "aarch64: build $((built - started)) s, tests $((tested - built)) s, rides $((SECONDS - tested)) s"
exit $status
