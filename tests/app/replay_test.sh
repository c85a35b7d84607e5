#!/usr/bin/env bash
# A run the bot plays is recorded and replayed: the replay comes to the same state, second by second,
# and a recording that went another way, or is not one, is told apart.
. "$(dirname "$0")/checks.sh"

# Two minutes and more of game time from the home screen on, by keys and by touch, at two skills.
while read -r seed skill how; do
  [ -z "$seed" ] && continue
  data="$work/data-$seed"
  mkdir -p "$data"
  flags=(--bot-skill "$skill")
  [ "$how" = touch ] && flags+=(--bot-touch)
  "$tailrun" --headless --autoplay "${flags[@]}" --seconds 130 --seed "$seed" --data-dir "$data" \
    --record "$work/run-$seed" --digest >"$work/played-$seed" 2>"$work/err" || { fail "the recorded run $seed"; cat "$work/err"; }
  "$tailrun" --headless --replay "$work/run-$seed" --digest >"$work/replayed-$seed" 2>"$work/err" ||
    { fail "the replay of run $seed"; cat "$work/err"; }
  grep '^digest' "$work/played-$seed" >"$work/a"
  grep '^digest' "$work/replayed-$seed" >"$work/b"
  [ "$(wc -l <"$work/a")" -ge 130 ] || fail "run $seed: fewer than 130 digests"
  cmp -s "$work/a" "$work/b" || { fail "run $seed: the replay's digests differ"; diff "$work/a" "$work/b" | head -5; }
  levels=$(grep 'levels visited' "$work/played-$seed")
  [ "$(echo "$levels" | tr ',' '\n' | wc -l)" -ge 2 ] || fail "run $seed went through fewer than two levels: $levels"
  # The replays cover drags on the level screen too (the claw).
  grep -q 'pulled itself [1-9]' "$work/played-$seed" || fail "run $seed never pulled itself with the claw"
done <<RUNS
7 strong keys
11 good touch
RUNS

# A recording whose run went another way is caught at the second where it parted.
sed 's/^d 5 [0-9a-f]*$/d 5 0123456789abcdef/' "$work/run-7" >"$work/changed"
"$tailrun" --headless --replay "$work/changed" >/dev/null 2>"$work/err"
code=$?
[ $code = 1 ] && grep -q 'by 5 s of game time' "$work/err" || { fail "a changed digest: exit $code"; cat "$work/err"; }

# What is not a recording is refused with one line.
echo "not a recording" >"$work/junk"
"$tailrun" --headless --replay "$work/junk" >/dev/null 2>"$work/err"
[ $? = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] || { fail "junk as a recording"; cat "$work/err"; }
head -c 300 "$work/run-7" >"$work/cut"
printf 'p sideways 1 2 3\n' >>"$work/cut"
"$tailrun" --headless --replay "$work/cut" >/dev/null 2>"$work/err"
[ $? = 1 ] && grep -q 'line' "$work/err" || { fail "a bad line names its line"; cat "$work/err"; }
"$tailrun" --headless --replay "$work/run-7" --autoplay >/dev/null 2>&1
[ $? = 2 ] || fail "--replay with --autoplay is bad usage"

finish "replays"
