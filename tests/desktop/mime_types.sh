#!/usr/bin/env bash
# Installs the map file types into a private data folder and checks that the desktop's own
# lookups (gio, and xdg-mime as a GNOME session uses it) name the right type for a map in each
# format, and for maps whose names do not tell: a TSS map renamed to .bin, a TSM map without an
# extension. Each map in the three older formats is made from the demo map by tssmap.
#   mime_types.sh TSSMAP DEMO_MAP SOURCE_FOLDER WORK_FOLDER
set -euo pipefail

tssmap=$1 demo=$2 source=$3 work=$4
for tool in update-mime-database gio xdg-mime; do
    if ! command -v $tool >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

rm -rf "$work"
mkdir -p "$work/data/mime/packages" "$work/maps"
cp "$source/desktop/io.github.tessarch.TSSMapEditor.xml" "$work/data/mime/packages/"
export XDG_DATA_HOME=$work/data XDG_DATA_DIRS=/usr/share
update-mime-database "$work/data/mime"

cp "$demo" "$work/maps/demo.tss"
for format in tsm ts2 tsr; do
    "$tssmap" convert "$demo" "$work/maps/demo.$format" --yes 2>/dev/null
done
cp "$demo" "$work/maps/renamed.bin"
cp "$work/maps/demo.tsm" "$work/maps/no-extension"

failed=0
while read -r file expected; do
    got=$(gio info -a standard::content-type "$work/maps/$file" |
        sed -n 's/^ *standard::content-type: //p')
    xdg=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$work/maps/$file")
    printf '%-14s gio: %-28s xdg-mime: %s\n' "$file" "$got" "$xdg"
    if [[ $got != "$expected" || $xdg != "$expected" ]]; then
        echo "  expected $expected"
        failed=1
    fi
done <<'CASES'
demo.tss       application/x-tessarch-tss
demo.tsm       application/x-tessarch-tsm
demo.ts2       application/x-tessarch-ts2
demo.tsr       application/x-tessarch-tsr
renamed.bin    application/x-tessarch-tss
no-extension   application/x-tessarch-tsm
CASES
exit $failed
