#!/bin/sh
# Fails, listing them, if the SDL front end's sources ask whether they are built for the browser:
# what the browser adds lives in frontends/web, behind frontends/sdl/hooks/page_hooks.h.
cd "$1" || exit 2
if grep -rn --include='*.cpp' --include='*.h' 'EMSCRIPTEN' frontends/sdl; then
  echo "browser code in the SDL front end (give frontends/web the part, behind a page hook)"
  exit 1
fi
