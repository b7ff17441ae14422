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

# 3. No display: a clear message and exit code 1.
DISPLAY=:97 SDL_VIDEODRIVER=x11 "$game" >"$work/out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "no display gave exit status $status"
grep -q "cannot open a display" "$work/out" || { cat "$work/out"; fail "no display: unclear message"; }

# 4. A missing asset is named, exit code 1.
mkdir -p "$work/copy"
cp "$game" "$work/copy/"
cp -r "$(dirname "$game")/assets" "$work/copy/assets"
rm "$work/copy/assets/sprites/switch_on.svg"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" "$work/copy/sortie" >"$work/out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a missing asset gave exit status $status"
grep -q "missing asset: .*switch_on.svg" "$work/out" || { cat "$work/out"; fail "the missing asset is not named"; }
# 5. Under Xvfb, whose OpenGL can only draw on the CPU, the game takes SDL's software renderer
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
