#!/usr/bin/env bash
# Drives the real program in the X server of the test run (DISPLAY) with xdotool,
# on a copy of the sample game library. Usage:
#   real_window.sh PROGRAM GAMES SCREENSHOT_DIR CASE
# Screenshots of each case are kept in SCREENSHOT_DIR for a person to look at.
set -euo pipefail
program=$1
games=$2
shots=$3
case_name=$4
mkdir -p "$shots"

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/pomilo"
cp -r "$games/." "$work/"

# Settings as saved by the program: the defaults, but without the map at start.
write_settings() {
  local start=$1 spelval=$2 speldir=$3
  printf '[CAPS]\r\nBytBck=F\r\nLjudOn=F\r\nSlumpLjud=F\r\nBildMax=T\r\nBildTime=F\r\nSpelDir=%s\r\nAvslutaKnapp=T\r\nShowCursor=F\r\nStartShowAll=%s\r\nBildTimeSec=60\r\nLjudKey=VK_SPACE\r\nBildKey=-- Any key --\r\nEditDir=%s\r\nKeyTime=100\r\nTextColor=clRed\r\nSpelVal=%s\r\n' \
    "$speldir" "$start" "$work/Musik" "$spelval" | iconv -f UTF-8 -t WINDOWS-1252 > "$work/Pomilo.ini"
}

start_program() {
  (cd "$work" && exec ./pomilo) &
  pid=$!
}

# Waits for a window whose title is exactly $1 and prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}

shot() {
  sleep 0.5
  import -window root "$shots/$1.png"
}

# Prints the screen position of a window's area without its frame, as "X Y".
window_corner() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# Clicks window $1 at a place of its area inside the frame.
click_window() {
  local left top
  read -r left top < <(window_corner "$1")
  xdotool mousemove --sync $((left + $2)) $((top + $3)) click 1
}

# Clicks the start window $1 at a place of its client area, which begins below
# the menu bar at the top of the window.
click_client() {
  local height
  height=$(xwininfo -id "$1" | awk '/Height:/ {print $NF}')
  click_window "$1" "$2" $((height - 601 + $3))
}

# Waits until no window is titled exactly $1.
wait_gone() {
  for _ in $(seq 50); do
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

# Checks that the program is still running.
running() {
  kill -0 "$pid" 2>/dev/null || { echo "the program ended" >&2; return 1; }
}

# Waits until the program has ended and checks its exit code.
wait_exit() {
  for _ in $(seq 100); do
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
    eval "$(xdotool getwindowgeometry --shell "$main")"
    # "MP3 spelare" keeps its distance to the bottom of the client area: its centre
    # lies 93 + 61 / 2 pixels above the bottom, 160 + 105 / 2 from the left.
    xdotool windowactivate --sync "$main" mousemove --window "$main" 212 $((HEIGHT - 123)) click 1
    player=$(wait_window "MP3 spelare - låt: Blinka lilla.wav")
    eval "$(xdotool getwindowgeometry --shell "$player")"
    [ "$WIDTH" -eq "$(xdotool getdisplaygeometry | cut -d' ' -f1)" ] || {
      echo "the player is $WIDTH pixels wide, not as wide as the screen" >&2
      exit 1
    }
    shot music-player
    xdotool windowactivate --sync "$player" key space
    xdotool key Right
    for _ in $(seq 50); do
      [ "$(xdotool getwindowname "$player")" = "MP3 spelare - Låt: Broder Jakob.mp3" ] && break
      sleep 0.1
    done
    title=$(xdotool getwindowname "$player")
    [ "$title" = "MP3 spelare - Låt: Broder Jakob.mp3" ] || {
      echo "the player's title is '$title' after the key" >&2
      exit 1
    }
    shot music-next
    xdotool key Escape
    wait_window "Pomilo - Start" >/dev/null
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name "^MP3 spelare" >/dev/null 2>&1 || break
      sleep 0.1
    done
    if xdotool search --onlyvisible --name "^MP3 spelare" >/dev/null 2>&1; then
      echo "the player did not close with Esc" >&2
      exit 1
    fi
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  picture_show)
    write_settings F Bildspel T
    # The folder list in a fixed collation: .., Djur, Former, Frukt och bär, Färger.
    LC_ALL=C.UTF-8 start_program
    main=$(wait_window "Pomilo - Start")
    # From "- Karta över alla -" to "V", five steps down to "Färger", back to the
    # open/start button, which enters the folder and starts the picture show.
    xdotool windowactivate --sync "$main" key Tab Tab Tab
    for _ in 1 2 3 4 5; do xdotool key space; done
    xdotool key shift+Tab shift+Tab space
    show=$(wait_window BildSpel)
    shot picture-show-first
    xdotool windowactivate --sync "$show" key Return
    shot picture-show-next
    differing=$(compare -metric AE "$shots/picture-show-first.png" "$shots/picture-show-next.png" null: 2>&1 || true)
    echo "pixels changed by the advance: $differing"
    [ "${differing%% *}" != 0 ] || { echo "the advance changed nothing on the screen" >&2; exit 1; }
    xdotool key Escape
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name '^BildSpel$' >/dev/null 2>&1 || break
      sleep 0.1
    done
    ! xdotool search --onlyvisible --name '^BildSpel$' >/dev/null 2>&1 || { echo "the show did not close" >&2; exit 1; }
    main=$(wait_window "Pomilo - Start")
    shot picture-show-closed
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  file_view)
    write_settings F Bildspel F
    start_program
    main=$(wait_window "Pomilo - Start")
    shot start-window-file-view
    # The picture list has the focus: Esc does nothing there.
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
    click_client "$main" 30 -9
    sleep 0.5
    click_client "$main" 40 12
    wait_window "Inställningar" >/dev/null
    shot settings-window
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  about_help)
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    # The menus "Hjälp" and "Om" follow "Inställningar" on the menu bar.
    click_client "$main" 94 -9
    sleep 0.5
    click_client "$main" 104 12
    help=$(wait_window "Hjälp")
    shot help-window
    xdotool windowactivate --sync "$help" key Return  # "Ok" has the focus
    click_client "$main" 128 -9
    sleep 0.5
    click_client "$main" 138 12
    about=$(wait_window "Om...")
    shot about-window
    xdotool windowactivate --sync "$about" key space
    sleep 0.5
    ! xdotool search --onlyvisible --name '^Om\.\.\.$' >/dev/null 2>&1 || { echo "About stayed open" >&2; exit 1; }
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  installed)
    # Installed into a prefix of its own and started by its command from elsewhere,
    # the program works in its installed folder: its settings file is saved there.
    prefix=$work/installed
    cmake --install "$(dirname "$program")" --prefix "$prefix" >/dev/null
    for file in bin/pomilo share/applications/pomilo.desktop share/icons/hicolor/256x256/apps/pomilo.png \
                lib/pomilo/Djur/Husdjur/Katt.jpg; do
      [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
    done
    grep -qx 'Exec=pomilo' "$prefix/share/applications/pomilo.desktop"
    grep -qx 'Icon=pomilo' "$prefix/share/applications/pomilo.desktop"
    # Two keys only: the others read as "1" and are all written by the save.
    printf '[CAPS]\r\nSpelDir=T\r\nStartShowAll=F\r\n' > "$prefix/lib/pomilo/Pomilo.ini"
    (cd / && exec "$prefix/bin/pomilo") &
    pid=$!
    main=$(wait_window "Pomilo - Start")
    xdotool windowactivate --sync "$main" key F2
    settings=$(wait_window "Inställningar")
    click_window "$settings" 216 467  # "Spara inställningar"
    for _ in $(seq 50); do
      grep -q '^KeyTime=1' "$prefix/lib/pomilo/Pomilo.ini" && break
      sleep 0.1
    done
    grep -q '^KeyTime=1' "$prefix/lib/pomilo/Pomilo.ini" || { echo "the settings were not saved in the program folder" >&2; exit 1; }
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
    shot folder-entered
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
    [ "$(readlink "/proc/$pid/cwd")" = "$home/Djur/Husdjur" ]
    shot overview-game
    xdotool windowactivate --sync "$show" key Escape
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name '^BildSpel$' >/dev/null 2>&1 || break
      sleep 0.1
    done
    xdotool windowactivate --sync "$map" key Escape
    main=$(wait_window "Pomilo - Start")
    [ "$(readlink "/proc/$pid/cwd")" = "$home" ]
    shot overview-start-window
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  fifo_picture|picture_bomb)
    # A game "Trasig" after the sample games whose only JPEG is a pipe that no one
    # writes to, or a progressive JPEG that claims 30000 x 30000 pixels. The map at
    # start and the picture show meet it, report it at once and still answer Esc.
    mkdir "$work/Trasig"
    cp "$work/Former/Cirkel.bmp" "$work/Trasig/a.bmp"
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
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
