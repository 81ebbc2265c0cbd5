#!/usr/bin/env bash
# Runs a freedesktop.org or Debian validator on the installed desktop files and shows its output:
#   validate.sh desktop|metainfo|manual|icon SOURCE_FOLDER
# Fails on any error or warning; exits 77 (skipped) when the validator is not installed.
set -euo pipefail

kind=$1
desktop=$2/desktop
app=io.github.tessarch.TSSMapEditor

need()
{
    if ! command -v "$1" >/dev/null; then
        echo "SKIPPED: $1 is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
}

case $kind in
    desktop)
        need desktop-file-validate
        echo "$ desktop-file-validate $app.desktop"
        out=$(desktop-file-validate "$desktop/$app.desktop" 2>&1) || status=$?
        echo "${out:-(no output)}"
        # A hint is advice, not a fault: the entry belongs both with the games and with the
        # development tools, which the validator points out.
        if [[ ${status:-0} -ne 0 ]] || grep -Eq ': (error|warning):' <<<"$out"; then
            exit 1
        fi
        # The editor keeps its preferences and music in the folder it is started from.
        if grep -q '^Path=' "$desktop/$app.desktop"; then
            echo "the entry must not choose the working folder"
            exit 1
        fi
        ;;
    metainfo)
        need appstreamcli
        echo "$ appstreamcli validate --no-net $app.metainfo.xml"
        appstreamcli validate --no-net --no-color "$desktop/$app.metainfo.xml"
        ;;
    manual)
        need man
        need groff
        for page in tssmap.1 TSSMapEditor.1; do
            echo "$ man --warnings -l $page; groff -ww -man -z $page"
            out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$desktop/$page" 2>&1 >/dev/null)
            out+=$(groff -ww -man -z "$desktop/$page" 2>&1)
            echo "${out:-(no warnings)}"
            [[ -z $out ]] || exit 1
        done
        ;;
    icon)
        # The scalable application icon: an SVG document that librsvg draws, at the size it is
        # drawn for, pixel for pixel as the PNG icon of that size.
        need rsvg-convert
        need /usr/bin/python3
        svg=$2/art/hicolor/scalable/apps/$app.svg
        echo "$ python3 -c 'xml.etree.ElementTree.parse(...)' $app.svg"
        /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
box = root.get("viewBox")
if root.tag != "{http://www.w3.org/2000/svg}svg" or not box:
    sys.exit(f"not an SVG picture with a viewBox: {root.tag}")
print(f"an SVG picture, viewBox {box}, {len(root)} paths")' "$svg"
        work=$(mktemp -d)
        trap 'rm -rf "$work"' EXIT
        echo "$ rsvg-convert -w 64 -h 64 $app.svg, against hicolor/64x64/apps/$app.png"
        rsvg-convert -w 64 -h 64 -o "$work/64.png" "$svg"
        "$(dirname "$0")/same_pixels.py" "$work/64.png" "$2/art/hicolor/64x64/apps/$app.png"
        ;;
    *)
        echo "usage: $0 desktop|metainfo|manual|icon SOURCE_FOLDER" >&2
        exit 2
        ;;
esac
