#!/usr/bin/env bash
# The load benchmark. Writes synthetic installs (size 1 is vanilla-sized: about 7.5 MB of INI
# text in some 70 files; size 10 is a large mod) and times, as whole processes on this machine
# and in one batch, each of:
#   ini     zedrin-cli --no-cache load: every grammar, the store and the derived values
#   peer    inih-peer: inih parsing the same files in the same order, counting sections and keys
#   floor   reading the same files' bytes and nothing else
#   cache   zedrin-cli load from the cache file, after the check of its stamp
#   unstamped  the same from a copy of the cache without a stamp (read unchecked, as before stamps)
#   names   zedrin-cli list of the biggest lists with their display names, when zedrin-cli has
#           `list`; else zedrin-cli string (a start from the cache and one name lookup)
#   window  zedrin --exit-after-load from the cache, offscreen: the window shown, every master
#           list filled
#   bare    bare-window: Qt started, a window like the browser's shown and closed, the window's peer
# The rows run in one batch, taking turns round after round (after one warm-up round). It prints
# for each the median, lowest and highest wall time of RUNS runs, the median processor time (user +
# system; steadier than wall time on a shared machine), both as ratios to the peer, and the peak
# resident memory. Then stamp-bench times the stamp's check and the cache's checksum against the
# cache read itself, in process.
#   bash scripts/bench.sh            # sizes 1 and 10, 7 runs each
#   RUNS=15 bash scripts/bench.sh 1 # size 1 only, 15 rounds
#   ZEDRIN_CLI=other/zedrin-cli bash scripts/bench.sh   # time another build (an earlier commit)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-7}
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1 10)

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zedrin-cli zedrin synthetic-install inih-peer bench-run bare-window stamp-bench >/dev/null

b=build/default
cli=${ZEDRIN_CLI:-$b/src/cli/zedrin-cli}
peer=$b/bench/inih-peer
browser=$b/src/browser/zedrin
bare=$b/bench/bare-window
export QT_QPA_PLATFORM=offscreen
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
echo "zedrin-cli: $cli"
echo "runs: $runs rounds after one warm-up round; times in ms; spread = (highest - lowest) / median wall"
echo "load average: $(cut -d" " -f1-3 /proc/loadavg)"

declare -A median
for size in "${sizes[@]}"; do
  dir=$(install_of "$size")
  cache=$work/size$size.cache
  list=$work/size$size.files

  # The install must load cleanly: no file fails, and the counts are those of the generator.
  "$cli" --install "$dir" --no-cache load >"$work/size$size.counts" 2>"$work/size$size.log" || true
  failures=$(grep -c 'Failed to parse' "$work/size$size.log" || true)
  "$peer" --list "$dir" >"$list"
  "$cli" --quiet --install "$dir" --cache "$cache" --reload load >/dev/null
  cp "$cache" "$work/size$size.unstamped.cache"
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

  # One batch: the rows take turns, round after round, so that a busy machine slows them alike.
  keys=(ini peer floor cache unstamped names window bare)
  mapfile -t lines < <("$timed" "$runs" \
    "$cli" --quiet --install "$dir" --no-cache load :: \
    "$peer" "$dir" :: \
    "$peer" --bytes "$list" :: \
    "$cli" --quiet --install "$dir" --cache "$cache" load :: \
    "$cli" --quiet --install "$dir" --cache "$work/size$size.unstamped.cache" load :: \
    "${names[@]}" :: \
    "$browser" --install "$dir" --cache "$cache" --exit-after-load :: \
    "$bare")
  declare -A row
  for i in "${!keys[@]}"; do row[${keys[$i]}]=${lines[$i]}; done
  read -r _ _ _ _ ini_kib <<<"${row[ini]}"
  read -r peer_wall _ _ peer_cpu _ <<<"${row[peer]}"
  read -r ini_wall _ _ ini_cpu _ <<<"${row[ini]}"
  read -r cache_wall _ _ cache_cpu _ <<<"${row[cache]}"
  read -r window_wall _ _ window_cpu _ <<<"${row[window]}"
  read -r bare_wall _ _ bare_cpu _ <<<"${row[bare]}"

  printf '   %-40s %8s %8s %8s %7s %8s %8s %8s %9s\n' row wall lowest highest spread "/peer" cpu "/peer" "peak MiB"
  for key in "${keys[@]}"; do
    label=$key
    [ "$key" = names ] && label=$names_label
    [ "$key" = window ] && label="window (zedrin --exit-after-load)"
    [ "$key" = bare ] && label="bare (a bare Qt window)"
    read -r m lo hi cpu kib <<<"${row[$key]}"
    awk -v l="$label" -v m="$m" -v lo="$lo" -v hi="$hi" -v cpu="$cpu" -v kib="$kib" -v pw="$peer_wall" -v pc="$peer_cpu" \
      'BEGIN { printf "   %-40s %8.1f %8.1f %8.1f %6.0f%% %8.3f %8.1f %8.3f %9.1f\n", l, m, lo, hi, 100 * (hi - lo) / m, m / pw, cpu, cpu / pc, kib / 1024 }'
  done
  read -r names_wall _ _ names_cpu _ <<<"${row[names]}"
  for key in ini cache names window; do
    read -r m _ _ cpu _ <<<"${row[$key]}"
    median["$key $size"]="$m $cpu"
  done
  # Each target: the figure (wall | cpu), the bound, and whether the wall figure meets it.
  target() {
    awk -v l="$1" -v w="$2" -v c="$3" -v max="$4" \
      'BEGIN { printf "   target %-44s %7.3f | %7.3f  (at most %s: %s)\n", l, w, c, max, w <= max ? "met" : "missed" }'
  }
  echo "   targets (wall | cpu):"
  target "ini / peer" "$(awk -v a="$ini_wall" -v b="$peer_wall" 'BEGIN { print a / b }')" \
    "$(awk -v a="$ini_cpu" -v b="$peer_cpu" 'BEGIN { print a / b }')" 0.3
  target "cache / ini" "$(awk -v a="$cache_wall" -v b="$ini_wall" 'BEGIN { print a / b }')" \
    "$(awk -v a="$cache_cpu" -v b="$ini_cpu" 'BEGIN { print a / b }')" 0.05
  # The names row runs four lists, one process each: the mean list against one cache start.
  target "names: one list's mean / cache" "$(awk -v a="$names_wall" -v b="$cache_wall" 'BEGIN { print a / 4 / b }')" \
    "$(awk -v a="$names_cpu" -v b="$cache_cpu" 'BEGIN { print a / 4 / b }')" 2
  target "window / bare" "$(awk -v a="$window_wall" -v b="$bare_wall" 'BEGIN { print a / b }')" \
    "$(awk -v a="$window_cpu" -v b="$bare_cpu" 'BEGIN { print a / b }')" 3
  awk -v kib="$ini_kib" -v bytes="$bytes" 'BEGIN {
    r = kib * 1024 / bytes
    printf "   target %-44s %7.3f            (at most 0.5: %s)\n", "ini peak memory / INI bytes read", r, r <= 0.5 ? "met" : "missed" }'
  awk -v ww="$window_wall" -v bw="$bare_wall" -v cw="$cache_wall" 'BEGIN {
    printf "   window - bare %.1f ms against the cache start %.1f ms\n", ww - bw, cw }'
  echo "   the stamp's cost, in process ($(stat -c %s "$cache") bytes of cache):"
  "$b/bench/stamp-bench" "$cache" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { printf "   %-40s wall %8s %s   cpu %8s %s\n", $1, $2, $3, $4, $5 }'
done

if [ -n "${median[ini 1]:-}" ] && [ -n "${median[ini 10]:-}" ]; then
  echo
  echo "growth, size 10 / size 1 (wall | cpu):"
  for key in ini cache names window; do
    read -r w1 c1 <<<"${median[$key 1]}"
    read -r w10 c10 <<<"${median[$key 10]}"
    awk -v l="$key" -v w1="$w1" -v c1="$c1" -v w10="$w10" -v c10="$c10" \
      'BEGIN { printf "   target %-44s %7.2f | %7.2f  (at most 10.5: %s)\n", l, w10 / w1, c10 / c1, w10 / w1 <= 10.5 ? "met" : "missed" }'
  done
fi
