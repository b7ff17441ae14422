#!/usr/bin/env bash
# Three copies of the game on one data folder: two toggle a switch as fast as they can, a third
# passes mission 1 in the middle of it, and a reader reads the save file all the while. Every read
# must find a whole save, one copy's killing must leave it whole, and the pass must still be in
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
toggles music 1000 >"$work/music.scn"
toggles sound 100000 >"$work/sound.scn"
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
kill -0 "$music" 2>/dev/null || fail "the music copy ended before the pass: the copies did not overlap"

reads=0
while kill -0 "$music" 2>/dev/null; do
  text=$(<"$data/data.json")
  [[ "$text" =~ $whole ]] || fail "read $reads found a save that is not whole: '$text'"
  reads=$((reads + 1))
done
wait "$music" || fail "the music copy failed: $(cat "$work/music.err")"
kill -KILL "$sound"
wait "$sound" 2>/dev/null
[ "$reads" -gt 0 ] || fail "no read while both copies saved"
text=$(<"$data/data.json")
[[ "$text" =~ $whole ]] || fail "the killed copy left a save that is not whole: '$text'"
[[ "$text" == *'"llc":1,"score":25,'* ]] || fail "the pass was rolled back: '$text'"
grep -q '"llc":0' <(grep '"ev":"save"' "$work/music.jsonl" | tail -1) &&
  fail "the music copy traced a save that is not what it wrote"
"$sim" --data-dir "$data" --trace /dev/null -e 'wait 2.5' 2>"$work/err" || fail "the next start failed"
grep -q . "$work/err" && fail "complaints on the next start: $(cat "$work/err")"
echo "two copies: $reads reads while both saved, every one whole; the pass made by a third copy kept"
