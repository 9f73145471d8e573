#!/bin/bash
# Draws the sample game library into games/: folders of pictures, each with
# a big Swedish word, and same-named sounds that speak the word, plus a few
# little tunes for the music player in games/Musik/.
# Needs ImageMagick's convert, fontconfig's fc-match, espeak-ng and sox (with
# its MP3 format). The output is committed; the install step copies it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
games="$root/games"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$games"
mkdir -p "$games"

font=$(fc-match -f '%{file}' 'URW Gothic:demibold')
round='stroke-linecap round stroke-linejoin round'
outline='#2b2b2b'

# picture FILE BACKGROUND WORD COLOUR [convert options that draw the picture]
# An 800 x 600 picture with the drawing in its upper part and the word below
# it. The extension of FILE picks the format: JPEG at quality 80 on a ground
# that shades from white into the background colour, or an 8-bit run-length
# coded BMP on a plain ground, which keeps the runs long and the file small.
picture() {
  local file=$1 background=$2 word=$3 colour=$4 ground format
  shift 4
  case "${file,,}" in
    *.bmp) ground="xc:$background" format=(-type Palette -compress RLE "BMP3:$file") ;;
    *) ground="gradient:white-$background" format=(-sampling-factor 2x2 -quality 80 "JPEG:$file") ;;
  esac
  convert -size 800x600 "$ground" "$@" \
    -font "$font" -pointsize 120 -gravity south \
    -stroke "$outline" -strokewidth 12 -fill "$outline" -annotate +0+28 "$word" \
    -stroke none -fill "$colour" -annotate +0+28 "$word" \
    -strip "${format[@]}"
}

# speak FILE TEXT: the text spoken in Swedish, trimmed of its silences, as a
# 16-bit mono WAV at 22050 Hz.
speak() {
  espeak-ng -v sv -s 140 -p 55 -w "$work/speech.wav" "$2"
  sox -D "$work/speech.wav" -r 22050 -c 1 -b 16 -e signed-integer "$1" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0.05 0.15 norm -1
}

# Pets, two levels down: Djur is a folder of games, Husdjur one of them.
# Hund has an upper-case extension; its sound still pairs with it.
dir="$games/Djur/Husdjur"
mkdir -p "$dir"
picture "$dir/Katt.jpg" '#ffe7a8' Katt '#f28c28' \
  -fill none -stroke '#7a3e0c' -strokewidth 36 -draw "$round path 'M 520,370 Q 660,360 620,220'" \
  -stroke '#f59a3a' -strokewidth 24 -draw "$round path 'M 520,370 Q 660,360 620,220'" \
  -fill '#f59a3a' -stroke '#7a3e0c' -strokewidth 6 \
  -draw 'ellipse 440,360 130,80 0,360' \
  -draw 'polygon 272,180 282,70 350,132' -draw 'polygon 448,180 438,70 370,132' \
  -draw 'circle 360,225 360,123' \
  -fill '#ffb3c1' -stroke none -draw 'polygon 288,160 294,100 334,138' -draw 'polygon 432,160 426,100 386,138' \
  -fill '#2b2b2b' -draw 'ellipse 322,212 15,24 0,360' -draw 'ellipse 398,212 15,24 0,360' \
  -fill white -draw 'circle 327,203 327,197' -draw 'circle 403,203 403,197' \
  -fill '#ff7f9d' -draw 'polygon 346,248 374,248 360,264' \
  -fill none -stroke '#7a3e0c' -strokewidth 5 \
  -draw "$round path 'M 360,264 Q 352,284 334,276'" -draw "$round path 'M 360,264 Q 368,284 386,276'" \
  -draw "$round line 320,258 230,240" -draw "$round line 320,268 230,282" \
  -draw "$round line 400,258 490,240" -draw "$round line 400,268 490,282" \
  -draw "$round line 340,140 344,165" -draw "$round line 360,135 360,162" -draw "$round line 380,140 376,165"
picture "$dir/Hund.JPG" '#bfe4ff' Hund '#a0612b' \
  -fill none -stroke '#5c3414' -strokewidth 30 -draw "$round path 'M 560,360 Q 640,330 650,250'" \
  -stroke '#c98b4f' -strokewidth 18 -draw "$round path 'M 560,360 Q 640,330 650,250'" \
  -fill '#c98b4f' -stroke '#5c3414' -strokewidth 6 \
  -draw 'ellipse 450,370 135,75 0,360' \
  -draw 'ellipse 370,432 30,16 0,360' -draw 'ellipse 520,432 30,16 0,360' \
  -draw 'ellipse 360,225 100,90 0,360' \
  -fill '#7b4a24' -draw 'ellipse 265,245 32,75 0,360' -draw 'ellipse 455,245 32,75 0,360' \
  -stroke none -draw 'ellipse 398,205 30,28 0,360' \
  -fill '#f3d9b5' -stroke '#5c3414' -draw 'ellipse 360,278 55,38 0,360' \
  -fill '#ff7f9d' -draw 'ellipse 372,316 14,18 0,360' \
  -fill '#2b2b2b' -stroke none -draw 'circle 322,205 322,191' -draw 'circle 398,205 398,191' \
  -draw 'ellipse 360,258 20,13 0,360' \
  -fill white -draw 'circle 327,199 327,194' -draw 'circle 403,199 403,194' \
  -fill none -stroke '#5c3414' -strokewidth 5 -draw "$round path 'M 335,290 Q 360,308 385,290'"
picture "$dir/Fisk.jpg" '#8fd3ff' Fisk '#f57c00' \
  -fill none -stroke white -strokewidth 5 \
  -draw 'circle 170,170 170,150' -draw 'circle 140,100 140,86' -draw 'circle 180,50 180,40' \
  -fill '#3fa34d' -stroke '#1f6b2a' -draw "path 'M 680,440 Q 650,360 690,300 Q 700,380 710,440 Z'" \
  -draw "path 'M 110,440 Q 80,370 120,320 Q 130,390 140,440 Z'" \
  -fill '#ff8c2a' -stroke '#8a3d00' -strokewidth 6 \
  -draw 'polygon 530,250 660,150 640,250 660,350' \
  -draw 'polygon 330,160 420,110 470,170' -draw 'polygon 380,340 450,390 460,335' \
  -draw 'ellipse 380,250 180,105 0,360' \
  -fill none -stroke '#ffd199' -strokewidth 14 \
  -draw "$round path 'M 400,160 Q 430,250 400,340'" -draw "$round path 'M 470,175 Q 495,250 470,325'" \
  -fill white -stroke '#8a3d00' -strokewidth 5 -draw 'circle 285,225 285,199' \
  -fill '#2b2b2b' -stroke none -draw 'circle 278,228 278,214' \
  -fill none -stroke '#8a3d00' -strokewidth 5 -draw "$round path 'M 215,270 Q 235,285 255,275'"
picture "$dir/Kanin.jpg" '#d6f5c4' Kanin '#7b6f99' \
  -fill '#f4f4f4' -stroke '#6e6e6e' -strokewidth 6 \
  -draw 'ellipse 450,368 115,66 0,360' \
  -draw 'ellipse 320,120 32,95 0,360' -draw 'ellipse 400,120 32,95 0,360' \
  -fill '#ffb3c1' -stroke none -draw 'ellipse 320,125 15,68 0,360' -draw 'ellipse 400,125 15,68 0,360' \
  -fill '#f4f4f4' -stroke '#6e6e6e' -strokewidth 6 -draw 'circle 360,255 360,165' \
  -fill '#ffd6de' -stroke none -draw 'circle 305,282 305,266' -draw 'circle 415,282 415,266' \
  -fill '#2b2b2b' -draw 'circle 327,238 327,224' -draw 'circle 393,238 393,224' \
  -fill white -draw 'circle 331,233 331,228' -draw 'circle 397,233 397,228' \
  -fill '#ff7f9d' -draw 'ellipse 360,268 13,9 0,360' \
  -fill white -stroke '#6e6e6e' -strokewidth 4 -draw 'rectangle 348,290 372,312' -draw 'line 360,290 360,312' \
  -fill '#ff8c1a' -stroke '#a34a00' -strokewidth 5 -draw 'polygon 570,240 630,240 600,420' \
  -fill none -stroke '#2e8b3a' -strokewidth 9 \
  -draw "$round line 600,240 580,190" -draw "$round line 600,240 600,180" -draw "$round line 600,240 620,190"
for word in Katt Hund Fisk Kanin; do speak "$dir/$word.wav" "$word"; done

# Colours: a folder name and file names with Swedish letters.
dir="$games/Färger"
mkdir -p "$dir"
balloon() { # FILE WORD COLOUR DARKER
  picture "$1" '#cfeaff' "$2" "$3" \
    -fill none -stroke '#555555' -strokewidth 4 -draw "$round path 'M 400,344 Q 372,372 404,398 Q 428,418 398,440'" \
    -fill "$3" -stroke "$4" -strokewidth 6 -draw 'ellipse 400,190 120,150 0,360' \
    -draw 'polygon 400,338 385,354 415,354' \
    -fill '#ffffff80' -stroke none -draw 'ellipse 352,126 24,44 0,360'
}
balloon "$dir/Röd.jpg" Röd '#e53935' '#8e1b18'
balloon "$dir/Blå.jpg" Blå '#1e6fe0' '#0d3b80'
balloon "$dir/Gul.jpg" Gul '#fdd835' '#a88d00'
balloon "$dir/Grön.jpg" Grön '#43a047' '#1f5e22'
for word in Röd Blå Gul Grön; do speak "$dir/$word.wav" "$word"; done

# Shapes, as BMP pictures.
dir="$games/Former"
mkdir -p "$dir"
star=$(awk 'BEGIN { for (i = 0; i < 10; i++) { r = i % 2 ? 75 : 185; a = 3.14159265 * (i / 5 - 0.5)
  printf "%d,%d ", 400 + r * cos(a), 255 + r * sin(a) } }')
picture "$dir/Cirkel.bmp" '#ffd9d6' Cirkel '#e53935' \
  -fill '#e53935' -stroke '#8e1b18' -strokewidth 8 -draw 'circle 400,240 400,75'
picture "$dir/Fyrkant.bmp" '#d3e6ff' Fyrkant '#1e6fe0' \
  -fill '#1e6fe0' -stroke '#0d3b80' -strokewidth 8 -draw 'rectangle 245,85 555,395'
picture "$dir/Triangel.bmp" '#d8f5d0' Triangel '#43a047' \
  -fill '#43a047' -stroke '#1f5e22' -strokewidth 8 -draw "$round polygon 400,70 590,400 210,400"
picture "$dir/Stjärna.bmp" '#fff4c2' Stjärna '#f9a825' \
  -fill '#fdd835' -stroke '#b07b00' -strokewidth 8 -draw "$round polygon $star"
for word in Cirkel Fyrkant Triangel Stjärna; do speak "$dir/$word.wav" "$word"; done

# Fruit and berries; the strawberry has no sound.
dir="$games/Frukt och bär"
mkdir -p "$dir"
picture "$dir/Äpple.jpg" '#ffe0e0' Äpple '#d32f2f' \
  -fill none -stroke '#6d4c2f' -strokewidth 14 -draw "$round line 400,160 415,90" \
  -fill '#e53935' -stroke '#8e1b18' -strokewidth 6 \
  -draw "path 'M 400,160 C 330,100 230,150 245,270 C 260,380 340,430 400,400 C 460,430 540,380 555,270 C 570,150 470,100 400,160 Z'" \
  -fill '#4caf50' -stroke '#1f5e22' -draw 'translate 460,110 rotate -25 ellipse 0,0 42,18 0,360' \
  -fill '#ffffff70' -stroke none -draw 'translate 310,220 rotate 25 ellipse 0,0 18,40 0,360'
picture "$dir/Banan.jpg" '#fff6c8' Banan '#f9a825' \
  -fill '#fdd835' -stroke '#a88d00' -strokewidth 6 \
  -draw "path 'M 220,150 Q 240,470 620,330 L 626,304 Q 340,330 290,140 Z'" \
  -fill '#5d4037' -stroke none -draw 'polygon 220,150 290,140 284,118 226,124' -draw 'polygon 620,330 640,326 634,300 626,304'
picture "$dir/Jordgubbe.jpg" '#ffe3ea' Jordgubbe '#d81b60' \
  -fill '#e53935' -stroke '#8e1b18' -strokewidth 6 \
  -draw "path 'M 400,430 C 300,370 250,280 260,200 C 270,140 340,130 400,150 C 460,130 530,140 540,200 C 550,280 500,370 400,430 Z'" \
  -fill '#ffeb3b' -stroke none \
  -draw 'ellipse 330,210 5,8 0,360' -draw 'ellipse 400,200 5,8 0,360' -draw 'ellipse 470,210 5,8 0,360' \
  -draw 'ellipse 350,270 5,8 0,360' -draw 'ellipse 450,270 5,8 0,360' -draw 'ellipse 400,330 5,8 0,360' \
  -draw 'ellipse 310,260 5,8 0,360' -draw 'ellipse 490,260 5,8 0,360' -draw 'ellipse 400,260 5,8 0,360' \
  -fill '#43a047' -stroke '#1f5e22' -strokewidth 5 \
  -draw 'polygon 400,160 330,130 370,125 360,90 400,115 440,90 430,125 470,130' \
  -fill none -strokewidth 10 -draw "$round line 400,115 405,70"
picture "$dir/Päron.jpg" '#eef7c8' Päron '#7cb342' \
  -fill none -stroke '#6d4c2f' -strokewidth 12 -draw "$round line 400,120 410,65" \
  -fill '#c0d941' -stroke '#5f7a16' -strokewidth 6 \
  -draw "path 'M 400,115 C 355,115 350,180 340,220 C 320,280 255,300 268,375 C 280,440 520,440 532,375 C 545,300 480,280 460,220 C 450,180 445,115 400,115 Z'" \
  -fill '#4caf50' -stroke '#1f5e22' -draw 'translate 450,90 rotate -20 ellipse 0,0 38,16 0,360'
for word in Äpple Banan Päron; do speak "$dir/$word.wav" "$word"; done

# Numbers: the digit, as many dots, the word. Closing a picture window plays
# the short silence of none001.wav.
dir="$games/Siffror"
mkdir -p "$dir"
words=(Ett Två Tre Fyra Fem)
colours=('#e53935' '#fb8c00' '#43a047' '#1e88e5' '#8e24aa')
dots=('0,0' '-70,-70 70,70' '-70,-70 0,0 70,70' '-70,-70 70,-70 -70,70 70,70' '-70,-70 70,-70 0,0 -70,70 70,70')
for i in 0 1 2 3 4; do
  draw=()
  for dot in ${dots[$i]}; do
    draw+=(-draw "translate 570,235 circle ${dot} ${dot%,*},$((${dot#*,} + 42))")
  done
  picture "$dir/$((i + 1)).jpg" '#f1e8ff' "${words[$i]}" "${colours[$i]}" \
    -fill white -stroke '#9e9e9e' -strokewidth 6 -draw 'roundrectangle 440,105 700,365 30,30' \
    -fill "${colours[$i]}" -stroke "$outline" -strokewidth 4 "${draw[@]}" \
    -font "$font" -pointsize 340 -gravity center -strokewidth 10 -annotate -170-60 "$((i + 1))"
  speak "$dir/$((i + 1)).wav" "${words[$i]}"
done
sox -D -n -r 22050 -c 1 -b 16 -e signed-integer "$dir/none001.wav" trim 0 0.1

# Music: little tunes plucked note by note. Each note is a semitone offset
# from A 440 Hz and a length in eighths. The WAV tune is kept at 11025 Hz,
# the others are 48 kbit/s MP3, to keep the library small.
tune() { # FILE NOTES...
  local file=$1 note n=0 parts=()
  shift
  for note in "$@"; do
    n=$((n + 1))
    sox -D -n -r 22050 -c 1 -b 16 "$work/note$n.wav" \
      synth "$(echo "${note#*:} * 0.2" | bc)" pluck "%${note%:*}" fade 0 0 0.04 vol 0.6
    parts+=("$work/note$n.wav")
  done
  sox -D "${parts[@]}" "$work/tune.wav" pad 0 0.3
  case "$file" in
    *.mp3) sox -D "$work/tune.wav" -C 48 --comment '' "$file" ;;
    *) sox -D "$work/tune.wav" -r 11025 "$file" ;;
  esac
}
dir="$games/Musik"
mkdir -p "$dir"
tune "$dir/Blinka lilla.wav" -9:2 -9:2 -2:2 -2:2 0:2 0:2 -2:4 -4:2 -4:2 -5:2 -5:2 -7:2 -7:2 -9:4
tune "$dir/Broder Jakob.mp3" -9:2 -7:2 -5:2 -9:2 -9:2 -7:2 -5:2 -9:2 -5:2 -4:2 -2:4 -5:2 -4:2 -2:4
tune "$dir/Skala.mp3" -9:1 -7:1 -5:1 -4:1 -2:1 0:1 2:1 3:3 2:1 0:1 -2:1 -4:1 -5:1 -7:1 -9:3

echo "games: $(du -sh "$games" | cut -f1)"
