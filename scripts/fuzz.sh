#!/usr/bin/env bash
# Builds the data fuzzer with clang in build/fuzz and runs it for SECONDS (default 60) in
# JOBS processes (default 3), going on after a finding, installing what it needs first. MODE
# chooses the mutations: "json" on the parsed file (values made extreme, keys and entries
# dropped or doubled), "bytes" (libFuzzer's own, and number texts past every type's range)
# or "both" (the default); each mode keeps its own corpus. Each input is
# one scene, template or data file of the assets, mutated, and the game run on it headless;
# the seeds are the assets as they are. Inputs that crash land
# in build/fuzz/findings: once fixed, keep each in tests/fuzz_regressions/, which the tests
# replay.
set -euo pipefail

seconds="${1:-60}"
mode="${2:-both}"
jobs="${3:-3}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

"$root/scripts/install-deps.sh" --fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMETEORS_FUZZ=ON -DBUILD_TESTING=OFF -DMETEORS_BENCH=OFF >/dev/null
cmake --build "$build" -j6 --target data_fuzzer

seeds="$build/seeds"
corpus="$build/corpus-$mode"
mkdir -p "$seeds" "$corpus" "$build/findings"
for file in "$root"/assets/scenes/*.json; do
  scene="$(basename "$file" .json)"
  { echo "scenes/$scene.json $scene"; cat "$file"; } >"$seeds/scene-$scene"
done
# Templates and data assets are run in the level, which makes most of them.
for folder in templates data; do
  for file in "$root/assets/$folder"/*.json; do
    name="$(basename "$file" .json)"
    { echo "$folder/$name.json Level"; cat "$file"; } >"$seeds/$folder-$name"
  done
done

# Every quoted word of the assets (type, field, template, tag names) as a dictionary, so
# that mutations swap one meaningful name for another.
grep -rhoE '"[A-Za-z][A-Za-z0-9 _/:]*"' "$root/assets" --include='*.json' | sort -u \
  | sed 's/\\/\\\\/g; s/"/\\"/g; s/.*/"&"/' >"$build/words.dict"

# Each fuzzing process copies the assets into a folder of its own, which a crash leaves
# behind: they go in the build folder, cleared when the next run of the mode starts.
export TMPDIR="$build/tmp-$mode"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

cd "$build"
METEORS_FUZZ_MUTATIONS="$mode" "$build/fuzz/data_fuzzer" -max_total_time="$seconds" \
  -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=60 \
  -rss_limit_mb=3072 -dict="$build/words.dict" -artifact_prefix="$build/findings/" \
  "$corpus" "$seeds"
