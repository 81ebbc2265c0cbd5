#!/usr/bin/env bash
# Takes docs/territory.png: the editor built in BUILD_FOLDER with the demo map and View ›
# Territory on (kept in its editor.ini), under Xvfb; and docs/balance.png, Map › Balance… for
# the same map.
#   tools/docs/territory_shot.sh BUILD_FOLDER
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
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 LANG=C LANGUAGE= LC_ALL=
mkdir -p "$XDG_CONFIG_HOME/TSSMapEditor"
printf 'ShowTerritory=1\n' >"$XDG_CONFIG_HOME/TSSMapEditor/editor.ini"
cd "$work"
"$build/TSSMapEditor" "$root/docs/demo_map.tss" &
editor=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --name "Map Editor" 2>/dev/null | head -1) && [[ -n $window ]] && break
    sleep 0.2
done
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -strip "$root/docs/territory.png"

# Map › Balance…: the Map menu, then its last item.
xdotool mousemove $((X + ${MAP_MENU_X:-50})) $((Y + 12)) click 1
sleep 1
xdotool mousemove $((X + ${MAP_MENU_X:-50} + 30)) $((Y + ${BALANCE_ITEM_Y:-150})) click 1
sleep 2
dialog=$(xdotool search --name "Map Balance" 2>/dev/null | head -1)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -strip "$root/docs/balance.png"
kill "$editor"
