#!/usr/bin/env bash
# Formats our own C++ sources in place with the tree's .clang-format (the rule files, fixtures and
# generated files are not ours to format). With --check, changes nothing and fails when a file
# would change: the lint step's format check.
#   bash scripts/format.sh
#   bash scripts/format.sh --check
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--check" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
else
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
fi
