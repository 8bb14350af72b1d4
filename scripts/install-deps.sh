#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and benchmarks need, when any is missing;
# with --fuzz also those of the data fuzzer.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev sqlite3
  libharfbuzz-dev libfribidi-dev libfontconfig-dev fonts-noto-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth clang-format
)
# The data fuzzer (scripts/fuzz.sh) builds with clang and its fuzzing runtime.
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)

"$(dirname "$0")/install-missing-packages.sh" "${packages[@]}"
