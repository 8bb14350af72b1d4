#!/usr/bin/env bash
# Builds what is missing, plays the golden game of tests/e2e/golden_trace.txt and prints the
# hash of its trace; a trace that differs is written to build/<preset>/tests/golden_trace.jsonl
# and its first departing record shown. --update instead keeps the trace's hash and record
# hashes (golden_trace.txt, golden_trace_records.txt), for a change of behaviour that is meant;
# --preset asan plays it on the sanitizer build, which must give the same hash.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
update=()
while (($#)); do
  case "$1" in
    --update) update=(--update) ;;
    --preset) preset="${2:?--preset needs a name}"; shift ;;
    *) echo "usage: scripts/golden-trace.sh [--update] [--preset default|asan]" >&2; exit 2 ;;
  esac
  shift
done
# The hash alone on standard output; the build speaks only when it fails.
if ! built=$(cmake --preset "$preset" 2>&1 &&
  cmake --build --preset "$preset" --target golden_trace 2>&1); then
  echo "$built" >&2
  exit 1
fi
# The sanitizer build runs as its tests do: fontconfig's caches for the life of the process
# are no leak of ours.
if [[ $preset == asan ]]; then
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan_suppressions.txt"
fi
"build/$preset/tests/golden_trace" "${update[@]}"
