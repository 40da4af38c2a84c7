#!/usr/bin/env bash
# Installs what the project needs, builds the programs and opens the bundled sample install in
# the browser; without a display, loads the sample with zedrin-cli and prints its ships list.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zedrin zedrin-cli sample-resources
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Chromium's sandbox (the infocard pane) refuses to run as root; users keep it.
  [ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
  exec build/default/src/browser/zedrin --install samples/Meridian
fi
cli=build/default/src/cli/zedrin-cli
# Read the INI files and write the cache, then list the ships from the cache.
"$cli" --install samples/Meridian --reload load
"$cli" --install samples/Meridian --quiet list ships
