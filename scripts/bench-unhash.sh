#!/usr/bin/env bash
# Times zedrin-cli unhash over a made game log of about 100 MB (SIZE_MB) against the synthetic
# install of size SIZE (default 10): its time and peak memory (/usr/bin/time -v), then the same
# for reading the install's nicknames alone (an empty log) and for copying the log with cat.
# The log mixes lines with ids of the install's nicknames (hexadecimal and decimal), unknown
# ids, short numbers and plain text, with CR LF and LF line ends.
#   bash scripts/bench-unhash.sh [SIZE]
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-10}
megabytes=${SIZE_MB:-100}

cmake --preset default >/dev/null
cmake --build --preset default --target zedrin-cli synthetic-install >/dev/null
b=build/default
cli=$b/src/cli/zedrin-cli
work=$b/bench/unhash
install=$b/bench/installs/size-$size
mkdir -p "$work"
[ -d "$install" ] || "$b/tools/synthetic-install" "$size" "$install" >/dev/null

# Some of the install's nicknames, with their ids as the hash command gives them.
mapfile -t nicknames < <(grep -rhioa --include='*.ini' '^[[:space:]]*nickname[[:space:]]*=[[:space:]]*[A-Za-z0-9_]*' "$install" |
  sed 's/.*=[[:space:]]*//' | sort -u | shuf -n 2000 --random-source=<(yes))
"$cli" --quiet hash "${nicknames[@]}" | tail -n +2 | cut -f2 >"$work/ids.txt"

log=$work/FLSpew-$megabytes.txt
python3 - "$work/ids.txt" "$log" "$megabytes" <<'EOF'
import random, sys
ids = [int(line) for line in open(sys.argv[1])]
target = int(sys.argv[3]) * 1000 * 1000
random.seed(50)
with open(sys.argv[2], "wb") as out:
    written = 0
    n = 0
    while written < target:
        n += 1
        known = random.choice(ids)
        lines = [
            b"%08d.%03d: ERROR: get_base(0x%08X) failed\r\n" % (n, n % 1000, known),
            b"%08d: NOTICE: ship %d docked, zone %d\n" % (n, known, random.choice(ids)),
            b"%08d: WARNING: unknown object %d (0x%08X)\n" % (n, random.randrange(10**9, 4 * 10**9), random.getrandbits(32)),
            b"pos = %d.25, -%d.5, %d ; short numbers stay as they are\n" % (n % 99999, n % 7777, n % 1234567),
        ]
        chunk = b"".join(lines)
        out.write(chunk)
        written += len(chunk)
EOF

measure() {
  local name=$1
  shift
  /usr/bin/time -v "$@" 2>"$work/$name.time" >"$work/$name.out" || true
  local wall rss
  wall=$(grep 'Elapsed (wall clock)' "$work/$name.time" | sed 's/.*: //')
  rss=$(grep 'Maximum resident' "$work/$name.time" | sed 's/.*: //')
  printf '%-10s wall %s  user %ss  system %ss  peak %s KB\n' "$name" "$wall" \
    "$(grep 'User time' "$work/$name.time" | sed 's/.*: //')" \
    "$(grep 'System time' "$work/$name.time" | sed 's/.*: //')" "$rss"
}

: >"$work/empty.txt"
echo "log: $(stat -c %s "$log") bytes, $(wc -l <"$log") lines; install: size $size"
measure cat cat "$log"
measure index "$cli" --install "$install" --quiet unhash "$work/empty.txt"
measure unhash "$cli" --install "$install" --quiet unhash "$log"
echo "unhash output: $(stat -c %s "$work/unhash.out") bytes, $(grep -c '\]' "$work/unhash.out") lines with a name"
