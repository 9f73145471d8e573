#!/usr/bin/env bash
# Drives the real program on Wayland: a headless sway of its own, keys typed with
# wtype, screenshots taken with grim, the windows' states read from sway. Run as
# root, the compositor and the program run as an unprivileged user that the test
# makes. Usage:
#   wayland_window.sh PROGRAM GAMES SCREENSHOT_DIR CASE [WINDOW_TESTS]
# A case is a few lines at the end: it starts the program with settings of its
# own, opens a window with keys and checks what the compositor says of it. The
# case "shortcuts" runs the test program WINDOW_TESTS there instead, with a
# binding of the compositor's own (Super+Return) that writes a file.
set -eEuo pipefail
trap 'echo "wayland_window.sh: case $case_name failed at line $LINENO" >&2
  grab "$case_name-failed" 2>/dev/null || true' ERR
program=$1
games=$2
shots=$3
case_name=$4
window_tests=${5:-}
mkdir -p "$shots"

for tool in sway swaymsg wtype grim python3; do
  command -v "$tool" >/dev/null || { echo "wayland_window.sh: $tool is missing (tools/install-packages.sh test)" >&2; exit 1; }
done

# Who runs the compositor and the program: the caller, or a user of the test's own.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user=pomilo-wayland-test
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null ||
    id "$user" >/dev/null  # made by a case that runs beside this one
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups)
fi

work=$(mktemp -d)
chmod 755 "$work"
run=$work/run
mkdir -m 700 "$run"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[$i]}" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/games"
cp "$program" "$(dirname "$program")"/pomilo_*.so "$work/games/"
[ -z "$window_tests" ] || cp "$window_tests" "$work/games/window_tests"
cp -r "$games/." "$work/games/"
printf 'output HEADLESS-1 resolution 1280x1024\nbindsym Mod4+Return exec touch %s\n' "$run/binding-mark" \
  >"$work/sway.config"
[ ${#as_user[@]} -eq 0 ] || chown -R "$user:" "$work/games" "$run"

# How long a step may take before it fails, in tenths of a second.
patience=600

# Runs a command as the user of the compositor, in its session.
# A sanitizer build's options go along.
in_session=("${as_user[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/games" XDG_RUNTIME_DIR="$run"
            ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")
session() {
  "${in_session[@]}" WAYLAND_DISPLAY="$display" "$@"
}

source "$(dirname "$0")/wait_until.sh"

"${in_session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
pids+=($!)
listening() { compgen -G "$run/sway-ipc.*.sock" >/dev/null && compgen -G "$run/wayland-[0-9]" >/dev/null; }
wait_until listening || { cat "$work/sway.log" >&2; exit 1; }
export SWAYSOCK
SWAYSOCK=$(compgen -G "$run/sway-ipc.*.sock")
display=$(basename "$(compgen -G "$run/wayland-[0-9]")")
wait_until swaymsg -t get_version >/dev/null

# The session bus of the desktop, with no service on it: the program asks it, as
# it asks every desktop's, to keep the screen awake, and goes on without an answer.
"${in_session[@]}" dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
pids+=($!)
wait_until test -s "$work/bus"
bus=$(head -n 1 "$work/bus")

# A keyboard that stays in the seat: each wtype brings a keyboard of its own for as
# long as it runs, and a key typed before the program has taken a new keyboard in
# is lost.
"${in_session[@]}" WAYLAND_DISPLAY="$display" wtype -s 3600000 &
pids+=($!)
has_keyboard() { swaymsg -t get_seats | python3 -c 'import json, sys; sys.exit(0 if json.load(sys.stdin)[0]["capabilities"] & 2 else 1)'; }
wait_until has_keyboard

# What sway says of the window titled $1 (a title that begins with $1 when $2 is
# "prefix"), in one line: its fullscreen mode; whether its content covers the
# workspace but for sway's title bar and borders (tiled alone, or floating over
# the window that opened it); whether it inhibits idleness; whether it has the
# keyboard; then the sizes, for a person to read. Nothing when there is no such
# window.
window() {
  swaymsg -t get_tree | python3 -c '
import json, sys
title, prefix = sys.argv[1], sys.argv[2] == "prefix"
def walk(node, workspace):
    if node.get("type") == "workspace":
        workspace = node["rect"]
    name = node.get("name") or ""
    if node.get("pid") and (name.startswith(title) if prefix else name == title):
        outer, inner = node["rect"], node["window_rect"]
        left, top = outer["x"] + inner["x"], outer["y"] + inner["y"]
        seen_width = min(left + inner["width"], workspace["x"] + workspace["width"]) - max(left, workspace["x"])
        seen_height = min(top + inner["height"], workspace["y"] + workspace["height"]) - max(top, workspace["y"])
        border = 2 * node["current_border_width"]
        covers = (seen_width >= workspace["width"] - border and
                  seen_height >= workspace["height"] - border - node["deco_rect"]["height"])
        print(node["fullscreen_mode"], covers, node["inhibit_idle"], node["focused"],
              "content %dx%d seen of workspace %dx%d" % (seen_width, seen_height, workspace["width"], workspace["height"]))
        sys.exit(0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child, workspace)
walk(json.load(sys.stdin), None)
sys.exit(1)' "$1" "${2:-exact}"
}

# Waits for the window titled $1 (see `window`) to have the keyboard.
wait_window() {
  focused() { window "$@" | awk '{exit $4 == "True" ? 0 : 1}'; }
  wait_until focused "$@"
}

# Waits until no window of the program is titled $1.
wait_gone() {
  gone() { ! window "$@" >/dev/null; }
  wait_until gone "$@"
}

# Waits until the window titled $1 (a title that begins with it when $3 is
# "prefix") is in the state $2: "maximised" (not full screen, over the whole
# workspace with sway's title bar) or "fullscreen". A window may first be shown
# another way (drawing its own title bar until the compositor's is agreed on).
in_state() {
  state_is() {
    local mode covers inhibit focus sizes
    read -r mode covers inhibit focus sizes < <(window "$1" "${3:-exact}")
    case $2 in
      maximised) [ "$mode" = 0 ] && [ "$covers" = True ] ;;
      fullscreen) [ "$mode" = 1 ] ;;
    esac
  }
  local result=0
  wait_until state_is "$@" || result=1
  echo "$1: $(window "$1" "${3:-exact}" | cut -d ' ' -f 5-)"
  [ "$result" = 0 ] || echo "'$1' is not $2" >&2
  return "$result"
}

# Whether some window of the program keeps the screen awake.
inhibiting() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    return bool(node.get("inhibit_idle")) or any(walk(c) for c in node.get("nodes", []) + node.get("floating_nodes", []))
sys.exit(0 if walk(json.load(sys.stdin)) else 1)'
}
not_inhibiting() { ! inhibiting; }

# Types the keys named: a key, "shift+KEY", or "hold:KEY:MS", held down for MS
# milliseconds.
keys() {
  local args=() held
  for key in "$@"; do
    case $key in
      shift+*) args+=(-M shift -k "${key#shift+}" -m shift) ;;
      hold:*)
        held=${key#hold:}
        args+=(-P "${held%%:*}" -s "${held#*:}" -p "${held%%:*}")
        ;;
      *) args+=(-k "$key") ;;
    esac
  done
  session wtype "${args[@]}"
}

# A picture of the screen: its digest, or saved as $shots/$1.png.
grab() {
  if [ $# -eq 0 ]; then
    session grim - | md5sum
    return
  fi
  session grim - >"$shots/$1.png"
}

# Saves a screenshot named $1 once the screen stands still (the same in two grabs a
# tenth of a second apart) and leaves its digest in $screen_now. Given the digest
# of an earlier screen as $2, it first waits until the screen is no longer that.
screen_now=
shot() {
  local now
  if [ $# -gt 1 ]; then
    changed() { [ "$(grab)" != "$1" ]; }
    wait_until changed "$2" || { echo "the screen did not change" >&2; return 1; }
  fi
  screen_now=$(grab)
  for _ in $(seq 100); do
    sleep 0.1
    now=$(grab)
    [ "$now" = "$screen_now" ] && break
    screen_now=$now
  done
  grab "$1"
}

# Settings as saved by the program, without the timed advance; $1 is whether the
# map opens at start, $2 the play mode, and $adapting, when a case sets it, the
# lines of the section [Anpassa] (e.g. "Lock=T"). Sound goes nowhere: the user of
# the test has no sound server.
adapting=
write_settings() {
  {
    printf '[CAPS]\r\nBytBck=F\r\nLjudOn=F\r\nSlumpLjud=F\r\nBildMax=T\r\nBildTime=F\r\nSpelDir=T\r\nAvslutaKnapp=T\r\nShowCursor=F\r\nStartShowAll=%s\r\nBildTimeSec=60\r\nLjudKey=VK_SPACE\r\nBildKey=-- Any key --\r\nEditDir=%s\r\nKeyTime=100\r\nTextColor=clRed\r\nSpelVal=%s\r\n' \
      "$1" "$work/games/Musik" "$2"
    [ -z "$adapting" ] || printf '[Anpassa]\r\n%s\r\n' "$adapting"
  } | iconv -f UTF-8 -t WINDOWS-1252 >"$work/games/Pomilo.ini"
  [ ${#as_user[@]} -eq 0 ] || chown "$user:" "$work/games/Pomilo.ini"
}

# Points to pixels: 2 in the high-density case.
scale=1
start_program() {
  (cd "$work/games" && exec "${in_session[@]}" WAYLAND_DISPLAY="$display" QT_QPA_PLATFORM=wayland \
    QT_SCALE_FACTOR="$scale" LC_ALL=C.UTF-8 PULSE_SERVER=unix:/nonexistent DBUS_SESSION_BUS_ADDRESS="$bus" \
    ./pomilo >"$work/program.log" 2>&1) &
  program_pid=$!
  pids+=($program_pid)
}

# The first game of the library, in the play mode of the settings: "V" five times,
# then the tick.
start_game() {
  keys Tab Tab Tab space space space space space shift+Tab shift+Tab space
}

# Esc in the window titled $1 closes it (or the keys in $closing, when a case sets
# them); the start window has the keyboard again.
closing=Escape
close_window() {
  keys $closing
  wait_gone "$@"
  wait_window "Pomilo - Start"
}

# The picture show or the picture choice (window $1, play mode $2) in the state
# $4 (maximised unless given), keeping the screen awake while it plays and no
# longer after it; the key $3 advances it.
play() {
  write_settings F "$2"
  start_program
  wait_window "Pomilo - Start"
  wait_until not_inhibiting
  start_game
  wait_window "$1"
  in_state "$1" "${4:-maximised}"
  wait_until inhibiting
  shot "$case_name-first"
  keys "$3"
  shot "$case_name-next" "$screen_now"
  close_window "$1"
  wait_until not_inhibiting
  shot "$case_name-closed"
}

# Esc in the start window ends the program, without an error (a sanitizer
# build's findings end it with one).
quit_program() {
  keys Escape
  wait_gone "Pomilo - Start"
  ended() { ! kill -0 "$program_pid" 2>/dev/null; }
  wait_until ended
  local status=0
  wait "$program_pid" || status=$?
  [ "$status" = 0 ] || { echo "the program ended with status $status:" >&2; cat "$work/program.log" >&2; return 1; }
}

case $case_name in
  # (A function run in an && list would not stop at a failing step.)
  show)
    play BildSpel Bildspel Return
    quit_program
    ;;
  choice)
    play BildVal Bildval Return
    quit_program
    ;;
  show_locked)
    # Locked, the show asks for the full-screen state on Wayland too, and only Esc
    # held for the hold time (3 s by default) closes it.
    adapting="Lock=T"
    closing=hold:Escape:3500
    play BildSpel Bildspel Return fullscreen
    quit_program
    ;;
  show_high_density)
    scale=2
    play BildSpel Bildspel Return
    quit_program
    ;;
  map)
    # Opened from the start window, which keeps its place beside it.
    write_settings F Bildspel
    start_program
    wait_window "Pomilo - Start"
    keys space
    wait_window "Show all (" prefix
    in_state "Show all (" maximised prefix
    shot map
    close_window "Show all (" prefix
    quit_program
    ;;
  music)
    write_settings F Bildspel
    start_program
    wait_window "Pomilo - Start"
    # From the first button, past the step buttons and the two play buttons that
    # have no game yet.
    keys Tab Tab Tab Tab space
    wait_window "MP3 spelare" prefix
    in_state "MP3 spelare" maximised prefix
    shot music
    close_window "MP3 spelare" prefix
    quit_program
    ;;
  shortcuts)
    (cd "$work/games" && exec "${in_session[@]}" WAYLAND_DISPLAY="$display" QT_QPA_PLATFORM=wayland \
      POMILO_BINDING_MARK="$run/binding-mark" ./window_tests)
    ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
echo "case $case_name passed"
