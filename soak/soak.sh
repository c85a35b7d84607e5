#!/usr/bin/env bash
# The soak: many bot runs under AddressSanitizer and UndefinedBehaviorSanitizer, the save killed
# while it writes, and the save reader's fuzzer. Prints every sanitizer report and every run whose
# memory kept growing; exits 1 when there was one.
#   soak/soak.sh [RUNS] [SECONDS] [JOBS] [KILLS] [FUZZ_SECONDS]
# The defaults are the full soak: 1,000 runs of ten minutes of game time, 300 kills, ten minutes of
# fuzzing.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000}
seconds=${2:-600}
jobs=${3:-$(nproc 2>/dev/null || echo 2)}
kills=${4:-300}
fuzz_seconds=${5:-600}
build="$root/build-soak"
out="$root/soak-report"
rm -rf "$out"
mkdir -p "$out"
failures=0

echo "soak: building the game with AddressSanitizer and UndefinedBehaviorSanitizer in $build"
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer"
# -Og: with every check of UndefinedBehaviorSanitizer on, g++ takes more than twice as long at -O1
# (its null and alignment checks cost the most), and the game still plays some 2,000 frames a second
# at -Og. Line tables for the reports. Compiled sixteen files at a time, which takes a third of the
# time (the checks make every header dearer to compile again), so CI's two cores can afford it.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DTAILRUN_TESTS=OFF -DTAILRUN_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  -DCMAKE_CXX_FLAGS="-Og -g1 $sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >"$out/configure.log" 2>&1 &&
  cmake --build "$build" -j "$jobs" --target tailrun >"$out/build.log" 2>&1 ||
  { echo "soak: the sanitizer build failed (see $out/build.log)"; tail -20 "$out/build.log"; exit 1; }

# Every report goes to a file of the run's own; a run goes on after an undefined-behaviour report.
# Memory freed is not handed back to the system, so that the resident size a run reaches only grows,
# and it grows on through a run only when the game keeps holding more.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:quarantine_size_mb=32:malloc_context_size=20:allocator_release_to_os_interval_ms=-1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=0"

echo "soak: $runs bot runs of $seconds s of game time, $jobs at a time"
"$root/soak/bot_runs.sh" "$build/tailrun" "$runs" "$seconds" "$jobs" "$out/runs" || failures=$((failures + 1))

if [ "$kills" -gt 0 ]; then
  echo "soak: the save killed while it writes, $kills times"
  "$root/soak/kill_saves.sh" "$build/tailrun" "$kills" "$out/kills" || failures=$((failures + 1))
fi

if [ "$fuzz_seconds" -gt 0 ]; then
  echo "soak: the save reader's fuzzer for $fuzz_seconds s"
  fuzz_build="$root/build-clang"
  if cmake --preset clang >"$out/fuzz-configure.log" 2>&1 &&
     cmake --build "$fuzz_build" -j "$jobs" --target nrbf_reader_fuzz >"$out/fuzz-build.log" 2>&1; then
    corpus="$out/fuzz-corpus"
    mkdir -p "$corpus"
    cp "$root"/fuzz/corpus/nrbf/* "$corpus"/
    # In this process (-jobs would hand the work to children logging elsewhere); an input that takes
    # 25 s is a hang.
    if "$fuzz_build/fuzz/nrbf_reader_fuzz" -max_total_time="$fuzz_seconds" -timeout=25 -print_final_stats=1 \
         -artifact_prefix="$out/" "$corpus" >"$out/fuzz.log" 2>&1; then
      echo "soak: fuzzer: $(sed -n 's/^stat::number_of_executed_units: *//p' "$out/fuzz.log") inputs in" \
           "$fuzz_seconds s, $(sed -n 's/^stat::new_units_added: *//p' "$out/fuzz.log") new to the corpus, no crash"
    else
      echo "soak: FAIL: the fuzzer found a crash (see $out/fuzz.log and $out/crash-*)"
      failures=$((failures + 1))
    fi
  else
    echo "soak: the fuzzer needs clang (see $out/fuzz-build.log)"
    failures=$((failures + 1))
  fi
fi

[ $failures = 0 ] && echo "soak: all clean (reports in $out)" || echo "soak: $failures part(s) failed (reports in $out)"
exit $((failures > 0))
