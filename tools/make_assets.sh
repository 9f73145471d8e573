#!/bin/bash
# Draws the program's own pictures and its alert sound into assets/.
# Needs ImageMagick's convert with its pango coder (Debian:
# libmagickcore-6.q16-6-extra), the URW fonts (fonts-urw-base35) and sox. The
# output is committed; the build only bundles it (root CMakeLists.txt,
# "pomilo_assets").
#
# Every picture but the program icon also comes at twice its size, named with
# "@2x" before the extension, for screens with a device pixel ratio of 2: Qt
# takes that file in place of the plain one there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Pango would set the logo in some other font without a word.
convert -list format | grep -q '^ *PANGO' ||
  { echo "ImageMagick has no pango coder: install libmagickcore-6.q16-6-extra" >&2; exit 1; }
[ -n "$(fc-list 'URW Gothic:style=Demi')" ] ||
  { echo "URW Gothic Demi is missing: install fonts-urw-base35" >&2; exit 1; }

# Round ends and corners for the strokes of the button pictures.
round='stroke-linecap round stroke-linejoin round'

# Same bytes on every run: no time stamps, no comments.
png_opts=(-strip -define png:exclude-chunks=date,time)

# A button picture is drawn on a 128 x 128 transparent canvas and scaled
# down to 32 x 32 and to 64 x 64, which smooths its edges. Each size gets a
# greyed copy for the disabled button.
button() {
  local name=$1
  shift
  convert -size 128x128 xc:none "$@" "$work/$name.miff"
  local size suffix
  for size in 32 64; do
    suffix=$([ "$size" -eq 64 ] && echo @2x || true)
    convert "$work/$name.miff" -filter Lanczos -resize "${size}x${size}" \
      "${png_opts[@]}" "PNG32:$out/$name$suffix.png"
    convert "$out/$name$suffix.png" -colorspace Gray -fill white -colorize 45% \
      -channel A -evaluate multiply 0.7 +channel \
      "${png_opts[@]}" "PNG32:$out/${name}_disabled$suffix.png"
  done
}

# An open book: a blue cover under two white pages with lines of text.
button book \
  -fill '#1f4e9c' -stroke '#143566' -strokewidth 4 \
  -draw 'polygon 6,40 64,50 122,40 122,106 64,118 6,106' \
  -fill white -stroke '#5a6372' -strokewidth 4 \
  -draw "path 'M 14,28 Q 40,20 62,34 L 62,108 Q 40,96 14,100 Z'" \
  -draw "path 'M 114,28 Q 88,20 66,34 L 66,108 Q 88,96 114,100 Z'" \
  -fill none -stroke '#8d99ab' -strokewidth 4 \
  -draw "path 'M 22,46 Q 38,42 54,50'" -draw "path 'M 22,60 Q 38,56 54,64'" \
  -draw "path 'M 22,74 Q 38,70 54,78'" -draw "path 'M 74,50 Q 90,42 106,46'" \
  -draw "path 'M 74,64 Q 90,56 106,60'" -draw "path 'M 74,78 Q 90,70 106,74'"

# A hand pointing at the highlighted row of a list.
button handlist \
  -fill white -stroke '#5a6372' -strokewidth 4 -draw 'rectangle 60,8 122,120' \
  -fill '#8ec5ff' -stroke none -draw 'rectangle 63,56 119,76' \
  -fill '#2f6fd1' -draw 'rectangle 68,22 76,30' -draw 'rectangle 68,42 76,50' \
  -draw 'rectangle 68,62 76,70' -draw 'rectangle 68,82 76,90' -draw 'rectangle 68,102 76,110' \
  -stroke '#5a6372' -strokewidth 5 \
  -draw "$round line 84,26 112,26" -draw "$round line 84,46 112,46" -draw "$round line 84,66 112,66" \
  -draw "$round line 84,86 112,86" -draw "$round line 84,106 112,106" \
  -fill '#2f6fd1' -stroke '#143566' -strokewidth 4 -draw 'rectangle 4,60 18,104' \
  -fill '#f6c99b' -stroke '#9a5f2c' -strokewidth 4 \
  -draw 'roundrectangle 34,60 80,74 7,7' \
  -draw 'roundrectangle 16,56 50,104 12,12' \
  -fill none -draw "$round line 26,78 46,78" -draw "$round line 26,90 46,90" \
  -fill '#f6c99b' -draw "path 'M 26,58 Q 30,44 42,52 L 44,62'"

# A compact disc: a silver disc with a rainbow shine and a hole in the middle.
button cd \
  -fill '#d9dee6' -stroke '#6b7686' -strokewidth 4 -draw 'circle 64,64 64,6' \
  -stroke none \
  -fill '#ff5db1a0' -draw 'path "M 64,64 L 64,10 A 54,54 0 0,1 102,26 Z"' \
  -fill '#ffd23fa0' -draw 'path "M 64,64 L 102,26 A 54,54 0 0,1 118,64 Z"' \
  -fill '#45c4ffa0' -draw 'path "M 64,64 L 64,118 A 54,54 0 0,1 26,102 Z"' \
  -fill '#7be07ba0' -draw 'path "M 64,64 L 26,102 A 54,54 0 0,1 10,64 Z"' \
  -fill '#f4f6f9' -stroke '#8d99ab' -strokewidth 3 -draw 'circle 64,64 64,42' \
  -fill '#b9c2cf' -stroke none -draw 'circle 64,64 64,50' \
  \( +clone -alpha extract -fill black -draw 'circle 64,64 64,56' \) \
  -alpha off -compose CopyOpacity -composite -compose Over

# A red cross.
button cross \
  -stroke '#7d0a0a' -strokewidth 30 -draw "$round line 30,30 98,98" -draw "$round line 98,30 30,98" \
  -stroke '#e32626' -strokewidth 20 -draw "$round line 30,30 98,98" -draw "$round line 98,30 30,98"

# A green tick.
button tick \
  -fill none -stroke '#14641c' -strokewidth 30 -draw "$round polyline 20,68 50,98 108,28" \
  -stroke '#2fbf3a' -strokewidth 20 -draw "$round polyline 20,68 50,98 108,28"

# A page with a red arrow into a diskette.
button save \
  -fill '#2f6fd1' -stroke '#143566' -strokewidth 4 \
  -draw 'polygon 48,52 114,52 124,62 124,124 48,124' \
  -fill '#c7ced8' -stroke '#5a6372' -draw 'rectangle 64,52 106,76' \
  -fill '#2f6fd1' -stroke none -draw 'rectangle 92,56 100,72' \
  -fill white -stroke '#5a6372' -draw 'rectangle 60,94 112,124' \
  -fill white -stroke '#5a6372' -strokewidth 4 \
  -draw 'polygon 4,4 36,4 50,18 50,62 4,62' -fill '#d5dbe3' -draw 'polygon 36,4 36,18 50,18' \
  -stroke '#8d99ab' -draw "$round line 12,26 40,26" -draw "$round line 12,38 40,38" -draw "$round line 12,50 30,50" \
  -stroke '#a30d0d' -strokewidth 18 -draw "$round line 30,46 64,80" \
  -stroke '#e32626' -strokewidth 10 -draw "$round line 30,46 64,80" \
  -fill '#e32626' -stroke '#a30d0d' -strokewidth 4 -draw 'polygon 50,90 88,94 84,56'

# The big pictures of the picture choice and the music player: 345 x 338 on
# white, and the same drawn at twice the scale. Usage: big NAME SCALE ARGS...,
# where ARGS draw in 345 x 338 coordinates, each drawing led by "$scale_to".
big() {
  local name=$1 scale=$2 suffix=
  shift 2
  [ "$scale" -eq 1 ] || suffix=@${scale}x
  convert -size $((345 * scale))x$((338 * scale)) xc:white "$@" \
    -strip -quality 90 "$out/$name$suffix.jpg"
}
for scale in 1 2; do
  scale_to="scale $scale,$scale"
  # The arrow of the picture choice: black, pointing right, on white.
  big arrow "$scale" -fill black \
    -draw "$scale_to polygon 40,132 190,132 190,60 305,169 190,278 190,206 40,206" \
    -type TrueColor
  # Play and pause for the music player: a red triangle beside two red bars.
  big playpause "$scale" -fill '#e01b1b' \
    -draw "$scale_to polygon 36,79 176,169 36,259" \
    -draw "$scale_to rectangle 206,79 246,259" -draw "$scale_to rectangle 271,79 311,259"
done

# The program icon, drawn in packaging/icons/pomilo.svg (a sunny picture card
# and a note on a blue tile), rendered for the window and at every size of the
# desktop's icon theme.
icons=$(cd "$(dirname "$0")/../packaging/icons" && pwd)
render_icon() {
  rsvg-convert -w "$1" -h "$1" "$icons/pomilo.svg" | convert - "${png_opts[@]}" "PNG32:$2"
}
render_icon 256 "$out/pomilo.png"
for px in 16 22 24 32 48 64 128 256; do
  mkdir -p "$icons/hicolor/${px}x$px/apps"
  render_icon "$px" "$icons/hicolor/${px}x$px/apps/pomilo.png"
done

# The maker's logo for the About window: "Pomilo" in bright letters of URW
# Gothic Demi with a dark outline, 137 x 33 and 274 x 66. The letters are set
# large and trimmed, with room around them for the outline, which is trimmed
# again before the logo is scaled down.
logo_markup='<span font="URW Gothic Semi-Bold 120">'
letters=(P o m i l o)
colours=('#e53935' '#fb8c00' '#43a047' '#1e88e5' '#8e24aa' '#fdd835')
for i in "${!letters[@]}"; do
  logo_markup+="<span foreground=\"${colours[$i]}\">${letters[$i]}</span>"
done
logo_markup+='</span>'
convert -background none "pango:$logo_markup" -trim +repage \
  -bordercolor none -border 12 \
  \( +clone -alpha extract -morphology Dilate Disk:8 -background '#1c2a44' -alpha shape \) \
  +swap -background none -layers merge -trim +repage "$work/logo.miff"
convert "$work/logo.miff" -resize 131x29 -gravity center -background none -extent 137x33 \
  "${png_opts[@]}" "PNG32:$out/logo.png"
convert "$work/logo.miff" -resize 262x58 -gravity center -background none -extent 274x66 \
  "${png_opts[@]}" "PNG32:$out/logo@2x.png"

# The tone played in place of a sound that cannot be played.
sox -D -R -n -r 22050 -b 16 -e signed-integer -c 1 "$out/alert.wav" \
  synth 0.25 sine 880 vol 0.5 fade q 0.01 0.25 0.05

echo "made: $(cd "$out" && ls | tr '\n' ' ')"
