#!/usr/bin/env bash
# The real game binary, headless: it starts, reaches its title screen and writes the save at the
# end of the logo, stops cleanly when asked, and refuses clearly without a display or an asset.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
. "$here/headless_game.sh"

# 1. Starts and quits cleanly (SIGTERM is a request to quit, like closing the window).
run_until_saved "$game" "$work/data" "$work/out"
[ "$status" -eq 0 ] || { cat "$work/out"; fail "exit status $status after a request to quit"; }
grep -qx '{"llc":0,"score":0,"musicsound":1,"gamesound":1}' "$work/data/sortie/data.json" \
  || fail "the start-up did not write the default save"

# 2. A data folder that cannot be made: one line on stderr, and the game plays on.
XDG_DATA_HOME=/dev/null/nowhere SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" >"$work/out" 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { cat "$work/out"; fail "the game stopped without its data folder"; }
kill -TERM "$pid"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || { cat "$work/out"; fail "exit status $status without a data folder"; }
[ "$(grep -c "cannot use the data folder" "$work/out")" -eq 1 ] || { cat "$work/out"; fail "no single line about the data folder"; }

# 2b. An empty or relative XDG_DATA_HOME means the default folder under HOME, never /sortie/ or a
#     folder below wherever the game was started.
for xdg in "" "relative/data"; do
  rm -rf "$work/home" "$work/cwd"; mkdir -p "$work/home" "$work/cwd"
  (cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME="$xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$game" >"$work/out" 2>&1) &
  pid=$!
  for _ in $(seq 1 60); do [ -f "$work/home/.local/share/sortie/data.json" ] && break; sleep 0.1; done
  kill -TERM "$pid" 2>/dev/null; wait "$pid"
  [ -f "$work/home/.local/share/sortie/data.json" ] || { cat "$work/out"; fail "XDG_DATA_HOME='$xdg' did not save under HOME/.local/share"; }
  [ -z "$(ls -A "$work/cwd")" ] || fail "XDG_DATA_HOME='$xdg' wrote below the folder the game started in"
done

# 3. No display: a clear message and exit code 1, both when x11 is asked for and when SDL is left
# to choose (it would fall back on drawing off screen, unseen, until killed). Offscreen drawing is
# had only by asking for it. (No DISPLAY at all: any numbered one may be another test's Xvfb.)
for forced in x11 ""; do
  if [ -n "$forced" ]; then driver=(SDL_VIDEODRIVER="$forced"); else driver=(-u SDL_VIDEODRIVER); fi
  env -u DISPLAY -u WAYLAND_DISPLAY "${driver[@]}" XDG_DATA_HOME="$work/nodisplay" SDL_AUDIODRIVER=dummy timeout 20 "$game" >"$work/out" 2>&1; status=$?
  [ "$status" -eq 1 ] || { cat "$work/out"; fail "no display (SDL_VIDEODRIVER '$forced') gave exit status $status"; }
  [ "$(grep -c "cannot open a display" "$work/out")" -eq 1 ] || { cat "$work/out"; fail "no display (SDL_VIDEODRIVER '$forced'): unclear message"; }
done
[ ! -e "$work/nodisplay/sortie/data.json" ] || fail "without a display the game played on unseen"

# 4. Bad content stops the game before its window opens, with exit code 1 and a message naming the
# file and the thing: never a crash, a button that does nothing or an invisible aircraft.
fresh_copy() {
  rm -rf "$work/copy"
  mkdir -p "$work/copy"
  cp "$game" "$work/copy/"
  cp -r "$(dirname "$game")/assets" "$work/copy/assets"
}
refused() {  # refused WHAT EXPECTED-MESSAGE-PATTERN
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" timeout 20 "$work/copy/sortie" >"$work/out" 2>&1; status=$?
  [ "$status" -eq 1 ] || { cat "$work/out"; fail "$1 gave exit status $status"; }
  grep -q "$2" "$work/out" || { cat "$work/out"; fail "$1: the message does not say '$2'"; }
}
a="$work/copy/assets"
fresh_copy; rm "$a/sprites/switch_on.svg"
refused "a missing picture" "sprites.json:[0-9]*:[0-9]*: missing asset: .*switch_on.svg"
fresh_copy; rm "$a/sprites/switch_on.svg"; mkdir "$a/sprites/switch_on.svg"
refused "a folder in a picture's place" "sprites.json:[0-9]*:[0-9]*: missing asset: .*switch_on.svg"
fresh_copy; head -c 3000 /dev/urandom >"$a/sprites/switch_on.svg"
refused "a picture of random bytes" "sprites.json:[0-9]*:[0-9]*: damaged asset: .*switch_on.svg is cut short"
fresh_copy; head -c 200 "$(dirname "$game")/assets/sprites/switch_on.svg" >"$a/sprites/switch_on.svg"
refused "a picture cut short" "sprites.json:[0-9]*:[0-9]*: damaged asset: .*switch_on.svg is cut short"
fresh_copy; sed -i 's/"Bunker":/"Bunker2":/' "$a/prefabs.json"
refused "a prefab missing from prefabs.json" "09.mission:[0-9]*:[0-9]*: no prefab 'Bunker' in .*prefabs.json"
fresh_copy; sed -i 's/"bomber": {/"bomber2": {/' "$a/sprites.json"
refused "a sprite missing from sprites.json" "damaged asset: .*sprites.json: no sprite 'bomber'"
fresh_copy; sed -i '0,/"fps": 12/s//"fps": -12/' "$a/sprites.json"
refused "a negative frame rate" "sprites.json:[0-9]*:[0-9]*: damaged asset: .* has fps -12"
fresh_copy; rm "$a/missions/data/07.mission"
refused "a missing mission script" "07.mission:1:1: the mission's script is missing"
fresh_copy; echo '{' >"$a/prefabs.json"
refused "a damaged prefabs.json" "prefabs.json:2:1: damaged asset: "
fresh_copy; echo '{' >"$a/spawns.json"
refused "a damaged spawns.json" "spawns.json:2:1: damaged asset: "
fresh_copy; sed -i 's/"prefab": "Tankteam" }/"prefab": "Zeppelin" }/' "$a/spawns.json"
refused "a code naming a prefab prefabs.json lacks" "damaged asset: .*spawns.json: codes row 4 ('TK') makes 'Zeppelin'"
fresh_copy; mkdir -p "$a/fonts"; head -c 5000 /dev/urandom >"$a/fonts/DejaVuSans-Bold.ttf"
refused "a damaged font" "damaged asset: .*DejaVuSans-Bold.ttf"
fresh_copy; rm "$a/icon.svg"; mkdir "$a/icon.svg"
refused "a folder in the icon's place" "missing asset: .*icon.svg"
fresh_copy; head -c 3000 /dev/urandom >"$a/icon.svg"
refused "an icon of random bytes" "damaged asset: .*icon.svg"
fresh_copy; head -c 300 "$(dirname "$game")/assets/icon.svg" >"$a/icon.svg"
refused "an icon cut short" "damaged asset: .*icon.svg: cut short"

# 5. No audio device: one line on stderr, and the game plays on silent.
XDG_DATA_HOME="$work/silent" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none "$game" >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 1 60); do [ -f "$work/silent/sortie/data.json" ] && break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null || { cat "$work/out"; fail "the game stopped without an audio device"; }
kill -TERM "$pid"
wait "$pid"; status=$?
[ "$status" -eq 0 ] || { cat "$work/out"; fail "exit status $status without an audio device"; }
[ -f "$work/silent/sortie/data.json" ] || fail "without an audio device the start-up did not save"
[ "$(grep -c "no audio device" "$work/out")" -eq 1 ] || { cat "$work/out"; fail "no single line about the audio device"; }
# 6. Under Xvfb, whose OpenGL can only draw on the CPU, the game takes SDL's software renderer
#    by itself; a player's SDL_RENDER_DRIVER still wins.
if command -v Xvfb >/dev/null; then
  . "$here/../scripts/xvfb.sh"
  start_xvfb
  renderer_of() {
    env SDL_VIDEODRIVER=x11 "$@" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy SORTIE_TIMINGS=1 timeout 5 "$game" 2>&1 \
      | sed -n 's/.*window open, renderer \([a-z0-9]*\).*/\1/p'
  }
  default=$(renderer_of)
  own=$(renderer_of SDL_RENDER_DRIVER=opengl)
  kill "$xvfb_pid"
  [ "$default" = software ] || fail "under Xvfb the game took the '$default' renderer, not software"
  [ "$own" = opengl ] || fail "SDL_RENDER_DRIVER=opengl gave the '$own' renderer"
fi
echo "game window: all checks passed"
