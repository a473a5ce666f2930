#!/usr/bin/env bash
# Fails when a layer includes a layer above it, so the layers keep looking down only:
#   engine/                  nothing of platform/, game/, content/ or app/
#   platform/                nothing of game/, content/ or app/; the two drivers nothing of each
#                            other; the service interfaces (platform/services/) nothing but the
#                            engine; their implementations (platform/localservices/) no driver
#   game/                    the engine and the service interfaces only: no driver, no service
#                            implementation, nothing of content/ or app/
#   content/                 what game/ may see, and game/
#   platform/desktop/        the desktop's answers to the platform's questions (its folders, its
#                            content): included only where the implementations are put together
# Engine, game and content code also reads nothing of the machine it runs on (no environment
# variable, no desktop or system path, nothing of /proc): the platform tells it (platform/system/).
# Only app/ (its start-up in app/startup/), tests/, bench/ and tools/ put the implementations
# together. Each library is a folder, so a folder's includes say what it links.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files -- '*.h' '*.cpp')
if [[ ${#sources[@]} -eq 0 ]]; then
  echo "layering: no tracked sources found; is this the repository?"
  exit 1
fi

status=0
# check FOLDER REGEX WHY: every #include "..." of a tracked source under FOLDER ("" for all)
# that matches REGEX.
check() {
  local folder=$1 pattern=$2 why=$3 hits
  hits=$(printf '%s\n' "${sources[@]}" | grep -E "^$folder" |
    xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)" || true)
  if [[ -n "$hits" ]]; then
    while IFS= read -r line; do echo "layering: $why: $line"; done <<<"$hits"
    status=1
  fi
}

drivers='platform/sdl/|platform/headless/'
implementations='platform/localservices/|platform/desktop/'

check engine/ 'platform/|game/|content/|app/' "engine/ looks only at itself"
check platform/ 'game/|content/|app/' "platform/ sits below the game"
check platform/headless/ 'platform/sdl/' "the drivers are independent"
check platform/sdl/ 'platform/headless/' "the drivers are independent"
check platform/services/ "$drivers|$implementations" "the service interfaces see only the engine"
check platform/localservices/ "$drivers" "the service implementations drive nothing"
check platform/system/ "platform/services/|$drivers|$implementations" \
  "what the platform tells the game sees only the engine"
check game/ "content/|app/|$drivers|$implementations" \
  "game/ sees only the engine and the service interfaces"
check content/ "app/|$drivers|$implementations" "content/ builds scenes, it wires no service"
check platform/sdl/ "platform/desktop/" "the window driver is the same on every platform"
# A path that climbs out of its folder would slip past every rule above.
check '' '\.\./|[^"]*/\.\./' "include by the project-relative path, not by climbing folders"

if [[ $status -ne 0 ]]; then
  echo "a layer includes one above it: move the code down or reach it through an interface"
  exit 1
fi

# Code lines (comments left out) of engine/, game/ and content/ that ask the machine itself.
machine='getenv|secure_getenv|[^_[:alnum:]]environ[^_[:alnum:]]|"/proc|"/usr/|"/etc/|XDG_[A-Z]+'
hits=$(printf '%s\n' "${sources[@]}" | grep -E '^(engine|game|content)/' |
  xargs -r grep -nE "$machine" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [[ -n "$hits" ]]; then
  while IFS= read -r line; do echo "layering: ask the platform (platform/system/): $line"; done \
    <<<"$hits"
  echo "engine, game and content code reads no environment, desktop path or /proc"
  exit 1
fi
echo "layers: ok"
