# Sourced by the scripts that need a real window: starts a private Xvfb with a portrait-friendly
# screen and exports DISPLAY. start_xvfb sets $xvfb_pid; the caller kills it when done.
# Xvfb picks a free display itself and names it once it is ready to take clients, so scripts
# running side by side never share or fight over one.
start_xvfb() {
  local pipe_dir number=""
  pipe_dir=$(mktemp -d)
  mkfifo "$pipe_dir/display"
  Xvfb -displayfd 3 -screen 0 900x1400x24 -nolisten tcp 3>"$pipe_dir/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$pipe_dir/display"
  rm -rf "$pipe_dir"
  if [ -z "$number" ]; then
    echo "xvfb: Xvfb did not start" >&2
    kill "$xvfb_pid" 2>/dev/null
    return 1
  fi
  export DISPLAY=":$number"
}
