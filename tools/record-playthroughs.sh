#!/usr/bin/env bash
# Writes the shipped playthrough scripts of playthroughs/ anew: the test drivers play each level
# from launch to Next and every touch they make is recorded. Run it after a level or the
# placeholder pack changes, then ./test.sh replays them through the real program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
source tools/cmake-generator.sh
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target playthroughs_tests vl_assets
"$build/tests/playthroughs_tests" --gtest_also_run_disabled_tests --gtest_filter='*Record*' "$@"
