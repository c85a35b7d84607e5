#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it writes its save, again and again on the
# same data folder, and after each kill reads the save back (or, when the save does not read, its
# backup): it must read, and hold a diamond balance no lower than the one read after the kill before
# and no higher than the number of changes the game was asked to make.
#   soak/kill_saves.sh GAME KILLS OUT_DIR
set -u
game=$1 kills=$2 out=$3
mkdir -p "$out/data"
script="$out/script"
# Every frame a change of the balance, and each change a save.
for _ in $(seq 1 20000); do printf 'call DataManager.DiamondChange(1)\nframes 1\n'; done >"$script"

balance() {  # the balance in FILE, or nothing when it does not read
  "$game" save show "$1" 2>/dev/null | sed -n 's/.*"DiamondNum": *\([0-9-]*\).*/\1/p'
}

last=0 asked=0 bad=0 from_backup=0
for k in $(seq 1 "$kills"); do
  "$game" --headless --script "$script" --data-dir "$out/data" >/dev/null 2>"$out/err" &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  asked=$((asked + 20000))
  now=$(balance "$out/data/SaveData")
  if [ -z "$now" ]; then
    now=$(balance "$out/data/SaveData.bak")
    [ -n "$now" ] && from_backup=$((from_backup + 1))
  fi
  if [ -z "$now" ]; then
    bad=$((bad + 1))
    echo "soak: kill $k: neither the save nor its backup reads"
    cp "$out/data/SaveData" "$out/unreadable-$k" 2>/dev/null
  elif [ "$now" -lt "$last" ] || [ "$now" -gt "$asked" ]; then
    bad=$((bad + 1))
    echo "soak: kill $k: the balance read back is $now, after $last before (at most $asked asked for)"
  else
    last=$now
  fi
done
echo "soak: $kills kills: $bad bad reads, $from_backup read from the backup, the balance went to $last"
[ $bad = 0 ]
