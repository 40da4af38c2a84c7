#!/usr/bin/env bash
# Cross-builds everything for 64-bit Windows (MinGW-w64, the `windows` preset: zedrin-cli.exe,
# zedrin.exe and korvane.exe with the DLLs beside them, and every test program) and runs the tests
# under Wine, the Qt ones on Qt's offscreen platform, in a fresh prefix of its own that is removed
# afterwards. Qt for Windows is built first when the user's cache does not hold it yet.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-qt-windows.sh
cmake --preset windows
cmake --build --preset windows

home=$(mktemp -d)
export WINEPREFIX="$home/prefix" WINEDEBUG=-all
# zedrin-cli.exe in a folder this user cannot write into, for the cache's way to the user's folder:
# without write permission, or for root (who may write anywhere) immutable.
read_only="$home/read-only"
stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  chattr -i "$read_only" 2>/dev/null || true
  chmod -R u+w "$home" 2>/dev/null || true
  rm -rf "$home"
}
trap stop EXIT
mkdir "$read_only"
cp build/windows/src/cli/zedrin-cli.exe "$read_only/"
if [ "$(id -u)" -eq 0 ]; then chattr +i "$read_only"; else chmod a-w "$read_only"; fi
export ZEDRIN_READ_ONLY_CLI="$read_only/zedrin-cli.exe"
# One server, kept running, serves every test program; the prefix is made once, before the tests.
# All under a private display: a console that Wine makes (the console test reads one back) needs
# the prefix's desktop, which the first program starts, to have one.
mkdir -p "$WINEPREFIX"
xvfb-run -a bash -c 'wineserver -p >/dev/null 2>&1 </dev/null
  wine wineboot --init >/dev/null 2>&1
  ctest --preset windows'

