#!/usr/bin/env bash
# The lint step, as CI runs it: the format check, every layer's headers compiled on their own (an
# include that runs back up to a higher layer fails there) and clang-tidy with the checks of
# .clang-tidy over the sources of src/ and tools/ in the default build's compile commands,
# warnings as errors. The analyzer's checks cost as much as all the others together, so they run
# only over the layers that read untrusted bytes (platform, model, grammars, loading); the window,
# the lists, the command line, the identity manager and the tools get the other checks. Some seven
# minutes on two cores. With --no-tidy, the format and header checks alone (seconds).
#   bash scripts/lint.sh
#   bash scripts/lint.sh --no-tidy
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
cmake --preset default >/dev/null
cmake --build --preset default
cmake --build --preset default --target zedrin_header_checks
if [ "${1:-}" = "--no-tidy" ]; then
  echo "lint: clean (format, headers)"
  exit 0
fi
# Each file goes to clang-tidy with a --checks option: empty (the file's checks as they are) for
# the core layers, without the analyzer elsewhere.
python3 - "$PWD" build/default/compile_commands.json <<'PY' | xargs -0 -r -n 2 -P "$(nproc)" clang-tidy -p build/default --quiet
import json, os, re, sys
root, database = sys.argv[1], sys.argv[2]
ours = re.compile(re.escape(root) + r'/(src|tools)/')
core = re.compile(re.escape(root) + r'/src/(platform|model|grammars|loading)/')
files = {os.path.normpath(os.path.join(e['directory'], e['file'])) for e in json.load(open(database))}
for f in sorted(f for f in files if ours.match(f)):
    sys.stdout.write(('--checks=' if core.match(f) else '--checks=-clang-analyzer-*') + '\0' + f + '\0')
PY
echo "lint: clean"
