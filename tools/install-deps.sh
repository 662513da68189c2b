#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when they
# are all there already. `--fuzz` adds clang and its sanitizer and fuzzer runtimes, for
# tools/fuzz.sh; `--web` Emscripten and Node.js, for the browser build; `--web-tests` those and
# Chromium, for the browser tests.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    libpixman-1-dev
    libpng-dev zlib1g-dev libfreetype-dev fonts-liberation libpugixml-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-mixer-dev libmp3lame-dev espeak-ng
    default-jdk-headless
)
case "${1:-}" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --web) packages+=(emscripten) ;;
    --web-tests) packages+=(emscripten chromium) ;;
esac
# Any Node.js and npm will do; Debian's only where there is none.
if [[ "${1:-}" == --web* ]] && ! command -v node >/dev/null 2>&1; then packages+=(nodejs npm); fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
