#!/usr/bin/env bash
# Runs recorded by one build replay on another to the same state: bot runs are recorded on the g++
# build and replayed on a clang build, and the other way round, each checked second by second.
#
#   bash tools/cross_build_replay.sh [GCC_BUILD] [CLANG_BUILD] [SECONDS]
#
# The clang build (clang++ with the system's libstdc++, the game alone) is configured and built in
# CLANG_BUILD (build-clang by default) when it is not there; JOBS sets the build's parallel jobs.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
gcc_build=${1:-$root/build}
clang_build=${2:-$root/build-clang}
seconds=${3:-120}
jobs=${JOBS:-3}

if [ ! -x "$gcc_build/tailrun" ]; then
  echo "no game in $gcc_build: build it first (make build)" >&2
  exit 2
fi
if [ ! -f "$clang_build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$clang_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAILRUN_TESTS=OFF -DTAILRUN_BENCH=OFF >/dev/null || exit 1
fi
cmake --build "$clang_build" -j "$jobs" --target tailrun >/dev/null || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
run=0
# Seeds, skills, keys or touch, and how the ad networks behave: the bot's runs through the home
# screen, the levels, the claw, the videos and the revives.
while read -r seed skill how ads; do
  [ -z "$seed" ] && continue
  flags=(--bot-skill "$skill" --ads-object "$ads")
  [ "$how" = touch ] && flags+=(--bot-touch)
  for pair in "gcc:$gcc_build:clang:$clang_build" "clang:$clang_build:gcc:$gcc_build"; do
    IFS=: read -r made_by maker replayed_by replayer <<<"$pair"
    run=$((run + 1))
    mkdir -p "$work/data-$run"
    "$maker/tailrun" --headless --autoplay "${flags[@]}" --seconds "$seconds" --seed "$seed" \
      --data-dir "$work/data-$run" --record "$work/run-$run" >/dev/null 2>"$work/err" ||
      { echo "FAIL: the $made_by run of seed $seed"; cat "$work/err"; failures=$((failures + 1)); continue; }
    if "$replayer/tailrun" --headless --replay "$work/run-$run" >/dev/null 2>"$work/err"; then
      echo "ok: seed $seed ($skill, $how, object network $ads) recorded by $made_by, replayed by $replayed_by"
    else
      echo "FAIL: seed $seed ($skill, $how) recorded by $made_by, replayed by $replayed_by:"
      cat "$work/err"
      failures=$((failures + 1))
    fi
  done
done <<RUNS
7 strong keys ready
11 good touch ready
23 casual touch skip
31 beginner keys fail
RUNS

[ $failures = 0 ] && echo "cross-build replays: all $run passed"
exit $((failures > 0))
