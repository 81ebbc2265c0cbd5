#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (60 s by
# default) on a copy of its committed seed corpus. New inputs stay in the
# working folder; copy the interesting ones into tests/data/fuzz by hand.
#   tests/fuzz/run_fuzzers.sh [seconds] [build folder]
# With --replay (what CI runs) it builds everything the fuzz build configures
# (the core, tssmap and the tests with clang, the targets with sanitizers), then
# runs each target once over every seed of its corpus, without fuzzing, and
# fails when one crashes:
#   tests/fuzz/run_fuzzers.sh --replay [build folder]
# The targets and their corpora come from the build's fuzz_targets.txt, which
# tests/fuzz/CMakeLists.txt writes. $FUZZ_TARGETS chooses some of them by name
# (one at a time on a busy machine).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
replay=false
if [[ "${1:-}" == --replay ]]; then
    replay=true
    shift
    seconds=0
else
    seconds="${1:-60}"
    shift $(($# > 0 ? 1 : 0))
fi
build="${1:-/tmp/tss-build-fuzz}"

# The compiler cache is left out: it gains little on sanitizer builds and
# does not take every clang fuzzer flag.
env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER CC=clang CXX=clang++ \
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTSS_FUZZ=ON -DTSS_BUILD_GUI=OFF -DTSS_BUILD_TESTS=ON -DTSS_BUILD_BENCH=OFF \
    -DTSS_BUILD_TOOLS=OFF >/dev/null

# name, program, corpus folder: one line a target, separated by tabs.
targets=()
while IFS= read -r line; do
    [[ -n "$line" ]] && targets+=("$line")
done <"$build/tests/fuzz/fuzz_targets.txt"
if [[ -n "${FUZZ_TARGETS:-}" ]]; then
    chosen=()
    for entry in "${targets[@]}"; do
        [[ " $FUZZ_TARGETS " == *" ${entry%%$'\t'*} "* ]] && chosen+=("$entry")
    done
    targets=("${chosen[@]}")
fi
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "run_fuzzers.sh: no fuzz targets chosen" >&2
    exit 2
fi

jobs="$(nproc)"
if $replay; then
    # Everything, so that no clang-only warning rots in a target CI skips.
    cmake --build "$build" --parallel "$jobs"
else
    names=()
    for entry in "${targets[@]}"; do
        names+=("${entry%%$'\t'*}")
    done
    cmake --build "$build" --parallel "$jobs" --target "${names[@]}"
fi

status=0
for entry in "${targets[@]}"; do
    IFS=$'\t' read -r target program corpus <<<"$entry"
    seeds=("$corpus"/*)
    if $replay; then
        # Files rather than a folder: each runs once and nothing is written.
        echo "== $target: ${#seeds[@]} seeds"
        if ! "$program" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/$target-" \
            "${seeds[@]}" >"$build/$target-replay.log" 2>&1; then
            tail -n 30 "$build/$target-replay.log" >&2
            echo "run_fuzzers.sh: $target failed on its corpus ($build/$target-replay.log)" >&2
            status=1
        fi
        continue
    fi
    work="$build/fuzz-work/$target"
    mkdir -p "$work"
    cp -n "${seeds[@]}" "$work"/
    echo "== $target for $seconds s"
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=300000 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-work/$target-" "$work"
done
exit $status
