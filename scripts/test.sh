#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test.
#   bash scripts/test.sh          # the default preset
#   bash scripts/test.sh asan     # the same suite under the address and undefined-behaviour sanitizers
#   bash scripts/test.sh tsan     # the same suite under the thread sanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset"
