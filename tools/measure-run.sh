#!/usr/bin/env bash
# Measures how fast the headless driver plays scripts, for the README's speed table: each script
# is played RUNS times (default 5) on one core and the median of every figure is printed as a
# Markdown table row.
#
#   tools/measure-run.sh [--runs N] SCRIPT...
#
# Per script, three runs of the program each time:
#   - as the tests and the driver run it (--stats): the time from launch to the end of the script
#     inside the program, the steps a second and the multiple of real time, the longest step and
#     the peak memory; and the same multiple for the whole process, start-up included;
#   - drawing every frame as the window does (--draw-every-frame --stats): the longest frame, a
#     step and its drawing together, which must stay within half a 60 fps frame;
#   - the same with three screenshots: the slowest one, drawing it and encoding it (the file is
#     written on a thread of its own).
# A script's own "# until T" and "# size WxH" lines are honoured, as the tests honour them.
# BUILD names the build folder (default build); it is brought up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
if [ "${1:-}" = "--runs" ]; then
    runs=$2
    shift 2
fi
if [ $# -eq 0 ]; then
    sed -n '2,/^set/{/^set/d;s/^# \{0,1\}//;p}' "$0"
    exit 2
fi

build=${BUILD:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    source tools/cmake-generator.sh
    cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target velvetlantern_desktop >/dev/null
program=$build/desktop/velvetlantern

# One core, as the figures are meant: the program runs on one thread anyway.
pin=()
command -v taskset >/dev/null 2>&1 && pin=(taskset -c "$(($(nproc) - 1))")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The median of column $2 of the file $1 in the scratch folder.
med() {
    awk -v c="$2" '{ print $c }' "$scratch/$1" | median
}

# The number after the words $1 in the program's --stats lines, or before them.
figure() {
    grep '^velvetlantern:' | sed -n "s/.*$1 \([0-9.]*\).*/\1/p" | head -n 1
}

figureBefore() {
    grep '^velvetlantern:' | sed -n "s/.* \([0-9.]*\) $1.*/\1/p" | head -n 1
}

echo "| script | game time | from launch | steps a second | × real time | × real time, whole process |" \
    "longest step | longest frame drawn | slowest screenshot (drawing + encoding) | peak memory |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for script in "$@"; do
    until=$(sed -n 's/^# until \([0-9.]*\).*/\1/p' "$script" | head -n 1)
    size=$(sed -n 's/^# size \([0-9]*x[0-9]*\).*/\1/p' "$script" | head -n 1)
    args=(--headless --offline --script "$script" --size "${size:-1024x768}" --stats)
    [ -n "$until" ] && args+=(--until "$until")
    end=${until:-$(awk '!/^#/ && NF { t = $1 } END { print t }' "$script")}
    shots=()
    for part in 0.25 0.5 0.75; do
        shots+=(--screenshot-at "$(awk -v e="$end" -v p="$part" 'BEGIN { print e * p }')":"$scratch/shot-$part.png")
    done
    : >"$scratch/fast" && : >"$scratch/drawn" && : >"$scratch/shots"
    for _ in $(seq "$runs"); do
        started=$(date +%s.%N)
        "${pin[@]}" "$program" "${args[@]}" 2>"$scratch/out" >/dev/null
        finished=$(date +%s.%N)
        game=$(grep '^velvetlantern:' "$scratch/out" | sed -n 's/.*(\([0-9.]*\) s of game time.*/\1/p')
        echo "$game $(figure in <"$scratch/out") $(figureBefore "steps a second" <"$scratch/out")" \
            "$(figureBefore "times real time" <"$scratch/out")" \
            "$(awk -v g="$game" -v s="$started" -v f="$finished" 'BEGIN { printf "%.0f", g / (f - s) }')" \
            "$(figure "longest step" <"$scratch/out")" "$(figure "peak memory" <"$scratch/out")" >>"$scratch/fast"
        "${pin[@]}" "$program" "${args[@]}" --draw-every-frame 2>"$scratch/out" >/dev/null
        figure "longest step" <"$scratch/out" >>"$scratch/drawn"
        "${pin[@]}" "$program" "${args[@]}" --draw-every-frame "${shots[@]}" 2>"$scratch/out" >/dev/null
        echo "$(figure "the slowest" <"$scratch/out") $(figureBefore "ms drawing" <"$scratch/out")" \
            "$(figureBefore "ms encoding" <"$scratch/out")" >>"$scratch/shots"
    done
    printf '| %s | %s s | %s ms | %s | %s× | %s× | %s ms | %s ms | %s ms (%s + %s) | %s MB |\n' \
        "$(basename "$script")" "$(med fast 1)" "$(awk -v s="$(med fast 2)" 'BEGIN { print s * 1000 }')" \
        "$(med fast 3)" "$(med fast 4)" "$(med fast 5)" "$(med fast 6)" "$(med drawn 1)" \
        "$(med shots 1)" "$(med shots 2)" "$(med shots 3)" "$(med fast 7)"
done
echo
echo "Medians of $runs runs each, one core of $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
