#!/usr/bin/env bash
# Bot runs in parallel with varying seeds, skills, hands (keys or touch), starts (the home screen, or
# straight into a level with a given animal) and modes (the bot's own pick per run), each in a data
# folder of its own and recorded, so that a run that failed can be replayed. Reports every sanitizer
# report, every run that failed and every run whose memory kept growing; exit 1 when there was one.
#   soak/bot_runs.sh GAME RUNS SECONDS JOBS OUT_DIR
set -u
game=$1 runs=$2 seconds=$3 jobs=$4 out=$5
mkdir -p "$out"

one() {
  local i=$1 game=$2 seconds=$3 out=$4
  local skills=(beginner casual good strong) levels=(1 2 3 4 1Opposite 2Opposite 3Opposite 4Opposite BossLV)
  local dir="$out/$i"
  mkdir -p "$dir/data"
  local args=(--headless --autoplay --seconds "$seconds" --seed $((7919 * i + 1)) --bot-skill "${skills[$((i % 4))]}"
              --data-dir "$dir/data" --record "$dir/recording")
  [ $((i / 4 % 2)) = 1 ] && args+=(--bot-touch)
  [ $((i % 3)) = 2 ] && args+=(--level "${levels[$((i % 9))]}" --animal $((1 + i * 7 % 22)))
  echo "${args[*]}" >"$dir/args"
  ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$dir/asan" UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$dir/ubsan" \
    "$game" "${args[@]}" >"$dir/out" 2>"$dir/err" &
  local pid=$!
  : >"$dir/rss"
  while kill -0 "$pid" 2>/dev/null; do
    awk '/^VmRSS/ {print $2}' "/proc/$pid/status" >>"$dir/rss" 2>/dev/null
    sleep 0.1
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
  if [ "$code" != 0 ]; then
    failed=$((failed + 1))
    echo "soak: run $i ended with exit code $code: $(tail -n 1 "$dir/err")"
    echo "    replay: tailrun --headless --replay $dir/recording"
  fi
  # Memory that kept growing: up by more than 8 MiB from the half-way mark to three quarters, and again
  # from there to the end (a cache filling once stops; a leak does not).
  if ! awk '{v[NR] = $1} END {
        if (NR < 12) exit 0
        h = v[int(NR / 2)]; q = v[int(NR * 3 / 4)]; e = v[NR]
        if (q - h > 8192 && e - q > 8192) { printf "%d %d %d\n", h, q, e; exit 1 }
      }' "$dir/rss" >"$dir/growth"; then
    growing=$((growing + 1))
    echo "soak: run $i: memory kept growing (KiB at half, three quarters, end: $(cat "$dir/growth"))"
  fi
done
peak=$(cat "$out"/*/rss 2>/dev/null | sort -n | tail -1)
echo "soak: $runs runs: $failed failed, $reports sanitizer reports, $growing with growing memory (highest resident ${peak:-0} KiB)"
[ $failed = 0 ] && [ $reports = 0 ] && [ $growing = 0 ]
