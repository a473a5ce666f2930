#!/usr/bin/env bash
# The game as a player installs it: builds the Debian package (scripts/package_deb.sh), installs
# it into a fresh root that is not the build tree (its own dpkg database, the host's libraries),
# and from there, with this source tree hidden where the machine allows it, runs the headless
# demonstration, a scripted garage-to-ride-to-garage loop and, with a display, the window; then
# removes it and checks that nothing it installed is left.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
deb=$(scripts/package_deb.sh "${PACKAGE_BUILD_DIR:-build/package}" | tail -1)

root=$(mktemp -d /tmp/lanesplit-root.XXXXXX)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers} "$root/home" "$root/play"
touch "$root/var/lib/dpkg/status"
# The dependencies are the host's: this root holds the game alone.
dpkg --root="$root" --force-depends -i "$deb" >"$root/dpkg.log" 2>&1 ||
  { cat "$root/dpkg.log"; exit 1; }
game=$root/usr/bin/lanesplit
[[ -x $game && -f $root/usr/lib/lanesplit/lanesplit_window.so ]] ||
  { echo "install: the game or its window module is missing"; exit 1; }
if grep -qF "$src" "$game" "$root/usr/lib/lanesplit/lanesplit_window.so"; then
  echo "install: the installed game names the source tree $src"
  exit 1
fi
cp packaging/garage-to-ride.script "$root/play/"

# Runs the installed game from the root's folder, as a player with no development set-up, with
# the source tree hidden behind an empty folder when mount namespaces are allowed.
hide=()
if unshare -m true 2>/dev/null; then
  hide=(unshare -m sh -c 'mount -t tmpfs none "$0" && shift && exec "$@"' "$src" _)
else
  echo "install: cannot hide the source tree here (no mount namespace); it stays in place"
fi
play() {
  (cd "$root/play" && env -u LANESPLIT_CONTENT_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
    -u XDG_CACHE_HOME HOME="$root/home" "${hide[@]}" "$game" "$@")
}

demo=$(play --headless --seconds 5 --seed 1 --verbose 2>"$root/play/demo.err")
grep -q '^results:' <<<"$demo" || { echo "install: the demonstration printed no results"; exit 1; }
grep -qF "content: \"$root/usr/share/lanesplit\" (beside the executable)" "$root/play/demo.err" ||
  { echo "install: the content was not found beside the executable:"; cat "$root/play/demo.err"; exit 1; }
# A data file or font missing from the install shows as a file that cannot be read or opened.
if grep -E 'cannot (read|open)' "$root/play/demo.err"; then
  echo "install: the installed game misses some of its content"
  exit 1
fi
[[ -f $root/home/.local/share/lanesplit/lanesplit.log ]] ||
  { echo "install: the log is not in the player's data folder"; exit 1; }

loop=$(play --headless --script garage-to-ride.script)
ride=$(grep -n '"type":"GameManager"' <<<"$loop" | cut -d: -f1)
garage=$(grep -n '"type":"ShowCaseHandler"' <<<"$loop" | cut -d: -f1)
[[ -n $ride && -n $garage && $garage -gt $ride ]] ||
  { echo "install: the garage-to-ride loop did not ride and come back:"; echo "$loop"; exit 1; }

if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" \
    env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy HOME="$root/home" "${hide[@]}" \
    "$game" --scene 1 --frames 30 --size 640x360 --screenshot "$root/play/garage.png" \
    2>"$root/play/window.err" || { cat "$root/play/window.err"; exit 1; }
  [[ -s $root/play/garage.png ]] || { echo "install: the installed window drew nothing"; exit 1; }
fi

dpkg --root="$root" -r lanesplit >"$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log"; exit 1; }
left=$(find "$root/usr" -mindepth 1 -print -quit 2>/dev/null || true)
[[ -z $left ]] || { echo "install: removing the package left files:"; find "$root/usr"; exit 1; }
echo "package: installs, plays from $root/usr and removes cleanly"
