#!/usr/bin/env bash
# Times the renderer against its measuring sticks in one run, pinned to one core: the reference
# frame through our director with both samplings, the same frame composited by pixman with both,
# the frame-copy floor, real levels at 1920x1080, the brush stroke and the logic tick. Every
# round runs each program once, interleaved so that a busy moment hurts all of them alike; the
# table shows the median of the rounds and the ratios.
# Usage: bench/run-suite.sh [build folder] [rounds]
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) - 1))")

results=$(mktemp)
trap 'rm -f "$results"' EXIT

ours="BM_ReferenceFrame|BM_LevelFrame|BM_BrushStrokeIntoCanvas|BM_LogicTick200Actions"
for ((round = 1; round <= rounds; round++)); do
    for sampling in nearest bilinear; do
        "${pin[@]}" "$build/bench/reference/reference_frame_pixman" 300 "$sampling" |
            sed -n "s/^pixman $sampling frame: median \([0-9.]*\) ms.*/pixman_$sampling \1/p" >>"$results"
    done
    "${pin[@]}" "$build/bench/reference/frame_copy_floor" |
        sed -n 's/^one 1024x768x4 frame copy: \([0-9.]*\) ms.*/copy_floor \1/p' >>"$results"
    # name,iterations,real_time,cpu_time,time_unit,... and the allocation counter; times in ms.
    "${pin[@]}" "$build/bench/vl_bench" --benchmark_filter="$ours" --benchmark_format=csv 2>/dev/null |
        awk -F, '/^name,/ { for (i = 1; i <= NF; ++i) if ($i ~ /allocs/) a = i }
                 /^"BM_/ { gsub(/"/, "", $1); t = $3; if ($5 == "us") t /= 1000;
                           print $1, t; print "allocs:" $1, $a }' >>"$results"
    echo "round $round of $rounds done" >&2
done

median() { grep "^$1 " "$results" | awk '{print $2}' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
most() { grep "^allocs:$1 " "$results" | awk 'BEGIN {m = 0} {if ($2 > m) m = $2} END {print m}'; }
ms() { awk -v t="$1" 'BEGIN {printf (t < 0.01 ? "%.4f" : "%.3f"), t}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

pn=$(median pixman_nearest)
pb=$(median pixman_bilinear)
floor=$(median copy_floor)
on=$(median BM_ReferenceFrame/bilinear:0)
ob=$(median BM_ReferenceFrame/bilinear:1)

echo "Median of $rounds rounds, one core (${pin[*]:-unpinned}), times in ms:"
echo
echo "| reference frame, 1024x768 | ours | pixman | ours / pixman | copy floor | ours / floor |"
echo "|---|---|---|---|---|---|"
echo "| nearest | $(ms "$on") | $(ms "$pn") | $(ratio "$on" "$pn") | $(ms "$floor") | $(ratio "$on" "$floor") |"
echo "| bilinear | $(ms "$ob") | $(ms "$pb") | $(ratio "$ob" "$pb") | $(ms "$floor") | $(ratio "$ob" "$floor") |"
echo
echo "| benchmark | time | heap allocations per iteration (most in any round) |"
echo "|---|---|---|"
for name in BM_ReferenceFrame/bilinear:0 BM_ReferenceFrame/bilinear:1 BM_LevelFrameManicure/bilinear:0 \
    BM_LevelFrameManicure/bilinear:1 BM_LevelFrameDoli/bilinear:0 BM_LevelFrameDoli/bilinear:1 \
    BM_BrushStrokeIntoCanvas BM_LogicTick200Actions; do
    echo "| $name | $(ms "$(median "$name")") | $(most "$name") |"
done
