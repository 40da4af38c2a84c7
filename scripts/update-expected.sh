#!/usr/bin/env bash
# Rewrites the sample install's expected outputs, tests/samples/expected, from what zedrin-cli
# prints now. The files pin every text of the lists and infocards: run this only when a change of
# those texts is intended, and read the diff before committing it.
#   bash scripts/update-expected.sh                              # every case already there
#   bash scripts/update-expected.sh list related-bases mx_heron  # add (or rewrite) one case
# A case's file is its command line: expected/list/NAME.tsv, expected/list/NAME/KEY.tsv,
# expected/infocard/LIST/KEY.html. ZEDRIN_CLI=path/to/zedrin-cli uses another build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=tests/samples/expected
install=samples/Meridian
if [ -z "${ZEDRIN_CLI:-}" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target zedrin-cli sample-resources >/dev/null
fi
cli=${ZEDRIN_CLI:-build/default/src/cli/zedrin-cli}

# Writes the case whose command line is "$@".
write() {
  local ext
  case "$1" in
    list) ext=tsv ;;
    infocard) ext=html ;;
    *) echo "a case is a list or infocard command, not: $*" >&2; exit 2 ;;
  esac
  local file
  file=$dir/$(IFS=/; echo "$*").$ext
  mkdir -p "$(dirname "$file")"
  if ! "$cli" --install "$install" --no-cache --quiet "$@" >"$file.new"; then
    rm -f "$file.new"
    echo "zedrin-cli $* failed" >&2
    exit 1
  fi
  mv "$file.new" "$file"
}

if [ $# -gt 0 ]; then
  write "$@"
else
  find "$dir" -type f \( -name '*.tsv' -o -name '*.html' \) | sort | while read -r file; do
    case_path=${file#"$dir"/}
    IFS=/ read -r -a args <<<"${case_path%.*}"
    write "${args[@]}"
  done
fi
git status --short -- "$dir"
