#!/usr/bin/env bash
# Rides a fixed set of cases with one build of the game and writes what each printed to
# OUT/<case>.txt, so that two builds (another compiler, another CPU) can be compared byte for byte:
#   scripts/ride_cases.sh [--quick] GAME OUT [RUNNER...]
# RUNNER (an emulator, say) is put before GAME. --quick rides a smaller set, for slow runners.
# The cases: headless demonstrations (the autopilot rides), 60 s over twenty seeds and all four
# ways, 600 s over eight; scripted rides with the state hash after every step, weaving across the
# lanes for 60 s and 600 s, and along the line between two lanes for 20 s; the garage; and a tour
# of every scene.
set -euo pipefail
quick=0
if [[ ${1:-} == --quick ]]; then
  quick=1
  shift
fi
[[ $# -ge 2 ]] || { echo "usage: $0 [--quick] GAME OUT [RUNNER...]" >&2; exit 2; }
game=$1 out=$2
shift 2
runner=("$@")
mkdir -p "$out"
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

# The ride from the countdown on, the accelerator held.
ride_start() {
  printf 'seed %s\nset string _FirstTimeStartGme _NotFirstTime\nload 2\nseconds 3.5\n' "$1"
  printf 'press Canvas/BottomElement/AccelaratorBtn\n'
}
# Leans one way and the other for SECONDS, the state hash after each swing.
weave() {
  ride_start "$1"
  local swings=$(($2 * 30 / 20)) i
  for ((i = 0; i < swings; ++i)); do
    printf 'tilt %s\nframes 20\nhash\n' "$([[ $((i % 2)) -eq 0 ]] && echo 0.7 || echo -0.7)"
  done
  printf 'dump profile\n'
}
# Onto the line between two lanes (where the traffic never touches the bike), a hash every frame.
lane_line() {
  ride_start "$1"
  printf 'tilt -0.1\nframes 10\ntilt 0\n'
  local i
  for ((i = 0; i < 600; ++i)); do printf 'frames 1\nhash\n'; done
  printf 'dump profile\n'
}
# Into the showroom and out to the way and environment choices, hashing as the camera glides.
garage() {
  printf 'seed %s\nset int Coin_ 50000\nload 1\nframes 30\nhash\n' "$1"
  printf 'call ShowCaseHandler ClickOnShowRoom\nframes 45\nhash\n'
  printf 'call ShowCaseHandler ClickOnBodyColor\nframes 45\nhash\nback\nframes 45\nhash\n'
  printf 'back\nframes 30\nhash\nclick Canvas/BottomPanel_StartScreen/PlayBtn\nframes 15\nhash\n'
  printf 'click Canvas/WaySelectionPanel/Window/Way1\nclick Canvas/WaySelectionPanel/Window/NextBtn\n'
  printf 'frames 15\nhash\ndump objects\n'
}
# Every scene in turn: the splash, the garage, a ride with some weaving, the home screen.
tour() {
  printf 'seed %s\nload 0\nseconds 2\nhash\nload 1\nseconds 2\nhash\n' "$1"
  weave "$1" 10 | tail -n +2
  printf 'load 3\nseconds 1\nhash\ndump objects\n'
}

cases=()
add_demo() {  # NAME SECONDS SEED MODE CITY
  cases+=("$1 --headless --seconds $2 --seed $3 --mode $4 --city $5")
}
add_script() {  # NAME GENERATOR ARGS...
  local name=$1 gen=$2
  shift 2
  "$gen" "$@" >"$scripts/$name.txt"
  cases+=("$name --script $scripts/$name.txt")
}
if [[ $quick -eq 1 ]]; then
  for s in 1 2 3 4 5 6 7 8; do add_demo "demo60-seed$s" 60 "$s" $((s % 4)) $((s % 4)); done
  for s in 1 2; do add_demo "demo600-seed$s" 600 "$s" $((s % 4)) 0; done
  for s in 1 2 3; do add_script "weave60-seed$s" weave "$s" 60; done
  add_script weave600-seed1 weave 1 600
  for s in 1 2; do add_script "laneline-seed$s" lane_line "$s"; done
  add_script garage-seed1 garage 1
  add_script tour-seed1 tour 1
else
  for s in $(seq 1 20); do add_demo "demo60-seed$s" 60 "$s" $((s % 4)) $((s % 4)); done
  for s in 1 2 3 4; do add_demo "demo600-seed$s" 600 "$s" $((s % 4)) 0; done
  for s in 5 6 7 8; do add_demo "demo600-seed$s" 600 "$s" $((s % 4)) $((s % 4)); done
  for s in $(seq 1 8); do add_script "weave60-seed$s" weave "$s" 60; done
  for s in 1 2 3 4; do add_script "weave600-seed$s" weave "$s" 600; done
  for s in $(seq 1 8); do add_script "laneline-seed$s" lane_line "$s"; done
  for s in 1 2; do add_script "garage-seed$s" garage "$s"; done
  for s in 1 2; do add_script "tour-seed$s" tour "$s"; done
fi

# One case: its own empty data folder, so no profile carries over from another.
ride_one() {
  local name=$1
  shift
  local data
  data=$(mktemp -d)
  if ! "${runner[@]}" "$game" "$@" --data-dir "$data" --log-level error >"$out/$name.txt" 2>"$out/$name.err"; then
    echo "ride_cases: $name failed:" >&2
    tail -5 "$out/$name.err" >&2
    rm -rf "$data"
    return 1
  fi
  rm -rf "$data"
}
export -f ride_one
export game out
export runner_text="${runner[*]}"
printf '%s\n' "${cases[@]}" |
  xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'runner=($runner_text); ride_one {}'
echo "ride_cases: ${#cases[@]} cases in $out"
