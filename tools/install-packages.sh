#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing or measuring Pomilo
# needs, when they are missing. Usage: tools/install-packages.sh run|test|fuzz|package|bench
set -euo pipefail

build=(cmake ninja-build g++ ccache qt6-base-dev qt6-multimedia-dev libgtest-dev libgmock-dev
       libbenchmark-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-dejavu-core
       libheif-dev libjpeg-dev libpng-dev libwebp-dev qt6-image-formats-plugins libsdl2-dev
       qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libqt6sql6-sqlite qt6-charts-dev
       # Qt Charts needs the OpenGL module's CMake files, which it does not pull in.
       libqt6opengl6-dev libxcb-xinput-dev libfontconfig-dev
       qt6-wayland qt6-wayland-dev qt6-base-private-dev libwayland-dev wayland-protocols)
case "${1:-test}" in
  # gstreamer1.0-libav decodes the AAC of M4A files that the game maker imports.
  run) wanted=("${build[@]}" xvfb xauth openbox x11-utils imagemagick pulseaudio dbus-daemon gstreamer1.0-libav) ;;
  # The device tests play a tone with paplay and make M4A files with gst-launch-1.0;
  # the locked game's tests ask the window manager to close a window through libxcb;
  # the screen-reader test reads the windows through AT-SPI; xinput, libxi6 and
  # libxtst6 make and drive a second keyboard in the X server; the Wayland cases run
  # the program under a headless sway, with wtype's keys and grim's screenshots.
  test) wanted=("${build[@]}" libxcb1-dev at-spi2-core python3-pyatspi xvfb xauth openbox dbus-daemon xdotool xinput libxi6 libxtst6 imagemagick x11-utils x11-xserver-utils pulseaudio
                pulseaudio-utils sox libsox-fmt-mp3 gstreamer1.0-libav gstreamer1.0-tools time python3 sqlite3
                sway wtype grim) ;;
  fuzz) wanted=("${build[@]}" clang libclang-rt-14-dev) ;;
  # The Debian package, its checks, and the clean Debian root that installs it.
  package) wanted=("${build[@]}" dpkg-dev lintian appstream desktop-file-utils imagemagick librsvg2-bin debootstrap) ;;
  # The benchmarks measure beside the viewers a user might take instead.
  bench) wanted=("${build[@]}" xvfb xauth openbox x11-utils xdotool imagemagick time nsxiv feh) ;;
  *) echo "usage: $0 run|test|fuzz|package|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
