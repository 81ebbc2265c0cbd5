#!/usr/bin/env bash
# Takes docs/open_dialog.png: the editor installed into a scratch prefix, its Open dialog on a
# folder of maps under Xvfb with the installed file types and the thumbnails tssmap made, and
# what gio says of a map and of a map renamed to .bin.
#   tools/docs/open_dialog_shot.sh BUILD_FOLDER
# Needs xvfb, xdotool, x11-utils (xmessage) and imagemagick; it is not part of the test run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd)
work=/tmp/open-dialog-shot

if [[ -z ${IN_XVFB:-} ]]; then
    IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1720x900x24" "$0" "$@"
fi

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export XDG_DATA_DIRS=$work/prefix/share:/usr/share XDG_CACHE_HOME=$work/cache
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
update-mime-database "$work/prefix/share/mime" 2>/dev/null
gtk-update-icon-cache -q -f -t "$work/prefix/share/icons/hicolor"
tssmap=$work/prefix/bin/tssmap

# A few maps in every format, one saved under a name that does not tell.
maps=$work/maps
mkdir -p "$maps"
cp "$root/docs/demo_map.tss" "$maps/island.tss"
"$tssmap" convert "$maps/island.tss" "$maps/island.ts2" --yes 2>/dev/null
printf 'tileset 1\nfill 0\nline 0 5 29 5 1\nplace 10 10 300\n' |
    "$tssmap" edit "$maps/island.ts2" "$maps/snowfield.tsr" --script - --yes 2>/dev/null
printf 'tileset 2\n' | "$tssmap" edit "$maps/island.tss" "$maps/desert.tsm" --script - --yes 2>/dev/null
printf 'tileset 3\n' | "$tssmap" edit "$maps/island.tss" "$maps/wasteland-backup.bin" --script -

# Thumbnails as a file manager keeps them: tssmap draws each, the URI and time stamp go with it.
mkdir -p "$work/cache/thumbnails/normal"
for map in "$maps"/*; do
    uri="file://$map"
    thumbnail=$work/cache/thumbnails/normal/$(printf '%s' "$uri" | md5sum | cut -d' ' -f1).png
    "$tssmap" thumbnail "$map" "$thumbnail" 128
    convert "$thumbnail" -set Thumb::URI "$uri" -set Thumb::MTime "$(stat -c %Y "$map")" \
        "$thumbnail"
done

cd "$maps"
"$work/prefix/bin/TSSMapEditor" island.tss &
editor=$!
for _ in $(seq 100); do
    xdotool search --name "Map Editor" >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 2
xdotool mousemove 58 45 click 1 # the toolbar's Open button
sleep 3
xdotool mousemove 700 600
for map in island.tss wasteland-backup.bin; do
    echo "\$ gio info $map"
    gio info -a standard::content-type,thumbnail::path,thumbnail::is-valid "$map" |
        grep -v '^unix mount\|^local path\|^attributes' | sed "s|$work/cache/thumbnails/|~/.cache/thumbnails/|"
    echo
done >"$work/gio.txt"
xmessage -geometry +1100+0 -fn fixed -file "$work/gio.txt" &
sleep 1.5
import -window root -crop 1630x830+0+0 +repage "$root/docs/open_dialog.png"
kill "$editor"
