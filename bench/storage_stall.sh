#!/usr/bin/env bash
# Bot levels with every fsync and fdatasync made 30 ms slower, as on a phone's flash or a busy
# laptop: prints the run's wall time and its longest frame per seed, on a fresh store each.
#   bench/storage_stall.sh [--seccomp] [--realtime] [BINARY] [SEED...]
# Without options it runs strace as the plain "strace -f -e inject=..." does: the program
# stops at every call, and strace decodes each (its lines go to /dev/null). --seccomp stops
# it only at the two delayed calls (strace --seccomp-bpf), which leaves out the waits that
# strace itself adds to every other call.
# --realtime runs it all at a real-time priority (chrt, as root), so that other programs on
# a busy machine do not take the processor away in the middle of a frame.
set -euo pipefail
strace_options=(-f -qq -o /dev/null)
prefix=()
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --seccomp) strace_options+=(--seccomp-bpf -e trace=fsync,fdatasync) ;;
    --realtime) prefix=(chrt -f 5) ;;
    *) echo "storage_stall.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
binary=${1:-build/default/src/meteors}
shift || true
seeds=("$@")
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 3 4 5)
command -v strace >/dev/null || { echo "storage_stall.sh: needs strace (apt-get install strace)" >&2; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for seed in "${seeds[@]}"; do
  rm -rf "$data/store"
  "${prefix[@]}" strace "${strace_options[@]}" -e inject=fsync,fdatasync:delay_exit=30000 \
    "$binary" --headless --scene Level --autoplay --seed "$seed" --seconds 50 --stats \
    --data-dir "$data/store" 2>/dev/null |
    python3 -c 'import json, sys
stats = json.load(sys.stdin)
print("seed %s: wallMs %.0f  startMs %.0f  frameMsMax %.2f  frameMsP99 %.3f  highScore %d" % (
    sys.argv[1], stats["wallMs"], stats["startMs"], stats["frameMsMax"], stats["frameMsP99"],
    stats["highScore"]))' "$seed"
done
