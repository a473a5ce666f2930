#!/usr/bin/env bash
# Builds the Debian package of the game: an optimised build made to be installed (it knows no
# source tree), installed under /usr into a staging folder and packed by dpkg-deb, with its
# dependencies worked out from the libraries the game links (dpkg-shlibdeps) and the one it opens
# at run time (libcurl, for the garage's network services: recommended); then checked with lintian (no
# errors), desktop-file-validate and appstreamcli. No maintainer scripts: nothing runs at install.
# Prints the package's path on its last line.
#   scripts/package_deb.sh [BUILD_DIR]     (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/package}
JOBS=${JOBS:-$(nproc)}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANESPLIT_DEVELOPMENT=OFF \
  -DLANESPLIT_TESTS=OFF -DLANESPLIT_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" >/dev/null
ninja -C "$BUILD" -j "$JOBS" >/dev/null

stage=$BUILD/deb
rm -rf "$stage"
DESTDIR=$PWD/$stage cmake --install "$BUILD" --strip >/dev/null
# Installed files are the player's to read, the programs to run; nothing is writable by others.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/lanesplit"

# Pictures of the game, taken by the staged game itself, go with its documents (a software
# centre's screenshots need a hosted address, which this package does not have).
if command -v xvfb-run >/dev/null; then
  shots=$stage/usr/share/doc/lanesplit/screenshots
  mkdir -p "$shots"
  home=$(mktemp -d)
  for shot in "garage --scene 1 --frames 90" "ride --mode 0 --city 1 --autopilot --frames 450"; do
    read -r name args <<<"$shot"
    # shellcheck disable=SC2086  # the arguments are the words above
    HOME=$home LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a \
      -s "-screen 0 1280x720x24" "$stage/usr/bin/lanesplit" $args --seed 3 --size 1280x720 \
      --screenshot "$shots/$name.png" --log-level warn
  done
  rm -rf "$home"
  chmod 0644 "$shots"/*.png
fi

# The Debian package that holds the library the game opens under this name.
package_of() {
  local file
  file=$(ldconfig -p | awk -v so="$1" '$1 == so { print $NF; exit }')
  [[ -n $file ]] || { echo "package: $1 is not installed here" >&2; exit 1; }
  dpkg -S "$(readlink -f "$file")" | head -1 | cut -d: -f1
}
# dpkg-shlibdeps reads the package's description from debian/control in its working folder.
shlibs=$(mktemp -d)
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
printf 'Source: lanesplit\n\nPackage: lanesplit\nArchitecture: any\n' >"$shlibs/debian/control"
linked=$(cd "$shlibs" && dpkg-shlibdeps -O "$OLDPWD/$stage/usr/bin/lanesplit" \
  "$OLDPWD/$stage/usr/lib/lanesplit/lanesplit_window.so" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')

version=$(sed -n 's/^project(lanesplit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
mkdir -p "$stage/DEBIAN"
{
  echo "Package: lanesplit"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Maintainer: Lanesplit developers <developers@lanesplit.invalid>"
  echo "Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
  echo "Depends: $linked"
  echo "Recommends: $(package_of libcurl.so.4)"
  echo "Section: games"
  echo "Priority: optional"
  echo "Description: $(cat packaging/description)"
} >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb=$BUILD/lanesplit_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null

# Lintian's errors fail the package; its warnings are shown for whoever reads on.
lintian --fail-on error "$deb" >&2
desktop-file-validate "$stage"/usr/share/applications/*.desktop >&2
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml >&2
echo "$deb"
