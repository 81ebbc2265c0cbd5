#!/usr/bin/env bash
# Configures and builds the editor with CMake, using every core.
#   scripts/build.sh [Release|Debug|RelWithDebInfo] [arguments for cmake --build...]
# The build goes to build/<type in lower case>, or to $BUILD_DIR when that is set.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
type=${1:-Release}
case "$type" in
    Release | Debug | RelWithDebInfo) ;;
    *)
        echo "usage: $0 [Release|Debug|RelWithDebInfo] [cmake --build arguments...]" >&2
        exit 2
        ;;
esac
shift $(($# > 0 ? 1 : 0))

dir=${BUILD_DIR:-$root/build/${type,,}}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type"
cmake --build "$dir" --parallel "$(nproc)" "$@"
