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
# The local ad networks' behaviour: a word it does not know is bad usage.
expect_code 0 "ad networks that fail and skip" -- "$tailrun" --headless --frames 3 --ads-placement fail --ads-object skip --data-dir "$data"
expect_code 2 "an ad behaviour it does not know" -- "$tailrun" --headless --frames 3 --ads-object sometimes
out=$(printf 'ads\n' | "$tailrun" --headless --script - --ads-placement notready --ads-object fail --data-dir "$data")
if ! echo "$out" | grep -q '"placement": {"behaviour": "notready".*"object": {"behaviour": "fail"'; then
  echo "FAIL: the switches set the ad networks' behaviour"; echo "$out"; failures=$((failures + 1))
fi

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

# What the program cannot do is refused with one line: 2 for bad usage, 1 for an error.
mkdir -p "$data/a-folder"
echo x >"$data/a-file"
while IFS='|' read -r want what args; do
  [ -z "$want" ] && continue
  eval "set -- $args"
  expect_code "$want" "$what" -- "$tailrun" "$@"
  if [ "$(wc -l <"$data/err")" -lt 1 ] || [ "$(grep -vc '^Try ' "$data/err")" != 1 ]; then
    echo "FAIL: $what: not one line"; cat "$data/err"; failures=$((failures + 1))
  fi
done <<CASES
2|seconds nan|--headless --seconds nan
2|seconds inf|--headless --seconds inf
2|seconds 1e308|--headless --seconds 1e308
2|negative seconds|--headless --seconds -1
2|too many frames|--headless --frames 99999999999
2|a seed past 32 bits|--headless --frames 1 --seed 4294967296
2|a negative seed|--headless --frames 1 --seed -1
2|an empty level|--headless --frames 1 --level ""
2|an unknown level|--headless --frames 1 --level Atlantis
1|a script that is a folder|--headless --script "$data/a-folder" --data-dir "$data"
1|a data folder that cannot be made|--headless --frames 1 --data-dir "$data/a-file/inside"
CASES
"$tailrun" --headless --frames 1 --level Atlantis 2>"$data/err"
for name in 1 4 2Opposite BossLV; do
  grep -q "$name" "$data/err" || { echo "FAIL: an unknown level lists $name"; failures=$((failures + 1)); }
done
expect_code 0 "the largest seed" -- "$tailrun" --headless --frames 1 --seed 4294967295 --data-dir "$data"

# The console refuses lengths of time that are no lengths, each with one line, and goes on.
out=$(printf 'step inf\nstep 1e400\nstep nan\nframes 99999999999\nstep 0.5\nactive\n' |
      "$tailrun" --headless --script - --data-dir "$data" 2>"$data/err")
code=$?
if [ $code != 1 ] || [ "$out" != '"Start"' ] || [ "$(wc -l <"$data/err")" != 4 ]; then
  echo "FAIL: console refusals: code $code, output $out"; cat "$data/err"; failures=$((failures + 1))
fi

# The headless window's size, and what a newcomer reads: the console's commands and a run's summary.
out=$(printf 'window\n' | "$tailrun" --headless --script - --data-dir "$data")
[ "$out" = "[1920, 1080]" ] || { echo "FAIL: window says $out"; failures=$((failures + 1)); }
help=$("$tailrun" --help)
for word in touch tap key input music shot window SaveData; do
  echo "$help" | grep -qw "$word" || { echo "FAIL: --help does not mention $word"; failures=$((failures + 1)); }
done
out=$("$tailrun" --headless --autoplay --seconds 20 --seed 3 --data-dir "$data")
for want in "20.0 s of game time" "levels visited: [1-4]" "frames per second" "ended: the 20 s of game time"; do
  echo "$out" | grep -q "$want" || { echo "FAIL: the run's summary lacks '$want': $out"; failures=$((failures + 1)); }
done

# A FIFO where the save should be, and a folder where its temporary file goes, neither hang the start
# nor stop the game from saving.
mkdir -p "$data/odd/SaveData.tmp"
mkfifo "$data/odd/SaveData"
expect_code 0 "a FIFO in place of the save" -- timeout 60 "$tailrun" --headless --frames 5 --data-dir "$data/odd"
"$tailrun" save show --data-dir "$data/odd" | grep -q '"DiamondNum"' || { echo "FAIL: no save written past a FIFO"; failures=$((failures + 1)); }

# The save tool finds the data folder given before or after "save".
for order in before after; do
  if [ $order = before ]; then out=$("$tailrun" --data-dir "$data" save show); else out=$("$tailrun" save show --data-dir "$data"); fi
  echo "$out" | grep -q '"DiamondNum"' || { echo "FAIL: save show with --data-dir $order: $out"; failures=$((failures + 1)); }
done

# The content check passes the shipped content, and on a copy broken in many ways at once it names
# every fault with its table or file, record and field, and exits 1.
content=$(cd "$(dirname "$0")/../../content" && pwd)
expect_code 0 "check of the shipped content" -- "$tailrun" check --content "$content"
cp -r "$content" "$data/broken"
python3 - "$data/broken" <<'PY'
import json, os, sys
root = sys.argv[1]
def edit(path, change):
    p = os.path.join(root, path)
    with open(p, encoding="utf-8") as f:
        j = json.load(f)
    change(j)
    with open(p, "w", encoding="utf-8") as f:
        json.dump(j, f, ensure_ascii=False)
def frames(j):
    j["states"][0]["frames"]["count"] = 2000000000
    j["states"][1]["frames"]["first"] = 2147483647
edit("Animation/Animal.json", frames)
edit("Config/Animals.json", lambda j: (j["3"].update(AttackInterval=0), j["4"].update(AttackInterval=-1),
                                       j["5"].update(Level=99), j["6"].pop("Bullet")))
edit("Config/Permit.json", lambda j: j["2"].update(Exp=-5))
edit("Config/Prop.json", lambda j: j.clear())
os.remove(os.path.join(root, "Config/Enemy.json"))
edit("Prefab/Bullet/Leaf.json", lambda j: j.setdefault("components", []).append({"type": "NoSuchThing"}))
edit("UI/SetViewUI.json", lambda j: j["components"].append({"type": "Image", "sprite": "Image/UI/Nowhere"}))
PY
expect_code 1 "check of broken content" -- "$tailrun" check --content "$data/broken"
for want in 'Animation/Animal.*Idle.*frame count 2000000000' 'Animation/Animal.*Walk.*first frame 2147483647' \
            '"Animals", record 3, field "AttackInterval": 0 is outside' '"Animals", record 4, field "AttackInterval": -1' \
            '"Animals", record 5, field "Level": 99' '"Animals", record 6, field "Bullet": missing' \
            '"Permit", record 2, field "Exp": -5' '"Prop": has no records' '"Prop", record 1: missing' \
            '"Enemy": no such table' 'Prefab/Bullet/Leaf.*NoSuchThing' 'UI/SetViewUI.*Image/UI/Nowhere'; do
  grep -q -- "$want" "$data/err" || { echo "FAIL: check does not report $want"; failures=$((failures + 1)); }
done

[ $failures = 0 ] && echo "all command line checks passed"
exit $failures
