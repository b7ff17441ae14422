#!/usr/bin/env bash
# Three copies of the game on one data folder: two toggle a switch as fast as they can, a third
# passes mission 1 in the middle of it, and a reader reads the save file all the while. Every read
# must find a whole save, the copies' killing must leave it whole, and the pass must still be in
# the file at the end, though the other two copies loaded the folder before it and save the
# values they loaded. Usage: save_two_copies_test.sh SORTIE_SIM
set -u
sim="$1"
work=$(mktemp -d)
pids=()
trap 'kill -KILL "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
whole='^\{"llc":[0-9]+,"score":[0-9]+,"musicsound":[01],"gamesound":[01]\}$'
data="$work/data"
mkdir -p "$data"
echo '{"llc":0,"score":25,"musicsound":1,"gamesound":1}' >"$data/data.json"

toggles() { echo "wait 2.5; press start"; for _ in $(seq 1 "$2"); do echo "press $1"; done; }
# Both toggle for longer than the test lasts; they are stopped with a kill at the end.
toggles music 1000000 >"$work/music.scn"
toggles sound 1000000 >"$work/sound.scn"
"$sim" --data-dir "$data" --trace "$work/music.jsonl" --scenario "$work/music.scn" 2>"$work/music.err" &
music=$!
"$sim" --data-dir "$data" --trace /dev/null --scenario "$work/sound.scn" 2>"$work/sound.err" &
sound=$!
pids=("$music" "$sound")

# Both have loaded once each one's toggles have reached the disk.
seen_music=0 seen_sound=0
for _ in $(seq 1 3000); do
  text=$(<"$data/data.json")
  [[ "$text" == *'"musicsound":0'* ]] && seen_music=1
  [[ "$text" == *'"gamesound":0'* ]] && seen_sound=1
  [ $((seen_music + seen_sound)) -eq 2 ] && break
  sleep 0.002
done
[ $((seen_music + seen_sound)) -eq 2 ] || fail "the two copies never both saved"
"$sim" --data-dir "$data" --trace /dev/null -e 'wait 2.5; press start; press missions; invulnerable on;
    autopilot hold; press mission:1; until-idle' 2>"$work/pass.err" || fail "the mission copy failed: $(cat "$work/pass.err")"
grep -q '"llc":1' "$data/data.json" || fail "the pass did not stay in the file: $(<"$data/data.json")"
for copy in "$music" "$sound"; do
  kill -0 "$copy" 2>/dev/null || fail "a toggling copy ended before the pass: the copies did not overlap"
done

# Reads while both go on saving, until the music copy's trace has moved well past the pass (it is
# written in 64 KB blocks), so its last whole save line comes after the pass.
trace_size() { stat -c %s "$work/music.jsonl"; }
until_size=$(( $(trace_size) + 256 * 1024 ))
reads=0
while [ "$(trace_size)" -lt "$until_size" ]; do
  text=$(<"$data/data.json")
  [[ "$text" =~ $whole ]] || fail "read $reads found a save that is not whole: '$text'"
  reads=$((reads + 1))
  [ "$reads" -lt 100000 ] || fail "the music copy's trace stopped growing"
done
kill -KILL "$music" "$sound"
wait "$music" "$sound" 2>/dev/null
[ "$reads" -gt 0 ] || fail "no read while both copies saved"
text=$(<"$data/data.json")
[[ "$text" =~ $whole ]] || fail "a killed copy left a save that is not whole: '$text'"
[[ "$text" == *'"llc":1,"score":25,'* ]] || fail "the pass was rolled back: '$text'"
last_save=$(grep '"ev":"save".*}$' "$work/music.jsonl" | tail -1)
[ -n "$last_save" ] || fail "the music copy traced no save"
[[ "$last_save" == *'llc\":1'* ]] || fail "the music copy's last traced save is not what it wrote: $last_save"
"$sim" --data-dir "$data" --trace /dev/null -e 'wait 2.5' 2>"$work/err" || fail "the next start failed"
grep -q . "$work/err" && fail "complaints on the next start: $(cat "$work/err")"
echo "two copies: $reads reads while both saved, every one whole; the pass made by a third copy kept"
