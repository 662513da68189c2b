#!/usr/bin/env bash
# Screenshots of the game with the placeholder pack, joined into contact sheets: the title, the
# level screen and every built level mid-play, once per window shape. Each shot is a fresh
# headless run (exact 1/60 s steps, seed 1) that plays from the title through the level screen
# into its level and taps or drags a little there, so the sheets come out the same every time.
#
#   tools/contact-sheet.sh [--build DIR] [--out DIR] [--cell WxH] [--columns N] [--docs]
#
# The sheets land in DIR/contact-sheets (default build/contact-sheets): landscape.png (1024x768),
# portrait.png (768x1024), wide.png (1920x1080) and tall.png (1080x1920), the last two with the
# mirrored margins of phone windows, and vocabulary.png, every shape and scene the manifest can
# name drawn on its stand-in. A level that opens no scene of its own yet is left out. --docs
# writes small landscape and portrait sheets and the vocabulary to docs/ for the README instead.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
out=
cell=320x240
columns=4
docs=false
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --cell) cell=$2; shift 2 ;;
        --columns) columns=$2; shift 2 ;;
        --docs) docs=true; shift ;;
        *) echo "usage: $0 [--build DIR] [--out DIR] [--cell WxH] [--columns N] [--docs]" >&2; exit 2 ;;
    esac
done
if $docs; then
    out=${out:-docs}
    cell=256x192
fi
out=${out:-$build/contact-sheets}

if [ ! -d "$build" ]; then
    source tools/cmake-generator.sh
    cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j 8 --target velvetlantern_desktop vl_artgen vl_sheet vl_assets >/dev/null
game=$build/desktop/velvetlantern
artgen=$build/tools/artgen/vl_artgen
sheet=$build/tools/artgen/vl_sheet
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The window shapes: name, size, and whether the design area is landscape.
shapes=("landscape 1024x768 l" "portrait 768x1024 p" "wide 1920x1080 l" "tall 1080x1920 p")
$docs && shapes=("${shapes[@]:0:2}")

# Script lines at times relative to $at. Points are given in the scene layer's units; on phones
# the layer is squeezed about the centre along the long axis, so they are mapped to the design
# units that the driver takes.
at=0
squeeze_x=1
squeeze_y=1
centre_x=512
centre_y=384
edge=0
line() {
    awk -v t="$at" -v d="$1" -v kind="$2" -v x="${3:-}" -v y="${4:-}" -v sx="$squeeze_x" -v sy="$squeeze_y" \
        -v cx="$centre_x" -v cy="$centre_y" 'BEGIN {
            printf "%.2f %s", t + d, kind
            if (x != "") printf " %.1f %.1f", cx + (x - cx) * sx, cy + (y - cy) * sy
            printf "\n"
        }'
}
tap() { line "$1" down "$2" "$3"; line "$(awk -v d="$1" 'BEGIN { print d + 0.05 }')" up "$2" "$3"; }
pick() { if [ "$orientation" = l ]; then echo "$1"; else echo "$2"; fi; }

# From launch to level $1: Play on the title, the level screen's next arrow, then the card.
open_level() {
    at=0
    tap 5 245 400
    local next card
    next=$(pick "$(awk -v e="$edge" 'BEGIN { print 959 + e }') 384" "703 512")
    # The card hangs at the same place in both orientations, so in portrait only its left half
    # lies inside the area through which a card is chosen.
    card=$(pick "512 400" "470 450")
    at=10
    for _ in $(seq 2 "$1"); do
        tap 0 $next
        at=$(awk -v t="$at" 'BEGIN { print t + 0.6 }')
    done
    at=$(awk -v t="$at" 'BEGIN { print t + 1.3 }')
    tap 0 $card
    # The level is built 3 s after the card is chosen and takes touches 2 s later.
    at=$(awk -v t="$at" 'BEGIN { print t + 5.5 }')
}

# What is done in each level before its picture is taken; the picture follows at $at + $shot.
play_level() {
    shot=2
    case "$1" in
        1 | 5)
            # The shower, dragged over the first drops of the hand: the brush runs 150 left of it.
            local drops
            if [ "$1" = 1 ]; then
                drops="278,475 325,422 417,341 502,224 287,571 338,511 424,424 492,337 582,266 327,649 373,577 435,522"
            else
                drops="269,333 338,295 426,274 532,215 302,579 353,506 418,431 501,321 559,227 376,677 416,588 434,514"
            fi
            line 1 down 843 533
            local t=1.1
            for d in $drops; do
                line "$t" move $((${d%,*} + 150)) "${d#*,}"
                t=$(awk -v t="$t" 'BEGIN { print t + 0.1 }')
            done
            shot=$(awk -v t="$t" 'BEGIN { print t + 0.05 }')
            ;;
        2)
            tap 1 140 260
            tap 1.5 167 547
            shot=3.5
            ;;
        4)
            tap 1 160 595
            tap 1.5 "$(pick 824 568)" 294
            tap 2 "$(pick 824 568)" 294
            shot=4
            ;;
        15)
            for b in 1 2 4 5; do tap "$(awk -v b="$b" 'BEGIN { print 0.5 * b }')" $(pick "$((122 + 130 * b)) 708" "$((-6 + 130 * b)) 964"); done
            shot=4
            ;;
        16)
            tap 1 $(pick "372 668" "244 924")
            tap 1.5 $(pick "512 668" "384 924")
            tap 2 $(pick "512 668" "384 924")
            shot=4
            ;;
    esac
}

# One fresh run of the game, its picture taken at the end; the script is optional.
capture() {
    local name=$1 size=$2 time=$3 script=${4:-}
    rm -rf "$work/data"
    # The game's own log (touch points and the like) is shown only when a run fails.
    if ! "$game" --headless --size "$size" ${script:+--script "$script"} --until "$time" \
        --screenshot-at "$time:$work/$name.png" --events "$work/$name.events" --writable "$work/data" \
        >/dev/null 2>"$work/$name.log"; then
        cat "$work/$name.log" >&2
        exit 1
    fi
}

for shape in "${shapes[@]}"; do
    read -r shape_name size orientation <<<"$shape"
    width=${size%x*}
    height=${size#*x}
    # Landscape phones also push the edge buttons outwards by the phone offset.
    read -r squeeze_x squeeze_y centre_x centre_y edge < <(awk -v w="$width" -v h="$height" 'BEGIN {
        ratio = (w > h ? h / w : w / h) / 0.75
        if (ratio > 1) ratio = 1
        if (w > h) print ratio, 1, 512, 384, (1024 - 1024 * ratio) / 2; else print 1, ratio, 384, 512, 0
    }')
    cells=()
    capture "$shape_name-title" "$size" 4.5
    cells+=("$work/$shape_name-title.png=Title")
    { at=0; tap 5 245 400; at=10; tap 0 $(pick "$(awk -v e="$edge" 'BEGIN { print 959 + e }') 384" "703 512"); } >"$work/levels.txt"
    capture "$shape_name-levels" "$size" 11.6 "$work/levels.txt"
    cells+=("$work/$shape_name-levels.png=Level screen")
    for level in $(seq 1 18); do
        script=$work/level$level.txt
        { open_level "$level"; play_level "$level"; } >"$script"
        time=$(awk -v t="$at" -v s="$shot" 'BEGIN { print t + s }')
        capture "$shape_name-level$level" "$size" "$time" "$script"
        scene=$(grep '"kind":"scene"' "$work/$shape_name-level$level.events" | tail -1 | sed 's/.*"name":"\([^"]*\)".*/\1/')
        case "$scene" in
            LoadingScreen | LevelScreen | MainScreen) continue ;;
        esac
        cells+=("$work/$shape_name-level$level.png=Level $level")
    done
    "$sheet" "$out/$($docs && echo contact-sheet-)$shape_name.png" --cell "$cell" --columns "$columns" "${cells[@]}"
done

"$artgen" --vocabulary "$work/vocabulary" >/dev/null
"$sheet" "$out/vocabulary.png" --cell "$($docs && echo 96x96 || echo 120x120)" --columns 12 "$work"/vocabulary/*.png
