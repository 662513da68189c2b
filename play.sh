#!/usr/bin/env bash
# Builds the game and opens it in a window; any options go to the game (e.g. --size 1920x1080).
# `./play.sh --web [--port N]` builds the browser bundle instead and serves it on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
    port=8080
    if [ "${2:-}" = "--port" ]; then
        port=${3:?"--port needs a number"}
    elif [ $# -gt 1 ]; then
        echo "usage: ./play.sh --web [--port N]" >&2
        exit 2
    fi
    bash tools/install-deps.sh --web
    bash tools/build-web.sh
    exec node web/serve.mjs build-web/bundle --port "$port"
fi
bash tools/install-deps.sh
build=build
source tools/cmake-generator.sh
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target velvetlantern_desktop vl_assets
exec ./build/desktop/velvetlantern "$@"
