#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the project's .clang-format makes of it, so the
# tree stays formatted one way and diffs show only real changes.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/lanesplit-format.$$; then
  grep -E '^[^ ].*(warning|error):' /tmp/lanesplit-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/lanesplit-format.$$
  echo "run: git ls-files '*.cpp' '*.h' | xargs clang-format -i"
  exit 1
fi
rm -f /tmp/lanesplit-format.$$
echo "format: ok"
