#!/usr/bin/env bash
# Compares two folders written by scripts/ride_cases.sh, case by case:
#   scripts/compare_rides.sh REFERENCE OTHER LABEL
# Prints one line per case that differs (with the first line where it does) and a summary; fails
# when any case differs or is missing.
set -euo pipefail
ref=$1 other=$2 label=$3
same=0 differ=0
for file in "$ref"/*.txt; do
  name=$(basename "$file" .txt)
  if [[ ! -f $other/$name.txt ]]; then
    echo "$label: $name: not ridden"
    differ=$((differ + 1))
  elif cmp -s "$file" "$other/$name.txt"; then
    same=$((same + 1))
  else
    line=$(cmp "$file" "$other/$name.txt" 2>&1 | sed -n 's/.* line \([0-9]*\)$/\1/p' || true)
    echo "$label: $name differs from line ${line:-?}: $(sed -n "${line:-1}p" "$other/$name.txt" | cut -c1-160)"
    differ=$((differ + 1))
  fi
done
echo "$label: $same of $((same + differ)) cases byte-identical"
[[ $differ -eq 0 ]]
