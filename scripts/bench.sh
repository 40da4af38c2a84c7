#!/usr/bin/env bash
# The load benchmark. Writes synthetic installs (size 1 is vanilla-sized: about 7.5 MB of INI
# text in some 70 files; size 10 is a large mod) and times, as whole processes on this machine
# and in one batch, each of:
#   ini     zedrin-cli --no-cache load: every grammar, the store and the derived values
#   peer    inih-peer: inih parsing the same files in the same order, counting sections and keys
#   floor   reading the same files' bytes and nothing else
#   cache   zedrin-cli load from the cache file
#   names   zedrin-cli list of the biggest lists with their display names, when zedrin-cli has
#           `list`; else zedrin-cli string (a start from the cache and one name lookup)
# It prints the median, lowest and highest wall time of RUNS runs (after one warm-up run), the
# ratio to the peer and the peak resident memory of each.
#   bash scripts/bench.sh            # sizes 1 and 10, 7 runs each
#   RUNS=15 bash scripts/bench.sh 1 # size 1 only, 15 runs
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-7}
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1 10)

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zedrin-cli synthetic-install inih-peer bench-run >/dev/null

b=build/default
cli=$b/src/cli/zedrin-cli
peer=$b/bench/inih-peer
timed=$b/bench/bench-run
work=$b/bench/installs
mkdir -p "$work"

# A synthetic install of one size with its resource libraries, made once and kept.
install_of() {
  local size=$1 dir=$work/size$1
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    "$b/tools/synthetic-install" "$size" "$dir" >&2
    mkdir -p "$dir/obj"
    for lib in NameResources InfoCards; do
      i686-w64-mingw32-windres --preprocessor=cat -i "$dir/resources/$lib.rc" -o "$dir/obj/$lib.o"
      i686-w64-mingw32-ld -shared -e 0 --no-insert-timestamp -o "$dir/EXE/$lib.dll" "$dir/obj/$lib.o"
    done
    touch "$dir/.complete"
  fi
  echo "$dir"
}

echo "machine: $(nproc) cores, $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC'); commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo '+changes')"
echo "runs: $runs per row after one warm-up; times in ms; spread = (highest - lowest) / median"

declare -A ini_median
for size in "${sizes[@]}"; do
  dir=$(install_of "$size")
  cache=$work/size$size.cache
  list=$work/size$size.files

  # The install must load cleanly: no file fails, and the counts are those of the generator.
  "$cli" --install "$dir" --no-cache load >"$work/size$size.counts" 2>"$work/size$size.log" || true
  failures=$(grep -c 'Failed to parse' "$work/size$size.log" || true)
  "$peer" --list "$dir" >"$list"
  "$cli" --quiet --install "$dir" --cache "$cache" --reload load >/dev/null
  bytes=$("$peer" --bytes "$list" | awk '$1 == "bytes" { print $2 }')
  echo
  echo "== size $size: $(wc -l <"$list") files, $bytes bytes read, $(awk '$1 == "keys" { print $2 }' <("$peer" "$dir")) keys (inih's count), \"Failed to parse\" messages: $failures"
  echo "   counts: $(tr '\t\n' '= ' <"$work/size$size.counts")"

  if "$cli" --quiet --install "$dir" --cache "$cache" list guns >/dev/null 2>&1; then
    names=(bash -c "for l in bases guns commodities ships; do \"$cli\" --quiet --install \"$dir\" --cache \"$cache\" list \$l >/dev/null || exit 1; done")
    names_label="names (list bases, guns, commodities, ships)"
  else
    names=("$cli" --quiet --install "$dir" --cache "$cache" string 65537)
    names_label="names (no 'list' yet: string 65537)"
  fi

  declare -A med peak row
  measure() {
    local key=$1
    shift
    local line
    line=$("$timed" "$runs" "$@")
    read -r m lo hi kib <<<"$line"
    med[$key]=$m
    peak[$key]=$kib
    row[$key]="$m $lo $hi $kib"
  }
  measure ini "$cli" --quiet --install "$dir" --no-cache load
  measure peer "$peer" "$dir"
  measure floor "$peer" --bytes "$list"
  measure cache "$cli" --quiet --install "$dir" --cache "$cache" load
  measure names "${names[@]}"
  ini_median[$size]=${med[ini]}

  printf '   %-44s %9s %9s %9s %8s %9s %10s\n' row median lowest highest spread "/peer" "peak MiB"
  for key in ini peer floor cache names; do
    label=$key
    [ "$key" = names ] && label=$names_label
    read -r m lo hi kib <<<"${row[$key]}"
    awk -v l="$label" -v m="$m" -v lo="$lo" -v hi="$hi" -v kib="$kib" -v p="${med[peer]}" \
      'BEGIN { printf "   %-44s %9.1f %9.1f %9.1f %7.0f%% %9.3f %10.1f\n", l, m, lo, hi, 100 * (hi - lo) / m, m / p, kib / 1024 }'
  done
  awk -v ini="${med[ini]}" -v peer="${med[peer]}" -v cache="${med[cache]}" -v kib="${peak[ini]}" -v bytes="$bytes" 'BEGIN {
    printf "   targets: ini/peer %.3f (at most 0.5: %s); cache/ini %.3f (at most 0.1: %s); ini peak %.1f MiB vs %.1f MiB of INI files (%s)\n",
      ini / peer, ini / peer <= 0.5 ? "met" : "missed", cache / ini, cache / ini <= 0.1 ? "met" : "missed",
      kib / 1024, bytes / 1048576, kib * 1024 < bytes ? "below: met" : "missed" }'
done

if [ -n "${ini_median[1]:-}" ] && [ -n "${ini_median[10]:-}" ]; then
  echo
  awk -v a="${ini_median[1]}" -v b="${ini_median[10]}" \
    'BEGIN { printf "growth: ini load size 10 / size 1 = %.2f (at most 11: %s)\n", b / a, b / a <= 11 ? "met" : "missed" }'
fi
