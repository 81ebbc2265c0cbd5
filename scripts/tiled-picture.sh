#!/usr/bin/env bash
# Renders docs/tiled_demo_map.png: the demo map exported as TMX and drawn by Tiled's tmxrasterizer
# (left) beside the editor's own rendering (right). Needs a built tssmap, Debian's tiled and
# ImageMagick:  scripts/tiled-picture.sh [path to tssmap]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tssmap=${1:-$root/build/release/tssmap}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tssmap" convert "$root/docs/demo_map.tss" "$work/demo.tmx"
QT_QPA_PLATFORM=offscreen tmxrasterizer "$work/demo.tmx" "$work/tiled.png" 2>/dev/null
"$tssmap" render "$root/docs/demo_map.tss" "$work/editor.png"
height=$(identify -format %h "$work/editor.png")
convert "$work/tiled.png" -size "16x$height" xc:white "$work/editor.png" +append -strip \
    "$root/docs/tiled_demo_map.png"
echo "wrote $root/docs/tiled_demo_map.png"
