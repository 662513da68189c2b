#!/usr/bin/env bash
# The soak: a seeded monkey plays the game through the desktop session and its host (ads, the
# grown-up question and the exit question included) in three window shapes, under the sanitizers,
# and reports sessions, steps, hangs (a step over 2 s) and memory at the start and at the end.
#
#   tools/soak.sh [EVENTS] [--seed N]      (1,000,000 events by default; CI runs 100,000)
#
# A crash stops the run with the sanitizers' report and a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
shift || true
bash tools/install-deps.sh
build=build-asan
source tools/cmake-generator.sh
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DVL_WERROR=ON -DVL_SANITIZE=ON \
    -DVL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target vl_soak vl_assets
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
time "$build/desktop/vl_soak" "$events" --assets "$build/assets" --hang 2 "$@"
