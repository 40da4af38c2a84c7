#!/usr/bin/env bash
# Times two lookups that must stay linear on inputs far larger than real ones, on copies of the
# sample install grown here (nothing large is kept in the tree):
#   npcs     zedrin-cli --no-cache load, with NPCS `npc =` lines in one [BaseFaction] of mbases.ini
#   classes  zedrin-cli --no-cache list ship-details mx_sparrow, with CLASSES hardpoint classes
# Prints for each the median, lowest and highest wall time and the median processor time in ms
# of RUNS runs (after one warm-up run), and the peak resident memory in KiB (bench-run's columns).
#   bash scripts/bench-large-lists.sh                      # 80,000 NPCs, 40,000 classes, 3 runs
#   RUNS=1 NPCS=20000 CLASSES=10000 bash scripts/bench-large-lists.sh
#   ZEDRIN_CLI=other/zedrin-cli bash scripts/bench-large-lists.sh   # time another build
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-3}
npcs=${NPCS:-80000}
classes=${CLASSES:-40000}

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zedrin-cli bench-run >/dev/null

b=build/default
cli=${ZEDRIN_CLI:-$b/src/cli/zedrin-cli}
work=$b/bench/large-lists
rm -rf "$work"
mkdir -p "$work"
cp -r samples/Meridian "$work/npcs"
cp -r samples/Meridian "$work/classes"

# A second [MBase] for a base of the sample whose guard faction lists every NPC, then its bar.
{
  printf '\n[MBase]\nnickname = mx01_01_base\n\n[BaseFaction]\nfaction = mx_guard\nweight = 60\n'
  seq "$npcs" | sed 's/^/npc = bench_npc_/'
  printf '\n[GF_NPC]\nnickname = bench_npc_1\naffiliation = mx_guard\nbribe = mx_pirates, 1, 1\n'
  printf '\n[MRoom]\nnickname = bar\n'
} >>"$work/npcs/DATA/MISSIONS/mBases.ini"

# A ship whose hardpoint takes every class; the classes make the columns of every ship's details.
{
  printf '\n[Ship]\nnickname = bench_ship\n'
  seq "$classes" | sed 's/.*/hp_type = hp_bench_&, HpBench01/'
} >>"$work/classes/DATA/SHIPS/ShipArch.ini"

echo "zedrin-cli: $cli; $npcs NPCs, $classes classes; $runs runs after one warm-up run"
echo "columns: median wall, lowest, highest, median cpu (ms), peak KiB"
mapfile -t lines < <("$b/bench/bench-run" "$runs" \
  "$cli" --quiet --install "$work/npcs" --no-cache load :: \
  "$cli" --quiet --install "$work/classes" --no-cache list ship-details mx_sparrow)
echo "npcs     ${lines[0]}"
echo "classes  ${lines[1]}"
