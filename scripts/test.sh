#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the includes against the engine's
# layers, then builds and runs every test twice: optimised, and under AddressSanitizer with
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/check-includes.sh
for preset in default asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
