#!/usr/bin/env bash
# The lint step, as CI runs it: the format check, no include circle between the files of any layer,
# every layer's headers compiled on their own (an include that runs back up to a higher layer fails
# there) and clang-tidy with the checks of
# .clang-tidy over the sources of src/ and tools/ in the default build's compile commands,
# warnings as errors. The analyzer's checks cost as much as all the others together, so they run
# only over the layers that read untrusted bytes (platform, model, grammars, loading); the window,
# the lists, the command line, the identity manager and the tools get the other checks.
# clang-tidy sees the files changed since the commit recorded in .ci/tidy-passed and those that
# include a changed file; every file (some seven minutes on two cores) with --all, without a usable
# record, or after a change to .clang-tidy, a CMake file, these scripts or the toolchain
# (scripts/tidy-files.py chooses). A run that passes on a tree without uncommitted changes records
# HEAD there: commit the record, and the next run starts from it. With --no-tidy, the format and
# header checks alone (seconds).
#   bash scripts/lint.sh
#   bash scripts/lint.sh --all
#   bash scripts/lint.sh --no-tidy
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
python3 scripts/include-cycles.py src/*/
cmake --preset default >/dev/null
cmake --build --preset default
cmake --build --preset default --target zedrin_header_checks
if [ "${1:-}" = "--no-tidy" ]; then
  echo "lint: clean (format, include circles, headers)"
  exit 0
fi
record=.ci/tidy-passed
toolchain="$(clang-tidy --version | grep -m1 -i version | sed 's/^ *//'); $(c++ --version | head -n1)"
python3 scripts/tidy-files.py "$PWD" build/default "$record" "$toolchain" ${1:+"$1"} |
  xargs -0 -r -n 2 -P "$(nproc)" clang-tidy -p build/default --quiet
if [ -z "$(git status --porcelain --untracked-files=no | grep -v " $record\$" || true)" ]; then
  printf '# The last commit whose sources all passed clang-tidy: scripts/lint.sh writes it.\ncommit %s\ntoolchain %s\n' \
    "$(git rev-parse HEAD)" "$toolchain" >"$record"
  echo "lint: clean; $record records $(git rev-parse --short HEAD)"
else
  echo "lint: clean (uncommitted changes: $record left as it is)"
fi
