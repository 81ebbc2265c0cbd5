#!/usr/bin/env bash
# Takes docs/editor_de.png: the editor built in BUILD_FOLDER, started under LANG=de_DE.UTF-8
# with the demo map, its Edit menu open, under Xvfb. No generated system locale is needed: the
# editor picks its catalog from LANG itself.
#   tools/docs/german_shot.sh BUILD_FOLDER
# Needs xvfb, xdotool and imagemagick; it is not part of the test run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd)

if [[ -z ${IN_XVFB:-} ]]; then
    IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
cd "$work"
LANG=de_DE.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$build/TSSMapEditor" "$root/docs/demo_map.tss" &
editor=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --name "Map Editor" 2>/dev/null | head -1) && [[ -n $window ]] && break
    sleep 0.2
done
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
# The pointer over a map cell names it in the status bar; then the Edit menu opens.
xdotool mousemove $((X + 200)) $((Y + 200))
sleep 0.5
xdotool mousemove $((X + 120)) $((Y + 12)) click 1
sleep 1.5
top=$((Y > 20 ? Y - 20 : 0))
import -window root -crop "${WIDTH}x$((HEIGHT + Y - top))+$X+$top" +repage -strip \
    "$root/docs/editor_de.png"
kill "$editor"
