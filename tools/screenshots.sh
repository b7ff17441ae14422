#!/usr/bin/env bash
# Takes screenshots of the game's screens in a real window under Xvfb, driving it with the
# keyboard as a player would. Usage: tools/screenshots.sh [OUTDIR] [path/to/sortie]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
game=${2:-build/release/sortie}
mkdir -p "$out"
work=$(mktemp -d)
. scripts/xvfb.sh
start_xvfb
trap 'kill $game_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$game" &
game_pid=$!
window=$(xdotool search --sync --name Sortie | head -1)
shot() { sleep "$1"; import -window "$window" "$out/$2.png"; echo "$out/$2.png"; }
keys() { xdotool windowfocus --sync "$window" key --delay 120 "$@"; }

shot 0.9 logo
shot 2.0 title
keys Return Return
shot 2.5 main_menu
keys Return Return
shot 2.5 mission_select
