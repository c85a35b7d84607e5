#!/bin/sh
# Stalls in the first seconds of a level in a window, under a virtual display: the autoplay demo
# goes from the home screen into a level, and each shown frame's real time and the sprite textures
# it made are logged (--frame-times). Prints, for a run on an empty data folder (no rasterised art
# cached) and a second run on the same folder: the level's loading frame; the longest frame of the
# next SECONDS seconds against the median frame of the same stretch (the baseline); and the
# textures first made after the loading frame, which each stalled the frame that drew them (none
# when the level's art was made behind the loading screen). Then how many rasters the second run
# made again (none when every sprite came from the first run's cache).
#   bench/level_frames.sh [BUILD_DIR] [SECONDS]
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

xvfb-run -a -s "-screen 0 1280x720x24" sh -s -- "$build" "$seconds" "$data" <<'INNER'
set -eu
build=$1 seconds=$2 data=$3
play() {  # label: one run of the demo into its first level, then the figures of its frames
  # The home screen holds the demo for a few seconds; the level's seconds come after.
  "$build/tailrun" --autoplay --seed 7 --seconds "$((seconds + 8))" --data-dir "$data/save" \
    --frame-times "$data/frames" >/dev/null 2>&1 || true
  awk -v label="$1" -v limit="$seconds" '
    $1 != "Start" && !in_level { in_level = 1; level = $1; load = $2; load_made = $3; load_ms = $5; next }
    in_level && $1 == level && spent < limit * 1000 {
      spent += $2; ms[++n] = $2; if ($2 > worst) worst = $2; if ($2 > 50) slow++
      made += $3; raster += $4; making += $5; if ($3 > 0) stalled++; if ($5 > stall) stall = $5
    }
    END {
      if (!n) { print label ": no level was reached"; exit }
      # Median of the stretch: sort a copy (a few hundred frames).
      for (i = 1; i <= n; i++) s[i] = ms[i]
      for (i = 2; i <= n; i++) { v = s[i]; j = i - 1; while (j > 0 && s[j] > v) { s[j + 1] = s[j]; j-- } s[j + 1] = v }
      median = s[int((n + 1) / 2)]
      printf "%s: level %s, loading frame %.1f ms (%d textures made in %.1f ms)\n", label, level, load, load_made, load_ms
      printf "  next %d frames: longest %.1f ms, median %.1f ms, longest/median %.2f, %d over 50 ms\n",
        n, worst, median, worst / median, slow + 0
      printf "  first drawings after the loading frame: %d textures (%d rasterised) in %d frames, %.1f ms in all, %.1f ms at most in one frame (%.2f of the median frame)\n",
        made, raster, stalled + 0, making, stall, stall / median
    }' "$data/frames"
}
play cold
touch "$data/marker"
sleep 1
play warm
made=$(find "$data/save/cache/sprites" -name '*.px' -newer "$data/marker" 2>/dev/null | wc -l)
total=$(find "$data/save/cache/sprites" -name '*.px' 2>/dev/null | wc -l)
echo "second run: $made of $total cached rasters made again"
INNER
