#!/usr/bin/env bash
# Builds the Debian package dist/pomilo_VERSION_ARCH.deb from a release build made
# with Debian's build flags: the install rules of CMakeLists.txt under /usr (the
# program and the sample games in /usr/lib/pomilo, the command, the manual, the
# desktop entry, the AppStream data, the manual page), the icon in the sizes the
# desktop uses, and the Debian documents. Depends come from the program's shared
# libraries and the GStreamer plug-ins that playback and imported sounds need
# (AAC in M4A files through gstreamer1.0-libav), the SQLite driver that Qt loads
# for the session log, and Qt's Wayland platform (qt6-wayland), which Wayland
# desktops run the program on. Then the shipped files
# are checked with desktop-file-validate, appstreamcli and lintian, whose remaining
# tags it prints; an error fails the build.
#
# The version is the one of project() in CMakeLists.txt. The maintainer is
# $DEBFULLNAME <$DEBEMAIL>, or else the author of the last commit.
# Usage: tools/make-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
tools/install-packages.sh package

version=$(sed -n 's/^project(Pomilo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
name=${DEBFULLNAME:-$(git log -1 --format=%an)}
email=${DEBEMAIL:-$(git log -1 --format=%ae)}
# File times and the changelog's date are those of the last commit, so the same
# tree makes the same package.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH

build=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" --target pomilo

# The package's tree, where dpkg-shlibdeps looks for it beside a control file of
# the source that names it.
root=$top/$build/debian/pomilo
rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/lib/pomilo/pomilo" \
  "$root/usr/lib/pomilo/"pomilo_*.so

icons=$root/usr/share/icons/hicolor
for px in 16 22 24 32 48 64 128 256; do
  size=$(identify -format '%wx%h' "$icons/${px}x$px/apps/pomilo.png")
  [ "$size" = "${px}x$px" ] || { echo "the ${px}x$px icon is $size" >&2; exit 1; }
done
[ -f "$icons/scalable/apps/pomilo.svg" ] || { echo "no scalable icon" >&2; exit 1; }
gzip -9n "$root/usr/share/man/man1/pomilo.1"

doc=$root/usr/share/doc/pomilo
mkdir -p "$doc"
cat > "$doc/copyright" <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pomilo

Files: *
Copyright: $(date -u -d "@$SOURCE_DATE_EPOCH" +%Y) The Pomilo developers
License: GPL-3.0+
 This program is free software: you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the Free
 Software Foundation, either version 3 of the License, or (at your option)
 any later version.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in "/usr/share/common-licenses/GPL-3".
EOF
cat <<EOF | gzip -9n > "$doc/changelog.gz"
pomilo ($version) unstable; urgency=medium

  * Pomilo $version.

 -- $name <$email>  $(date -R -u -d "@$SOURCE_DATE_EPOCH")
EOF

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/lib/pomilo/pomilo"

mkdir -p "$root/DEBIAN"
printf 'Source: pomilo\n\nPackage: pomilo\nArchitecture: any\n' > "$build/debian/control"
libraries=$(cd "$build" && dpkg-shlibdeps -O debian/pomilo/usr/lib/pomilo/pomilo \
  debian/pomilo/usr/lib/pomilo/pomilo_*.so | sed -n 's/^shlibs:Depends=//p')
# The program loads libheif and SDL when it first needs them, so that they are not
# among the libraries it is linked with.
libraries="$libraries, libheif1, libsdl2-2.0-0"

(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
cat > "$root/DEBIAN/control" <<EOF
Package: pomilo
Version: $version
Architecture: $arch
Maintainer: $name <$email>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $libraries, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, qt6-image-formats-plugins, qt6-translations-l10n, libqt6sql6-sqlite, qt6-wayland
Recommends: xdg-utils, qt6-xdgdesktopportal-platformtheme
Section: education
Priority: optional
Description: games of pictures and sounds for young children
 Pomilo plays games made of pictures and sounds: a folder of JPEG or BMP
 pictures with a WAV sound of the same name for each. A key press or a click
 shows the next picture over the whole screen and plays its sound, so that a
 young child can play on their own. A map shows every game as a picture to
 click, and a music player plays the tunes of a folder. The user interface is
 Swedish.
 .
 Installed for every user of the machine, each user gets a folder of their
 own with a copy of the sample games, where the settings are saved.
EOF
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p dist
deb=dist/pomilo_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "Built $deb"

desktop-file-validate "$root/usr/share/applications/pomilo.desktop"
echo "desktop-file-validate: passed"
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml
lintian --pedantic --info --fail-on error "$deb" || { echo "lintian: errors" >&2; exit 1; }
echo "lintian: no errors"
