#!/bin/sh
# The rasters of the home screen's first frame at the desktop window's size (1280 x 720), made ahead
# by a headless screenshot into the generated content's "Rasters" (the build runs this): a first run,
# with nothing in its data folder's cache yet, reads them there instead of rasterising the art before
# it can show anything. A raster whose art has changed since is not used.
#   tools/art/home_rasters.sh TAILRUN OUT_DIR
set -eu
tailrun=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'shot %s 1280 720\n' "$data/home.png" | "$tailrun" --headless --raster-cache "$out" --data-dir "$data" --script - >/dev/null
