# Sourced by the scripts that need a real window: starts a private Xvfb with a portrait-friendly
# screen and exports DISPLAY. start_xvfb sets $xvfb_pid; the caller kills it when done.
start_xvfb() {
  local display=:$((80 + RANDOM % 19))
  Xvfb "$display" -screen 0 900x1400x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
}
