#!/usr/bin/env bash
# Drives the real program in the X server of DISPLAY (one of its own for each case:
# tools/with-x.sh) with xdotool,
# on a copy of the sample game library. Usage:
#   real_window.sh PROGRAM GAMES SCREENSHOT_DIR CASE [MANUAL_DIR]
# Screenshots of each case are kept in SCREENSHOT_DIR for a person to look at; the
# case "manual" makes the pictures of the manual in MANUAL_DIR there, in the
# sub-folder "manual".
set -eEuo pipefail
# A failing step names its line, and the screen it failed on is kept beside the
# screenshots.
trap 'echo "real_window.sh: case $case_name failed at line $LINENO" >&2
  import -window root "$shots/$case_name-failed.png" 2>/dev/null || true' ERR
program=$1
games=$2
shots=$3
case_name=$4
manual=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$shots"

work=$(mktemp -d)
# The program's thumbnails go to a cache of the case's own, beside the games.
cache=$(mktemp -d)
export XDG_CACHE_HOME="$cache"
pid=
sound_modules=()
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work" "$cache"
  # The last loaded first: a source made of a sink's monitor goes before the sink.
  for ((i = ${#sound_modules[@]} - 1; i >= 0; i--)); do
    pactl unload-module "${sound_modules[$i]}" || true
  done
}
trap cleanup EXIT
cp "$program" "$work/pomilo"
# The program's modules lie beside the program file.
cp "$(dirname "$program")"/pomilo_*.so "$work/"
# The Swedish of Qt's dialogs lies beside the program file.
cp "$(dirname "$program")/pomilo_sv.qm" "$work/"
cp -r "$games/." "$work/"

# How long a step may take before it fails, in tenths of a second: a sanitizer
# build on a machine that runs many cases at once starts and answers slowly.
patience=${PATIENCE:-600}

# xdotool types a letter that the keyboard lacks by binding it to a spare key for a
# moment, and a busy program may read the key after it is unbound, as another
# letter or none. The keyboard gets the Swedish letters that the cases type.
spare=($(xmodmap -pke | awk '$1 == "keycode" && NF == 3 {print $2}' | tail -n 3))
xmodmap -e "keycode ${spare[0]} = aring Aring" -e "keycode ${spare[1]} = adiaeresis Adiaeresis" \
  -e "keycode ${spare[2]} = odiaeresis Odiaeresis"

# Settings as saved by the program: the defaults, but without the map at start.
# The timed advance is off unless a fourth argument gives its seconds; a fifth
# gives the key time (100 ms unless given).
write_settings() {
  local start=$1 spelval=$2 speldir=$3 seconds=${4:-} keytime=${5:-100}
  local timed=T
  [ -n "$seconds" ] || { timed=F; seconds=60; }
  printf '[CAPS]\r\nBytBck=F\r\nLjudOn=F\r\nSlumpLjud=F\r\nBildMax=T\r\nBildTime=%s\r\nSpelDir=%s\r\nAvslutaKnapp=T\r\nShowCursor=F\r\nStartShowAll=%s\r\nBildTimeSec=%s\r\nLjudKey=VK_SPACE\r\nBildKey=-- Any key --\r\nEditDir=%s\r\nKeyTime=%s\r\nTextColor=clRed\r\nSpelVal=%s\r\n' \
    "$timed" "$speldir" "$start" "$seconds" "$work/Musik" "$keytime" "$spelval" | iconv -f UTF-8 -t WINDOWS-1252 > "$work/Pomilo.ini"
}

# Adds the section [Anpassa] with the options given as KEY=VALUE to the settings
# that write_settings wrote.
write_adapting() {
  { printf '[Anpassa]\r\n'; printf '%s\r\n' "$@"; } >> "$work/Pomilo.ini"
}

# Prints which picture of "Färger" the middle of the screen shows: Blå, Grön, Gul
# or Röd.
shown_colour() {
  local width height
  read -r width height < <(xdotool getdisplaygeometry)
  import -window root -crop "1x1+$((width / 2))+$((height / 2))" \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n' info: |
    awk '{ if ($1 > 200 && $2 > 180) print "Gul"; else if ($1 > 200) print "Röd";
           else if ($2 > $3) print "Grön"; else print "Blå" }'
}

# Succeeds when the show stands on picture $1 of "Färger".
shown_is() {
  [ "$(shown_colour)" = "$1" ]
}

# Milliseconds since the epoch.
now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# Fails unless the X server repeats a held key.
repeating() {
  xset q | grep -q 'auto repeat: *on' || { echo "the X server does not repeat held keys" >&2; return 1; }
}

start_program() {
  (cd "$work" && exec ./pomilo) &
  pid=$!
}

source "$here/wait_until.sh"

# Waits for a window whose title is exactly $1 and prints its id.
wait_window() {
  local id
  for _ in $(seq $patience); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window titled '$1'; the windows shown are:" >&2
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r id; do
    echo "  '$(xdotool getwindowname "$id" 2>/dev/null || true)'" >&2
  done
  [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || echo "the program has ended" >&2
  return 1
}

# Points to pixels: the places below are in points, as the windows are laid out.
scale=${QT_SCALE_FACTOR:-1}

# Prints the screen position of a window's area without its frame, as "X Y".
window_corner() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# Prints a digest of the picture of the screen, or of the part of it inside window
# $1's rectangle $2 $3 $4 $5 (left, top, width, height in points).
screen() {
  if [ $# -eq 0 ]; then
    import -window root rgb:- | md5sum
    return
  fi
  local left top
  read -r left top < <(window_corner "$1")
  import -window root -crop "$(($4 * scale))x$(($5 * scale))+$((left + $2 * scale))+$((top + $3 * scale))" rgb:- | md5sum
}

# Waits until the screen (or the part of it that the arguments name, as for
# `screen`) stands still: the same in two grabs a tenth of a second apart, or in
# $still grabs in a row when that is set. Leaves its digest in $screen_now. What
# keeps moving (a level meter, a blinking cursor) is taken as it is after ten
# seconds.
screen_now=
settle() {
  local now same=0
  screen_now=$(screen "$@")
  for _ in $(seq 100); do
    sleep 0.1
    now=$(screen "$@")
    if [ "$now" = "$screen_now" ]; then
      same=$((same + 1))
      [ "$same" -lt "${still:-1}" ] || return 0
    else
      same=0
      screen_now=$now
    fi
  done
}

# Waits until the screen (or a part of it: arguments 2 to 6 as for `screen`) is
# ($1 "is") or is no longer ($1 "not") the one digested as the last argument.
wait_screen() {
  local how=$1 now
  shift
  local digest=${!#}
  for _ in $(seq $patience); do
    now=$(screen "${@:1:$#-1}")
    { [ "$how" = is ] && [ "$now" = "$digest" ]; } || { [ "$how" = not ] && [ "$now" != "$digest" ]; } && return 0
    sleep 0.1
  done
  echo "the screen ($*) did not become what was waited for ($how)" >&2
  return 1
}

# Saves a screenshot named $1 once the screen stands still and leaves its digest in
# $screen_now. Given the digest of an earlier screen as $2, it first waits until
# the screen is no longer that one: a step that must change the screen has done so.
shot() {
  if [ $# -gt 1 ]; then
    wait_screen not "$2" || return 1
  fi
  settle
  import -window root "$shots/$1.png"
}

# Saves a picture for the manual once the screen stands still: window $2 with its
# frame, or the whole screen at half its size when $2 is "screen".
manual_shot() {
  settle
  mkdir -p "$shots/manual"
  if [ "$2" = screen ]; then
    import -window root png:- | convert - -resize 50% -strip "$shots/manual/$1.png"
  else
    import -frame -window "$2" png:- | convert - -strip "$shots/manual/$1.png"
  fi
}

# Clicks window $1 at a place of its area inside the frame.
click_window() {
  local left top
  read -r left top < <(window_corner "$1")
  local x=$((left + $2 * scale)) y=$((top + $3 * scale)) X Y SCREEN WINDOW
  # A move to where the pointer is already makes no motion to wait for.
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X" = "$x" ] && [ "$Y" = "$y" ]; then
    xdotool click 1
  else
    xdotool mousemove --sync "$x" "$y" click 1
  fi
}

# Prints where the place $2 of the start window $1's client area lies in the
# window: the client area begins below the menu bar at the top of the window.
client_y() {
  local height
  height=$(xwininfo -id "$1" | awk '/Height:/ {print $NF}')
  echo $((height / scale - 601 + $2))
}

# Clicks the start window $1 at a place of its client area.
click_client() {
  click_window "$1" "$2" "$(client_y "$1" "$3")"
}

# Waits for a window titled exactly $1 other than window $2 (a question over a
# window of the same title) and prints its id.
wait_other_window() {
  local id
  for _ in $(seq $patience); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no other window titled '$1'" >&2
  return 1
}

# Waits until no window is titled exactly $1.
wait_gone() {
  for _ in $(seq $patience); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "a window titled '$1' stayed" >&2
  return 1
}

# Prints how many pixels differ between two screenshots.
differing() {
  local count
  count=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true)
  echo "${count%% *}"
}

# Opens a menu of the start window $1 by its title at $2 on the menu bar and
# waits until it shows where its item at ($3, $4) of the client area will be.
# Fails when it does not open (within $5 tenths of a second when given).
open_menu() {
  local y under
  y=$(client_y "$1" "$4")
  under=$(screen "$1" $(($3 - 20)) $((y - 4)) 40 8)
  click_client "$1" "$2" -9
  for _ in $(seq "${5:-$patience}"); do
    [ "$(screen "$1" $(($3 - 20)) $((y - 4)) 40 8)" != "$under" ] && return 0
    sleep 0.1
  done
  return 1
}

# Opens the window titled $5 from a menu of the start window $1: clicks the menu's
# title at $2 on the menu bar, then its item at ($3, $4) of the client area. A busy
# machine may have lost the click on the title: then a click on the window's empty
# background closes whatever opened, and it tries again. Prints the window's id.
menu_item() {
  local id
  for _ in 1 2 3; do
    if open_menu "$1" "$2" "$3" "$4" 50; then
      click_client "$1" "$3" "$4"
      if id=$(wait_window "$5" 2>/dev/null); then
        echo "$id"
        return 0
      fi
    fi
    click_client "$1" 5 300
  done
  echo "no window titled '$5' from the menu" >&2
  return 1
}

# Waits until window $1 has the keyboard.
wait_active() {
  for _ in $(seq $patience); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "window $1 ($(xdotool getwindowname "$1")) did not get the keyboard;" \
    "$(xdotool getwindowname "$(xdotool getactivewindow)") has it" >&2
  return 1
}

# Waits until window $1 has title $2.
wait_title() {
  for _ in $(seq $patience); do
    [ "$(xdotool getwindowname "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  echo "the title is '$(xdotool getwindowname "$1")', not '$2'" >&2
  return 1
}

# Waits for the file dialog titled $1 to have the keyboard, types $2 as the file
# name and takes it with Enter.
choose_files() {
  local dialog
  dialog=$(wait_window "$1")
  wait_active "$dialog"
  xdotool type "$2"
  xdotool key Return
  wait_gone "$1"
}

# Esc closes the picture show that has the keyboard; the start window $1 has it
# again then.
close_show() {
  xdotool key Escape
  wait_gone BildSpel
  wait_active "$1"
}

# Esc in the start window, which has the keyboard, ends the program.
quit_by_esc() {
  xdotool key Escape
  wait_exit
}

# Waits until the program's current folder is $1: the start window enters every
# folder it shows. A step that must leave the folder as it was first waits for the
# screen to show that the step was taken.
in_folder() {
  local folder
  for _ in $(seq $patience); do
    folder=$(readlink "/proc/$pid/cwd")
    [ "$folder" = "$1" ] && return 0
    sleep 0.1
  done
  echo "the program is in $folder, not in $1 ($2)" >&2
  return 1
}

# With the folder list in a fixed collation (.., Djur, Former, Frukt och bär,
# Färger, Musik, Siffror): from "- Karta över alla -" to "V", five steps down to
# "Färger", back to the open/start button, which enters the folder and starts the
# picture show. Prints the show's window.
start_show() {
  start_colours "$1" BildSpel
}

# The same for the game's window titled $2, which the settings' play mode opens.
start_colours() {
  xdotool windowactivate --sync "$1" key Tab Tab Tab
  for _ in 1 2 3 4 5; do xdotool key space; done
  xdotool key shift+Tab shift+Tab space
  wait_window "$2"
}

# Opens the music player with "MP3 spelare" and prints its window.
open_player() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  # "MP3 spelare" keeps its distance to the bottom of the client area: its centre
  # lies 93 + 61 / 2 pixels above the bottom, 160 + 105 / 2 from the left.
  xdotool windowactivate --sync "$1" mousemove --window "$1" 212 $((HEIGHT - 123)) click 1
  wait_window "MP3 spelare - låt: Blinka lilla.wav"
}

# Places in the maker's window, as rectangles in points: the strip of pictures;
# "Lyssna"; "Spela in" and, under it, the level of the microphone while it
# records; the progress of reading a sound under "Välj ljudfil..."; the status
# line's text at the left and, while pictures are added, their progress at the
# right; the caption "Bildens namn:", which the file dialogs cover and which stays
# as it is (until the maker has drawn it again, what a dialog showed stays on the
# screen where the dialog was).
strip_at=(12 40 836 116)
listen_at=(700 445 148 20)
record_at=(700 358 148 18)
level_at=(700 379 148 14)
reading_at=(700 424 150 14)
status_text_at=(11 536 200 20)
status_progress_at=(762 535 86 22)
caption_at=(699 205 70 16)

# Adds the pictures $2... to the maker $1 with "Lägg till bilder..." and waits until
# they are added: the status line says so, and the progress has gone.
add_pictures() {
  local maker=$1 text progress caption files
  shift
  text=$(screen "$maker" "${status_text_at[@]}")
  progress=$(screen "$maker" "${status_progress_at[@]}")
  caption=$(screen "$maker" "${caption_at[@]}")
  files=$(printf '"%s" ' "$@")
  click_window "$maker" 765 189  # "Lägg till bilder..."
  choose_files "Lägg till bilder" "$files"
  wait_screen is "$maker" "${caption_at[@]}" "$caption"
  for _ in $(seq $patience); do
    [ "$(screen "$maker" "${status_progress_at[@]}")" = "$progress" ] &&
      [ "$(screen "$maker" "${status_text_at[@]}")" != "$text" ] && return 0
    sleep 0.1
  done
  echo "the pictures were not added" >&2
  return 1
}

# Opens "Nytt spel..." from the games menu of the start window $1, names the game
# $2 and adds the pictures named $3... through the file chooser; prints the maker's
# window once they are added.
new_game() {
  local main=$1 name=$2 maker
  shift 2
  maker=$(menu_item "$main" 160 170 12 "Skapa spel")
  # The game's name has the keyboard when the window opens.
  wait_active "$maker"
  xdotool type --delay 30 "$name"
  add_pictures "$maker" "$@"
  echo "$maker"
}

# Chooses the sound file $1 for the chosen picture of the maker $maker with "Välj
# ljudfil...", and waits until the maker has drawn itself again where the dialog
# was. The button waits for the picture to be chosen, which a busy machine may not
# have done yet: then it is pressed again.
choose_sound() {
  local _ caption
  caption=$(screen "$maker" "${caption_at[@]}")
  for _ in $(seq 30); do
    click_window "$maker" 765 409  # "Välj ljudfil..."
    for _ in $(seq 20); do
      xdotool search --onlyvisible --name "^Välj ljudfil\$" >/dev/null 2>&1 && break 2
      sleep 0.1
    done
  done
  choose_files "Välj ljudfil" "$1"
  wait_screen is "$maker" "${caption_at[@]}" "$caption"
}

# Whether the check window $1 has checked: it shows the tree of its findings,
# whose frame runs down its left side.
checked() {
  local left top
  read -r left top < <(window_corner "$1")
  [ "$(import -window root -crop "$((20 * scale))x$((10 * scale))+$((left + 2 * scale))+$((top + 300 * scale))" \
    miff:- | convert - -format '%k' info:)" -gt 1 ]
}

# Whether the program plays a sound: it has a stream on the sound server.
sounding() {
  pactl list sink-inputs | grep -q "application.process.id = \"$pid\""
}

# Starts the program on the sample games and opens "Färger" in the maker with
# "Ändra spel..." of the games menu; sets $main, $game and $maker.
change_colours() {
  write_settings F Bildspel T
  start_program
  main=$(wait_window "Pomilo - Start")
  game="$work/Färger"
  choose_colours
  maker=$(menu_item "$main" 160 170 33 "Skapa spel")  # "Ändra spel..."
  wait_active "$maker"
}

# Clicks "Färger" in the folder list of the start window $main, which enters it.
choose_colours() {
  click_client "$main" 160 101
  in_folder "$(realpath "$work")/Färger" "Färger clicked in the folder list"
}

# Checks that the folder $1 holds exactly the entries $2, in the C locale's order,
# each followed by "|".
holds() {
  [ "$(cd "$1" 2>/dev/null && LC_ALL=C ls | tr '\n' '|')" = "$2" ] || {
    echo "$1 holds: $(cd "$1" 2>/dev/null && LC_ALL=C ls | tr '\n' '|')" >&2; return 1; }
}

# Waits until a save has made the folder $1 hold exactly the entries $2, as `holds`.
saved() {
  wait_until holds "$1" "$2" 2>/dev/null || holds "$1" "$2"
}

# Waits until the screen shows that the program took a step: it is no longer the
# one digested as $1, and stands still. A step that must leave something as it was
# is checked after that.
taken() {
  wait_screen not "$1" && settle
}

# Presses "Spara" in the maker $maker until the test $1 $2 holds (a file or folder the
# save makes), for up to a minute. A busy machine may still be adding a picture: the
# maker then says so in its failure report, which is answered, and "Spara" pressed
# again.
save_game() {
  local _ report
  for _ in $(seq 20); do
    click_window "$maker" 722 577  # "Spara"
    for _ in $(seq 30); do
      test "$1" "$2" && return 0
      if report=$(xdotool search --onlyvisible --name "^Pomilo - Bildspel\$" 2>/dev/null | head -n 1) &&
        [ -n "$report" ]; then
        xdotool windowactivate --sync "$report" key Return
        wait_gone "Pomilo - Bildspel"
        break
      fi
      sleep 0.1
    done
  done
  echo "the save made no $2" >&2
  return 1
}

# Esc closes the maker $maker, the start window $main has the keyboard again, and
# Esc there ends the program.
close_maker_and_quit() {
  xdotool windowactivate --sync "$maker" key Escape
  wait_gone "Skapa spel"
  wait_active "$main"
  quit_by_esc
}

# Checks that the program is still running.
running() {
  kill -0 "$pid" 2>/dev/null || { echo "the program ended" >&2; return 1; }
}

# Waits until the program has ended and checks its exit code.
wait_exit() {
  for _ in $(seq $patience); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      local code=$?
      pid=
      [ "$code" -eq 0 ] || { echo "program exited with $code" >&2; return 1; }
      return 0
    fi
    sleep 0.1
  done
  echo "program did not end" >&2
  return 1
}

# Starts the program on the sample games and, from the start window, the picture
# show of "Färger"; sets $main and $show. The folder list in a fixed collation:
# .., Djur, Former, Frukt och bär, Färger. From "- Karta över alla -" to "V",
# five steps down to "Färger", back to the open/start button, which enters the
# folder and starts the picture show.
start_colour_show() {
  write_settings F Bildspel T
  LC_ALL=C.UTF-8 start_program
  main=$(wait_window "Pomilo - Start")
  show=$(start_show "$main")
}

# The colour game with two damaged sounds: Blå.wav cut to half its length, and
# Grön.wav whose header says 8 samples a second. The show opens on Blå and each
# key goes on; it answers every key and Esc, and the start window comes back
# (its id in $main). Screenshots are named after the case.
damaged_show() {
  local size changed n
  size=$(stat -c %s "$work/Färger/Blå.wav")
  truncate -s $((size / 2)) "$work/Färger/Blå.wav"
  printf '\x08\x00\x00\x00\x10\x00\x00\x00' | dd of="$work/Färger/Grön.wav" bs=1 seek=24 conv=notrunc status=none
  start_colour_show
  shot "$case_name-1"
  for n in 2 3 4; do
    xdotool windowactivate --sync "$show" key Return
    shot "$case_name-$n" "$screen_now" || { echo "the show did not answer key $((n - 1))" >&2; return 1; }
    running
    changed=$(differing "$case_name-$((n - 1))" "$case_name-$n")
    echo "pixels changed by key $((n - 1)): $changed"
    [ "$changed" != 0 ] || { echo "the show did not answer key $((n - 1))" >&2; return 1; }
  done
  close_show "$main"
  main=$(wait_window "Pomilo - Start")
  shot "$case_name-closed"
}

# Starts the picture choice of "Färger" as start_show starts the show (the
# settings give the play mode "Bildval"); prints its window.
start_choice() {
  start_colours "$1" BildVal
}

# Places in the picture choice $choice, as rectangles in points for `screen`: a
# piece of the left edge of the picture pane and of the right edge of the arrow
# pane, where the scanning frame is drawn, and the middle of the picture. Sets
# them in $on_picture, $on_arrow and $picture_middle.
choice_places() {
  local width height
  width=$(($(xwininfo -id "$choice" | awk '/Width:/ {print $NF}') / scale))
  height=$(($(xwininfo -id "$choice" | awk '/Height:/ {print $NF}') / scale))
  on_picture="$choice 2 $((height / 2)) 8 60"
  on_arrow="$choice $((width - 10)) $((height / 2)) 8 60"
  picture_middle="$choice $((width / 4 - 40)) $((height / 2 - 40)) 80 80"
}

# Starts the picture choice of "Färger" with the scanning options $1 (lines of
# [Anpassa], printf escapes) and its window active, and reads the screen where the
# frame is on the picture, where it is on the arrow and in the picture's middle
# into `framed`, `unframed` and `blue`.
scanning_choice() {
  write_settings F Bildval T
  printf '[Anpassa]\r\n%b' "$1" >> "$work/Pomilo.ini"
  LC_ALL=C.UTF-8 start_program
  main=$(wait_window "Pomilo - Start")
  choice=$(start_choice "$main")
  choice_places
  xdotool windowactivate --sync "$choice"
  framed=$(screen $on_picture)
  unframed=$(screen $on_arrow)
  blue=$(screen $picture_middle)
}

# Scanning step by step in the picture choice of "Färger" (Blå, Grön, Gul, Röd):
# the frame starts on the picture, the sound key (Space) there plays its sound,
# the advance key (any other) moves the frame to the arrow, and Space there shows
# the next picture with the frame back on the picture. Screenshots are named after
# the case.
scan_step() {
  scanning_choice 'Scan=2\r\n'
  shot "$case_name-picture"
  ! sounding || { echo "a sound plays before a key is pressed" >&2; exit 1; }
  xdotool key space
  wait_until sounding || { echo "Space on the framed picture played no sound" >&2; exit 1; }
  [ "$(screen $picture_middle)" = "$blue" ] || { echo "Space on the picture changed it" >&2; exit 1; }
  # The gate opens again after the key time (100 ms, two ticks), which nothing on
  # the screen shows.
  sleep 0.3
  xdotool key Return
  wait_screen not $on_arrow "$unframed" || { echo "the advance key did not move the frame" >&2; exit 1; }
  wait_screen not $on_picture "$framed"
  shot "$case_name-arrow"
  [ "$(screen $picture_middle)" = "$blue" ] || { echo "moving the frame changed the picture" >&2; exit 1; }
  sleep 0.3
  xdotool key space
  wait_screen not $picture_middle "$blue" || { echo "Space on the arrow did not go on" >&2; exit 1; }
  wait_screen is $on_picture "$framed" || { echo "the frame did not come back to the picture" >&2; exit 1; }
  wait_screen is $on_arrow "$unframed"
  shot "$case_name-next"
  xdotool key Escape
  wait_gone BildVal
  wait_active "$main"
  quit_by_esc
}

# Locks the game for the child in the settings file that write_settings wrote: Esc
# held for $1 ms leaves a locked window.
lock_settings() {
  printf '[Anpassa]\r\nLock=T\r\nLockHoldMs=%s\r\n' "$1" >> "$work/Pomilo.ini"
}

# Whether window $1 is in the window manager's full-screen state, as large as the
# screen.
full_screen() {
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN &&
    [ "$(xwininfo -id "$1" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')" = \
      "$(xdotool getdisplaygeometry)" ]
}

# Another program tries to take the keyboard and the pointer; fails unless the
# locked game keeps both ($1 "refused") or unless it gets both ($1 "taken").
grab_is() {
  local answer
  answer=$("$POMILO_GRAB_PROBE")
  [ "$answer" = "keyboard=$1 pointer=$1" ] || { echo "another program's grab: $answer" >&2; return 1; }
}

# The desktop's keys, the window manager's close request, F2 and a tapped Esc leave
# the locked window $1 open with the keyboard, and the settings closed. With $2
# "advance" each key goes on to the next picture, as the game's keys do.
desktop_keys() {
  local key before
  "$POMILO_GRAB_PROBE" close "$1"
  for key in alt+Tab alt+F4 super alt+space ctrl+alt+Right F2 Escape; do
    settle
    before=$screen_now
    xdotool key "$key"
    if [ "$2" = advance ]; then
      wait_screen not "$before" || { echo "$key did not reach the game" >&2; return 1; }
    fi
    [ "$(xdotool getactivewindow)" = "$1" ] || { echo "$key took the keyboard from the game" >&2; return 1; }
  done
  # Nothing shows that the map took its keys: it is watched for half a second.
  [ "$2" = advance ] || sleep 0.5
  xdotool search --onlyvisible --name . | grep -qx "$1" || { echo "the locked window closed" >&2; return 1; }
  ! xdotool search --onlyvisible --name "^Inställningar\$" >/dev/null 2>&1 ||
    { echo "F2 opened the settings" >&2; return 1; }
  full_screen "$1"
}

# Holds Esc in the locked window titled $1 until it closes, which takes the hold
# time $2 (in ms) at least. Halfway the screen is kept as "$3.png", where the ring
# over the picture shows the hold, and the window is still open. Held a moment
# longer, Esc does nothing in the window that has the keyboard then (window $4 when
# given), where Esc would close it.
hold_escape() {
  local from held
  settle
  import -window root "$shots/$3-before.png"
  from=$(date +%s%N)
  xdotool keydown Escape
  sleep "$(awk -v ms="$2" 'BEGIN {print ms / 2000}')"
  import -window root "$shots/$3.png"
  xdotool search --onlyvisible --name "^$1\$" >/dev/null || { echo "$1 closed before the hold time" >&2; return 1; }
  [ "$(convert "$shots/$3-before.png" "$shots/$3.png" -gravity center -crop 200x200+0+0 +repage \
      -compose difference -composite -format '%[fx:maxima]' info:)" != 0 ] ||
    { echo "no ring over the picture while Esc is held" >&2; return 1; }
  wait_gone "$1"
  held=$((($(date +%s%N) - from) / 1000000))
  [ -z "${4:-}" ] || wait_active "$4"
  # A person lets go a little after the window has gone: the key repeats meanwhile.
  sleep 0.5
  xdotool keyup Escape
  running
  echo "Esc held $held ms until $1 closed (hold time $2 ms)"
  [ "$held" -ge "$2" ] || { echo "$1 closed before the hold time" >&2; return 1; }
}

# Prints a digest of the nine tiles of the map $1 (the rectangle from the first
# tile's corner to the last one's).
map_tiles() {
  local width height
  read -r width height < <(xwininfo -id "$1" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')
  still=3 settle "$1" 127 40 $((width / scale - 291)) $((height / scale - 96))
  echo "$screen_now"
}

# Opens the map from the start window $1, where "- Karta över alla -" has the
# focus; leaves the map's window in $map and the digest of its tiles, once they
# stand still, in $tiles_now.
tiles_now=
map_open() {
  xdotool windowactivate --sync "$1" key space
  map=$(wait_window 'Show all \(.*\)')
  tiles_now=$(map_tiles "$map")
}

# The map's tiles at its first open, when the pictures are decoded and their
# thumbnails written, at its second open and after a new start of the program,
# when they come from the thumbnails: the same each time, with one thumbnail for
# each game with a picture, in the size folder of the tiles' pixels.
map_from_cache() {
  local folder=large first second third
  [ "$scale" = 1 ] || folder=x-large
  local games
  games=$(find "$work" -iname '*.jpg' -printf '%h\n' | sort -u | wc -l)
  write_settings F Bildspel T
  start_program
  main=$(wait_window "Pomilo - Start")
  map_open "$main"
  first=$tiles_now
  shot "$case_name-first"
  written() { [ "$(find "$cache/thumbnails/$folder" -name '*.png' 2>/dev/null | wc -l)" = "$games" ]; }
  wait_until written
  xdotool windowactivate --sync "$map" key Escape
  main=$(wait_window "Pomilo - Start")
  map_open "$main"
  second=$tiles_now
  shot "$case_name-second"
  xdotool windowactivate --sync "$map" key Escape
  main=$(wait_window "Pomilo - Start")
  quit_by_esc
  start_program
  main=$(wait_window "Pomilo - Start")
  map_open "$main"
  third=$tiles_now
  shot "$case_name-new-start"
  echo "tiles: first $first, second $second, after a new start $third"
  [ "$first" = "$second" ] || { echo "the second open shows other tiles" >&2; exit 1; }
  [ "$first" = "$third" ] || { echo "a new start shows other tiles" >&2; exit 1; }
  xdotool windowactivate --sync "$map" key Escape
  main=$(wait_window "Pomilo - Start")
  quit_by_esc
}

case "$case_name" in
  start)
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    shot start-window
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  music)
    # The music player on the sample tunes: Space plays, any other key goes on.
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    player=$(open_player "$main")
    eval "$(xdotool getwindowgeometry --shell "$player")"
    [ "$WIDTH" -eq "$(xdotool getdisplaygeometry | cut -d' ' -f1)" ] || {
      echo "the player is $WIDTH pixels wide, not as wide as the screen" >&2
      exit 1
    }
    shot music-player
    xdotool windowactivate --sync "$player" key space
    xdotool key Right
    wait_title "$player" "MP3 spelare - Låt: Broder Jakob.mp3" || {
      echo "the key did not go on to the next file" >&2
      exit 1
    }
    shot music-next
    xdotool key Escape
    wait_window "Pomilo - Start" >/dev/null
    wait_gone "MP3 spelare.*" || { echo "the player did not close with Esc" >&2; exit 1; }
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  picture_show)
    start_colour_show
    shot picture-show-first
    xdotool windowactivate --sync "$show" key Return
    shot picture-show-next "$screen_now" || { echo "the advance changed nothing on the screen" >&2; exit 1; }
    differing=$(compare -metric AE "$shots/picture-show-first.png" "$shots/picture-show-next.png" null: 2>&1 || true)
    echo "pixels changed by the advance: $differing"
    [ "${differing%% *}" != 0 ] || { echo "the advance changed nothing on the screen" >&2; exit 1; }
    close_show "$main"
    main=$(wait_window "Pomilo - Start")
    shot picture-show-closed
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  damaged_sound | damaged_sound_no_server)
    # Without a sound server (the second case) all is the same, in silence.
    [ "$case_name" = damaged_sound_no_server ] && export PULSE_SERVER=unix:/nonexistent
    damaged_show
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  silent_sound_server)
    # A sound server that takes connections and never answers: the show runs in
    # silence, and the music player reports its file as unreadable after a while
    # and the next one at once; the program still ends.
    sock=$work/pulse-native
    perl -e 'use Socket; socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die; bind($s, pack_sockaddr_un($ARGV[0])) or die; listen($s, 128) or die; sleep 600' "$sock" &
    server=$!
    trap 'kill $server 2>/dev/null || true; cleanup' EXIT
    wait_until test -S "$sock"
    export PULSE_SERVER=unix:$sock
    damaged_show
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool windowactivate --sync "$main" mousemove --window "$main" 212 $((HEIGHT - 123)) click 1
    message=$(wait_window "Pomilo - Bildspel")
    shot "$case_name-music-message"
    xdotool windowactivate --sync "$message" key Return
    player=$(wait_window "MP3 spelare - låt: Blinka lilla.wav")
    xdotool windowactivate --sync "$player" key Right
    message=$(wait_window "Pomilo - Bildspel")
    xdotool windowactivate --sync "$message" key Return
    wait_window "MP3 spelare - Låt: Broder Jakob.mp3" >/dev/null
    shot "$case_name-music-player"
    xdotool key Escape
    main=$(wait_window "Pomilo - Start")
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  file_view)
    write_settings F Bildspel F
    start_program
    main=$(wait_window "Pomilo - Start")
    shot start-window-file-view
    # The picture list has the focus: Esc does nothing there. Nothing on the screen
    # shows that the key was taken, so the program is watched for half a second.
    xdotool windowactivate --sync "$main" key Escape
    sleep 0.5
    running
    click_client "$main" 212 544  # "Avsluta"
    wait_exit
    ;;
  settings_menu)
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    # The menu "Inställningar" at the left of the menu bar, then its one item just
    # below it.
    menu_item "$main" 30 40 12 "Inställningar" >/dev/null
    shot settings-window
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  maker_keys)
    # The maker driven by keys alone, as by someone who does not use the mouse: a
    # game of "Färger" opened with "Ändra spel...", the strip walked with a held
    # arrow key (which stops at the last picture), a file dialog opened and closed
    # by keys with the focus back where it was, the picture renamed and the game
    # saved. Then Esc closes the maker and the start window has the keyboard.
    repeating
    blue=$(stat -c %i "$work/Färger/Blå.jpg")
    change_colours
    # The game's name has the keyboard; the strip comes next.
    xdotool key Tab
    xdotool keydown Right
    sleep 1.5
    xdotool keyup Right
    # The strip has taken every repeat of the key once it stands still.
    still=3 settle "$maker" "${strip_at[@]}"
    shot keys-last
    # "Lägg till bilder..." opens its dialog, which Esc closes again.
    xdotool key Tab space
    wait_active "$(wait_window "Lägg till bilder")"
    shot keys-dialog
    xdotool key Escape
    wait_gone "Lägg till bilder"
    wait_active "$maker"
    # The focus came back to "Lägg till bilder...": the chosen picture's name is next.
    xdotool key Tab ctrl+a
    xdotool type --delay 30 "Rosa"
    # Back past "Lägg till bilder...", the strip and the game's name to "Stäng",
    # then "Spara".
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    saved "$game" "01 Blå.jpg|01 Blå.wav|02 Grön.jpg|02 Grön.wav|03 Gul.jpg|03 Gul.wav|04 Rosa.jpg|04 Rosa.wav|none001.wav|"
    shot keys-saved
    # Saved as it was: the pictures were renamed, not written anew.
    [ "$(stat -c %i "$game/01 Blå.jpg")" = "$blue" ] || { echo "a picture was written anew" >&2; exit 1; }
    xdotool key Escape
    wait_gone "Skapa spel"
    wait_active "$main"
    quit_by_esc
    ;;
  maker_late_file)
    # A game open in the maker while a photo and a note are copied into its folder
    # with the file manager: a picture renamed and the game saved by its button
    # keeps them.
    change_colours
    cp "$work/Frukt och bär/Päron.jpg" "$game/Päron.jpg"
    echo "Spela efter maten" > "$game/anteckning.txt"
    # The game's name, the strip, "Lägg till bilder..." and the chosen picture's name.
    xdotool key Tab Tab Tab ctrl+a
    xdotool type --delay 30 "Himmel"
    save_game -f "$game/01 Himmel.jpg"
    saved "$game" "01 Himmel.jpg|01 Himmel.wav|02 Grön.jpg|02 Grön.wav|03 Gul.jpg|03 Gul.wav|04 Röd.jpg|04 Röd.wav|Päron.jpg|anteckning.txt|none001.wav|"
    shot late-file-saved
    [ "$(cat "$game/anteckning.txt")" = "Spela efter maten" ] || { echo "the note changed" >&2; exit 1; }
    cmp "$work/Frukt och bär/Päron.jpg" "$game/Päron.jpg" || { echo "the photo changed" >&2; exit 1; }
    close_maker_and_quit
    ;;
  maker_convert)
    # A game with a PNG among its pictures and an MP3 of its name, changed from the
    # games menu: the strip shows it, marked as converted at the save, and "Spara"
    # converts both and keeps them in "Originalfiler".
    convert "$work/Former/Cirkel.bmp" "$work/Boll.png"
    sox -n -r 48000 -c 2 "$work/Boll.mp3" synth 0.8 sine 660
    cp "$work/Boll.png" "$work/Boll.mp3" "$work/Färger/"
    change_colours
    click_window "$maker" 365 105  # Boll, the second picture of the strip
    shot convert-marked
    # Its sound is converted to be heard, and heard: the program plays a sound.
    ! sounding || { echo "a sound plays before Lyssna is pressed" >&2; exit 1; }
    click_window "$maker" 765 455  # "Lyssna"
    wait_until sounding || { echo "Lyssna played no sound" >&2; exit 1; }
    running
    click_window "$maker" 722 577  # "Spara"
    saved "$game" "01 Blå.jpg|01 Blå.wav|02 Boll.jpg|02 Boll.wav|03 Grön.jpg|03 Grön.wav|04 Gul.jpg|04 Gul.wav|05 Röd.jpg|05 Röd.wav|Originalfiler|none001.wav|"
    saved "$game/Originalfiler" "Boll.mp3|Boll.png|"
    shot convert-saved
    [ "$(identify -format '%m' "$game/02 Boll.jpg")" = JPEG ] || { echo "Boll was not converted" >&2; exit 1; }
    soxi "$game/02 Boll.wav" | grep -q 'Channels *: 1' && soxi "$game/02 Boll.wav" | grep -q 'Sample Rate *: 44100' ||
      { echo "Boll's sound is no mono 44.1 kHz WAV" >&2; exit 1; }
    cmp "$work/Boll.png" "$game/Originalfiler/Boll.png" || { echo "the picture is not kept" >&2; exit 1; }
    cmp "$work/Boll.mp3" "$game/Originalfiler/Boll.mp3" || { echo "the sound is not kept" >&2; exit 1; }
    close_maker_and_quit
    ;;
  game_maker)
    # Photos as phones and computers give them (a PNG, a JPEG turned by its EXIF
    # mark, a HEIC) and sounds as MP3, FLAC and WAV, made into a game from the menu.
    photos=$work/Foton
    mkdir -p "$photos"
    convert "$work/Färger/Röd.jpg" "$photos/rod.png"
    convert -size 240x120 gradient:yellow-blue "$photos/vriden.jpg"
    # An Exif block with Orientation 6 (turn 90 degrees clockwise) after the start mark.
    python3 - "$photos/vriden.jpg" <<'PY'
import struct, sys
path = sys.argv[1]
jpeg = open(path, 'rb').read()
tiff = b'MM\x00\x2a' + struct.pack('>I', 8) + struct.pack('>H', 1) + \
    struct.pack('>HHIHH', 0x0112, 3, 1, 6, 0) + struct.pack('>I', 0)
app1 = b'Exif\x00\x00' + tiff
open(path, 'wb').write(jpeg[:2] + b'\xff\xe1' + struct.pack('>H', len(app1) + 2) + app1 + jpeg[2:])
PY
    convert "$work/Former/Cirkel.bmp" "$photos/cirkel.heic"
    sox -n -r 44100 -c 1 "$photos/ett.mp3" synth 0.8 sine 440
    sox -n -r 48000 -c 2 "$photos/tva.flac" synth 0.8 sine 660
    sox -n -r 22050 -c 1 -b 16 "$photos/tre.wav" synth 0.8 sine 550
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    shot maker-before
    maker=$(new_game "$main" "Mitt spel" "$photos/rod.png" "$photos/vriden.jpg" "$photos/cirkel.heic")
    shot maker-added
    # "Lyssna" as it is for a picture without a sound, the first one chosen.
    mute=$(screen "$maker" "${listen_at[@]}")
    sounds=(ett.mp3 tva.flac tre.wav)
    for i in 0 1 2; do
      click_window "$maker" $((120 + 245 * i)) 105  # the picture in the strip
      choose_sound "$photos/${sounds[$i]}"
      # The sound is the picture's once "Lyssna" can play it.
      wait_screen not "$maker" "${listen_at[@]}" "$mute" || { echo "${sounds[$i]} did not become a sound" >&2; exit 1; }
    done
    shot maker-made
    # The circle is dragged from the end of the strip to its start.
    strip=$(screen "$maker" "${strip_at[@]}")
    read -r left top < <(window_corner "$maker")
    xdotool mousemove --sync $((left + 610)) $((top + 105)) mousedown 1
    for x in 590 560 500 400 300 200 100 50 30 20; do
      xdotool mousemove --sync $((left + x)) $((top + 107))
      sleep 0.1
    done
    xdotool mouseup 1
    wait_screen not "$maker" "${strip_at[@]}" "$strip"
    still=3 settle "$maker" "${strip_at[@]}"
    shot maker-dragged
    click_window "$maker" 722 577  # "Spara"
    game="$work/Mitt spel"
    saved "$game" "01 cirkel.jpg|01 cirkel.wav|02 rod.jpg|02 rod.wav|03 vriden.jpg|03 vriden.wav|none001.wav|"
    # The turned photo stands upright: taller than wide.
    [ "$(identify -format '%[fx:h>w]' "$game/03 vriden.jpg")" = 1 ] || {
      echo "the turned photo was not turned upright" >&2; exit 1; }
    for sound in "$game"/*.wav; do
      soxi "$sound" | grep -q 'Channels *: 1' && soxi "$sound" | grep -q 'Sample Rate *: 44100' &&
        soxi "$sound" | grep -q 'Precision *: 16-bit' || { echo "$sound is no 16-bit mono 44.1 kHz WAV" >&2; exit 1; }
    done
    # Saved: Esc closes the maker without a question, and the new game is the one
    # highlighted in the start window's folder list; the open/start button enters
    # it and starts the picture show.
    xdotool windowactivate --sync "$maker" key Escape
    wait_gone "Skapa spel"
    shot maker-after
    click_client "$main" 388 201
    show=$(wait_window BildSpel)
    in_folder "$game" "the new game is highlighted and started"
    shot maker-show-first
    xdotool windowactivate --sync "$show" key space
    shot maker-show-second "$screen_now" || { echo "the show did not advance" >&2; exit 1; }
    xdotool key Escape
    wait_gone BildSpel
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  maker_recording)
    # A microphone for the program: a sink of its own, whose monitor is made a
    # source and the default one. A tone played into the sink is what it hears.
    sink=pomilo_window_mic_$$
    sound_modules+=("$(pactl load-module module-null-sink sink_name="$sink")")
    sound_modules+=("$(pactl load-module module-remap-source master="$sink.monitor" source_name="${sink}_mic")")
    previous=$(pactl get-default-source)
    pactl set-default-source "${sink}_mic"
    convert "$work/Färger/Gul.jpg" "$work/gul.png"
    # 0.4 s of silence, 1.2 s of 440 Hz, 0.4 s of silence.
    sox -n -r 44100 -c 1 -b 16 "$work/ton.wav" synth 1.2 sine 440 vol 0.5 pad 0.4 0.4
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    maker=$(new_game "$main" "Inspelat" "$work/gul.png")
    # "Spela in", and the room under it where the level of the microphone shows
    # while it records.
    button=$(screen "$maker" "${record_at[@]}")
    meter=$(screen "$maker" "${level_at[@]}")
    click_window "$maker" 765 367  # "Spela in"
    # It records: the button says "Stoppa", and the level shows the silence.
    wait_screen not "$maker" "${record_at[@]}" "$button"
    wait_screen not "$maker" "${level_at[@]}" "$meter"
    still=3 settle "$maker" "${level_at[@]}"
    silence=$screen_now
    paplay --device="$sink" "$work/ton.wav" &
    player=$!
    # The level rises with the tone and falls back once the silence after it is in.
    wait_screen not "$maker" "${level_at[@]}" "$silence" || { echo "the tone was not heard" >&2; exit 1; }
    import -window root "$shots/maker-recording.png"
    wait "$player"
    wait_screen is "$maker" "${level_at[@]}" "$silence"
    button=$(screen "$maker" "${record_at[@]}")
    click_window "$maker" 765 367  # "Stoppa"
    wait_screen not "$maker" "${record_at[@]}" "$button"
    shot maker-recorded
    click_window "$maker" 722 577  # "Spara"
    sound="$work/Inspelat/01 gul.wav"
    wait_until test -f "$sound"
    pactl set-default-source "$previous"
    soxi "$sound"
    soxi "$sound" | grep -q 'Channels *: 1' && soxi "$sound" | grep -q 'Sample Rate *: 44100' &&
      soxi "$sound" | grep -q 'Precision *: 16-bit' || { echo "$sound is no 16-bit mono 44.1 kHz WAV" >&2; exit 1; }
    # The silence at both ends is cut away: the tone is left, and it is the tone.
    seconds=$(soxi -D "$sound")
    awk -v s="$seconds" 'BEGIN { exit !(s > 1.0 && s < 1.45) }' || { echo "the recording lasts $seconds s" >&2; exit 1; }
    frequency=$(sox "$sound" -n stat 2>&1 | awk '/Rough   frequency/ {print $NF}')
    awk -v f="$frequency" 'BEGIN { exit !(f > 431 && f < 449) }' || { echo "the recording is of $frequency Hz" >&2; exit 1; }
    xdotool windowactivate --sync "$maker" key Escape
    wait_gone "Skapa spel"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  maker_unsaved_name)
    # A picture's name typed into "Bildens namn" is a change from the first key:
    # Esc, pressed where it was typed, asks whether to save, and Enter ("Spara", the
    # default) saves the typed name.
    change_colours
    click_window "$maker" 765 235  # "Bildens namn", of the first picture
    xdotool key ctrl+a
    xdotool type --delay 30 "Guldfisk"
    xdotool key Escape
    question=$(wait_other_window "Skapa spel" "$maker")
    shot maker-unsaved-name
    xdotool windowactivate --sync "$question" key Return
    wait_gone "Skapa spel"
    wait_until test -f "$game/01 Guldfisk.jpg" -a -f "$game/01 Guldfisk.wav" 2>/dev/null || {
      echo "the typed name was not saved: $(cd "$game" && ls | tr '\n' ' ')" >&2; exit 1; }
    wait_active "$main"
    quit_by_esc
    ;;
  maker_undo_replace)
    # A removed picture comes back with Ctrl+Z; the question about a name that is
    # taken, titled "Skapa spel", keeps the other game when Enter answers it.
    shapes=$(cd "$work/Former" && ls -l --time-style=+%s | md5sum)
    change_colours
    still=3 settle "$maker" "${strip_at[@]}"
    click_window "$maker" 765 291  # "Ta bort bild": Blå goes
    wait_screen not "$maker" "${strip_at[@]}" "$screen_now"
    shot maker-removed
    xdotool key ctrl+z
    shot maker-undone "$screen_now"
    click_window "$maker" 400 20  # the game's name
    xdotool key ctrl+a
    xdotool type --delay 30 "Former"
    click_window "$maker" 722 577  # "Spara"
    question=$(wait_other_window "Skapa spel" "$maker")
    shot maker-taken-name
    xdotool windowactivate --sync "$question" key Return
    # Whether a question stands over the maker.
    asked() { xdotool search --onlyvisible --name "^Skapa spel\$" | grep -vqx "$maker"; }
    wait_until eval '! asked'
    kept_shapes() {
      [ "$(cd "$work/Former" && ls -l --time-style=+%s | md5sum)" = "$shapes" ] || {
        echo "Enter replaced the game Former: $(cd "$work/Former" && ls | tr '\n' ' ')" >&2; return 1; }
    }
    kept_shapes
    # Saved under a name of its own, the game holds Blå again.
    xdotool windowactivate --sync "$maker"
    click_window "$maker" 400 20
    xdotool key ctrl+a
    # A plain name: xdotool types letters outside ASCII through a spare key, which a
    # busy X server now and then loses.
    xdotool type --delay 30 "Farger 2"
    game="$work/Farger 2"
    save_game -f "$game/01 Blå.jpg"
    saved "$game" "01 Blå.jpg|01 Blå.wav|02 Grön.jpg|02 Grön.wav|03 Gul.jpg|03 Gul.wav|04 Röd.jpg|04 Röd.wav|none001.wav|"
    # Nor did the answer replace it later.
    kept_shapes
    xdotool windowactivate --sync "$maker" key Escape
    wait_gone "Skapa spel"
    wait_active "$main"
    quit_by_esc
    ;;
  maker_long_sound)
    # A sound of nearly ten minutes takes a while to read: its progress shows with
    # "Avbryt", which stops the reading and leaves the picture without a sound. One
    # of eleven minutes is refused, naming its length and the limit.
    convert "$work/Färger/Gul.jpg" "$work/gul.png"
    # A second of a tone, repeated: the same as the tone made whole, made at once.
    sox -n -r 48000 -c 2 -b 16 "$work/sekund.wav" synth 1 sine 300 vol 0.5
    sox "$work/sekund.wav" "$work/lang.wav" repeat 589
    sox -n -r 8000 -c 1 -b 8 "$work/sekund8.wav" synth 1 sine 300 vol 0.5
    sox "$work/sekund8.wav" "$work/for lang.wav" repeat 659
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    maker=$(new_game "$main" "Langt" "$work/gul.png")
    game="$work/Langt"
    # The button turns into "Avbryt" with the progress under it, and stops the
    # reading at once: the progress goes.
    idle=$(screen "$maker" "${reading_at[@]}")
    choose_sound "$work/lang.wav"
    wait_screen not "$maker" "${reading_at[@]}" "$idle"
    click_window "$maker" 765 409  # "Avbryt"
    wait_screen is "$maker" "${reading_at[@]}" "$idle"
    if xdotool search --onlyvisible --name "^Välj ljudfil\$" >/dev/null 2>&1; then
      echo "the sound was read before Avbryt was pressed" >&2; exit 1
    fi
    shot maker-long-sound-stopped
    save_game -d "$game"
    saved "$game" "01 gul.jpg|none001.wav|"
    choose_sound "$work/for lang.wav"
    message=$(wait_window "Pomilo - Bildspel")
    shot maker-sound-too-long
    xdotool windowactivate --sync "$message" key Return
    wait_gone "Pomilo - Bildspel"
    # Read to its end, the sound is the picture's; its progress is gone again.
    choose_sound "$work/lang.wav"
    wait_screen not "$maker" "${reading_at[@]}" "$idle"
    import -window root "$shots/maker-long-sound.png"
    wait_screen is "$maker" "${reading_at[@]}" "$idle"
    save_game -f "$game/01 gul.wav"
    seconds=$(soxi -D "$game/01 gul.wav")
    awk -v s="$seconds" 'BEGIN { exit !(s > 589 && s < 591) }' || { echo "the sound lasts $seconds s" >&2; exit 1; }
    xdotool windowactivate --sync "$maker" key Escape
    wait_gone "Skapa spel"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  library_check)
    # The command line and the games menu's check agree on the sample games: no
    # error and no warning.
    "$work/pomilo" --check "$work" | tail -n 1 | grep -E ': 0 errors, 0 warnings' || {
      echo "the sample games have errors or warnings:" >&2
      "$work/pomilo" --check "$work" >&2
      exit 1
    }
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    # The menu "Spel" follows "Om" on the menu bar; the check is its third item.
    check=$(menu_item "$main" 160 170 56 "Kontrollera spel")
    wait_until checked "$check"
    shot check-sample-games
    xdotool windowactivate --sync "$check" key Return  # "Stäng" has the focus
    wait_gone "Kontrollera spel"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    # A library with a damaged picture and sound, a pipe and a dead link named as a
    # picture, a picture format the player does not list, music that is no game, a
    # game without sounds and an empty folder, checked from its own start window.
    library=$work/Bibliotek
    mkdir -p "$library/Fel" "$library/Tom" "$library/Ljudlös"
    cp "$work/pomilo" "$work"/pomilo_*.so "$work/Pomilo.ini" "$library/"
    cp "$work/Färger/Röd.jpg" "$work/Färger/Röd.wav" "$work/Färger/Gul.wav" "$library/Fel/"
    head -c 3000 "$work/Färger/Gul.jpg" > "$library/Fel/Gul.jpg"
    cp "$work/Färger/Blå.jpg" "$library/Fel/"
    echo "no sound" > "$library/Fel/Blå.wav"
    mkfifo "$library/Fel/Rör.jpg"
    ln -s borta.jpg "$library/Fel/Länk.jpg"
    cp "$work/Former/Cirkel.bmp" "$library/Fel/Cirkel.png"
    cp "$work/Frukt och bär/Päron.jpg" "$work/Frukt och bär/Banan.jpg" "$library/Ljudlös/"
    cp -r "$work/Musik" "$library/"
    "$work/pomilo" --check "$library" > "$work/check.txt" && {
      echo "the check of the damaged library found no error" >&2
      exit 1
    }
    cat "$work/check.txt"
    (cd "$library" && exec ./pomilo) &
    pid=$!
    main=$(wait_window "Pomilo - Start")
    check=$(menu_item "$main" 160 170 56 "Kontrollera spel")
    # Large enough for its messages where the screen has room: 900 x 640.
    read -r width height < <(xwininfo -id "$check" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')
    [ "$width" -ge 900 ] && [ "$height" -ge 640 ] || {
      echo "the check window opened at $width x $height" >&2
      exit 1
    }
    wait_until checked "$check"
    shot check-fixture-library
    # Esc closes the window, and the start window has the keyboard again.
    xdotool windowactivate --sync "$check" key Escape
    wait_gone "Kontrollera spel"
    wait_active "$main"
    xdotool key Escape
    wait_exit
    ;;
  about_help)
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    # The menus "Hjälp" and "Om" follow "Inställningar" on the menu bar.
    help=$(menu_item "$main" 94 104 12 "Hjälp")
    shot help-window
    xdotool windowactivate --sync "$help" key Return  # "Ok" has the focus
    wait_gone "Hjälp"
    about=$(menu_item "$main" 128 138 12 'Om\.\.\.')
    shot about-window
    xdotool windowactivate --sync "$about" key space
    wait_gone 'Om\.\.\.' || { echo "About stayed open" >&2; exit 1; }
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  installed)
    # Installed into a prefix of its own, which the user may write to, and started
    # from elsewhere as the desktop entry starts it, the program works in its
    # installed folder: the map at start shows its games, and its settings file is
    # saved there.
    prefix=$work/installed
    cmake --install "$(dirname "$program")" --prefix "$prefix" >/dev/null
    for file in bin/pomilo share/applications/pomilo.desktop share/icons/hicolor/256x256/apps/pomilo.png \
                share/metainfo/se.pomilo.Pomilo.metainfo.xml share/man/man1/pomilo.1 lib/pomilo/pomilo_sound.so lib/pomilo/pomilo_charts.so lib/pomilo/pomilo_wayland.so \
                lib/pomilo/Djur/Husdjur/Katt.jpg; do
      [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
    done
    exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/pomilo.desktop")
    [ "$exec_line" = "pomilo --in-program-folder" ] || { echo "the desktop entry runs '$exec_line'" >&2; exit 1; }
    grep -qx 'Icon=pomilo' "$prefix/share/applications/pomilo.desktop"
    # The manual lies where the link of About finds it, whole.
    "$here/manual_check.sh" "$prefix/share/pomilo/manual"
    # Two keys only: the others read as "1" and are all written by the save.
    printf '[CAPS]\r\nSpelDir=T\r\nStartShowAll=T\r\n' > "$prefix/lib/pomilo/Pomilo.ini"
    # In place of the desktop's opener, a command that notes what it is asked to open.
    mkdir "$work/opener"
    printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$work" > "$work/opener/xdg-open"
    chmod +x "$work/opener/xdg-open"
    # Word splitting makes the command and its option of the entry's line.
    # shellcheck disable=SC2086
    (cd / && PATH="$prefix/bin:$work/opener:$PATH" exec $exec_line) &
    pid=$!
    map=$(wait_window 'Show all \(.*\)')
    [ "$(xdotool getwindowname "$map")" = "Show all ($(realpath "$prefix")/lib/pomilo)" ] || {
      echo "the map at start shows $(xdotool getwindowname "$map")" >&2
      exit 1
    }
    xdotool windowactivate --sync "$map" key Escape
    main=$(wait_window "Pomilo - Start")
    xdotool windowactivate --sync "$main" key F2
    settings=$(wait_window "Inställningar")
    click_window "$settings" 216 467  # "Spara inställningar"
    for _ in $(seq 50); do
      grep -q '^KeyTime=1' "$prefix/lib/pomilo/Pomilo.ini" && break
      sleep 0.1
    done
    grep -q '^KeyTime=1' "$prefix/lib/pomilo/Pomilo.ini" || { echo "the settings were not saved in the program folder" >&2; exit 1; }
    # The link of About, below the logo, opens the installed manual.
    about=$(menu_item "$main" 128 138 12 'Om\.\.\.')
    click_window "$about" 60 159
    for _ in $(seq 50); do
      [ -s "$work/opened" ] && break
      sleep 0.1
    done
    opened=$(cat "$work/opened" 2>/dev/null || true)
    [ "$opened" = "file://$prefix/share/pomilo/manual/index.html" ] || {
      echo "the link of About opened '$opened'" >&2
      exit 1
    }
    click_window "$about" 109 204  # "Ok"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  quit_button)
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    click_client "$main" 212 544  # "Avsluta"
    wait_exit
    ;;
  folder_click)
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    shot folder-before
    # The second name of the folder list, a folder of the sample games.
    click_client "$main" 160 62
    shot folder-entered "$screen_now" || { echo "the click entered no folder" >&2; exit 1; }
    running
    changed=$(differing folder-before folder-entered)
    echo "pixels changed by entering the folder: $changed"
    [ "$changed" != 0 ] || { echo "the click entered no folder" >&2; exit 1; }
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  overview)
    # The map opens at start over the program's folder; a tile click makes its game
    # the current folder, and closing the map makes the program's folder current
    # again and brings up the start window.
    write_settings T Bildspel T
    start_program
    map=$(wait_window 'Show all \(.*\)')
    home=$(realpath "$work")
    [ "$(xdotool getwindowname "$map")" = "Show all ($home)" ]
    shot overview-map
    xdotool mousemove --window "$map" 202 100 click 1
    # The tile's game starts as a picture show over the map; Esc leaves it.
    show=$(wait_window BildSpel)
    in_folder "$home/Djur/Husdjur" "a tile clicked"
    shot overview-game
    xdotool windowactivate --sync "$show"
    close_show "$map"
    xdotool windowactivate --sync "$map" key Escape
    main=$(wait_window "Pomilo - Start")
    in_folder "$home" "the map closed"
    shot overview-start-window
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  manual)
    # Every window of the program as the manual shows it, in one run on the sample
    # games; the folder list in a fixed collation: .., Djur, Former, Frukt och bär,
    # Färger, Musik, Siffror.
    write_settings F Bildspel T
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    manual_shot start-mappar "$main"
    # "- Karta över alla -" has the focus.
    xdotool windowactivate --sync "$main" key space
    map=$(wait_window 'Show all \(.*\)')
    # Its tiles are drawn as they are decoded.
    still=3 manual_shot karta screen
    xdotool windowactivate --sync "$map" key Escape
    main=$(wait_window "Pomilo - Start")
    # "V" five times highlights "Färger"; the open/start button enters it and starts
    # the picture show.
    xdotool windowactivate --sync "$main" key Tab Tab Tab
    for _ in 1 2 3 4 5; do xdotool key space; done
    xdotool key shift+Tab shift+Tab space
    show=$(wait_window BildSpel)
    manual_shot bildspel screen
    xdotool windowactivate --sync "$show" key Escape
    main=$(wait_window "Pomilo - Start")
    click_client "$main" 292 405  # "Bildval"
    choice=$(wait_window BildVal)
    manual_shot bildval screen
    xdotool windowactivate --sync "$choice" key Escape
    main=$(wait_window "Pomilo - Start")
    click_client "$main" 212 477  # "MP3 spelare"
    player=$(wait_window "MP3 spelare - låt: Blinka lilla.wav")
    manual_shot mp3-spelare screen
    xdotool windowactivate --sync "$player" key Escape
    main=$(wait_window "Pomilo - Start")
    xdotool windowactivate --sync "$main" key F2
    settings=$(wait_window "Inställningar")
    manual_shot installningar "$settings"
    # "Visa Spel (bibliotek)" off shows the pictures and sounds of "Färger"; "Ok".
    click_window "$settings" 80 376
    click_window "$settings" 220 507
    wait_gone "Inställningar"
    manual_shot start-filer "$main"
    click_client "$main" 236 28  # "Hämta spel"
    chooser=$(wait_window "Select Directory")
    # Up and back down in the tree shows the folder that the chooser opened at.
    xdotool windowactivate --sync "$chooser" key shift+Tab Up Down
    manual_shot mappval "$chooser"
    xdotool windowactivate --sync "$chooser" key Escape
    help=$(menu_item "$main" 94 104 12 "Hjälp")
    # The end of the text, with the link to the manual; back to "Ok", which closes.
    xdotool windowactivate --sync "$help" key Tab ctrl+End
    manual_shot hjalp "$help"
    xdotool key Tab Return
    about=$(menu_item "$main" 128 138 12 'Om\.\.\.')
    manual_shot om "$about"
    xdotool windowactivate --sync "$about" key space
    # "Anpassa" with its options at their defaults.
    anpassa=$(menu_item "$main" 160 170 100 "Anpassa")
    manual_shot anpassa "$anpassa"
    xdotool windowactivate --sync "$anpassa" key Escape
    wait_gone "Anpassa"
    # The game maker on "Färger", which the start window shows; nothing changed, so
    # Esc closes it without a question.
    maker=$(menu_item "$main" 160 170 34 "Skapa spel")
    # Its thumbnails are drawn as they are decoded.
    still=3 settle "$maker" "${strip_at[@]}"
    manual_shot skapa-spel "$maker"
    xdotool windowactivate --sync "$maker" key Escape
    wait_gone "Skapa spel"
    click_client "$main" 212 544  # "Avsluta"
    wait_exit
    # The run has made every picture that the manual shows.
    "$here/manual_check.sh" "$manual" "$shots/manual"
    ;;
  deferred_libraries)
    # The start window comes up without Qt Multimedia and the sound server's client
    # and codecs that it brings, which the program opens as a game or the music
    # player opens: the picture show's opening sound, asked for as the show opens,
    # plays, and so does the player. Nor has it Qt Charts and OpenGL, which the
    # log's charts open, or Qt's Wayland client, which only Wayland needs. Its own
    # icons load none of the image plugins (TIFF, MNG) that read no PNG.
    write_settings F Bildspel T
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    settle
    for library in libQt6Multimedia libpulse libsndfile libQt6Charts libQt6OpenGL libQt6WaylandClient \
                   libqtiff libqmng libtiff; do
      ! grep -q "/$library" "/proc/$pid/maps" || { echo "the start window has loaded $library" >&2; exit 1; }
    done
    show=$(start_show "$main")
    wait_until sounding || { echo "the show's opening sound did not play" >&2; exit 1; }
    xdotool windowactivate --sync "$show"
    close_show "$main"
    wait_until eval '! sounding' || { echo "the sound played on after the show closed" >&2; exit 1; }
    player=$(open_player "$main")
    xdotool windowactivate --sync "$player" key space
    wait_until sounding || { echo "the music player played nothing" >&2; exit 1; }
    xdotool key Escape
    wait_gone "MP3 spelare.*"
    spellogg=$(menu_item "$main" 160 170 122 "Spellogg")
    wait_active "$spellogg"
    grep -q "/libQt6Charts" "/proc/$pid/maps" || { echo "the log shows no charts" >&2; exit 1; }
    shot "$case_name-log"
    xdotool key Escape
    wait_gone Spellogg
    wait_active "$main"
    quit_by_esc
    ;;
  music_hold)
    # A held key goes on one file, however long the server repeats it.
    repeating
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    player=$(open_player "$main")
    xdotool windowactivate --sync "$player" keydown Right
    sleep 1.5
    xdotool keyup Right
    # Nothing shows that the last repeats were taken: the title is watched for half
    # a second more.
    sleep 0.5
    title=$(xdotool getwindowname "$player")
    [ "$title" = "MP3 spelare - Låt: Broder Jakob.mp3" ] || {
      echo "the player's title is '$title' after holding the key" >&2
      exit 1
    }
    # Released, the key goes on again.
    xdotool key Right
    wait_title "$player" "MP3 spelare - Låt: Skala.mp3"
    xdotool key Escape
    wait_gone "MP3 spelare - Låt: Skala.mp3"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  show_hold)
    # In the picture show a held key advances once per key time (here 1000 ms)
    # while it repeats: held for 1.7 s it advances twice. The show of "Färger" holds
    # Blå, Grön, Gul and Röd; each is taken on the screen first, one press apart.
    repeating
    write_settings F Bildspel T "" 1000
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    shot hold-0
    # A press counts once the key time has passed since the one before.
    for n in 1 2 3 4; do
      sleep 1.2
      xdotool key Right
      [ "$n" -eq 4 ] || shot "hold-$n" "$screen_now"
    done
    sleep 1.2
    xdotool keydown Right
    sleep 1.7
    xdotool keyup Right
    # The show has taken every repeat once it has stood still for half a second.
    still=4 shot hold-after
    closest=
    for n in 0 1 2 3; do
      count=$(differing "hold-$n" hold-after)
      echo "pixels that differ from picture $n: $count"
      if [ -z "$closest" ] || [ "$count" -lt "$least" ]; then
        closest=$n
        least=$count
      fi
    done
    [ "$closest" -eq 2 ] || { echo "the held key advanced to picture $closest, not 2" >&2; exit 1; }
    close_show "$main"
    quit_by_esc
    ;;
  accept_hold)
    # With AcceptMs=200 a press of 50 ms does nothing; one held on counts while it
    # is still down, once 200 ms have passed.
    write_settings F Bildspel T
    write_adapting AcceptMs=200
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    wait_until shown_is Blå
    xdotool keydown Return sleep 0.05 keyup Return
    # Nothing shows that a press was refused: the picture is watched for a while.
    sleep 0.6
    shown_is Blå || { echo "a press of 50 ms advanced the show" >&2; exit 1; }
    shot accept-short
    down=$(now_ms)
    xdotool keydown Return
    held=
    while [ $(($(now_ms) - down)) -lt 5000 ]; do
      shown_is Grön && { held=$(($(now_ms) - down)); break; }
    done
    # Let go at 400 ms, or once the advance has shown if that took longer.
    sleep "$(awk -v ms=$(($(now_ms) - down)) 'BEGIN { print ms < 400 ? (400 - ms) / 1000 : 0 }')"
    xdotool keyup Return
    [ -n "$held" ] || { echo "a press held on never advanced" >&2; exit 1; }
    echo "the held press advanced after $held ms"
    [ "$held" -ge 200 ] || { echo "the press counted after $held ms, before 200" >&2; exit 1; }
    shot accept-held
    close_show "$main"
    quit_by_esc
    ;;
  one_press_hold)
    # With OnePerPress=T a key held for 3 s advances once, though the X server
    # repeats it and the key time (500 ms) passes many times; released, it acts again.
    repeating
    write_settings F Bildspel T "" 500
    write_adapting OnePerPress=T
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    wait_until shown_is Blå
    xdotool keydown Right sleep 3 keyup Right
    still=4 shot one-press-held
    now=$(shown_colour)
    [ "$now" = Grön ] || { echo "the held key went on to $now, not once to Grön" >&2; exit 1; }
    sleep 0.6
    xdotool key Right
    wait_until shown_is Gul
    close_show "$main"
    quit_by_esc
    ;;
  focus_list)
    # Focus that comes back to the folder list enters no folder.
    write_settings F Bildspel T
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    home=$(realpath "$work")
    # Past the tick, "^", "V", "MP3 spelare" and "Avsluta" to the folder list.
    xdotool windowactivate --sync "$main"
    settle
    xdotool key Tab Tab Tab Tab Tab Tab
    taken "$screen_now"
    in_folder "$home" "Tab to the folder list"
    click_client "$main" 160 62  # "Djur", which the list then shows
    in_folder "$home/Djur" "click on a folder"
    xdotool key F2
    settings=$(wait_window "Inställningar")
    settle
    click_window "$settings" 220 507  # "Ok"
    wait_active "$main"
    taken "$screen_now"
    in_folder "$home/Djur" "the settings window closed"
    open_menu "$main" 128 138 12  # the menu "Om", then its item
    click_client "$main" 138 12
    about=$(wait_window "Om...")
    settle
    xdotool windowactivate --sync "$about" key Return
    wait_gone "Om..."
    wait_active "$main"
    taken "$screen_now"
    in_folder "$home/Djur" "About closed"
    open_menu "$main" 30 40 12  # the menu "Inställningar", closed by a second click
    settle
    xdotool click 1
    taken "$screen_now"
    in_folder "$home/Djur" "a menu closed"
    shot focus-list
    # The list has the focus still: Down goes from ".." to the first folder.
    xdotool key Down
    in_folder "$home/Djur/Husdjur" "Down in the folder list"
    quit_by_esc
    ;;
  focus_back)
    # The start window has its focus back after a game: the tick starts it again.
    write_settings F Bildspel T
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    close_show "$main"
    xdotool key space
    wait_until xdotool search --onlyvisible --name '^(BildSpel|Show all .*)$' >/dev/null 2>&1
    if xdotool search --onlyvisible --name '^Show all ' >/dev/null 2>&1; then
      echo "Space opened the map" >&2
      exit 1
    fi
    show=$(wait_window BildSpel)
    xdotool windowactivate --sync "$show"
    close_show "$main"
    quit_by_esc
    ;;
  tick_failure)
    # A seconds setting that is no number fails at the show's first tick: the
    # report comes over the show and gives the keyboard back to it.
    write_settings F Bildspel T abc
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    box=$(wait_window "Pomilo - Bildspel")
    shot tick-failure
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    position() {
      local n=0 id
      for id in $stacking; do
        [ $((id)) -eq "$1" ] && { echo $n; return; }
        n=$((n + 1))
      done
      echo -1
    }
    [ "$(position "$main")" -lt "$(position "$show")" ] || {
      echo "the start window stands over the show ($stacking)" >&2
      exit 1
    }
    [ "$(position "$show")" -lt "$(position "$box")" ] || { echo "the report is under the show" >&2; exit 1; }
    xdotool windowactivate --sync "$box" key Return
    wait_gone "Pomilo - Bildspel"
    wait_active "$show"
    close_show "$main"
    quit_by_esc
    ;;
  fifo_picture|picture_bomb)
    # A game "Trasig" after the sample games whose only JPEG is a pipe that no one
    # writes to, or a progressive JPEG that claims 30000 x 30000 pixels. The map at
    # start and the picture show meet it, report it at once and still answer Esc.
    mkdir "$work/Trasig"
    # After the JPEG for the map, whose tile shows the picture the game starts with;
    # before it for the show, which meets it at the first advance.
    cp "$work/Former/Cirkel.bmp" "$work/Trasig/c.bmp"
    if [ "$case_name" = fifo_picture ]; then
      mkfifo "$work/Trasig/b.jpg"
    else
      convert -size 64x48 xc:red -interlace JPEG "$work/Trasig/b.jpg"
      # Height and width of the progressive frame header, after its marker, length
      # and precision.
      frame=$(LC_ALL=C grep -obUaP '\xff\xc2' "$work/Trasig/b.jpg" | head -n 1 | cut -d: -f1)
      printf '\x75\x30\x75\x30' | dd of="$work/Trasig/b.jpg" bs=1 seek=$((frame + 5)) conv=notrunc status=none
    fi
    write_settings T Bildspel T
    start_program
    box=$(wait_window "Pomilo - Bildspel")
    shot "$case_name-map-failure"
    xdotool windowactivate --sync "$box" key Return
    map=$(wait_window 'Show all \(.*\)')
    shot "$case_name-map"
    xdotool windowactivate --sync "$map" key Escape
    main=$(wait_window "Pomilo - Start")
    xdotool windowactivate --sync "$main" key Escape
    wait_exit

    mv "$work/Trasig/c.bmp" "$work/Trasig/a.bmp"
    write_settings F Bildspel T
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    # From "- Karta över alla -" to "V", eight steps down to the last of the
    # folders (.., Djur, Former, Frukt och bär, Färger, Musik, Siffror, Trasig),
    # back to the open/start button, which starts the show there.
    xdotool windowactivate --sync "$main" key Tab Tab Tab
    for _ in $(seq 8); do xdotool key space; done
    xdotool key shift+Tab shift+Tab space
    show=$(wait_window BildSpel)
    shot "$case_name-show"
    xdotool windowactivate --sync "$show" key Return
    box=$(wait_window "Pomilo - Bildspel")
    shot "$case_name-show-failure"
    xdotool windowactivate --sync "$box" key Return
    wait_gone "Pomilo - Bildspel"
    xdotool windowactivate --sync "$show" key Escape
    wait_gone BildSpel
    main=$(wait_window "Pomilo - Start")
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  session_log | session_log_high_density)
    # With the log on, a picture show played by keys: Space advances (the advance
    # key), a second Space within the key time is refused at the gate and "A" as
    # not the key. "Spellogg" then lists the session with 2 accepted and 2
    # refused presses; its export is the same as the command line's. The high-density
    # case does the same on a screen of two pixels to a point.
    if [ "$case_name" = session_log_high_density ]; then
      export QT_SCALE_FACTOR=2
      scale=2
    fi
    write_settings F Bildspel T "" 1000
    player='Ada "A" Lind; -- 🦊'
    { sed 's/^BildKey=.*\r$/BildKey=VK_SPACE\r/' "$work/Pomilo.ini"
      printf '[Anpassa]\r\nLog=T\r\nPlayer=%s\r\n' "$player" | iconv -f UTF-8 -t WINDOWS-1252//TRANSLIT
    } > "$work/Pomilo.new" && mv "$work/Pomilo.new" "$work/Pomilo.ini"
    player=$(printf '%s' "$player" | iconv -f UTF-8 -t WINDOWS-1252//TRANSLIT | iconv -f WINDOWS-1252 -t UTF-8)
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    settle
    xdotool key space space a
    shot "$case_name-show" "$screen_now"
    sleep 1.2
    xdotool key space
    shot "$case_name-show-2" "$screen_now"
    close_show "$main"
    log=$work/Pomilo-logg.sqlite
    wait_until test -f "$log"
    counts() {
      sqlite3 "$log" "SELECT accepted || ' ' || refused FROM sessions WHERE mode = 0 AND ended = 'esc'" 2>/dev/null
    }
    wait_until test -n "$(counts)"
    [ "$(counts)" = "2 2" ] || { echo "the session has '$(counts)' presses accepted and refused, not '2 2'" >&2; exit 1; }
    [ "$(sqlite3 "$log" 'SELECT player FROM sessions')" = "$player" ] || { echo "the player is not kept as typed" >&2; exit 1; }
    spellogg=$(menu_item "$main" 160 170 122 "Spellogg")
    wait_active "$spellogg"
    shot "$case_name-list"
    # The buttons keep their distance to the bottom of the window's area.
    height=$(( $(xwininfo -id "$spellogg" | awk '/Height:/ {print $NF}') / scale ))
    click_window "$spellogg" 50 $((height - 23))
    choose_files "Exportera spellogg" "$work/fonster.csv"
    # The export is written whole under its name once the dialog has gone.
    wait_until test -f "$work/fonster.csv"
    "$work/pomilo" --export-log "$work/kommando.csv" --player "$player"
    cp "$work/fonster.csv" "$shots/$case_name-window.csv"
    cp "$work/kommando.csv" "$shots/$case_name-command.csv"
    cmp "$work/fonster.csv" "$work/kommando.csv" || { echo "the window's export differs from the command line's" >&2; exit 1; }
    head -n 1 "$work/fonster.csv" | grep -q '^session,player,game,mode,started,time_ms,event,device,input,outcome,reason,picture,response_ms,hold_ms'
    [ "$(grep -c ',press,keyboard,VK_SPACE,accepted,' "$work/fonster.csv")" = 2 ] || { echo "the export lacks the accepted presses" >&2; exit 1; }
    grep -q ',press,keyboard,VK_SPACE,refused,gate,' "$work/fonster.csv"
    grep -q ',press,keyboard,VK_A,refused,key,' "$work/fonster.csv"
    click_window "$spellogg" 136 $((height - 23))
    choose_files "Skriv ut rapport" "$work/rapport.pdf"
    wait_until test -s "$work/rapport.pdf"
    [ "$(head -c 5 "$work/rapport.pdf")" = "%PDF-" ] || { echo "the report is no PDF" >&2; exit 1; }
    cp "$work/rapport.pdf" "$shots/$case_name-report.pdf"
    # The timeline of the chosen session: from the list, Tab to the tabs and Right.
    wait_active "$spellogg"
    click_window "$spellogg" 100 71
    settle
    xdotool key Tab Right
    shot "$case_name-timeline" "$screen_now"
    xdotool key Escape
    wait_gone Spellogg
    wait_active "$main"
    quit_by_esc
    ;;
  session_log_full_disk)
    # With the log on and the files the program may write limited as a full disk
    # limits them, a show played by many presses goes on when the log can no longer
    # be written; back in the start window the program says so, once.
    write_settings F Bildspel T "" 0
    printf '[Anpassa]\r\nLog=T\r\nPlayer=Ada\r\n' >> "$work/Pomilo.ini"
    (ulimit -f 48; cd "$work" && exec ./pomilo) &
    pid=$!
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    wait_until test -f "$work/Pomilo-logg.sqlite-wal"
    for n in $(seq 40); do
      settle
      xdotool key Return
      shot "$case_name-show" "$screen_now" || { echo "the show stopped at press $n" >&2; exit 1; }
    done
    running
    wait_until test "$(sqlite3 "$work/Pomilo-logg.sqlite" 'PRAGMA integrity_check' 2>/dev/null)" = ok
    xdotool key Escape
    notice=$(wait_window Warning)
    shot "$case_name-notice"
    xdotool windowactivate --sync "$notice" key Return
    wait_gone Warning
    wait_active "$main"
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    settle
    xdotool key Return
    shot "$case_name-again" "$screen_now"
    close_show "$main"
    ! xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1 || { echo "the notice came twice" >&2; exit 1; }
    quit_by_esc
    ;;
  high_density)
    # A screen with two pixels to a point, as a 4K laptop at 200 %. A picture of
    # black and white stripes two pixels wide, the first of "Färger", is larger
    # than the show and drawn a little smaller: decoded at the screen's pixels its
    # stripes stay black and white; decoded at the window's points and enlarged,
    # they would blur into grey.
    export QT_SCALE_FACTOR=2
    convert -size 4x4 xc:white -fill black -draw 'rectangle 0,0 1,3' -write mpr:stripe +delete \
      -size 1280x1024 tile:mpr:stripe -quality 100 -sampling-factor 1x1 "$work/Färger/00 Ränder.jpg"
    start_colour_show
    still=3 shot high-density-show
    # The share of black or white among the pixels in the middle of the screen.
    sharp=$(convert "$shots/high-density-show.png" -gravity center -crop 400x300+0+0 +repage \
      -colorspace Gray -fx '(u < 0.15 || u > 0.85) ? 1 : 0' -format '%[fx:mean]' info:)
    echo "share of black or white pixels in the stripes: $sharp"
    awk -v sharp="$sharp" 'BEGIN { exit !(sharp > 0.5) }' || { echo "the stripes are blurred" >&2; exit 1; }
    close_show "$main"
    quit_by_esc
    ;;
  scan_step)
    scan_step
    ;;
  scan_step_high_density)
    export QT_SCALE_FACTOR=2
    scale=2
    scan_step
    ;;
  scan_auto)
    # Scanning by itself, a step every 4 s: a key while the frame is on the picture
    # plays its sound; the frame goes on to the arrow by itself, and a key there
    # shows the next picture.
    scanning_choice 'Scan=1\r\nScanMs=4000\r\n'
    ! sounding || { echo "a sound plays before a key is pressed" >&2; exit 1; }
    xdotool key Return
    wait_until sounding || { echo "the key on the framed picture played no sound" >&2; exit 1; }
    [ "$(screen $picture_middle)" = "$blue" ] || { echo "the key on the picture changed it" >&2; exit 1; }
    wait_screen not $on_arrow "$unframed" || { echo "the frame did not move by itself" >&2; exit 1; }
    xdotool key Return
    wait_screen not $picture_middle "$blue" || { echo "the key on the arrow did not go on" >&2; exit 1; }
    wait_screen is $on_picture "$framed"
    xdotool key Escape
    wait_gone BildVal
    wait_active "$main"
    quit_by_esc
    ;;
  locked_show)
    # Locked, the show covers the screen in the full-screen state and keeps the
    # keyboard and the pointer: the desktop's keys and a tapped Esc are keys of the
    # game, another program gets neither, and only Esc held for the hold time
    # closes it.
    write_settings F Bildspel T "" 0
    lock_settings 2000
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    wait_until full_screen "$show"
    wait_active "$show"
    wait_until grab_is refused 2>/dev/null
    desktop_keys "$show" advance
    grab_is refused
    hold_escape BildSpel 2000 locked-show-ring "$main"
    grab_is taken
    quit_by_esc
    ;;
  locked_map)
    # The map, opened at start, is locked as the show is; a game started from it is
    # locked over it, and held Esc leaves each in turn.
    write_settings T Bildspel T "" 0
    lock_settings 1000
    start_program
    map=$(wait_window 'Show all \(.*\)')
    wait_until full_screen "$map"
    wait_active "$map"
    wait_until grab_is refused 2>/dev/null
    desktop_keys "$map" stay
    grab_is refused
    xdotool mousemove --window "$map" 202 100 click 1
    show=$(wait_window BildSpel)
    wait_until full_screen "$show"
    wait_active "$show"
    hold_escape BildSpel 1000 locked-map-show-ring "$map"
    wait_until grab_is refused 2>/dev/null
    hold_escape 'Show all \(.*\)' 1000 locked-map-ring
    main=$(wait_window "Pomilo - Start")
    wait_active "$main"
    grab_is taken
    quit_by_esc
    ;;
  lock_refused)
    # Another program holds the keyboard and the pointer as the locked map opens:
    # the map tries for a while and plays without them, and the start window says
    # so once the map is left, once. Killed while locked, the program leaves
    # nothing grabbed.
    write_settings T Bildspel T "" 0
    lock_settings 1000
    "$POMILO_GRAB_PROBE" 60 > "$work/probe.txt" &
    probe=$!
    trap 'kill $probe 2>/dev/null || true; cleanup' EXIT
    wait_until grep -q holding "$work/probe.txt"
    start_program
    map=$(wait_window 'Show all \(.*\)')
    # Nothing shows when the map stops trying: the other program lets go after the
    # map's two seconds of tries and one more.
    sleep 3
    kill "$probe"
    wait "$probe" || true
    grab_is taken
    xdotool windowactivate --sync "$map"
    hold_escape 'Show all \(.*\)' 1000 lock-refused-map
    report=$(wait_window "Pomilo - Bildspel")
    shot lock-refused-report
    xdotool windowactivate --sync "$report" key Return
    wait_gone "Pomilo - Bildspel"
    main=$(wait_window "Pomilo - Start")
    # Another locked game in the same run holds the keyboard again and says nothing.
    show=$(start_show "$main")
    wait_until grab_is refused 2>/dev/null
    hold_escape BildSpel 1000 lock-refused-show "$main"
    xdotool search --onlyvisible --name "^Pomilo - Bildspel\$" >/dev/null 2>&1 &&
      { echo "the refusal was reported twice" >&2; exit 1; }
    show=$(start_show "$main")
    wait_until grab_is refused 2>/dev/null
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    grab_is taken
    ;;
  desktop_names)
    # The desktop finds the program's desktop entry by the window class, and a
    # mixer names its sounds "Pomilo" with its icon.
    start_colour_show
    xprop -id "$main" WM_CLASS | grep -qx 'WM_CLASS(STRING) = "pomilo", "pomilo"' || {
      echo "the window class: $(xprop -id "$main" WM_CLASS)" >&2; exit 1; }
    # Each key plays the next picture's sound.
    named_stream() {
      xdotool key --window "$show" space
      pactl list sink-inputs | grep -q 'application.name = "Pomilo"' &&
        pactl list sink-inputs | grep -q 'application.icon_name = "pomilo"'
    }
    wait_until named_stream || { pactl list sink-inputs >&2; exit 1; }
    close_show "$main"
    quit_by_esc
    ;;
  accessibility)
    # What a screen reader reads through AT-SPI, on a session bus of the case's own
    # with the accessibility bus that it starts when the program asks for it.
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    bus_pid=${bus##*$'\n'}
    trap 'cleanup; kill "$bus_pid" 2>/dev/null || true' EXIT
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    unread=0
    tree() { /usr/bin/python3 "$here/accessible_tree.py" "$1" 60 || unread=1; }
    # Opens a modal window from the menu at $1 $2 (its item at $3), reads it and
    # closes it with Esc.
    read_menu_window() {
      local id
      id=$(menu_item "$main" "$1" "$2" "$3" "$4")
      tree "$4"
      xdotool windowactivate --sync "$id" key Escape
      wait_gone "$4"
    }
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    tree "Pomilo - Start"
    read_menu_window 160 170 12 "Skapa spel"
    read_menu_window 160 170 56 "Kontrollera spel"
    read_menu_window 160 170 100 "Anpassa"
    menu_item "$main" 30 40 12 "Inställningar" >/dev/null
    tree "Inställningar"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    [ "$unread" = 0 ] || { echo "a window that a screen reader cannot read" >&2; exit 1; }
    ;;
  learned_switch)
    # A switch learned from a second keyboard drives the show, also held down while
    # it repeats, and the first keyboard's keys do not; its Esc still closes. The
    # second keyboard is a master keyboard of its own in the X server, whose XTEST
    # device sends the child's keys. The key time is 1000 ms.
    repeating
    xinput create-master Barn
    wait_until xinput list --id-only "Barn XTEST keyboard"
    xinput list
    write_settings F Bildspel T "" 1000
    write_adapting "Switch=key:VK_SPACE:Barn XTEST keyboard"
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    show=$(start_show "$main")
    xdotool windowactivate --sync "$show"
    wait_until shown_is Blå
    # Space (the learned key), Return and Right from the first keyboard: nothing
    # shows that they were refused, so the picture is watched for a while.
    sleep 1.2
    xdotool key space Return Right
    sleep 0.6
    shown_is Blå || { echo "the first keyboard advanced the show" >&2; exit 1; }
    "$here/child_keyboard.py" Barn "$show" space
    wait_until shown_is Grön
    shot learned-switch
    # Another key of the child's keyboard is not the switch.
    sleep 1.2
    "$here/child_keyboard.py" Barn "$show" Return
    sleep 0.6
    shown_is Grön || { echo "a key that was not learned advanced the show" >&2; exit 1; }
    # Held for 1.7 s while it repeats, it advances twice, once per key time.
    "$here/child_keyboard.py" Barn "$show" space 1.7
    still=4 shot learned-switch-held
    now=$(shown_colour)
    [ "$now" = Röd ] || { echo "the held switch went on to $now, not twice to Röd" >&2; exit 1; }
    close_show "$main"
    quit_by_esc
    ;;
  map_cache)
    map_from_cache
    ;;
  map_cache_high_density)
    export QT_SCALE_FACTOR=2
    scale=2
    map_from_cache
    ;;
  manual_window)
    # A desktop with a file manager but no browser, then one without the desktop's
    # opener: nothing opens the manual that About links to, and the program shows
    # it in a window of its own, with its pictures; closed, the link of About has
    # the focus again. "Visa spelmappen" opens the folder the start window shows.
    prefix=$work/installed
    cmake --install "$(dirname "$program")" --prefix "$prefix" >/dev/null
    printf '[CAPS]\r\nSpelDir=T\r\nStartShowAll=F\r\n' > "$prefix/lib/pomilo/Pomilo.ini"
    # xdg-open as it answers where nothing opens web pages: a folder opens, a page
    # ends with 3 (no program found).
    mkdir "$work/opener"
    cat > "$work/opener/xdg-open" <<OPENER
#!/bin/sh
[ -d "\${1#file://}" ] && { echo "\$1" >> "$work/opened"; exit 0; }
echo "xdg-open: no method available for opening '\$1'" >&2
exit 3
OPENER
    chmod +x "$work/opener/xdg-open"
    # About, Tab from "Ok" to the link and Enter: the manual's window.
    manual_from_about() {
      about=$(menu_item "$main" 128 138 12 'Om\.\.\.')
      xdotool windowactivate --sync "$about" key Tab Return
      manual_window=$(wait_window "Pomilos manual")
      wait_active "$manual_window"
    }
    # Esc closes the manual: About has the keyboard, Enter on its link opens the
    # manual again, and Esc closes it once more.
    focus_back() {
      xdotool key Escape
      wait_gone "Pomilos manual"
      wait_active "$about"
      xdotool key Return
      manual_window=$(wait_window "Pomilos manual")
      wait_active "$manual_window"
      xdotool key Escape
      wait_gone "Pomilos manual"
      click_window "$about" 109 204  # "Ok"
      wait_gone 'Om\.\.\.'
      wait_active "$main"
    }
    (cd / && PATH="$prefix/bin:$work/opener:$PATH" exec pomilo --in-program-folder) &
    pid=$!
    main=$(wait_window "Pomilo - Start")
    manual_from_about
    shot manual-window
    # The manual's first picture, the start window, lies under its first section.
    for _ in $(seq 12); do xdotool key Next; done
    shot manual-window-picture
    colours=$(import -window "$manual_window" png:- | convert - -format %k info:)
    echo "colours in the manual's window with a picture: $colours"
    [ "$colours" -gt 1000 ] || { echo "no picture in the manual's window" >&2; exit 1; }
    focus_back
    # "Visa spelmappen" in the games menu, below "Kontrollera spel...".
    open_menu "$main" 160 170 78
    click_client "$main" 170 78
    wait_until grep -q "^file://.*/lib/pomilo/\?\$" "$work/opened"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    # Without the desktop's opener and with a browser that fails.
    (cd / && PATH="$prefix/bin" BROWSER=false exec pomilo --in-program-folder) &
    pid=$!
    main=$(wait_window "Pomilo - Start")
    manual_from_about
    focus_back
    open_menu "$main" 160 170 78
    click_client "$main" 170 78
    report=$(wait_window "Pomilo - Bildspel")
    shot games-folder-unopened
    xdotool windowactivate --sync "$report" key Return
    wait_gone "Pomilo - Bildspel"
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  map_cover)
    # A game whose picture list starts with a .bmp ahead of its .jpg pictures,
    # written so that a listing meets a .jpg first: its tile on the map shows the
    # picture the game starts with, the red A.bmp, and so does the show it starts.
    game="$work/Att börja med"
    mkdir "$game"
    convert -size 64x64 xc:blue "$game/c.jpg"
    convert -size 64x64 xc:lime "$game/b.jpg"
    convert -size 64x64 xc:red "BMP3:$game/A.bmp"
    write_settings T Bildspel T
    start_program
    map=$(wait_window 'Show all \(.*\)')
    # The middle of tile 1, the first folder of the map.
    tile_colour() {
      local left top
      read -r left top < <(window_corner "$map")
      import -window root -crop "1x1+$((left + 202 * scale))+$((top + 115 * scale))" \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
    }
    wait_until test "$(tile_colour)" = "255 0 0" || { echo "tile 1 shows $(tile_colour)" >&2; exit 1; }
    shot map-cover
    xdotool mousemove --window "$map" 202 100 click 1
    show=$(wait_window BildSpel)
    wait_until shown_is Röd
    xdotool windowactivate --sync "$show"
    close_show "$map"
    xdotool windowactivate --sync "$map" key Escape
    main=$(wait_window "Pomilo - Start")
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
