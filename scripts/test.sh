#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included, but they are not run) in
# build/test and runs every test; GUI tests get a private Xvfb when there is no display.
# Extra arguments go to ctest, e.g. scripts/test.sh -R tssui. The desktop checks (validators, file
# types, the Debian package) show their output even when they pass.
# Then, when no arguments were given, a second build with clang in build/fuzz (everything but the
# toolkit's parts, the fuzz targets with sanitizers) and each fuzz target run once over its seeds,
# so that neither rots.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
BUILD_DIR="$root/build/test" bash "$root/scripts/build.sh" RelWithDebInfo
status=0
ctest --test-dir "$root/build/test" --output-on-failure --label-exclude desktop "$@" || status=$?
ctest --test-dir "$root/build/test" --verbose --label-regex desktop "$@" || status=$?
if [[ $# -eq 0 ]]; then
    bash "$root/tests/fuzz/run_fuzzers.sh" --replay "$root/build/fuzz" || status=$?
fi
exit $status
