#!/usr/bin/env bash
# Runs the tailrun program the way players, tools and CI do, and checks what it prints and returns.
set -u
tailrun="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

expect_code() {  # expect_code CODE DESCRIPTION -- command...
  local want="$1" what="$2"
  shift 3
  "$@" >"$data/out" 2>"$data/err" </dev/null
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, wanted $want"; cat "$data/err"; failures=$((failures + 1))
  fi
}

expect_code 0 "five headless seconds" -- "$tailrun" --headless --seconds 5 --data-dir "$data"
expect_code 0 "frames and a seed" -- "$tailrun" --headless --frames 30 --seed 9 --data-dir "$data"
expect_code 0 "help" -- "$tailrun" --help
expect_code 2 "unknown flag" -- "$tailrun" --fly
expect_code 2 "headless without a length" -- "$tailrun" --headless
expect_code 2 "seconds and frames" -- "$tailrun" --headless --seconds 1 --frames 2
expect_code 1 "missing scene" -- "$tailrun" --headless --frames 2 --scene Atlantis --data-dir "$data"
if ! grep -q 'Atlantis' "$data/err" || [ "$(wc -l <"$data/err")" != 1 ]; then
  echo "FAIL: a missing scene is one line naming it"; cat "$data/err"; failures=$((failures + 1))
fi

# Straight into a level with a lead animal; a wrong animal is an error naming the table record.
expect_code 0 "a level with an animal" -- "$tailrun" --headless --frames 30 --level 2Opposite --animal 5 --data-dir "$data"
expect_code 1 "an animal the table lacks" -- "$tailrun" --headless --frames 30 --level 2 --animal 99 --data-dir "$data"
if ! grep -q '"Animals", record 99' "$data/err"; then
  echo "FAIL: a missing animal names the table and record"; cat "$data/err"; failures=$((failures + 1))
fi
expect_code 2 "an animal id of 0" -- "$tailrun" --headless --frames 3 --level 2 --animal 0

# The game flow driven from a script: the upside-down mode picks a twin level.
out=$(printf 'set MainManager.demon true\ncall MainManager.NextLevel()\nstep 1\nactive\nget MainManager.TimeRunDic\n' |
      "$tailrun" --headless --script - --data-dir "$data")
code=$?
scene=$(echo "$out" | sed -n 2p)
if [ $code != 0 ] || ! echo "$scene" | grep -Eq '^"[1-4]Opposite"$' || [ "$(echo "$out" | sed -n 3p)" != "-1" ]; then
  echo "FAIL: script: code $code, output: $out"; failures=$((failures + 1))
fi

# An unknown field fails the script but the remaining commands still run.
out=$(printf 'get MainManager.nothing\nactive\n' | "$tailrun" --headless --script - --data-dir "$data" 2>"$data/err")
code=$?
if [ $code != 1 ] || [ "$out" != '"Start"' ] || [ "$(wc -l <"$data/err")" != 1 ]; then
  echo "FAIL: script errors: code $code, output $out"; cat "$data/err"; failures=$((failures + 1))
fi

[ $failures = 0 ] && echo "all command line checks passed"
exit $failures
