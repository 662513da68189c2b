#!/usr/bin/env bash
# Builds everything and runs all the tests, with compiler warnings as errors.
# `./test.sh --sanitize` does the same under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build folder of its own.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
    build=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DVL_WERROR=ON -DVL_SANITIZE=ON -DVL_BUILD_BENCHMARKS=OFF)
fi
source tools/cmake-generator.sh
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" "${generator[@]}" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
