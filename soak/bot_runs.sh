#!/usr/bin/env bash
# Bot runs in parallel with varying seeds, skills, hands (keys or touch), starts (the home screen, or
# straight into a level with a given animal, upside down or not), modes (the bot's own pick per run)
# and ad networks (ready, not ready, skipped, failing), each in a data folder of its own and recorded,
# so that a run that failed can be replayed. Reports every sanitizer report, every run that failed or
# hung and every run whose memory kept growing; exit 1 when there was one.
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
  # Memory that kept growing: the mean resident size up by more than 4 MiB from the middle tenth of
  # the run to the tenth at three quarters, and again from there to the last tenth. Under soak.sh's
  # sanitizer options the resident size is the most the run has held (freed memory stays with the
  # process), so it levels off once the quarantine of freed memory (32 MiB) is full and the largest
  # level has been played; a leak keeps it climbing (one of 1 KiB a frame shows in a run of ten
  # minutes). Too short a run (under 40 samples, two seconds) tells nothing.
  if ! awk '{v[NR] = $1} END {
        if (NR < 40) exit 0
        h = mean(0.45, 0.55); q = mean(0.70, 0.80); e = mean(0.90, 1.00)
        if (q - h > 4096 && e - q > 4096) { printf "%d %d %d\n", h, q, e; exit 1 }
      }
      function mean(from, to,    i, n, sum) {
        for (i = int(NR * from) + 1; i <= int(NR * to); i++) { sum += v[i]; n++ }
        return sum / n
      }' "$dir/rss" >"$dir/growth"; then
    growing=$((growing + 1))
    echo "soak: run $i ($(cat "$dir/args")): memory kept growing (mean KiB at half, three quarters, the end: $(cat "$dir/growth"))"
  fi
done
peak=$(cat "$out"/*/rss 2>/dev/null | sort -n | tail -1)
echo "soak: $runs runs: $failed failed, $reports sanitizer reports, $growing with growing memory (highest resident ${peak:-0} KiB)"
[ $failed = 0 ] && [ $reports = 0 ] && [ $growing = 0 ]
