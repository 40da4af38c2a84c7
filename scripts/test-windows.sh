#!/usr/bin/env bash
# Cross-builds everything that does not need Qt for 64-bit Windows (MinGW-w64, the `windows` preset:
# the platform library, the core, zedrin-cli.exe, korvane_core and their tests) and runs the tests
# under Wine, in a fresh prefix of its own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows

home=$(mktemp -d)
export WINEPREFIX="$home/prefix" WINEDEBUG=-all
stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$home"
}
trap stop EXIT
# One server, kept running, serves every test program; the prefix is made once, before the tests.
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 </dev/null
wine wineboot --init >/dev/null 2>&1
ctest --preset windows
