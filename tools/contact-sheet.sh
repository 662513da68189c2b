#!/usr/bin/env bash
# Screenshots of the game with the placeholder pack, joined into contact sheets: the title, the
# level screen and every built level mid-play, once per window shape; a level that hands over to
# a second scene (the soaks, the haldi pastes) shows that one too. Each level is a fresh headless
# run (exact 1/60 s steps, seed 1) that plays from the title through the level screen into its
# level and taps or drags a little there, so the sheets come out the same every time.
#
#   tools/contact-sheet.sh [--build DIR] [--out DIR] [--cell WxH] [--columns N] [--docs]
#
# The sheets land in DIR/contact-sheets (default build/contact-sheets): landscape.png (1024x768),
# portrait.png (768x1024), wide.png (1920x1080) and tall.png (1080x1920), the last two with the
# mirrored margins of phone windows, each with a SHAPE-hints.png beside it that shows every level's
# hint hand, and vocabulary.png, every shape and scene the manifest can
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
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target velvetlantern_desktop vl_artgen vl_sheet vl_assets >/dev/null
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
# the layer is squeezed about the centre along the long axis, and a scene laid out for landscape
# alone (the title, the manicures) is shrunk into a portrait window about its centre, so they
# are mapped to the design units that the driver takes.
at=0
squeeze_x=1
squeeze_y=1
centre_x=512
centre_y=384
edge=0
top=0
layer_x=512
layer_y=384
fit=1
line() {
    awk -v t="$at" -v d="$1" -v kind="$2" -v x="${3:-}" -v y="${4:-}" -v sx="$squeeze_x" -v sy="$squeeze_y" \
        -v cx="$centre_x" -v cy="$centre_y" -v lx="$layer_x" -v ly="$layer_y" -v f="$fit" 'BEGIN {
            printf "%.2f %s", t + d, kind
            if (x != "") printf " %.1f %.1f", cx + (x - lx) * f * sx, cy + (y - ly) * f * sy
            printf "\n"
        }'
}
# The layer of the scenes that follow: laid out for the window's orientation, or for landscape
# alone.
laid_out() {
    if [ "$1" = landscape ] && [ "$orientation" = p ]; then
        layer_x=512 layer_y=384 fit=0.75
    else
        layer_x=$centre_x layer_y=$centre_y fit=1
    fi
}
tap() { line "$1" down "$2" "$3"; line "$(awk -v d="$1" 'BEGIN { print d + 0.05 }')" up "$2" "$3"; }
pick() { if [ "$orientation" = l ]; then echo "$1"; else echo "$2"; fi; }
# The styling scenes' side panels stand 128 higher in portrait, with everything on them.
on_panel() { pick "$1" "$(after "$1" 128)"; }
after() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
# A finger put down at T on a tool at X,Y that then moves, 0.05 s apart, through the points
# P,Q that follow, each shifted by DX,DY (from where a tool works to the finger that holds it);
# it stays down unless `lift` follows.
stroke() {
    local t=$1 dx=$2 dy=$3 p
    line "$t" down "$4" "$5"
    shift 5
    for p in "$@"; do
        t=$(after "$t" 0.05)
        line "$t" move "$(after "${p%,*}" "$dx")" "$(after "${p#*,}" "$dy")"
    done
    last_time=$t
}
lift() { line "$1" up "$2" "$3"; }
# A tool taken at X,Y and let go at once at X2,Y2.
drag() {
    line "$1" down "$2" "$3"
    line "$(after "$1" 0.02)" move "$4" "$5"
    lift "$(after "$1" 0.02)" "$4" "$5"
}
# Points going round X,Y, N of them, R away: a tool rubbing there.
rub() {
    awk -v x="$1" -v y="$2" -v n="$3" -v r="$4" 'BEGIN { for (i = 0; i < n; i++) printf "%.1f,%.1f ", x + r * cos(i * 1.3), y + r * sin(i * 1.3) }'
}

# From launch to level $1: Play on the title, the level screen's next arrow, then the card.
open_level() {
    at=0
    laid_out landscape
    tap 5 245 400
    laid_out oriented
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
    case "$1" in
        1 | 5) laid_out landscape ;;
    esac
}

# What is done in each level before its picture is taken; the picture follows at $at + $shot,
# and for a level that goes on in a second scene, that one's at $at + $shot2, named $second.
play_level() {
    shot=2
    shot2=
    second=
    # How far the styling scenes' tool columns and item columns stand from their landscape
    # places: pushed to the window's edges on phones, the items further left in portrait.
    local left right
    left=$(after 0 "-$edge")
    right=$(pick "$(after 0 "$edge")" -256)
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
        3 | 6)
            # The feet soak for 10 s, then the pedicure: the file on the first toenail, then the
            # pink mask rubbed over the first cream spot, held there for the picture.
            shot=3
            second=pedicure
            # The file's hit brush is 20 left of and 10 (the groom's 30) above the finger, the
            # mask's 5 left of it; in portrait the foot stands 128 left and 256 higher.
            local crack shift_x shift_y
            shift_x=$(pick 0 -128)
            shift_y=$(pick 0 256)
            if [ "$1" = 3 ]; then crack="429 359"; else crack="465 289"; fi
            drag 10.2 $(pick "824 595" "568 595") $(after "${crack% *}" "$shift_x") $(after "${crack#* }" "$shift_y")
            stroke 12.2 "$(after 5 "$shift_x")" "$shift_y" 187 292 $(rub 470 713 30 25)
            shot2=$(after "$last_time" 0.1)
            ;;
        7 | 8)
            # The jar tips the turmeric into the bowl. Then the liquids, the spoon and Next lead
            # to the haldi, where the leaf paints the paste on, held down for the picture.
            drag 0.1 277.63 228 559 458
            shot=1.2
            second=haldi
            drag 1.8 730.59 273.6 373 409
            drag 3.2 "$(pick 854.54 655)" 297.6 373 409
            drag 4.6 97.35 294 537 457
            tap 10.4 $(pick "$(awk -v e="$edge" 'BEGIN { print 969 + e }') 713" "713 $(after 969 "$top")")
            # The leaf paints 38 left of and 68 above the finger: the face, the neck, an arm.
            if [ "$1" = 7 ]; then
                stroke 12.9 "$(pick 38 -90)" "$(pick -68 60)" 224.68 265.2 493,672 515,719 532,679 500,656 \
                    525,652 513,703 493,675 440,500 452,471 460,456 433,513
            else
                stroke 12.9 "$(pick 38 -90)" "$(pick -68 60)" 224.68 265.2 465,573 456,639 476,646 435,604 \
                    488,596 481,572 411,452 434,440 452,456
            fi
            shot2=$(after "$last_time" 0.1)
            ;;
        9 | 10)
            # The first brush paints the mask on half the face, held there for the picture: its
            # head is 30 left of and above the finger.
            local drops
            if [ "$1" = 9 ]; then
                drops="450,403 505,576 521,609 563,628 555,588 534,549 558,526 591,607 623,577 417,478 468,443"
            else
                drops="663,372 546,606 569,566 589,615 623,584 478,488 472,450 464,404 488,380 509,336 586,326"
            fi
            stroke 0.1 30 -30 "$(after 100 "-$edge")" "$(pick 604 732)" $drops
            shot=$(after "$last_time" 0.1)
            ;;
        11)
            # The hair tool and its second style, then the eye colour and its third, the blush on
            # the next page and its first. Tools stand at the left edge, items at the right.
            tap 0.2 "$(after 73 "$left")" "$(on_panel 618)"
            tap 1.2 "$(after 899 "$right")" "$(on_panel 454)"
            tap 2.4 "$(after 73 "$left")" "$(on_panel 290)"
            tap 3.4 "$(after 951 "$right")" "$(on_panel 290)"
            tap 4.6 "$(after 170 "$left")" "$(on_panel 220)"
            tap 5.6 "$(after 125 "$left")" "$(on_panel 454)"
            tap 6.6 "$(after 951 "$right")" "$(on_panel 618)"
            shot=8.5
            ;;
        12)
            # The second dress, then the bangles on the next page and their first pair.
            tap 0.2 "$(after 100 "$left")" "$(on_panel 352)"
            tap 1.1 "$(after 919 "$right")" "$(on_panel 454)"
            tap 2.0 "$(after 100 "$left")" "$(on_panel 218.2)"
            tap 2.9 "$(after 100 "$left")" "$(on_panel 556)"
            tap 3.8 "$(after 951 "$right")" "$(on_panel 618)"
            shot=5.5
            ;;
        13)
            # The second sherwani, then the third garland.
            tap 0.2 "$(after 125 "$left")" "$(on_panel 454)"
            tap 1.1 "$(after 919 "$right")" "$(on_panel 454)"
            tap 2.0 "$(after 73 "$left")" "$(on_panel 290)"
            tap 2.9 "$(after 971 "$right")" "$(on_panel 290)"
            shot=4.5
            ;;
        14)
            # The next backdrop, twice.
            tap 1.5 "$(after 55 "-$edge")" "$(pick 608 "$(after 864 "$top")")"
            tap 2.5 "$(after 55 "-$edge")" "$(pick 608 "$(after 864 "$top")")"
            shot=4
            ;;
        17 | 18)
            # The first jug tips into the pan and pours.
            drag 0.1 325 288 "$(pick 823 653)" 250
            shot=1.3
            ;;
        15)
            for b in 1 2 4 5; do tap "$(awk -v b="$b" 'BEGIN { print 0.5 * b }')" $(pick "$((122 + 130 * b)) 708" "$((-6 + 130 * b)) 180"); done
            shot=4
            ;;
        16)
            tap 1 $(pick "372 668" "279 725")
            tap 1.5 $(pick "512 668" "384 725")
            tap 2 $(pick "512 668" "384 725")
            shot=4
            ;;
    esac
}

# One fresh run of the game, its picture taken at the end, and a second one earlier in the run
# if a time for it is given; the script is optional. The run starts from the settings file
# $settings when one is named, else from none.
capture() {
    local name=$1 size=$2 time=$3 script=${4:-} early=${5:-}
    rm -rf "$work/data"
    if [ -n "${settings:-}" ]; then
        mkdir -p "$work/data"
        cp "$settings" "$work/data/settings.store"
    fi
    # The game's own log (touch points and the like) is shown only when a run fails.
    if ! "$game" --headless --offline --size "$size" ${script:+--script "$script"} --until "$time" \
        --screenshot-at "$time:$work/$name.png" ${early:+--screenshot-at "$early:$work/$name-early.png"} \
        --events "$work/$name.events" --writable "$work/data" >/dev/null 2>"$work/$name.log"; then
        cat "$work/$name.log" >&2
        exit 1
    fi
}

for shape in "${shapes[@]}"; do
    read -r shape_name size orientation <<<"$shape"
    width=${size%x*}
    height=${size#*x}
    # Phones push the edge buttons outwards by the phone offset: sideways in landscape, up in
    # portrait.
    read -r squeeze_x squeeze_y centre_x centre_y edge top < <(awk -v w="$width" -v h="$height" 'BEGIN {
        ratio = (w > h ? h / w : w / h) / 0.75
        if (ratio > 1) ratio = 1
        if (w > h) print ratio, 1, 512, 384, (1024 - 1024 * ratio) / 2, 0
        else print 1, ratio, 384, 512, 0, (1024 - 1024 * ratio) / 2
    }')
    cells=()
    capture "$shape_name-title" "$size" 4.5
    cells+=("$work/$shape_name-title.png=Title")
    { at=0; laid_out landscape; tap 5 245 400; at=10; laid_out oriented; tap 0 $(pick "$(awk -v e="$edge" 'BEGIN { print 959 + e }') 384" "703 512"); } >"$work/levels.txt"
    # The first two levels finished: the card on show carries its mark.
    printf 'velvetlantern-store 1\nbool LevelDone1 true\nbool LevelDone2 true\nend\n' >"$work/done.store"
    settings=$work/done.store capture "$shape_name-levels" "$size" 11.6 "$work/levels.txt"
    cells+=("$work/$shape_name-levels.png=Level screen")
    for level in $(seq 1 18); do
        script=$work/level$level.txt
        { open_level "$level"; play_level "$level"; } >"$script"
        first=$(after "$at" "$shot")
        if [ -n "$second" ]; then
            capture "$shape_name-level$level" "$size" "$(after "$at" "$shot2")" "$script" "$first"
            shots=("$work/$shape_name-level$level-early.png=Level $level" "$work/$shape_name-level$level.png=Level $level $second")
        else
            capture "$shape_name-level$level" "$size" "$first" "$script"
            shots=("$work/$shape_name-level$level.png=Level $level")
        fi
        scene=$(grep '"kind":"scene"' "$work/$shape_name-level$level.events" | tail -1 | sed 's/.*"name":"\([^"]*\)".*/\1/')
        case "$scene" in
            LoadingScreen | LevelScreen | MainScreen) continue ;;
        esac
        cells+=("${shots[@]}")
    done
    "$sheet" "$out/$($docs && echo contact-sheet-)$shape_name.png" --cell "$cell" --columns "$columns" "${cells[@]}"

    # Every level left alone once it takes touches: six seconds later its hint hand shows what to
    # do next (in a soak's level, in the pedicure that follows the soak's ten seconds).
    cells=()
    for level in $(seq 1 18); do
        script=$work/hint$level.txt
        open_level "$level" >"$script"
        idle=5.9
        case "$level" in 3 | 6) idle=17.9 ;; esac
        capture "$shape_name-hint$level" "$size" "$(after "$at" "$idle")" "$script"
        cells+=("$work/$shape_name-hint$level.png=Level $level")
    done
    "$sheet" "$out/$($docs && echo contact-sheet-)$shape_name-hints.png" --cell "$cell" --columns "$columns" "${cells[@]}"
done

"$artgen" --vocabulary "$work/vocabulary" >/dev/null
"$sheet" "$out/vocabulary.png" --cell "$($docs && echo 96x96 || echo 120x120)" --columns 12 "$work"/vocabulary/*.png
