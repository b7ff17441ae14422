#!/usr/bin/env bash
# The Debian package, as a player gets it: cpack makes it from this build, lintian finds no error
# in it, its version is the one every other place shows, and unpacked into a folder of its own
# (nothing installed) the game finds its assets beside itself and opens its window under Xvfb.
set -u
build="$1"
sim="$2"
work=$(mktemp -d)
xvfb_pid=""
trap 'rm -rf "$work"; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
fail() { echo "FAIL: $*"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps lintian Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

# 1. The package, named as Debian names it.
cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
version=$("$sim" --version | sed -n 's/^sortie-sim //p')
deb="$work/pkg/sortie_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/pkg"; fail "no $(basename "$deb")"; }

# 2. Lintian: no errors (it exits non-zero on one).
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }

# 3. What the package says of itself: the libraries dpkg-shlibdeps found, and one version.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libstdc++6 fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version $(dpkg-deb -f "$deb" Version) is not $version"
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
game="$root/usr/games/sortie"
for f in usr/games/sortie usr/share/man/man6/sortie.6.gz usr/share/doc/sortie/copyright usr/share/doc/sortie/changelog.gz \
         usr/share/sortie/assets/sprites.json usr/share/sortie/assets/sounds/music1.ogg; do
  [ -e "$root/$f" ] || fail "not in the package: $f"
done
ls "$root"/usr/share/applications/*.desktop "$root"/usr/share/metainfo/*.metainfo.xml \
   "$root"/usr/share/icons/hicolor/256x256/apps/*.png >/dev/null 2>&1 || fail "the desktop file, metainfo or icons are missing"
[ "$("$game" --version)" = "sortie $version" ] || fail "the packaged game says '$("$game" --version)', not sortie $version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root"/usr/share/metainfo/*.metainfo.xml | head -1)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', not $version"
zcat "$root/usr/share/man/man6/sortie.6.gz" | grep -q "\"sortie $version\"" || fail "the manual page does not name version $version"

# 4. Played from the unpacked folder, started from another: its window opens on the title screen.
. "$here/../scripts/xvfb.sh"
start_xvfb || fail "Xvfb did not start"
mkdir -p "$work/elsewhere" && cd "$work/elsewhere"
XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" >"$work/out" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sortie$' 2>/dev/null | head -1)
for _ in $(seq 1 100); do [ -f "$work/data/sortie/data.json" ] && break; sleep 0.1; done
kill -TERM "$pid" 2>/dev/null
wait "$pid"; status=$?
[ -n "$window" ] || { cat "$work/out"; fail "the packaged game opened no window"; }
[ "$status" -eq 0 ] || { cat "$work/out"; fail "the packaged game exited with $status"; }
[ -f "$work/data/sortie/data.json" ] || { cat "$work/out"; fail "the packaged game did not reach its title screen"; }
echo "package: $(basename "$deb") passes lintian and plays from $root"
