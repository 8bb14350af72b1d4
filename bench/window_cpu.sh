#!/usr/bin/env bash
# The processor time a windowed bot level costs where no GPU is: Xvfb and Mesa's software
# GL, a 540x960 window, seed 1, 10 s. Prints each run's (user+sys)/wall of the game's own
# process in cores (the X server's share is left out), over the whole run and over the run
# after its first 2 s (start-up rasterizes every picture of the level), with its frames per
# second, then the medians of the runs.
#   bench/window_cpu.sh [--runs N] [--seconds S] [BINARY]
set -euo pipefail
runs=5
seconds=10
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --runs) runs=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    *) echo "window_cpu.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
binary=${1:-build/default/src/meteors}
command -v xvfb-run >/dev/null || { echo "window_cpu.sh: needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 540x960x24" python3 - "$binary" "$runs" "$seconds" "$data" <<'EOF'
import json, os, statistics, subprocess, sys, time

binary, runs, seconds, data = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
settle = 2.0
tick = os.sysconf("SC_CLK_TCK")

def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick

cores, steady = [], []
for run in range(1, runs + 1):
    store = os.path.join(data, "store%d" % run)
    start = time.monotonic()
    game = subprocess.Popen([binary, "--scene", "Level", "--autoplay", "--seed", "1",
                             "--seconds", seconds, "--screen", "540x960", "--data-dir", store,
                             "--stats"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    time.sleep(settle)
    settled_cpu = cpu_seconds(game.pid)
    settled_at = time.monotonic()
    out = game.stdout.read()
    _, status, usage = os.wait4(game.pid, 0)
    end = time.monotonic()
    wall = end - start
    if status != 0:
        sys.exit("window_cpu.sh: the run failed with status %d" % status)
    stats = json.loads(out)
    total = usage.ru_utime + usage.ru_stime
    cores.append(total / wall)
    steady.append((total - settled_cpu) / (end - settled_at))
    print("run %d: %.2f cores, %.2f after %g s (user %.2f s, sys %.2f s, wall %.2f s), %.1f frames/s" % (
        run, cores[-1], steady[-1], settle, usage.ru_utime, usage.ru_stime, wall,
        stats["frames"] / stats["unscaledSeconds"]))
print("median: %.2f cores, %.2f after %g s" % (statistics.median(cores), statistics.median(steady), settle))
EOF
