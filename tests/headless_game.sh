# Sourced by the shell tests: runs the game headless until its start-up has written the save file
# (the end of the logo's two seconds), then asks it to quit as closing the window would.
# run_until_saved GAME DATA_HOME OUT — sets $status to the game's exit status.
run_until_saved() {
  local game="$1" data="$2" out="$3" pid
  XDG_DATA_HOME="$data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 1 60); do
    [ -f "$data/sortie/data.json" ] && break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"; status=$?
}
