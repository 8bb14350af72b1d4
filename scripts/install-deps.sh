#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and benchmarks need, when any is missing;
# with --fuzz also those of the data fuzzer, with --package those that make and check the
# game's Debian package (scripts/package.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev sqlite3
  libharfbuzz-dev libfribidi-dev libfontconfig-dev fonts-noto-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin xvfb xauth clang-format
)
case "${1:-}" in
  # The data fuzzer (scripts/fuzz.sh) builds with clang and its fuzzing runtime.
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  --package) packages+=(dpkg-dev lintian desktop-file-utils appstream mmdebstrap) ;;
esac

"$(dirname "$0")/install-missing-packages.sh" "${packages[@]}"
