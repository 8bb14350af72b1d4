#!/usr/bin/env bash
# Start-up time of the game against a bare SDL2 window, side by side in one run: each round
# times the bare program once and the game once (540x960 window, from process start to the
# first title frame presented and exit), and the script prints both medians and their ratio.
#   bench/startup.sh [--runs N] [--game BINARY] [BUILD_DIR]
# --game times another build of the game (an older one, say) against this build's bare window.
# Both draw on one Xvfb server started for the whole run. The game keeps its settings and
# its picture cache in fresh folders, warmed by one untimed run first; a cold-cache median
# (the game's own cache emptied before each run, the fonts' kept) is printed apart.
set -euo pipefail
runs=15
game=
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --runs) runs=$2; shift ;;
    --game) game=$2; shift ;;
    *) echo "startup.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
build=${1:-build/default}
bare=$build/bench/bare_window
game=${game:-$build/src/meteors}
for program in "$bare" "$game"; do
  [[ -x $program ]] || { echo "startup.sh: $program not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }

DISPLAY=:$(cat "$work/display") python3 - "$runs" "$bare" "$game" "$work" <<'PYTHON'
import os, shutil, statistics, subprocess, sys, time

runs, bare, game, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
environment = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"))
pictures = os.path.join(work, "cache", "meteors")
game_command = [game, "--frames", "1", "--screen", "540x960", "--data-dir",
                os.path.join(work, "data")]

def seconds(command):
    start = time.perf_counter()
    subprocess.run(command, env=environment, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

seconds([bare])
seconds(game_command)
bare_times, game_times, cold_times = [], [], []
for _ in range(runs):
    bare_times.append(seconds([bare]))
    game_times.append(seconds(game_command))
    shutil.rmtree(pictures, ignore_errors=True)
    cold_times.append(seconds(game_command))
bare_median = statistics.median(bare_times)
game_median = statistics.median(game_times)
cold_median = statistics.median(cold_times)
print("runs %d" % runs)
print("bare window        median %6.1f ms" % (bare_median * 1000))
print("game               median %6.1f ms" % (game_median * 1000))
print("game, cold cache   median %6.1f ms" % (cold_median * 1000))
print("ratio %.2f (cold cache %.2f)" % (game_median / bare_median, cold_median / bare_median))
PYTHON
