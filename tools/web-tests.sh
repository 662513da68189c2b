#!/usr/bin/env bash
# The browser tests: builds the bundle (and the native program they compare with), installs the
# test's npm packages from their lock file and plays the game in headless Chromium
# (tests/web/*.test.mjs). The suite prints the bundle's load time and frame times.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --web-tests
bash tools/build-web.sh
cmake --build build -j "${JOBS:-$(nproc)}" --target velvetlantern_desktop
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web
node --test --test-concurrency=1 --test-reporter=spec ./*.test.mjs
