#!/usr/bin/env bash
# Installs clang with its fuzzer runtime, builds the fuzz targets and runs each for a while on a
# copy of its seed corpus: scripts/fuzz.sh [seconds] [build folder]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh" clang libclang-rt-14-dev ninja-build
exec bash "$root/tests/fuzz/run_fuzzers.sh" "$@"
