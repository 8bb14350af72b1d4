#!/usr/bin/env bash
# Start-up time of the game against a bare SDL2 window, side by side in one run: each round
# times the bare program once and the game once (540x960 window, from process start to the
# first title frame presented and exit), and the script prints both medians and their ratio.
#   bench/startup.sh [--runs N] [--game BINARY] [--also BINARY] [BUILD_DIR]
# --game times another build of the game (an older one, say) against this build's bare window;
# --also times a second build in the same rounds, alternating with the first, so that two
# builds meet the same load. All draw on one Xvfb server started for the whole run. Each
# game keeps its settings and its picture cache in fresh folders, warmed by one untimed run
# first; a cold-cache median (the game's own cache emptied before each run, the fonts' kept)
# is printed apart.
set -euo pipefail
runs=15
game=
also=
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --runs) runs=$2; shift ;;
    --game) game=$2; shift ;;
    --also) also=$2; shift ;;
    *) echo "startup.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
build=${1:-build/default}
bare=$build/bench/bare_window
game=${game:-$build/src/meteors}
for program in "$bare" "$game" ${also:+"$also"}; do
  [[ -x $program ]] || { echo "startup.sh: $program not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }

DISPLAY=:$(cat "$work/display") python3 - "$runs" "$work" "$bare" "$game" ${also:+"$also"} <<'PYTHON'
import os, shutil, statistics, subprocess, sys, time

runs, work, bare, games = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]

def seconds(command, environment):
    start = time.perf_counter()
    subprocess.run(command, env=environment, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

class Game:
    def __init__(self, binary, folder):
        self.binary = binary
        self.environment = dict(os.environ, XDG_CACHE_HOME=os.path.join(folder, "cache"))
        self.pictures = os.path.join(folder, "cache", "meteors")
        self.command = [binary, "--frames", "1", "--screen", "540x960", "--data-dir",
                        os.path.join(folder, "data")]
        self.warm, self.cold = [], []

    def warm_run(self):
        return seconds(self.command, self.environment)

    def cold_run(self):
        shutil.rmtree(self.pictures, ignore_errors=True)
        return seconds(self.command, self.environment)

environment = dict(os.environ)
players = [Game(binary, os.path.join(work, "game%d" % i)) for i, binary in enumerate(games)]
seconds([bare], environment)
for game in players:
    game.warm_run()
bare_times = []
for _ in range(runs):
    bare_times.append(seconds([bare], environment))
    for game in players:
        game.warm.append(game.warm_run())
    for game in players:
        game.cold.append(game.cold_run())
bare_median = statistics.median(bare_times)
print("runs %d" % runs)
print("bare window        median %6.1f ms" % (bare_median * 1000))
for game in players:
    warm, cold = statistics.median(game.warm), statistics.median(game.cold)
    if len(players) > 1:
        print(game.binary)
    print("game               median %6.1f ms" % (warm * 1000))
    print("game, cold cache   median %6.1f ms" % (cold * 1000))
    print("ratio %.2f (cold cache %.2f)" % (warm / bare_median, cold / bare_median))
PYTHON
