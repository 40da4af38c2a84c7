#!/usr/bin/env bash
# Installs what the project needs, builds zedrin-cli, loads the bundled sample install and shows
# its ships list.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zedrin-cli sample-resources
cli=build/default/src/cli/zedrin-cli
# Read the INI files and write the cache, then list the ships from the cache.
"$cli" --install samples/Meridian --reload load
"$cli" --install samples/Meridian --quiet list ships
