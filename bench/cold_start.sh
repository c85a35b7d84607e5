#!/bin/sh
# The game's cold start and memory in a window, side by side with a bare SDL window, under a virtual
# display (a machine without a sound card, as CI is): each program runs to its first presented frame
# (or the frames asked) and exits. "home_cold" starts on an empty data folder every run (no
# rasterised art cached yet), "home" on the folder the runs before it filled. Prints, per program, the median wall time and the median peak
# resident memory of RUNS runs, then the game's time over the bare window's and the memory it adds.
#   bench/cold_start.sh [BUILD_DIR] [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

xvfb-run -a -s "-screen 0 1280x720x24" sh -s -- "$build" "$runs" "$data" <<'INNER'
set -eu
build=$1 runs=$2 data=$3
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
one() {  # label command...: "label seconds peak_kib"; "@fresh" in the command is a new empty folder each run
  label=$1
  shift
  : >"$data/t"
  : >"$data/m"
  i=0
  while [ "$i" -lt "$runs" ]; do
    fresh="$data/fresh$i"
    set -- $(for a in "$@"; do [ "$a" = @fresh ] && echo "$fresh" || echo "$a"; done)
    /usr/bin/time -f "%e %M" -o "$data/time" "$@" >/dev/null 2>&1 || true
    set -- $(for a in "$@"; do [ "$a" = "$fresh" ] && echo @fresh || echo "$a"; done)
    tail -n 1 "$data/time" | awk '{print $1}' >>"$data/t"
    tail -n 1 "$data/time" | awk '{print $2}' >>"$data/m"
    i=$((i + 1))
  done
  echo "$label $(median <"$data/t") $(median <"$data/m")"
}
{
  one bare "$build/bench/bare_window"
  one home_cold "$build/tailrun" --frames 1 --data-dir @fresh
  one home "$build/tailrun" --frames 1 --data-dir "$data/save"
  one level "$build/tailrun" --frames 120 --level 1 --data-dir "$data/save"
  one headless "$build/tailrun" --headless --frames 600 --level 1 --data-dir "$data/save"
} >"$data/all"
cat "$data/all"
awk '$1 == "bare" {t = $2; m = $3}
     $1 != "bare" {printf "%s: %.2fx the bare window'"'"'s time, %+.1f MiB over its memory\n", $1, (t > 0 ? $2 / t : 0), ($3 - m) / 1024}' "$data/all"
INNER
