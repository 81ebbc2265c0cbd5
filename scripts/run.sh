#!/usr/bin/env bash
# Installs what is missing, builds the release editor and starts it:
#   scripts/run.sh [map-file]
# The editor keeps its TSSMapEditor.ini and looks for bgm.mp3 in the current directory.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
BUILD_DIR="$root/build/release" bash "$root/scripts/build.sh" Release --target TSSMapEditor
exec "$root/build/release/TSSMapEditor" "$@"
