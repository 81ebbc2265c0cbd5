#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (60 s by
# default) on a copy of its committed seed corpus. New inputs stay in the
# working folder; copy the interesting ones into tests/data/fuzz by hand.
#   tests/fuzz/run_fuzzers.sh [seconds] [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
build="${2:-/tmp/tss-build-fuzz}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTSS_FUZZ=ON -DTSS_BUILD_GUI=OFF -DTSS_BUILD_TESTS=ON -DTSS_BUILD_BENCH=OFF \
    -DTSS_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --target fuzz_map_file fuzz_map_part fuzz_map_script fuzz_tmx fuzz_recovery

# target name, corpus folder under tests/data/fuzz
targets=("fuzz_map_file map_file" "fuzz_map_part map_part" "fuzz_map_script map_script"
         "fuzz_tmx tmx" "fuzz_recovery recovery")
# Only the targets named in $FUZZ_TARGETS when that is set (one at a time on a busy machine).
if [[ -n "${FUZZ_TARGETS:-}" ]]; then
    chosen=()
    for entry in "${targets[@]}"; do
        [[ " $FUZZ_TARGETS " == *" ${entry%% *} "* ]] && chosen+=("$entry")
    done
    targets=("${chosen[@]}")
fi
for entry in "${targets[@]}"; do
    read -r target corpus <<<"$entry"
    work="$build/fuzz-work/$corpus"
    mkdir -p "$work"
    cp -n "$root/tests/data/fuzz/$corpus"/* "$work"/
    echo "== $target for $seconds s"
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=300000 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-work/$target-" "$work"
done
