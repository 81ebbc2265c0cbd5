#!/usr/bin/env bash
# Installs what is missing (clang and its fuzzer runtime among it), builds the fuzz targets and runs
# each for a while on a copy of its seed corpus: scripts/fuzz.sh [seconds] [build folder]
# (scripts/fuzz.sh --replay [build folder] builds and replays the seeds only, as CI does).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
exec bash "$root/tests/fuzz/run_fuzzers.sh" "$@"
