#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it writes its save, again and again on the
# same data folder. The game is asked to change the diamond balance by one every frame, and each
# change is a save. Most kills fall at a random moment after the game has begun writing (a moment
# before the kill the save on disk is read: the value the kill may not take back); one in five falls
# at a random moment from the start, while the game loads its save and restores a backup. After each
# kill the save is read back (or, when it does not read, its backup): it must read, hold a balance no
# lower than the one on disk just before the kill (the backup: no lower than after the kill before)
# and no higher than the changes the game was asked for. Afterwards the game must have set no save
# aside as unreadable and left no temporary files behind.
#   soak/kill_saves.sh GAME KILLS OUT_DIR
set -u
game=$1 kills=$2 out=$3
rm -rf "$out"
mkdir -p "$out/data"
script="$out/script"
changes=20000
for _ in $(seq 1 "$changes"); do printf 'call DataManager.DiamondChange(1)\nframes 1\n'; done >"$script"

balance() {  # the balance in FILE, or nothing when it does not read
  "$game" save show "$1" 2>/dev/null | sed -n 's/.*"DiamondNum": *\([0-9-]*\).*/\1/p'
}
identity() { stat -c '%i %Y' "$1" 2>/dev/null; }  # a file replaced by a rename has a new inode
pause() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

last=0 asked=0 bad=0 from_backup=0 while_writing=0 changed=0
for k in $(seq 1 "$kills"); do
  before=$(identity "$out/data/SaveData")
  "$game" --headless --script "$script" --data-dir "$out/data" >/dev/null 2>"$out/err" &
  pid=$!
  floor=$last
  if [ $((RANDOM % 5)) = 0 ]; then
    pause $((RANDOM % 1500))
  else
    # Until the save is replaced for the first time (at most 60 s: a sanitizer build starts slowly).
    for _ in $(seq 1 6000); do
      [ "$(identity "$out/data/SaveData")" != "$before" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.01
    done
    pause $((RANDOM % 300))
    on_disk=$(balance "$out/data/SaveData")
    [ -n "$on_disk" ] && floor=$on_disk && while_writing=$((while_writing + 1))
  fi
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if grep -q 'ERROR: AddressSanitizer\|runtime error' "$out/err"; then
    bad=$((bad + 1))
    echo "soak: kill $k: the game reported an error before the kill"
    cp "$out/err" "$out/err-$k"
  fi
  asked=$((asked + changes))
  now=$(balance "$out/data/SaveData")
  if [ -z "$now" ]; then
    now=$(balance "$out/data/SaveData.bak")
    [ -n "$now" ] && from_backup=$((from_backup + 1)) && floor=$last
  fi
  if [ -z "$now" ] && [ "$last" = 0 ] && [ ! -e "$out/data/SaveData" ] && [ ! -e "$out/data/SaveData.bak" ]; then
    now=0  # killed before its first save: a fresh record
  fi
  if [ -z "$now" ]; then
    bad=$((bad + 1))
    echo "soak: kill $k: neither the save nor its backup reads"
    cp "$out/data/SaveData" "$out/unreadable-$k" 2>/dev/null
  elif [ "$now" -lt "$floor" ] || [ "$now" -gt "$asked" ]; then
    bad=$((bad + 1))
    echo "soak: kill $k: the balance read back is $now, lower than $floor on disk before the kill" \
         "or above the $asked asked for"
  else
    [ "$now" -gt "$last" ] && changed=$((changed + 1))
    last=$now
  fi
done

# One last start that loads what the kills left and quits: the leftovers of a killed write go then.
"$game" --headless --frames 1 --data-dir "$out/data" >/dev/null 2>"$out/err" || {
  bad=$((bad + 1))
  echo "soak: the game did not start on the folder the kills left: $(tail -n 1 "$out/err")"
}
leftovers=$(find "$out/data" -mindepth 1 -maxdepth 1 ! -name SaveData ! -name SaveData.bak ! -name '*.lock' -printf '%f ')
if [ -n "$leftovers" ]; then
  bad=$((bad + 1))
  echo "soak: files left in the data folder after the kills: $leftovers"
fi
echo "soak: $kills kills ($while_writing while it wrote, $changed after which the balance had risen):" \
     "$bad bad, $from_backup read from the backup, the balance went to $last"
[ $bad = 0 ] && [ "$changed" -gt 0 ]
