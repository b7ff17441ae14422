#!/usr/bin/env bash
# The game in a real window under Xvfb, as ./play starts it: time to the first frame, resident
# memory and CPU on the main menu and in a flight (mission 1, climbing with Space), threads.
# Measured with the game's default settings, then again for comparison with the renderer forced
# by the player's own variables; first, the floor under the memory figures: a bare SDL window of
# the same size (bench/bare_window, built beside the game). Usage: bench/window_bench.sh
# [path/to/sortie] [--all]
#   default game: build/release/sortie (what ./play builds); --all adds OpenGL forced, which is
#   what the game took by itself under Xvfb before it learnt to avoid a software rasteriser.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/sortie
all=0
for arg in "$@"; do
  case "$arg" in
    --all) all=1 ;;
    *) game=$arg ;;
  esac
done
work=$(mktemp -d)
. scripts/xvfb.sh
start_xvfb
game_pid=
trap 'kill $xvfb_pid 2>/dev/null; [ -n "$game_pid" ] && kill $game_pid 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

mb_of() { awk '/VmRSS/ {printf "%d", $2 / 1024}' "/proc/$1/status"; }
threads_of() { awk '/Threads/ {print $2}' "/proc/$1/status"; }
keys() { xdotool windowfocus --sync "$window" key --delay 120 "$@" >/dev/null 2>&1 || true; }

# One setting: $1 is its label, the rest are variables for the game's environment.
measure() {
  local label=$1; shift
  local firsts=() renderer
  # Launch to first frame, three launches (the first one also warms the disk cache).
  for _ in 1 2 3; do
    rm -rf "$work/data"; : >"$work/log"
    local start_ns
    start_ns=$(date +%s%N)
    env "$@" XDG_DATA_HOME="$work/data" SORTIE_TIMINGS=1 "$game" 2>"$work/log" &
    game_pid=$!
    until grep -q "frame drawn" "$work/log" 2>/dev/null; do sleep 0.002; done
    firsts+=($(( ($(date +%s%N) - start_ns) / 1000000 )))
    kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=
  done
  renderer=$(sed -n 's/.*window open, renderer \([^ ]*\).*/\1/p' "$work/log")

  rm -rf "$work/data"
  env "$@" XDG_DATA_HOME="$work/data" "$game" 2>/dev/null &
  game_pid=$!
  window=$(xdotool search --sync --name Sortie | head -1)
  sleep 2.8; keys Return Return     # the logo, then start
  sleep 5                           # the glide to the main menu settles
  local menu_mb menu_threads idle
  menu_mb=$(mb_of "$game_pid"); menu_threads=$(threads_of "$game_pid")
  idle=$(bench/cpu_of.sh "$game_pid" 10)
  keys Return Return; sleep 2.5     # missions
  keys Return Return; sleep 1       # mission 1
  # Climb now and then, as a player would, while the flight is measured.
  ( for _ in $(seq 1 50); do xdotool key space >/dev/null 2>&1; sleep 0.25; done ) &
  local tapper=$! flight flight_mb flight_threads
  sleep 1
  flight=$(bench/cpu_of.sh "$game_pid" 10)
  flight_mb=$(mb_of "$game_pid"); flight_threads=$(threads_of "$game_pid")
  wait "$tapper" 2>/dev/null || true
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=

  local sorted
  sorted=$(printf '%s\n' "${firsts[@]}" | sort -n | tr '\n' ' ')
  echo "$label (renderer: $renderer)"
  echo "  first frame:        ${sorted% } ms   (target: at most 100 ms)"
  echo "  memory, menu:       ${menu_mb} MB, ${menu_threads} threads   (target: at most 40 MB)"
  echo "  memory, flight:     ${flight_mb} MB, ${flight_threads} threads   (target: at most 40 MB)"
  echo "  CPU idle on a menu: ${idle} % of one core   (target: under 1 %)"
  echo "  CPU in flight:      ${flight} % of one core   (target: at most 20 %)"
}

# The floor: an SDL window of the game's size that only clears and shows a frame.
floor() {
  local bare
  bare=$(dirname "$game")/bare_window
  [ -x "$bare" ] || { echo "bare SDL window: not built ($bare)"; return; }
  "$bare" 2>/dev/null &
  game_pid=$!
  xdotool search --sync --name "Bare window" >/dev/null
  sleep 2
  echo "bare SDL window (the floor, no fonts, pictures or sound): $(mb_of "$game_pid") MB resident"
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=
}

floor
measure "as players get it (default settings)"
measure "software renderer forced (SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)" \
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
if [ "$all" = 1 ]; then
  measure "OpenGL forced (SDL_RENDER_DRIVER=opengl)" SDL_RENDER_DRIVER=opengl
fi
