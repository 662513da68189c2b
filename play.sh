#!/usr/bin/env bash
# Builds the game and opens it in a window; any options go to the game (e.g. --size 1920x1080).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
build=build
source tools/cmake-generator.sh
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target velvetlantern_desktop vl_assets
exec ./build/desktop/velvetlantern "$@"
