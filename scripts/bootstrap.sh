#!/usr/bin/env bash
# Installs every Debian package the build, the game and its tests need.
# Idempotent and quiet when everything is already present; run as root (or with sudo available).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libspdlog-dev libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth clang-format
  # The Debian package and its checks (scripts/package_deb.sh, scripts/check_install.sh).
  dpkg-dev lintian desktop-file-utils appstream help2man
  # The same rides from another compiler and on 64-bit ARM (scripts/check_same_rides.sh,
  # scripts/check_aarch64.sh): clang, Debian's cross compiler and the user-mode emulator.
  clang ccache g++-aarch64-linux-gnu qemu-user-static
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
