#!/usr/bin/env bash
# Installs, when any is missing, what a cross build of the game for another Debian
# architecture needs: Debian's cross toolchain, that architecture's libraries from the
# archive (multiarch), and qemu to run its programs here.
#   scripts/install-cross-deps.sh arm64
set -euo pipefail

arch="${1:-}"
case "$arch" in
  arm64) toolchain=crossbuild-essential-arm64 ;;
  *) echo "usage: scripts/install-cross-deps.sh arm64" >&2; exit 2 ;;
esac

# Run on this machine. SDL_mixer is opened at run time and its header is the same on every
# architecture; its arm64 -dev package would pull a chain (fluidsynth, jack) that cannot be
# installed beside the native one, so the native -dev package gives the header.
host_packages=(
  "$toolchain" cmake ninja-build pkg-config qemu-user-static
  nlohmann-json3-dev libsdl2-mixer-dev
  sqlite3 xvfb xauth fonts-noto-core
)
# Linked, or opened at run time (SDL_mixer, SDL_image, Mesa's GL drivers for the window).
target_packages=(
  libsdl2-dev libsdl2-image-dev libbox2d-dev libsqlite3-dev
  libharfbuzz-dev libfribidi-dev libfontconfig-dev libfreetype-dev
  libgtest-dev libgmock-dev
  libsdl2-mixer-2.0-0 libsdl2-image-2.0-0
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
)

wanted=("${host_packages[@]}")
for p in "${target_packages[@]}"; do wanted+=("$p:$arch"); done

# A new architecture's package lists come with the update that installing its packages makes.
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo dpkg --add-architecture "$arch"
fi
# A multiarch library must have the same version on both architectures: apt upgrades the
# native one where the archive has a newer build.
"$(dirname "$0")/install-missing-packages.sh" "${wanted[@]}"
