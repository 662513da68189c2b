#!/usr/bin/env bash
# Builds the browser bundle into build-web/bundle: the native build first (the pack, the page's
# icons), then the game with Emscripten. Needs what tools/install-deps.sh --web installs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
build=build
source tools/cmake-generator.sh
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target vl_assets vl_web_icons
# Debian's Emscripten finds its JavaScript optimizer's modules there, whatever Node.js is used.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten builds its C and C++ libraries once into its cache; Debian's sits beside the
# compiler, which only root may write, so anyone else gets one of their own.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
    export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/velvetlantern-emscripten"
fi
build=build-web
source tools/cmake-generator.sh
emcmake cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVL_WEB_NATIVE_BUILD="$PWD/build" >/dev/null
cmake --build "$build" -j "$jobs" --target vl_web_bundle
