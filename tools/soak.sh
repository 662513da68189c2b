#!/usr/bin/env bash
# The soak: a seeded monkey plays the game through the desktop session and its host (ads, the
# grown-up question and the exit question included) in three window shapes, under the sanitizers,
# and reports sessions, steps, hangs (a step over 2 s) and memory at the start and at the end.
# Then the finisher plays every scene of every level after random prefixes of touches and follows
# only the hint hand to the level's celebration; a level it cannot finish is a dead end, written
# as a script that replays to it, into build-asan/dead-ends/.
#
#   tools/soak.sh [EVENTS] [--seed N] [--prefixes N] [--levels L,L...] [--sizes WxH,WxH...]
#
# EVENTS is 1,000,000 by default (CI runs 100,000; 0 plays the finisher alone); --prefixes is 20
# for each scene and window shape by default, as CI runs it, in 1024x768 and 768x1024.
# A crash stops the run with the sanitizers' report and a non-zero status; so do a hang and a
# dead end, once the run is over.
set -euo pipefail
cd "$(dirname "$0")/.."
events=1000000
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    events=$1
    shift
fi
bash tools/install-deps.sh
build=build-asan
source tools/cmake-generator.sh
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DVL_WERROR=ON -DVL_SANITIZE=ON \
    -DVL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target vl_soak vl_assets
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
time "$build/desktop/vl_soak" "$events" --assets "$build/assets" --hang 2 --prefixes 20 \
    --dead-ends "$build/dead-ends" "$@"
