#!/usr/bin/env bash
# Fails when code a ride, the traffic or the garage runs calls the C library's (or glm's)
# transcendental functions instead of engine::ExactMath: they differ by an ulp between C libraries
# and their builds, and one ulp is a different ride a few minutes later. Drawing, sound and
# texture painting decide nothing in a ride and may use them.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files -- 'engine/*.h' 'engine/*.cpp' 'game/*.h' 'game/*.cpp' \
  'content/*.h' 'content/*.cpp' 'platform/headless/*.h' 'platform/headless/*.cpp' |
  grep -vE '^(engine/render/|engine/audio/|game/audio/|content/sounds/|content/textures/)' |
  grep -v '^engine/core/ExactMath\.')
calls='(std::|glm::|(^|[^.>[:alnum:]_:]))(sin|cos|tan|asin|acos|atan|atan2|exp|exp2|expm1|log|log2|log10|log1p|pow|hypot|cbrt|sinh|cosh|tanh)f?\(|glm::(angleAxis|slerp|rotate|eulerAngles|pitch|yaw|roll|angle)\('
hits=$(printf '%s\n' "${sources[@]}" | xargs -r grep -nE "$calls" | grep -vE '^[^:]+:[0-9]+:\s*//' || true)
if [[ -n "$hits" ]]; then
  while IFS= read -r line; do echo "maths: use engine::ExactMath here: $line"; done <<<"$hits"
  exit 1
fi
echo "maths: ok"
