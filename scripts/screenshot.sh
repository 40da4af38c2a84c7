#!/usr/bin/env bash
# Takes the README's screenshot: the browser on the sample install under a private Xvfb display,
# a base selected, written to docs/zedrin-sample.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zedrin sample-resources
out=${1:-docs/zedrin-sample.png}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $zedrin $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
# Chromium's sandbox (the infocard pane) refuses to run as root; users keep it.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
sleep 1
build/default/src/browser/zedrin --install samples/Meridian --no-cache &
zedrin=$!
# The main window, once the infocard pane is in: Qt makes the window anew when the web view
# joins it, and the web engine has a 1x1 window of the same name of its own.
sleep 3
window=
for _ in $(seq 100); do
  for w in $(xdotool search --onlyvisible --name "^Zedrin$" 2>/dev/null || true); do
    width=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ { split($2, g, "x"); print g[1] }' || true)
    [ "${width:-0}" -gt 100 ] && window=$w
  done
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the browser's window did not appear" >&2; exit 1; }
# The second base of the list: its goods fill the lower list.
read -r x y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
xdotool mousemove $((x + 60)) $((y + 154)) click 1
sleep 1
mkdir -p "$(dirname "$out")"
xwd -root -display "$display" | convert xwd:- "$out"
echo "wrote $out"
