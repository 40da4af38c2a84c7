#!/usr/bin/env bash
# The lint step: the format check, every layer's headers compiled on their own (an include that
# runs back up to a higher layer fails there) and, with --tidy, clang-tidy with the checks of
# .clang-tidy over the sources of src/ and tools/ in the default build's compile commands,
# warnings as errors. CI runs it without --tidy: clang-tidy over the whole tree takes some
# fifteen minutes on two cores and has not yet been run clean over every folder.
#   bash scripts/lint.sh
#   bash scripts/lint.sh --tidy
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
cmake --preset default >/dev/null
cmake --build --preset default
cmake --build --preset default --target zedrin_header_checks
if [ "${1:-}" != "--tidy" ]; then
  echo "lint: clean (format, headers)"
  exit 0
fi
python3 - "$PWD" build/default/compile_commands.json <<'PY' | xargs -0 -r -n 1 -P 2 clang-tidy -p build/default --quiet
import json, os, re, sys
root, database = sys.argv[1], sys.argv[2]
ours = re.compile(re.escape(root) + r'/(src|tools)/')
files = {os.path.normpath(os.path.join(e['directory'], e['file'])) for e in json.load(open(database))}
sys.stdout.write(''.join(f + '\0' for f in sorted(files) if ours.match(f)))
PY
echo "lint: clean"
