#!/usr/bin/env bash
# Makes the game's Debian package for ARCH (amd64 or arm64) from an optimised build of its own
# (build/package-ARCH, prefix /usr, the program in /usr/games as Debian has games), checks it
# with lintian, desktop-file-validate and appstreamcli, and prints its path as the last line.
#
# --check then plays it as a player's machine would: a clean Debian 12 root made by mmdebstrap
# from the archive apt uses here, the package installed there by apt with what it depends on,
# and a bot level run from the installed program, whose statistics line is printed.
#
# Depends comes from the program's shared libraries (dpkg-shlibdeps). SDL_image and SDL_mixer
# are opened at run time, which shlibdeps cannot see: packaging/debian/control names them, the
# fonts the game finds through fontconfig and the GL drivers SDL opens.
set -euo pipefail

usage() {
  echo "usage: scripts/package.sh amd64|arm64 [--check]" >&2
  exit 2
}
arch="${1:-}"
case "$arch" in amd64 | arm64) ;; *) usage ;; esac
shift
check=false
while (($#)); do
  case "$1" in
    --check) check=true ;;
    *) usage ;;
  esac
  shift
done
if $check && [ "$arch" != "$(dpkg --print-architecture)" ]; then
  echo "package.sh: --check plays the package on this machine, which is not $arch" >&2
  exit 2
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/package-$arch"
stage="$build/stage"
debian="$root/packaging/debian"

"$root/scripts/install-deps.sh" --package
cmake_extra=()
if [ "$arch" = arm64 ]; then
  "$root/scripts/install-cross-deps.sh" arm64
  cmake_extra+=("-DCMAKE_TOOLCHAIN_FILE=$root/cmake/toolchains/aarch64-linux-gnu.cmake")
fi

# Debian's build flags for the architecture (hardening, and source paths mapped away from the
# objects), and the changelog's date for every date the build writes.
cd "$root"
eval "$(dpkg-architecture -a"$arch" -s 2>/dev/null)"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$debian/changelog" -STimestamp)"
export SOURCE_DATE_EPOCH
version="$(dpkg-parsechangelog -l "$debian/changelog" -SVersion)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DMETEORS_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" "${cmake_extra[@]}" >/dev/null
project_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
if [ "${version%-*}" != "$project_version" ]; then
  echo "package.sh: packaging/debian/changelog is at ${version%-*}, CMakeLists.txt at" \
    "$project_version" >&2
  exit 1
fi
cmake --build "$build" -j 4
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" >/dev/null
# As Debian strips: no symbols, no compiler notes.
"$DEB_HOST_GNU_TYPE-strip" --remove-section=.comment --remove-section=.note --strip-unneeded \
  "$stage/usr/games/meteors"

doc="$stage/usr/share/doc/meteors"
install -d -m 755 "$doc"
install -m 644 "$debian/copyright" "$doc/copyright"
gzip -9n -c "$debian/changelog" >"$doc/changelog.Debian.gz"
gzip -9nf "$stage/usr/share/man/man6/meteors.6"

# dpkg-shlibdeps and dpkg-gencontrol read debian/ under the folder they run in.
work="$build/debian-work"
rm -rf "$work"
mkdir -p "$work/debian" "$stage/DEBIAN"
cp "$debian/control" "$debian/changelog" "$work/debian/"
(
  cd "$work"
  dpkg-shlibdeps -Tdebian/substvars "$stage/usr/games/meteors"
  dpkg-gencontrol -pmeteors -P"$stage" -Tdebian/substvars
)
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb="$build/meteors_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null

desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
echo "lintian:"
lintian --fail-on error --display-info "$deb"

if $check; then
  "$root/scripts/check-package.sh" "$deb"
fi
echo "$deb"
