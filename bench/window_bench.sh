#!/usr/bin/env bash
# The game in a real window under Xvfb, with SDL's software renderer (what players without a GPU
# get, and steady to measure): time to the first frame, resident memory, CPU while idle on the
# main menu. Usage: bench/window_bench.sh [path/to/sortie]   (default: build/release/sortie)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/sortie}
work=$(mktemp -d)
. scripts/xvfb.sh
start_xvfb
trap 'kill $xvfb_pid 2>/dev/null; kill $game_pid 2>/dev/null; rm -rf "$work"' EXIT
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_DATA_HOME="$work" SORTIE_TIMINGS=1

start_ns=$(date +%s%N)
"$game" 2>"$work/log" &
game_pid=$!
until grep -q "frame drawn" "$work/log" 2>/dev/null; do sleep 0.002; done
first_ms=$(( ($(date +%s%N) - start_ns) / 1000000 ))

sleep 3   # the logo's two seconds, then press start with the keyboard
xdotool search --sync --name Sortie windowfocus --sync key Return >/dev/null 2>&1 || true
sleep 0.2
xdotool key Return >/dev/null 2>&1 || true
sleep 5   # the glide to the main menu settles
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
idle=$(bench/cpu_of.sh "$game_pid" 10)

echo "first frame:        ${first_ms} ms   (target: under 200 ms)"
echo "resident memory:    $((rss_kb / 1024)) MB   (target: under 100 MB)"
echo "CPU idle on a menu: ${idle} % of one core   (target: under 3 %)"
