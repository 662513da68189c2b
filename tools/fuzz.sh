#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (float-cast-overflow included), in build-fuzz, and runs each for a
# bounded time from its committed seed corpus. New inputs the fuzzer finds go to a scratch folder,
# never into the committed corpus; a crashing input is kept in build-fuzz/findings.
#
#   tools/fuzz.sh [SECONDS]          each target for SECONDS (default 30)
#   tools/fuzz.sh --tests [SECONDS]  the whole test suite in the same clang build first
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --fuzz

run_tests=0
if [ "${1:-}" = "--tests" ]; then
    run_tests=1
    shift
fi
seconds=${1:-30}

build=build-fuzz
source tools/cmake-generator.sh
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DVL_WERROR=ON -DVL_SANITIZE=ON -DVL_FUZZ=ON -DVL_BUILD_BENCHMARKS=OFF >/dev/null
jobs=${JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "$run_tests" = 1 ]; then
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
fi

# libFuzzer puts the C++ library ahead of the shared sanitizer runtime in a program's list of
# libraries; the runtime still comes before the C library, which is all its interceptors need.
fuzz_asan_options="$ASAN_OPTIONS:verify_asan_link_order=0"
findings="$build/findings"
mkdir -p "$findings"
failed=()
for target in png particle settings script manifest; do
    program="$build/fuzz/fuzz_$target"
    [ -x "$program" ] || continue
    scratch=$(mktemp -d)
    cp fuzz/corpus/"$target"/* "$scratch"/
    echo "fuzz_$target: ${seconds} s"
    # No input may make one allocation of more than 64 MB: picture headers and counts in files
    # are checked before memory is taken.
    if ! ASAN_OPTIONS="$fuzz_asan_options" "$program" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
        -malloc_limit_mb=64 -print_final_stats=1 -artifact_prefix="$findings/$target-" "$scratch" \
        >"$findings/$target.log" 2>&1; then
        failed+=("fuzz_$target")
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)' \
        "$findings/$target.log" || true
    rm -rf "$scratch"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]} (inputs and logs in $findings)"
    exit 1
fi
