#!/bin/sh
# Fails, listing them, if any source includes a header by a path that climbs out of its folder
# ("../shell/main2d.h"): such an include would step around the libraries' separate include roots.
cd "$1" || exit 2
if grep -rn --include='*.cpp' --include='*.h' '#include *"\.\./' app engine game frontends tests bench fuzz tools; then
  echo "includes that climb out of their folder (include \"folder/header.h\" and link its library instead)"
  exit 1
fi
