#!/usr/bin/env bash
# Builds the libFuzzer harnesses and runs each for SECONDS (default 30) from seed corpora made of
# the sample install and the test fixtures. Findings land in build/fuzz/findings/<harness>/.
#   bash scripts/fuzz.sh            # the short smoke run CI does
#   bash scripts/fuzz.sh 600        # ten minutes each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{bini,cache,grammar}

# Binary INI: the sample's binary files and every sample INI file encoded.
find samples/Meridian -type f -iname '*.ini' | while read -r f; do
  if head -c 4 "$f" | grep -q BINI; then cp "$f" "$seeds/bini/$(basename "$f").$RANDOM"; fi
done
# The cache of the sample install, and one of an empty store.
"$out/src/cli/zedrin-cli" --quiet --install samples/Meridian --cache "$seeds/cache/sample.bin" --reload load >/dev/null || true
printf 'Zedrin\x02\x01' > "$seeds/cache/empty.bin"; head -c 92 /dev/zero >> "$seeds/cache/empty.bin"

status=0
run() {
  local name=$1 corpus=$2 dict=${3:-}
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/findings/$name/")
  [ -n "$dict" ] && args+=(-dict="$dict")
  echo "== $name ($seconds s)"
  if ! "$out/fuzz/$name" "${args[@]}" "$out/corpus/$name" "$corpus" 2>"$out/$name.log"; then
    status=1
    tail -n 40 "$out/$name.log"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$out/$name.log" || true
}

run bini_fuzzer "$seeds/bini"
run cache_fuzzer "$seeds/cache"
exit $status
