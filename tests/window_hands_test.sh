#!/usr/bin/env bash
# The controls in the player's hands, in the real game window under Xvfb, driven as a player
# drives it: the mouse on the pause button and on the pause card's buttons, Esc and P, mission
# select's retry with its focus ring, the arrow up, a crash's replay, and a quit from survival. The game tells its
# state through SORTIE_STATE; clicks go to the places that state gives, through the letterbox.
set -u
game="$1"
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
game_pid=""
xvfb_pid=""
trap 'kill $game_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "state: $(cat "$work/state.json" 2>/dev/null)"; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool: skipped"; exit 0; }
. "$here/../scripts/xvfb.sh"
start_xvfb || fail "no X server"

mkdir -p "$work/data/sortie"
# Under the sanitizers, the X session's D-Bus library keeps a buffer of its own to the end: not
# the game's to free.
echo 'leak:libdbus-1.so' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
echo '{"llc":16,"score":0,"musicsound":1,"gamesound":1}' >"$work/data/sortie/data.json"
SORTIE_STATE="$work/state.json" XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" >"$work/out" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Sortie$' | head -1)
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window" 2>/dev/null

# is PYTHON-EXPRESSION: true when the expression holds for the state `s`.
is() {
  python3 - "$work/state.json" "$1" <<'PY'
import json, sys
try:
    s = json.load(open(sys.argv[1]))
except Exception:
    sys.exit(1)
sys.exit(0 if eval(sys.argv[2], {"s": s}) else 1)
PY
}
wait_for() {  # wait_for EXPRESSION WHAT [SECONDS]
  for _ in $(seq 1 $((${3:-15} * 10))); do is "$1" && return 0; sleep 0.1; done
  fail "$2"
}
# click CONTROL: the left button at the control's place, as SDL's letterbox maps the window. The
# view glides to a screen, so the place is taken once it has held for 0.3 s (the game writes its
# state with each frame it draws): on a loaded machine a place read mid-glide is somewhere else
# by the time the click lands.
click() {
  local at
  at=$(python3 - "$work/state.json" "$1" "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" <<'PY'
import json, sys, time
first = None
for _ in range(150):
    try:
        now = (json.load(open(sys.argv[1]))["controls"].get(sys.argv[2]), time.monotonic())
    except Exception:
        now = None
    if now and now[0]:
        if first and first[0] == now[0] and now[1] - first[1] >= 0.3:
            break
        if not first or first[0] != now[0]:
            first = now
    time.sleep(0.05)
else:
    sys.exit(1)
x, y = now[0]
w, h = (int(v) for v in sys.argv[3].split("x"))
scale = min(w / 720, h / 1280)
print(round((w - 720 * scale) / 2 + x * scale), round((h - 1280 * scale) / 2 + y * scale))
PY
) || fail "no control '$1' to click"
  xdotool mousemove --window "$window" $at click 1
}
key() { xdotool key --window "$window" "$1"; }
shows() { echo "'$1' in s['controls']"; }

wait_for "s['screen'] == 'title' and not s['logo'] and s['loaded']" "the title screen"
click start
wait_for "s['screen'] == 'main_menu'" "the start button by mouse"
click missions
wait_for "s['screen'] == 'mission_select'" "the missions button"
click mission:2
wait_for "s['flying'] and $(shows pause)" "a flight with its pause button"

# The pause button by mouse, and the card's go on.
click pause
wait_for "s['paused'] and $(shows resume) and $(shows quit)" "the pause button by mouse"
sleep 0.5
is "s['paused']" || fail "the pause held on its own"
click resume
wait_for "not s['paused'] and $(shows pause)" "go on by mouse, after the count-in"

# Esc pauses and goes on; so does P.
key Escape
wait_for "s['paused'] and $(shows resume)" "Esc pauses a flight"
key Escape
wait_for "not s['paused']" "Esc goes on"
key p
wait_for "s['paused'] and $(shows resume)" "P pauses a flight"
key p
wait_for "not s['paused'] and $(shows pause)" "P goes on"

# The quit by mouse: mission select at once, the retry offered and focused.
key p
wait_for "$(shows quit)" "P pauses again"
click quit
wait_for "s['screen'] == 'mission_select' and s['retry'] == 2 and $(shows retry)" "the quit by mouse"
is "s['focus'] == 'retry'" || fail "the retry is not focused"
key Up
wait_for "s['focus'] == 'mission:16'" "the arrow up moves the focus"
key Down
wait_for "s['focus'] == 'retry'" "the arrow down moves it back"
key Return
wait_for "s['flying'] and s['retry'] == 0" "Enter on the retry flies the mission again"
key Escape
wait_for "$(shows quit)" "Esc pauses the retried flight"
click quit
wait_for "s['screen'] == 'mission_select' and $(shows retry)" "quit again"
click retry
wait_for "s['flying']" "the retry by mouse"
key Escape
wait_for "$(shows quit)" "Esc pauses"
click quit
wait_for "s['screen'] == 'mission_select'" "quit"

# A crash, then its replay by mouse: the world waits while it plays, then mission select again.
click mission:2
wait_for "s['flying']" "mission 2 again"
wait_for "s['screen'] == 'mission_select' and $(shows watch)" "a crash, and the watch offered" 40
click watch
wait_for "s['watching']" "the watch by mouse"
[ -n "${SORTIE_WATCH_SHOT:-}" ] && { sleep 3; import -window "$window" "$SORTIE_WATCH_SHOT"; }
wait_for "not s['watching'] and s['screen'] == 'mission_select'" "the replay over, back at mission select"
click watch
wait_for "s['watching']" "the watch again"
key space
wait_for "not s['watching']" "a key ends the replay"

# A quit from survival: back at the main menu with no crash second.
click back
wait_for "s['screen'] == 'main_menu'" "the back button"
click survival
wait_for "s['flying'] and $(shows pause)" "a survival run"
click pause
wait_for "$(shows quit)" "the pause button in survival"
click quit
wait_for "s['screen'] == 'main_menu' and not s['flying']" "the quit from survival"

kill -TERM "$game_pid"
wait "$game_pid"; status=$?
game_pid=""
[ "$status" -eq 0 ] || { cat "$work/out"; fail "exit status $status"; }
echo "window hands: all checks passed"
