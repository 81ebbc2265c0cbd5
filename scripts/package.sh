#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it with lintian:
#   scripts/package.sh              a Release build of the editor and tssmap in build/package
#   scripts/package.sh BUILD_FOLDER packages a configured and built folder as it stands
#                                   (CI packages its RelWithDebInfo test build; the programs are
#                                   stripped either way)
# The package goes to $PACKAGE_DIR, or to the build folder's package/; its path is the last line
# printed. Fails when lintian reports an error.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ $# -eq 0 ]]; then
    bash "$root/scripts/install-deps.sh"
    dir=$root/build/package
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTSS_BUILD_TESTS=OFF \
        -DTSS_BUILD_BENCH=OFF -DTSS_BUILD_TOOLS=OFF
    cmake --build "$dir" --parallel "$(nproc)"
else
    dir=$(cd "$1" && pwd)
fi
out=${PACKAGE_DIR:-$dir/package}

rm -rf "$out"
mkdir -p "$out"
(cd "$dir" && cpack -G DEB -B "$out" >&2)
deb=$(find "$out" -maxdepth 1 -name '*.deb' -print -quit)
if [[ -z $deb ]]; then
    echo "package.sh: cpack made no package" >&2
    exit 1
fi
echo "$ lintian $(basename "$deb")" >&2
lintian --fail-on error --tag-display-limit 0 "$deb" >&2
echo "lintian: no error" >&2
echo "$deb"
