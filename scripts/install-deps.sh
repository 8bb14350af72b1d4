#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and benchmarks need, when any is missing;
# with --fuzz also those of the data fuzzer, with --package those that make and check the
# game's Debian package (scripts/package.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
