#!/usr/bin/env bash
# Makes zedrin-windows-x86_64.zip in build/windows: one folder with zedrin.exe, korvane.exe and
# zedrin-cli.exe, the DLLs, plugins and Qt texts they need beside them, and the README. Builds the
# `windows` preset first (and Qt for Windows, once).
#
# Usage: scripts/package-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-qt-windows.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target zedrin korvane zedrin-cli

build=build/windows
name=zedrin-windows-x86_64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir "$folder"
# The browser's folder holds every DLL and plugin the two windows use (Korvane's are a subset).
browser="$build/src/browser"
cp "$browser"/zedrin.exe "$browser"/*.dll "$browser"/qt.conf "$folder/"
cp -r "$browser"/platforms "$browser"/styles "$browser"/translations "$folder/"
cp "$build/src/identity/korvane.exe" "$build/src/cli/zedrin-cli.exe" README.md "$folder/"
for dll in "$build"/src/identity/*.dll; do
  [ -e "$folder/$(basename "$dll")" ] || { echo "package-windows: korvane.exe needs $(basename "$dll"), which zedrin.exe does not" >&2; exit 1; }
done

# Debian's MinGW runtime DLLs carry their symbols: a user needs none of them.
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll

zip="$PWD/$build/$name.zip"
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "package-windows: $zip ($(du -h "$zip" | cut -f1))"
