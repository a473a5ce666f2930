#!/usr/bin/env bash
# Records the ride that scripts/check_aarch64.sh replays on 64-bit ARM: a minute of the autopilot
# in the window (two-way traffic in the third environment, seed 11) on this x86-64 machine, under a
# virtual X server. Run it again whenever the rules version or the designer values change: the
# game refuses a recording made under other rules.
#   scripts/record_reference_ride.sh [GAME]     (default: build/release/lanesplit)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/lanesplit}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --autopilot --seed 11 \
  --mode 1 --city 2 --record tests/recordings/x86-64-ride.rec --frames 1800 --data-dir "$data" \
  --log-level error
