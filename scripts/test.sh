#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included, but they are not run) in
# build/test and runs every test; GUI tests get a private Xvfb when there is no display.
# Extra arguments go to ctest, e.g. scripts/test.sh -R tssui.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
BUILD_DIR="$root/build/test" bash "$root/scripts/build.sh" RelWithDebInfo
ctest --test-dir "$root/build/test" --output-on-failure "$@"
