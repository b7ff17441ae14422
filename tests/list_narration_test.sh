#!/usr/bin/env bash
# sortie-list-narration on a shipped script, on a copy of the table with faults planted (a line
# the script shows taken out, one given another kind, a spare line no step shows), and on a
# script that is not there: each case's output lines and exit status.
# Usage: list_narration_test.sh SORTIE_LIST_NARRATION SOURCE_DIR
set -u
tool="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
tab=$'\t'

mkdir -p "$work/data"
cp "$src/assets/missions/data/01.mission" "$work/data/"
sed -e "/^1${tab}1${tab}/d" -e "s/^1${tab}2${tab}tutorial${tab}/1${tab}2${tab}tip${tab}/" \
  "$src/assets/missions/narration.tsv" >"$work/narration.tsv"
printf '1\t99\ttip\tA spare line for later.\n' >>"$work/narration.tsv"

# case | arguments | exit status | a line the output (stdout and stderr) must hold
cases=(
  "shipped|$src/assets/missions/data/01.mission|0|1${tab}1${tab}tutorial${tab}Tap to climb!"
  "shipped summary|$src/assets/missions/data/01.mission|0|mission 1: steps per phase 10 14 9 29 5 16, 86 s unbroken; table lines no step shows: none"
  "line missing|$work/data/01.mission|1|1${tab}1${tab}tutorial${tab}(not in the table)"
  "other kind|$work/data/01.mission|1|1${tab}2${tab}tutorial${tab}(the table has a tip line here: Missiles! Dodge them!)"
  "spare line|$work/data/01.mission|1|mission 1: steps per phase 10 14 9 29 5 16, 86 s unbroken; table lines no step shows: 99"
  "no script|--table $src/assets/missions/narration.tsv $work/none.mission|1|$work/none.mission: cannot read the script"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name args want_status want_line <<<"$c"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  out=$("$tool" $args 2>&1)
  status=$?
  if [ "$status" -ne "$want_status" ]; then
    echo "FAIL $name: exit status $status, expected $want_status"; failed=1
  fi
  if ! grep -qxF -- "$want_line" <<<"$out"; then
    echo "FAIL $name: no line '$want_line' in:"; echo "$out" | head -20; failed=1
  fi
done
exit "$failed"
