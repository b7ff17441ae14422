#!/usr/bin/env bash
# Kills the game again and again while it saves as fast as it can (the music switch toggled
# thousands of times, a few milliseconds a save), and checks each time that the save file on disk
# is a whole save: the next start reads it without finding it damaged. Each round waits until
# saving is under way, kills at a random moment within the next second of saves, and fails if
# the game was not still saving when it was killed, so no round passes without checking.
# Usage: save_kill_test.sh SORTIE_SIM [ROUNDS] (default 30).
set -u
sim="$1"
rounds="${2:-30}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
whole='^\{"llc":[0-9]+,"score":[0-9]+,"musicsound":[01],"gamesound":[01]\}$'

{ echo "wait 2.5; press start"; for _ in $(seq 1 20000); do echo "press music"; done; } >"$work/saves.scn"
for round in $(seq 1 "$rounds"); do
  data="$work/data$round"
  mkdir -p "$data"
  "$sim" --data-dir "$data" --trace /dev/null --scenario "$work/saves.scn" 2>/dev/null &
  pid=$!
  # The first save comes with the start-up; a few hundred more follow every second.
  for _ in $(seq 1 3000); do [ -f "$data/data.json" ] && break; sleep 0.002; done
  [ -f "$data/data.json" ] || { kill -KILL "$pid"; fail "round $round: no save within six seconds"; }
  sleep "0.$(printf '%03d' $(( RANDOM % 1000 )))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  [ "$status" -eq 137 ] || fail "round $round: the game was not saving when it was killed (status $status)"
  text=$(cat "$data/data.json")
  [[ "$text" =~ $whole ]] || fail "round $round: the save on disk is not whole: '$text'"
  "$sim" --data-dir "$data" --trace /dev/null -e 'wait 2.5' 2>"$work/err" || fail "round $round: the next start failed"
  [ -f "$data/data.json.bad" ] && { cat "$data/data.json.bad"; fail "round $round: a damaged save was left on disk"; }
  grep -q . "$work/err" && { cat "$work/err"; fail "round $round: complaints on the next start"; }
  leftovers=$(find "$data" -name '*.tmp')
  [ -z "$leftovers" ] || fail "round $round: the killed save's temporary file outlived the next start: $leftovers"
  rm -rf "$data"
done
echo "save kill: $rounds rounds, each killed while saving; the save file was whole every time"
