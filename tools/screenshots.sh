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

# The flight's moments, headless and deterministic: the real renderer through SDL's software
# renderer (bench/frame_bench), shown at a phone's 390 CSS px width. Each scenario runs, then two
# more seconds, then the frame is taken.
bench=${FRAME_BENCH:-build/release/frame_bench}
go='wait 2.5; press start'
flight() {  # NAME SCENARIO [frame_bench options...]
    local name=$1 scenario=$2; shift 2
    "$bench" --seconds 2 --scenario "$scenario" --screenshot "$work/$name.png" "$@" >/dev/null
    convert "$work/$name.png" -resize 390x "$out/$name.png"
    echo "$out/$name.png"
}
flight flight_land "$go; press missions; invulnerable on; autopilot hold; press mission:6; wait 126.6"
flight flight_sea "$go; press missions; invulnerable on; autopilot hold; press mission:2; wait 90"
flight crash "$go; press missions; press mission:3; wait 5.0"
flight survival_score "$go; press survival; wait 5.5"
flight survival_wave4 "$go; invulnerable on; autopilot hold; press survival; wait 2990"
flight paused "$go; press missions; invulnerable on; autopilot hold; press mission:1; wait 40" --paused
flight mission_select "$go; press missions" --cleared 5
flight pause_card "$go; press missions; invulnerable on; autopilot hold; press mission:1; wait 40; press pause"
# (watch.png is a real window's replay: SORTIE_WATCH_SHOT=FILE tests/window_hands_test.sh GAME)
flight retry "$go; press missions; press mission:2; invulnerable on; autopilot hold; wait 15; autopilot off; invulnerable off; until-idle max 200" --cleared 5
# Two of them in Spanish: the game speaks SORTIE_LANG's language (else the system's).
SORTIE_LANG=es flight es_mission_select "$go; press missions" --cleared 5
SORTIE_LANG=es flight es_narration "$go; press missions; invulnerable on; autopilot hold; press mission:1; wait 3"

# The moments a player remembers, at a phone's pixel ratio 2, taken the moment each scenario ends
# (five taps a second pin the aircraft at the ceiling until a missile finds it there); and the
# world filling a 4:3 window and a tablet.
moment() {  # NAME SIZE WIDTH SCENARIO
    "$bench" --seconds 0 --size "$2" --scenario "$4" --screenshot "$work/$1.png" >/dev/null
    convert "$work/$1.png" -resize "$3"x "$out/$1.png"
    echo "$out/$1.png"
}
taps=$(for i in $(seq 1 78); do printf 'tap; wait 0.2; '; done)
moment bomb_release 780x1688 390 "$go; press missions; invulnerable on; autopilot hold; press mission:1; wait 66.1"
moment bombs_burst 780x1688 390 "$go; press missions; invulnerable on; autopilot hold; press mission:1; wait 69.35"
moment crash_ceiling 780x1688 390 "$go; press missions; press mission:16; $taps wait 0.05; tap; wait 0.2; tap; wait 0.1"
moment ground_first_second 780x1688 390 "$go; press missions; invulnerable on; autopilot hold; press mission:6; wait 0.5"
moment flight_4x3 1200x900 600 "$go; press missions; invulnerable on; autopilot hold; press mission:6; wait 126.6"
moment flight_tablet 1536x2048 390 "$go; press missions; invulnerable on; autopilot hold; press mission:16; wait 14.08"

# Flak, drawn headless by the frame benchmark (SDL's software renderer, the dummy video driver):
# a burst of mission 16 while its rings close, then as it bursts; and the same moment with the
# collision boxes drawn over the pictures, cropped around the bomber and enlarged.
m16="wait 2.5; press start; press missions; autopilot evade; reaction 12; press mission:16"
flak() { "$bench" --seconds 1 --scenario "$m16; wait $1" --screenshot "$work/$2.png" ${3:-} >/dev/null 2>&1 || true; }
flak 17.25 flak_warning
flak 17.4667 flak_burst
flak 17.25 boxes --boxes
convert "$work/flak_warning.png" -resize 50% "$out/flak_warning.png" && echo "$out/flak_warning.png"
convert "$work/flak_burst.png" -resize 50% "$out/flak_burst.png" && echo "$out/flak_burst.png"
convert "$work/boxes.png" -crop 200x100+190+215 +repage -filter point -resize 300% "$out/aircraft_box.png" && echo "$out/aircraft_box.png"
