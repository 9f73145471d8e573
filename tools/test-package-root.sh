#!/usr/bin/env bash
# Installs the Debian package in a clean Debian 12 root, made with debootstrap
# --variant=minbase, and uses it there as new users of the machine do: started
# from the desktop entry under Xvfb, the map shows the sample games of the user's
# own folder, the settings are saved there and kept for the next start; a user
# whose folder cannot be made is told so and plays from the program's folder.
# Prints the result of each step; any failed step ends it with exit code 1.
#
# Needs root and a Debian mirror: the one apt uses on this machine, or
# $POMILO_MIRROR. Not part of ./test.sh.
# Usage: tools/test-package-root.sh [PACKAGE.deb]   (made by tools/make-deb.sh when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

# Inside a mount namespace of its own: the mounts of the root go when it ends.
if [ "${1:-}" = --in-namespace ]; then
  root=$2
  log=$top/build/package/root-test.log
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t sysfs sysfs "$root/sys"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
  step() {
    local what=$1
    shift
    if "$@" >>"$log" 2>&1; then
      echo "ok    $what"
    else
      echo "FAIL  $what (log: build/package/root-test.log)"
      tail -n 20 "$log"
      exit 1
    fi
  }
  step "apt-get update" in_root apt-get update
  step "apt-get install ./$(basename "$3") as root" \
    in_root sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y ./$(basename "$3")"
  # Before anything else is installed, which could bring in what the package forgot.
  libraries_found() {
    ! in_root sh -c 'ldd /usr/lib/pomilo/pomilo /usr/lib/*/qt6/plugins/platforms/libqxcb.so \
                       /usr/lib/*/qt6/plugins/multimedia/libgstreamermediaplugin.so \
                       /usr/lib/*/gstreamer-1.0/libgstwavparse.so /usr/lib/*/gstreamer-1.0/libgstmpg123.so' |
      grep 'not found'
  }
  step "the program, its Qt plug-ins and the GStreamer plug-ins find every library" libraries_found
  step "the desktop's programs for the test: Xvfb, openbox, xdotool" \
    in_root sh -c "DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
                   xvfb xauth openbox xdotool x11-utils x11-apps pulseaudio pulseaudio-utils"
  # What a terminal and a desktop find of the package, read from the root.
  man_page() {
    local page
    page=$(MANWIDTH=100 man -l "$root/usr/share/man/man1/pomilo.1.gz" | col -b)
    for word in --help --version --in-program-folder --check --deep --json --make-game \
                "EXIT STATUS" EXAMPLES; do
      grep -q -- "$word" <<<"$page" || { echo "the manual page lacks $word"; return 1; }
    done
  }
  step "the manual page lists every option, the exit status and examples" man_page
  completion() {
    local file=$root/usr/share/bash-completion/completions/pomilo
    [ "$(bash -c 'source "$1"; COMP_WORDS=(pomilo --c); COMP_CWORD=1; _pomilo; echo "${COMPREPLY[*]}"' _ "$file")" = "--check" ] &&
      [ "$(bash -c 'source "$1"; COMP_WORDS=(pomilo --check --); COMP_CWORD=2; _pomilo; echo "${COMPREPLY[*]}"' _ "$file")" = "--json --deep --help" ]
  }
  step "the bash completion completes the options, also those of --check" completion
  icons() {
    local size
    for size in 16 22 24 32 48 64 128 256; do
      [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/pomilo.png")" = "${size}x${size}" ] ||
        { echo "no ${size}x${size} icon"; return 1; }
    done
    grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/pomilo.svg"
  }
  step "the icon at 16, 22, 24, 32, 48, 64, 128 and 256 pixels and scalable" icons
  step "new users barn and hjalp" in_root sh -c 'useradd -m barn && useradd -m hjalp'
  # The helper's folder is blocked by a file.
  in_root runuser -u hjalp -- sh -c 'mkdir -p /home/hjalp/.local/share && echo x > /home/hjalp/.local/share/pomilo'
  cp "$top/tools/play-installed.sh" "$root/tmp/play-installed.sh"
  play() {
    echo "As $1:"
    chroot "$root" runuser -u "$1" -- env -i HOME="/home/$1" PATH=/usr/bin:/bin LANG=C.UTF-8 \
      bash /tmp/play-installed.sh "$2"
  }
  play barn user
  convert "xwd:$root/tmp/map.xwd" "$top/build/package/root-map.png"
  echo "      the map's screenshot: build/package/root-map.png"
  rm -f "$root/tmp/pomilo.log"
  play barn sound
  rm -f "$root/tmp/pomilo.log"
  play hjalp blocked
  exit 0
fi

[ "$(id -u)" -eq 0 ] || { echo "$0 needs root" >&2; exit 2; }
tools/install-packages.sh package
deb=${1:-}
if [ -z "$deb" ]; then
  tools/make-deb.sh >/dev/null
  deb=dist/pomilo_$(sed -n 's/^project(Pomilo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)_$(dpkg --print-architecture).deb
fi
deb=$(realpath "$deb")
# The mirror that apt uses here: the first Debian one of its sources.
mirror=${POMILO_MIRROR:-$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
  grep -v '^[[:space:]]*#' | grep -m 1 -oE 'https?://[^ ]*/debian/?( |$)' | tr -d ' ' || true)}
mirror=${mirror:-http://deb.debian.org/debian}
mkdir -p build/package
root=$(mktemp -d /var/tmp/pomilo-root.XXXXXX)
chmod 0755 "$root"
trap 'rm -rf --one-file-system "$root"' EXIT
echo "Package: $deb"
echo "Root: $root, from $mirror"
if debootstrap --variant=minbase bookworm "$root" "$mirror" >build/package/root-test.log 2>&1; then
  echo "ok    debootstrap --variant=minbase bookworm"
else
  echo "FAIL  debootstrap --variant=minbase bookworm (log: build/package/root-test.log)"
  tail -n 20 build/package/root-test.log
  exit 1
fi
cp "$deb" "$root/tmp/"
unshare --mount --propagation private -- "$0" --in-namespace "$root" "$deb"
