#!/usr/bin/env bash
# Installs the game into a temporary prefix, checks the desktop files a Linux desktop reads, and
# starts the installed game headless from another folder: it must find its assets, reach its
# title screen (the start-up writes the save file) and quit cleanly when asked.
set -u
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
. "$here/headless_game.sh"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
app=$(ls "$work/prefix/share/applications/")
id=${app%.desktop}
for f in "bin/sortie" "share/sortie/assets/sprites.json" "share/sortie/assets/sounds/music1.ogg" \
         "share/sortie/assets/missions/data/01.mission" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/256x256/apps/$id.png" "share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -e "$work/prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$work/prefix/share/applications/$app" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 \
  || { cat "$work/as.log"; fail "appstreamcli validate"; }

[ "$("$work/prefix/bin/sortie" --version | wc -l)" -eq 1 ] || fail "--version prints one line"
[ "$("$work/prefix/bin/sortie" --help | wc -l)" -eq 1 ] || fail "--help prints one line"

mkdir -p "$work/elsewhere" && cd "$work/elsewhere"
run_until_saved "$work/prefix/bin/sortie" "$work/data" "$work/out"
[ "$status" -eq 0 ] || { cat "$work/out"; fail "the installed game exited with $status"; }
[ -f "$work/data/sortie/data.json" ] || { cat "$work/out"; fail "the installed game did not reach its title screen"; }
echo "install: all checks passed"
