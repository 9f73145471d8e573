#!/usr/bin/env bash
# Uses the installed package as a user of the machine, in an X server of its own
# (Xvfb with openbox), starting the program as the desktop entry says. Run by
# tools/test-package-root.sh inside the Debian root, as the user:
#   play-installed.sh user      a new user: the map shows the sample games of the
#                               user's own folder; saved settings are kept
#   play-installed.sh blocked   a user whose folder is blocked by a file
#   play-installed.sh sound     a user of a sound server: a mixer names the
#                               program's sounds "Pomilo" with its icon
# Prints the result of each step; a failed step ends it with exit code 1.
set -euo pipefail
mode=$1
entry=/usr/share/applications/pomilo.desktop
own=$HOME/.local/share/pomilo

export DISPLAY=:7
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
pid=
trap 'kill $pid $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

pass() { echo "ok    $*"; }
fail() {
  echo "FAIL  $*"
  [ -s /tmp/pomilo.log ] && sed 's/^/      pomilo: /' /tmp/pomilo.log
  exit 1
}

# Starts the program from the desktop entry: its Exec line in its Path, or in the
# home folder where the entry names none, as the desktop's menu does.
start() {
  local exec_line path
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  path=$(sed -n 's/^Path=//p' "$entry")
  # shellcheck disable=SC2086  # the line's words are the command and its options
  (cd "${path:-$HOME}" && exec $exec_line) >>/tmp/pomilo.log 2>&1 &
  pid=$!
  pass "started '$exec_line' in ${path:-$HOME}"
}

# Prints the id of the window whose title is exactly $1 once it shows.
window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Clicks window $1 at ($2, $3) of its area inside the frame.
click() {
  local x y
  read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
  xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1
}

# Waits for the program to end by itself.
ended() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.1
  done
  return 1
}

quit() {
  local main
  main=$(window "Pomilo - Start") || fail "no start window to close"
  xdotool windowactivate --sync "$main" key Escape
  ended || fail "the program did not end with 0"
  pass "Esc in the start window ends the program"
}

case $mode in
  user)
    [ ! -e "$own" ] || fail "$own exists before the first start"
    start
    map=$(window "Show all \\($own\\)") || fail "no map of $own at start: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ';')"
    pass "the map at start walks $own"
    games=$(find "$own" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ';')
    sample=$(find /usr/lib/pomilo -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | tr '\n' ';')
    [ "$games" = "$sample" ] || fail "$own holds '$games', not the sample games '$sample'"
    pass "$own holds the sample games: $games"
    sleep 1
    xwd -root -silent >/tmp/map.xwd
    xdotool windowactivate --sync "$map" key Escape
    main=$(window "Pomilo - Start") || fail "no start window after the map"
    pass "Esc closes the map; the start window shows"
    xdotool windowactivate --sync "$main" key F2
    settings=$(window "Inställningar") || fail "F2 brings no settings window"
    click "$settings" 72 168  # "Starta med "Karta - alla"", checked by default
    click "$settings" 216 467 # "Spara inställningar"
    for _ in $(seq 50); do grep -q '^StartShowAll=F' "$own/Pomilo.ini" 2>/dev/null && break; sleep 0.1; done
    grep -q '^StartShowAll=F' "$own/Pomilo.ini" 2>/dev/null || fail "the settings were not saved in $own/Pomilo.ini"
    pass "\"Spara inställningar\" saves $own/Pomilo.ini with \"Starta med Karta - alla\" unchecked"
    click "$settings" 220 507 # "Ok"
    quit

    start
    window "Pomilo - Start" >/dev/null || fail "no start window at the second start"
    sleep 1
    if xdotool search --onlyvisible --name '^Show all' >/dev/null 2>&1; then
      fail "the map opened again: the saved setting was not kept"
    fi
    pass "the second start keeps the setting: the start window opens without the map"
    quit
    ;;
  sound)
    # A sound server of the user's own with a sink that plays nowhere.
    socket=/tmp/pulse-$(id -un)
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --load=module-null-sink \
      --load="module-native-protocol-unix socket=$socket" >"$socket.log" 2>&1 &
    pulse=$!
    trap 'kill $pid $pulse $wm $xvfb 2>/dev/null || true' EXIT
    export PULSE_SERVER=unix:$socket
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl info >/dev/null 2>&1 || fail "no sound server: $(cat "$socket.log")"
    start
    main=$(window "Pomilo - Start") || fail "no start window"
    # "- Karta över alla -" has the focus; tile 1 starts its game as a picture show.
    xdotool windowactivate --sync "$main" key space
    map=$(window "Show all \\(.*\\)") || fail "no map"
    click "$map" 202 100
    show=$(window BildSpel) || fail "the tile started no picture show"
    named() {
      pactl list sink-inputs | grep -q 'application.name = "Pomilo"' &&
        pactl list sink-inputs | grep -q 'application.icon_name = "pomilo"'
    }
    # Each key plays the next picture's sound.
    for _ in $(seq 50); do
      named && break
      xdotool key --window "$show" space
      sleep 0.2
    done
    named || fail "the mixer lists: $(pactl list sink-inputs | grep -E 'application\.(name|icon_name)' | tr '\n' ';')"
    pass "a mixer lists the program's sound as \"Pomilo\" with the icon \"pomilo\""
    xdotool windowactivate --sync "$show" key Escape
    xdotool windowactivate --sync "$map" key Escape
    quit
    ;;
  blocked)
    [ -f "$own" ] || fail "$own is not the file that blocks the folder"
    start
    warning=$(window "Warning") || fail "no warning about $own"
    pass "a warning box tells that $own cannot be made"
    xdotool windowactivate --sync "$warning" key Return
    map=$(window "Show all \\(/usr/lib/pomilo\\)") || fail "no map of /usr/lib/pomilo"
    pass "the map at start walks /usr/lib/pomilo"
    xdotool windowactivate --sync "$map" key Escape
    main=$(window "Pomilo - Start") || fail "no start window after the map"
    xdotool windowactivate --sync "$main" key F2
    settings=$(window "Inställningar") || fail "F2 brings no settings window"
    click "$settings" 216 467 # "Spara inställningar"
    report=$(window "Pomilo - Bildspel") || fail "a save in /usr/lib/pomilo reports nothing"
    pass "\"Spara inställningar\" reports the failure to write /usr/lib/pomilo/Pomilo.ini"
    xdotool windowactivate --sync "$report" key Return
    click "$settings" 220 507 # "Ok"
    quit
    ;;
esac
