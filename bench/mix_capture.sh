#!/usr/bin/env bash
# What a windowed bot level sends to the speakers: the game under Xvfb with SDL's disk audio
# driver, which mixes in real time and writes the output (16-bit stereo, 44.1 kHz) to a file.
# Prints the share of samples at full scale (|s| >= 32767), the peak and when the first
# sound came (the music, once the device has opened).
#   bench/mix_capture.sh [--seconds S] [--seed N] [--keep FILE] [BINARY]
set -euo pipefail
seconds=25
seed=1
keep=""
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --seconds) seconds=$2; shift ;;
    --seed) seed=$2; shift ;;
    --keep) keep=$2; shift ;;
    *) echo "mix_capture.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
binary=${1:-build/default/src/meteors}
command -v xvfb-run >/dev/null || { echo "mix_capture.sh: needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
capture=${keep:-$data/mix.raw}
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" xvfb-run -a -s "-screen 0 540x960x24" \
  "$binary" --scene Level --autoplay --seed "$seed" --seconds "$seconds" --screen 540x960 \
  --data-dir "$data/store" >/dev/null 2>&1
python3 - "$capture" <<'PY'
import array, math, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
count = len(samples)
if count == 0:
    sys.exit("mix_capture.sh: nothing was written (no audio device opened?)")
full = sum(1 for s in samples if s >= 32767 or s <= -32767)
peak = max(max(samples), -min(samples))
first = next((i for i, s in enumerate(samples) if s), count)
print("%.1f s captured: %d of %d samples at full scale (%.3f %%), peak %d (%.2f dBFS), first sound at %.2f s" % (
    count / 88200, full, count, 100.0 * full / count, peak, 20 * math.log10(max(peak, 1) / 32768), first / 88200))
PY
