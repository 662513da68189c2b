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
# One file at a time, each with a Chromium of its own, so that none takes time from another's
# real-speed play (and older Node.js, without --test-concurrency, does the same).
passed=0
failed=0
for file in ./*.test.mjs; do
    log=$(mktemp)
    status=0
    node --test --test-reporter=spec "$file" 2>&1 | tee "$log" || status=1
    pass=$(sed -n 's/^ℹ pass \([0-9]*\)$/\1/p' "$log" | tail -1)
    fail=$(sed -n 's/^ℹ fail \([0-9]*\)$/\1/p' "$log" | tail -1)
    rm -f "$log"
    # A file that failed without a count of its own (it did not load) counts as one failure.
    [ "$status" -ne 0 ] && [ "${fail:-0}" -eq 0 ] && fail=1
    passed=$((passed + ${pass:-0}))
    failed=$((failed + ${fail:-0}))
done
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
