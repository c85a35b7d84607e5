#!/usr/bin/env bash
# Bot runs in parallel with varying seeds, skills, hands (keys or touch), starts (the home screen, or
# straight into a level with a given animal, upside down or not), modes (the bot's own pick per run)
# and ad networks (ready, not ready, skipped, failing), each in a data folder of its own and recorded,
# so that a run that failed can be replayed. Reports every sanitizer report, every run that failed or
# hung and every run whose memory kept growing; exit 1 when there was a report or a failed run.
#   soak/bot_runs.sh GAME RUNS SECONDS JOBS OUT_DIR
set -u
game=$1 runs=$2 seconds=$3 jobs=$4 out=$5
mkdir -p "$out"
export ASAN_OPTIONS=${ASAN_OPTIONS:-} UBSAN_OPTIONS=${UBSAN_OPTIONS:-}
# A run plays thousands of frames a second even under the sanitizers; one that takes longer than this
# (wall time) hangs.
export SOAK_RUN_LIMIT=$((120 + seconds))

one() {
  local i=$1 game=$2 seconds=$3 out=$4
  local skills=(beginner casual good strong) levels=(1 2 3 4 1Opposite 2Opposite 3Opposite 4Opposite BossLV)
  local ads=(ready ready notready skip fail)
  local dir="$out/$i"
  rm -rf "$dir"
  mkdir -p "$dir/data"
  local args=(--headless --autoplay --seconds "$seconds" --seed $((7919 * i + 1)) --bot-skill "${skills[$((i % 4))]}"
              --data-dir "$dir/data" --record "$dir/recording"
              --ads-placement "${ads[$((i % 5))]}" --ads-object "${ads[$((i / 5 % 5))]}")
  [ $((i / 4 % 2)) = 1 ] && args+=(--bot-touch)
  [ $((i % 3)) = 2 ] && args+=(--level "${levels[$((i / 3 % 9))]}" --animal $((1 + i * 7 % 22)))
  echo "${args[*]}" >"$dir/args"
  ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$dir/asan" UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$dir/ubsan" \
    "$game" "${args[@]}" >"$dir/out" 2>"$dir/err" &
  local pid=$! started=$SECONDS
  : >"$dir/rss"
  # The resident memory twenty times a second.
  while kill -0 "$pid" 2>/dev/null; do
    awk '/^VmRSS/ {print $2}' "/proc/$pid/status" >>"$dir/rss" 2>/dev/null
    if [ $((SECONDS - started)) -gt "$SOAK_RUN_LIMIT" ]; then
      kill -KILL "$pid" 2>/dev/null
      touch "$dir/hung"
    fi
    sleep 0.05
  done
  wait "$pid"
  echo $? >"$dir/code"
}
export -f one

seq 0 $((runs - 1)) | xargs -P "$jobs" -I{} bash -c 'one "$@"' _ {} "$game" "$seconds" "$out"

failed=0 reports=0 growing=0
for dir in "$out"/*/; do
  i=$(basename "$dir")
  code=$(cat "$dir/code" 2>/dev/null || echo "?")
  for report in "$dir"/asan.* "$dir"/ubsan.*; do
    [ -e "$report" ] || continue
    reports=$((reports + 1))
    echo "soak: run $i ($(cat "$dir/args")): sanitizer report $report"
    grep -E 'ERROR|SUMMARY|runtime error' "$report" | head -5 | sed 's/^/    /'
  done
  if grep -q 'runtime error' "$dir/err"; then
    reports=$((reports + 1))
    echo "soak: run $i: $(grep -m1 'runtime error' "$dir/err")"
  fi
  if [ -e "$dir/hung" ]; then
    failed=$((failed + 1))
    echo "soak: run $i ($(cat "$dir/args")): still running after $SOAK_RUN_LIMIT s, killed"
    echo "    replay: tailrun --headless --replay $dir/recording"
  elif [ "$code" != 0 ]; then
    failed=$((failed + 1))
    echo "soak: run $i ($(cat "$dir/args")) ended with exit code $code: $(tail -n 1 "$dir/err")"
    echo "    replay: tailrun --headless --replay $dir/recording"
  fi
  # Memory that kept growing: the mean resident size up by more than 1 MiB from each fifth of the
  # run's second half to the next. Under soak.sh's sanitizer options the resident size is the most
  # the run has held (freed memory stays with the process), so it levels off once the quarantine of
  # freed memory (32 MiB) is full and the largest level has been played; a leak keeps it climbing (one
  # of 1 KiB a frame shows in a run of ten minutes). A long run that wins boss after boss grows its
  # tail, and its memory, in steps, and may show the same: these runs are listed for a look, with the
  # means in KiB, and do not fail the soak. Too short a run (under 40 samples, two seconds) tells
  # nothing.
  if ! awk '{v[NR] = $1}
      END {
        if (NR < 40) exit 0
        line = ""; grows = 1
        for (w = 0; w < 5; w++) {
          m = mean(0.5 + 0.1 * w, 0.6 + 0.1 * w)
          line = line sprintf(" %d", m)
          if (w > 0 && m - prev <= 1024) grows = 0
          prev = m
        }
        print line
        exit grows
      }
      function mean(from, to,    i, n, sum) {
        for (i = int(NR * from) + 1; i <= int(NR * to); i++) { sum += v[i]; n++ }
        return sum / n
      }' "$dir/rss" >"$dir/growth"; then
    growing=$((growing + 1))
    echo "soak: run $i ($(cat "$dir/args")): memory kept growing (the second half by fifths:$(cat "$dir/growth") KiB;" \
         "levels: $(sed -n 's/^tailrun: levels visited: //p' "$dir/out"))"
  fi
done
peak=$(cat "$out"/*/rss 2>/dev/null | sort -n | tail -1)
echo "soak: $(find "$out" -mindepth 1 -maxdepth 1 -type d | wc -l) runs: $failed failed, $reports sanitizer reports, $growing with growing memory to look at" \
     "(highest resident ${peak:-0} KiB)"
[ $failed = 0 ] && [ $reports = 0 ]
