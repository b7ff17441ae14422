#!/usr/bin/env bash
# Kills the game again and again while it saves as fast as it can (the music switch toggled
# thousands of times), and checks each time that the save file on disk is a whole save: the
# next start reads it without finding it damaged.
set -u
sim="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

{ echo "wait 2.5; press start"; for _ in $(seq 1 20000); do echo "press music"; done; } >"$work/saves.scn"
for round in $(seq 1 30); do
  data="$work/data$round"
  mkdir -p "$data"
  "$sim" --data-dir "$data" --trace /dev/null --scenario "$work/saves.scn" 2>/dev/null &
  pid=$!
  sleep "0.0$(( RANDOM % 9 + 1 ))$(( RANDOM % 10 ))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ -f "$data/data.json" ] || continue   # killed before the first save
  "$sim" --data-dir "$data" --trace /dev/null -e 'wait 2.5' 2>"$work/err" || fail "round $round: the next start failed"
  [ -f "$data/data.json.bad" ] && { cat "$data/data.json.bad"; fail "round $round: a damaged save was left on disk"; }
  grep -q . "$work/err" && { cat "$work/err"; fail "round $round: complaints on the next start"; }
done
echo "save kill: 30 rounds, the save file was whole every time"
