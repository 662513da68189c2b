#!/usr/bin/env bash
# Times the renderer against its measuring sticks in one run: the reference frame through our
# director with both samplings, the same frame composited by pixman with both samplings, over the
# square that holds each sprite at any turn and over the sprite's own turned bounds (the tight
# box), the frame-copy floor, every level at 1920x1080, every level at 3840x2160 on one core and on
# four, the slowest frame of every level's opening at 3840x2160 on four, the brush strokes, the
# spa's frame and the logic tick. One core is the last processor, four the last four.
# Every round runs each program once, interleaved so that a busy moment hurts all of them alike;
# the tables show the median of the rounds and the ratios.
# Usage: bench/run-suite.sh [build folder] [rounds]
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
last=$(($(nproc) - 1))
one=()
four=()
if command -v taskset >/dev/null; then
    one=(taskset -c "$last")
    four=(taskset -c "$((last > 3 ? last - 3 : 0))-$last")
fi

results=$(mktemp)
trap 'rm -f "$results"' EXIT

# name,iterations,real_time,cpu_time,time_unit,... and the allocation counter; times in ms.
bench() {
    "$@" --benchmark_format=csv 2>/dev/null |
        awk -F, '/^name,/ { for (i = 1; i <= NF; ++i) if ($i ~ /allocs/) a = i }
                 /^"BM_/ { gsub(/"/, "", $1); sub(/\/(real|manual)_time$/, "", $1); sub(/\/iterations:[0-9]+/, "", $1); t = $3; if ($5 == "us") t /= 1000;
                           print $1, t; if (a) print "allocs:" $1, $a }'
}

# The ones that count their heap allocations, and the others: a CSV report keeps to one kind.
oneCore="BM_ReferenceFrame|BM_LevelFrame/.*/1920x1080/|BM_LevelFrame/.*/3840x2160/.*/threads:1"
oneCore+="|BM_BrushStrokeIntoCanvas|BM_LogicTick200Actions"
uncounted="BM_PaintCanvasStroke|BM_SpaFrame|BM_SpaBrushStroke"
for ((round = 1; round <= rounds; round++)); do
    for sampling in nearest bilinear; do
        for box in square tight; do
            "${one[@]}" "$build/bench/reference/reference_frame_pixman" 300 "$sampling" "$box" |
                sed -n "s/^pixman $sampling $box frame: median \([0-9.]*\) ms.*/pixman_${sampling}_$box \1/p" >>"$results"
        done
    done
    "${one[@]}" "$build/bench/reference/frame_copy_floor" |
        sed -n 's/^one 1024x768x4 frame copy: \([0-9.]*\) ms.*/copy_floor \1/p' >>"$results"
    bench "${one[@]}" "$build/bench/vl_bench" --benchmark_filter="$oneCore" --benchmark_min_time=0.2 >>"$results"
    bench "${one[@]}" "$build/bench/vl_bench" --benchmark_filter="$uncounted" --benchmark_min_time=0.2 >>"$results"
    bench "${four[@]}" "$build/bench/vl_bench" --benchmark_filter="BM_LevelFrame/.*/3840x2160/.*/threads:4" \
        --benchmark_min_time=0.2 >>"$results"
    bench "${four[@]}" "$build/bench/vl_bench" --benchmark_filter="BM_LevelOpening" >>"$results"
    echo "round $round of $rounds done" >&2
done

median() { grep "^$1 " "$results" | awk '{print $2}' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# The most allocations in any round; blank for a benchmark that does not count them.
most() { grep "^allocs:$1 " "$results" | awk 'BEGIN {m = 0} {if ($2 > m) m = $2} END {if (NR) print m}'; }
ms() { awk -v t="$1" 'BEGIN {printf (t < 0.01 ? "%.4f" : "%.3f"), t}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

floor=$(median copy_floor)
echo "Median of $rounds rounds, one core (${one[*]:-unpinned}), four cores (${four[*]:-unpinned}), times in ms;" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end:"
echo
echo "| reference frame, 1024x768 | ours | pixman | ours / pixman | pixman, tight box | ours / tight box | copy floor | ours / floor |"
echo "|---|---|---|---|---|---|---|---|"
for sampling in nearest bilinear; do
    ours=$(median "BM_ReferenceFrame/bilinear:$([ $sampling = bilinear ] && echo 1 || echo 0)")
    square=$(median "pixman_${sampling}_square")
    tight=$(median "pixman_${sampling}_tight")
    echo "| $sampling | $(ms "$ours") | $(ms "$square") | $(ratio "$ours" "$square") | $(ms "$tight") |" \
        "$(ratio "$ours" "$tight") | $(ms "$floor") | $(ratio "$ours" "$floor") |"
done
echo
echo "| level | 1920x1080 bilinear | 1920x1080 nearest | 3840x2160 bilinear, one core | 3840x2160 bilinear, four cores | 3840x2160 opening, slowest frame, four cores | heap allocations per frame (most in any round) |"
echo "|---|---|---|---|---|---|---|"
for level in $(grep -o '^BM_LevelFrame/[^/]*' "$results" | sort -u | cut -d/ -f2); do
    frame=BM_LevelFrame/$level
    allocations=$(for b in "$frame/1920x1080/bilinear/threads:1" "$frame/1920x1080/nearest/threads:1" \
        "$frame/3840x2160/bilinear/threads:1" "$frame/3840x2160/bilinear/threads:4"; do most "$b"; done |
        sort -g | tail -n 1)
    echo "| $level | $(ms "$(median "$frame/1920x1080/bilinear/threads:1")") |" \
        "$(ms "$(median "$frame/1920x1080/nearest/threads:1")") |" \
        "$(ms "$(median "$frame/3840x2160/bilinear/threads:1")") |" \
        "$(ms "$(median "$frame/3840x2160/bilinear/threads:4")") |" \
        "$(ms "$(median "BM_LevelOpening/$level/3840x2160/threads:4")") | $allocations |"
done
echo
echo "| benchmark | time | heap allocations per iteration (most in any round) |"
echo "|---|---|---|"
for name in BM_ReferenceFrame/bilinear:0 BM_ReferenceFrame/bilinear:1 BM_BrushStrokeIntoCanvas BM_PaintCanvasStroke \
    BM_SpaFrame BM_SpaBrushStroke BM_LogicTick200Actions; do
    echo "| $name | $(ms "$(median "$name")") | $(most "$name") |"
done
