#!/usr/bin/env bash
# Checks that a player's Debian 12 machine is enough for a package of the game: makes a clean
# root with mmdebstrap from the Debian archive that apt uses here, installs the package there
# with apt, which brings what it depends on, and plays a bot level from the installed program,
# in a root with no source tree. Prints the run's statistics line. Needs root (mmdebstrap's
# root mode); scripts/package.sh ARCH --check calls it.
set -euo pipefail

deb="$(realpath "${1:?usage: scripts/check-package.sh PACKAGE.deb}")"
root="$(cd "$(dirname "$0")/.." && pwd)"
program=/usr/games/meteors

# Debian's entries among apt's sources here, one line each: those whose suite is bookworm's.
debian_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -E '^deb[[:space:]].*[[:space:]]bookworm(-[a-z]+)?[[:space:]]' "$file" || true
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush(  n, u, s, i, j, options) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          options = keyring != "" ? "[signed-by=" keyring "] " : ""
          n = split(uris, u, " ")
          for (i = 1; i <= n; i++) {
            split(suites, s, " ")
            for (j in s) if (s[j] ~ /^bookworm(-[a-z]+)?$/) print "deb " options u[i] " " s[j] " " components
          }
        }
        types = uris = suites = components = keyring = enabled = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      { key = tolower($1); sub(/^[^:]*:[[:space:]]*/, "") }
      key == "types:" { types = $0 }
      key == "uris:" { uris = $0 }
      key == "suites:" { suites = $0 }
      key == "components:" { components = $0 }
      key == "signed-by:" { keyring = $0 }
      key == "enabled:" { enabled = tolower($0) }
      END { flush() }
    ' "$file"
  done
}
mapfile -t sources < <(debian_sources)
if [ ${#sources[@]} -eq 0 ]; then
  echo "check-package.sh: apt's sources here name no Debian 12 (bookworm) archive" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
name="$(basename "$deb")"
# The hooks run with the root's folder as $1. The run leaves its statistics line in the root.
mmdebstrap --mode=root --variant=apt --quiet \
  --customize-hook="copy-in '$deb' /tmp" \
  --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq '/tmp/$name' >/dev/null" \
  --customize-hook="test ! -e \"\$1$root\"" \
  --customize-hook="chroot \"\$1\" env -i HOME=/root PATH=/usr/games:/usr/bin:/bin \
      $program --headless --scene Level --autoplay --seconds 20 --stats >\"\$1/tmp/stats\"" \
  --customize-hook="copy-out /tmp/stats '$work'" \
  bookworm "$work/root" "${sources[@]}"
echo "$program on a clean Debian 12 with $name:"
cat "$work/stats"
