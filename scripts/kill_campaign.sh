#!/usr/bin/env bash
# Kills the game at random moments of rides that pause, resume, crash, continue and end, then
# reopens each profile and checks it is a state the game really passes through: never half a
# banking, never half an un-banking, never a continue taken without its count (ContinuGame),
# never older than what the game had already reported, never damaged. Prints its counts and fails
# when any of the bad ones is not zero.
#
#   scripts/kill_campaign.sh [KILLS] [BINARY]     (defaults: 300, build/release/lanesplit)
#
# The ride is a headless scenario with a fixed seed, so every run passes through the same profile
# states; one uninterrupted reference run lists them in order (a dump after every banking step).
# A killed run's profile must equal one of them, and not one before the last dump it printed.
set -euo pipefail
cd "$(dirname "$0")/.."

KILLS=${1:-300}
BIN=${2:-build/release/lanesplit}
SEED=11
CYCLES=24
[ -x "$BIN" ] || { echo "kill campaign: no game binary at $BIN (build it first)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The profile the rides start from, written by its own process so no kill can catch it half-set.
cat >"$work/start.txt" <<'EOF'
set string _FirstTimeStartGme _NotFirstTime
set int Coin_ 1000
set float level 2.5
EOF
echo "dump profile" >"$work/check.txt"

# Each cycle grows the run's measures, so every banking writes new coins, level and best score,
# then stops the ride one way or another and goes on.
{
  echo "load 2"
  echo "seconds 3.5"
  echo "dump profile"
  for k in $(seq 1 "$CYCLES"); do
    echo "field GameManager totalDistance $((k / 2)).$((k * 37 % 100))"
    echo "field GameManager totalCombo $k"
    echo "field GameManager FinalHighSpeed $((k * 5 / 2)).5"
    echo "field GameManager OppositeFinalHighSpeed $((k % 7)).5"
    echo "field GameManager Score $((500 + 137 * k))"
    if ((k % 3 == 0)); then
      echo "call GameManager GameOver 1"
      echo "dump profile"
      echo "seconds 1.2"
      echo "call GameManager ContinueFromRewarded"
    else
      echo "call GameManager ClickOnPauseBtn"
      echo "dump profile"
      echo "call GameManager ClickOnResumeBtn"
    fi
    echo "dump profile"
    echo "seconds 3.2"
  done
  echo "call GameManager GameOver 0"
  echo "dump profile"
  echo "seconds 2"
} >"$work/ride.txt"

# The banking keys of each dump line: coins, level, best score, and the continues counted.
states() { sed -n 's/.*"profile":{\(.*\)}}$/\1/p' | while IFS= read -r p; do
  coin=$(grep -o '"Coin_":[^,}]*' <<<"$p" || true)
  level=$(grep -o '"level":[^,}]*' <<<"$p" || true)
  best=$(grep -o '"Score_One_Way":[^,}]*' <<<"$p" || true)
  continues=$(grep -o '"ContinuGame":[^,}]*' <<<"$p" || true)
  echo "${coin#*:} ${level#*:} ${best#*:} ${continues#*:}"
done; }

run() { # data-dir script
  "$BIN" --headless --script "$2" --data-dir "$1" --seed "$SEED" --log-level off
}

fresh() {
  rm -rf "$work/d"
  mkdir -p "$work/d"
  run "$work/d" "$work/start.txt" >/dev/null
}

# Reference: the states in order, twice to be sure the ride repeats exactly.
fresh
run "$work/d" "$work/ride.txt" | states >"$work/ref.txt"
fresh
start=$(date +%s%N) # the second run is timed: caches are warm, as they are for the kills
run "$work/d" "$work/ride.txt" | states >"$work/ref2.txt"
elapsed_ns=$(($(date +%s%N) - start))
cmp -s "$work/ref.txt" "$work/ref2.txt" || { echo "kill campaign: the ride does not repeat"; exit 2; }
mapfile -t ref <"$work/ref.txt"
gap_us=$((elapsed_ns / 1000 / ${#ref[@]}))
echo "kill campaign: ${#ref[@]} profile states in a ride of $((elapsed_ns / 1000000)) ms; $KILLS kills"

half_banked=0 half_unbanked=0 lost=0 lost_continues=0 corrupt=0 other=0 ok=0 finished=0
for ((i = 1; i <= KILLS; i++)); do
  fresh
  # The game itself in the background, not a function or subshell around it: $! must be the
  # process that gets killed.
  "$BIN" --headless --script "$work/ride.txt" --data-dir "$work/d" --seed "$SEED" --log-level off \
    >"$work/out.txt" &
  pid=$!
  # After a random number of dumps (each follows a banking step), then a random part of the
  # time to the next one: the kills fall all along the ride, many of them inside a commit.
  target=$((RANDOM % ${#ref[@]}))
  while (($(wc -l <"$work/out.txt") < target)) && kill -0 "$pid" 2>/dev/null; do sleep 0.002; done
  delay_us=$(((RANDOM * 32768 + RANDOM) % (2 * gap_us + 1)))
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  if kill -9 "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; else
    wait "$pid" || true
    finished=$((finished + 1))
  fi
  printed=$(states <"$work/out.txt" | wc -l)

  if ! run "$work/d" "$work/check.txt" >"$work/check.out" 2>/dev/null ||
    compgen -G "$work/d/profile.db.corrupt-*" >/dev/null; then
    corrupt=$((corrupt + 1))
    continue
  fi
  now=$(states <"$work/check.out")
  # The latest reference state it equals, at or after the last one it printed.
  match=-1 earlier=-1
  for ((j = 0; j < ${#ref[@]}; j++)); do
    if [ "${ref[j]}" = "$now" ]; then
      if ((j + 1 >= printed)); then match=$j; else earlier=$j; fi
    fi
  done
  if ((match >= 0)); then
    ok=$((ok + 1))
  elif ((earlier >= 0)); then
    lost=$((lost + 1))
    echo "  kill $i: profile ($now) is older than the last of the $printed states it printed"
  elif read -r c l b n <<<"$now" && grep -qxF -- "$c $l $b $((${n:-0} + 1))" "$work/ref.txt"; then
    # The run taken out again as a continue does, but its count not stored with it.
    lost_continues=$((lost_continues + 1))
    echo "  kill $i: profile ($now) took a continue without counting it"
  else
    # Between two neighbouring states, with some keys from each: half of that step. The step in
    # flight is the one after the last state it printed; failing that, any step that fits.
    read -r c l b _ <<<"$now"
    kind=other
    steps=()
    ((printed >= 1 && printed < ${#ref[@]})) && steps+=($((printed - 1)))
    for ((j = 0; j + 1 < ${#ref[@]}; j++)); do steps+=("$j"); done
    for j in "${steps[@]}"; do
      read -r c0 l0 b0 _ <<<"${ref[j]}"
      read -r c1 l1 b1 _ <<<"${ref[j + 1]}"
      if { [ "$c" = "$c0" ] || [ "$c" = "$c1" ]; } && { [ "$l" = "$l0" ] || [ "$l" = "$l1" ]; } &&
        { [ "$b" = "$b0" ] || [ "$b" = "$b1" ]; }; then
        if awk -v a="$l0" -v b="$l1" 'BEGIN { exit !(b > a) }'; then kind=banked; else kind=unbanked; fi
        break
      fi
    done
    case $kind in
      banked) half_banked=$((half_banked + 1)) ;;
      unbanked) half_unbanked=$((half_unbanked + 1)) ;;
      *) other=$((other + 1)) ;;
    esac
    echo "  kill $i: profile ($now) is no state of the ride ($kind)"
  fi
done

echo "kill campaign: $KILLS kills ($finished rides had already ended): $ok consistent," \
  "$half_banked half-banked, $half_unbanked half-unbanked, $lost lost," \
  "$lost_continues lost ContinuGame counts, $corrupt corrupt, $other otherwise inconsistent"
((half_banked + half_unbanked + lost + lost_continues + corrupt + other == 0))
