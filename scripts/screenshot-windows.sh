#!/usr/bin/env bash
# Takes the README's pictures of the Windows build under Wine, on a private Xvfb display in a
# fresh Wine prefix: zedrin.exe on the sample install with a base selected and its map open
# (docs/zedrin-windows.png), and korvane.exe after saving the identity of Wine's registry
# (docs/korvane-windows.png). The programs run in a Wine virtual desktop, which draws their frames:
# without a window manager Wine leaves a second top-level window unpainted.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-qt-windows.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target zedrin korvane sample-resources

home=$(mktemp -d)
export WINEPREFIX="$home/prefix" WINEDEBUG=-all
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
stop() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap stop EXIT
export DISPLAY=$display
wineboot --init >/dev/null 2>&1
shot() { xwd -root -display "$display" | convert xwd:- "$@"; }
wait_for() {
  for _ in $(seq 150); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "no window named $1 appeared" >&2
  return 1
}

sample="Z:$(pwd -P | tr / '\\')\\samples\\Meridian"
(cd build/windows/src/browser && wine explorer /desktop=zedrin,1280x800 zedrin.exe --install "$sample" --no-cache >/dev/null 2>&1 &)
wait_for '^Zedrin$'
sleep 3
# The third base of the list, then its system's map.
xdotool mousemove 60 177 click 1
sleep 2
xdotool key ctrl+m
wait_for '^Map - '
sleep 2
shot docs/zedrin-windows.png
wineserver -k

wine reg add 'HKCU\Software\Microsoft\Microsoft Games\Freelancer\1.0' /v MPAccountName /d 'AB-CD-1234' /f >/dev/null 2>&1
folder="$home/korvane"
mkdir "$folder"
cp -r build/windows/src/identity/. "$folder/"
rm -f "$folder"/*.reg
(cd "$folder" && wine explorer /desktop=korvane,1280x800 korvane.exe >/dev/null 2>&1 &)
wait_for '^Korvane'
sleep 2
# "Save the current key" with no name: UserKey.reg appears in the list.
xdotool mousemove 618 369 click 1
sleep 2
[ -f "$folder/UserKey.reg" ] || { echo "korvane.exe saved no key" >&2; exit 1; }
shot -crop 345x275+370+325 +repage docs/korvane-windows.png
echo "wrote docs/zedrin-windows.png and docs/korvane-windows.png"
