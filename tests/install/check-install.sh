#!/usr/bin/env bash
# Installs the built game into a scratch DESTDIR, checks the desktop files, renders the man
# page and plays one question with the installed binary, which must find its own data.
set -euo pipefail
build="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
p="$root/dest/usr"
for f in bin/marlune share/marlune/resources/string.txt share/marlune/raw/EN.zip \
         share/applications/com.zelvo.marlune.desktop \
         share/icons/hicolor/scalable/apps/com.zelvo.marlune.svg \
         share/metainfo/com.zelvo.marlune.metainfo.xml share/man/man6/marlune.6; do
  [ -e "$p/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$p/share/applications/com.zelvo.marlune.desktop"
appstreamcli validate --no-net --explain "$p/share/metainfo/com.zelvo.marlune.metainfo.xml"
man -l "$p/share/man/man6/marlune.6" 2>&1 | grep -q "trivia quiz" || { echo "man page does not render"; exit 1; }

# The installed game reads its packaged data from beside its binary, not from the build.
cat > "$root/one.script" <<'SCRIPT'
frames 2
click ButtonThemescience
wait 1
expect-text Canvas/TopBar/TextNivell 1/10
key 1
wait 2.6
expect-text Canvas/TopBar/TextNivell 2/10
quit
SCRIPT
env -u MARLUNE_PACKAGE_DIR MARLUNE_ADS_FILL=0 SDL_AUDIODRIVER=dummy \
  "$p/bin/marlune" --headless --data-dir "$root/data" --script "$root/one.script"
[ -s "$root/data/EN.rar" ] || { echo "the installed game did not install its question bank"; exit 1; }
echo "install: layout, desktop entry, metainfo, man page and one question played"
