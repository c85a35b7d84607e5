#!/bin/sh
# The game's cold start and memory in a window, side by side with a bare SDL window, under a virtual
# display (a machine without a sound card, as CI is). Each program's start is timed from its launch
# to its first presented frame, which it reports itself (the game with --first-frame-time), and its
# shutdown from that frame to its exit. "home_cold" starts on an empty data folder every run (no
# rasterised art cached yet), "home" on the folder the runs before it filled. Prints, per program,
# the median start and shutdown in seconds and the median peak resident memory in KiB of RUNS runs,
# then the game's start over the bare window's and the memory it adds (bench/cold_start_runs.py).
#   bench/cold_start.sh [BUILD_DIR] [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
exec xvfb-run -a -s "-screen 0 1280x720x24" python3 "$(dirname "$0")/cold_start_runs.py" "$build" "$runs"
