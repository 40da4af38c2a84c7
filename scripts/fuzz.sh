#!/usr/bin/env bash
# Builds the libFuzzer harnesses (in the sanitizer build, beside the suite) and runs each for
# SECONDS (default 30), two at a time, from seed corpora made of the sample install and the test
# fixtures. Findings land in build/asan/findings/<harness>/.
#   bash scripts/fuzz.sh            # the short smoke run CI does
#   bash scripts/fuzz.sh 600        # ten minutes each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
harnesses=(bini_fuzzer grammar_fuzzer pe_fuzzer infocard_fuzzer cache_fuzzer key_file_fuzzer user_reg_fuzzer travel_fuzzer)
bash scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target "${harnesses[@]}" ini2bini zedrin-cli sample-resources loading_fixtures

out=build/asan
seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{bini,cache,grammar,pe,infocard,key_file,user_reg,travel}

# Binary INI: every text INI file of the sample and the fixtures, encoded, and the sample's own.
find samples tests -type f -iname '*.ini' | while read -r f; do
  name=$(echo "$f" | tr '/' '_')
  if head -c 4 "$f" | grep -q BINI; then cp "$f" "$seeds/bini/$name"
  else "$out/tools/ini2bini" "$f" "$seeds/bini/$name" 2>/dev/null || true; fi
done
# Grammars: every sample INI file behind each grammar's selector byte.
find samples/Meridian -type f -iname '*.ini' | while read -r f; do
  head -c 4 "$f" | grep -q BINI && continue
  for g in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do
    { printf "\\$(printf %03o "$g")"; cat "$f"; } > "$seeds/grammar/$g-$(basename "$f")"
  done
done
# The cache of the sample install with its stamp, and one of an empty store.
"$out/src/cli/zedrin-cli" --quiet --install samples/Meridian --cache "$seeds/cache/sample.bin" --reload load >/dev/null || true
printf 'Zedrin\x02\x01' > "$seeds/cache/empty.bin"; head -c 92 /dev/zero >> "$seeds/cache/empty.bin"
cp "$seeds/cache/sample.bin.fleet" "$seeds/cache/sample.fleet" 2>/dev/null || true
# Resource libraries: the sample's and the test fixtures'.
find samples/Meridian/EXE "$out/tests" -iname '*.dll' -exec cp {} "$seeds/pe/" \;
# Infocards: markup in UTF-16, with and without a byte order mark and prolog.
for card in '<RDL><PUSH/><TEXT>Meridian Station</TEXT><PARA/><JUST loc="center"/><TEXT>x &amp; y</TEXT><POP/></RDL>' \
            '<?xml version="1.0" encoding="UTF-16"?><RDL><TEXT>R&#252;gen</TEXT><PARA/></RDL>'; do
  { printf '\x00'; printf '%s' "$card" | iconv -f UTF-8 -t UTF-16LE; } > "$seeds/infocard/$(echo "$card" | md5sum | cut -c1-8)"
  { printf '\x01\xff\xfe'; printf '%s' "$card" | iconv -f UTF-8 -t UTF-16LE; } > "$seeds/infocard/bom-$(echo "$card" | md5sum | cut -c1-8)"
done
# Key files, a Wine prefix's user.reg and what wine's reg tool exports.
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n"MPAccountName"="Pilot"\r\n"MPAccountNameSig"="0123abcd"\r\n' > "$seeds/key_file/key.reg"
printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n[Software\\\\Microsoft\\\\Microsoft Games\\\\Freelancer\\\\1.0] 1700000000\n#time=1d9a0b0c0d0e0f0\n"MPAccountName"="Pilot \\"one\\""\n"MPAccountNameSig"="ab\\\\cd"\n"Other"=dword:00000001\n"Bin"=hex:01,02,\\\n  03\n\n[Software\\\\Wine] 1700000000\n"Version"="win10"\n' > "$seeds/user_reg/user.reg"
{ printf '\xff\xfe'; printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Freelancer\\1.0]\r\n"MPAccountName"="Pilot \\"one\\""\r\n"Bin"=hex:01,02,\\\r\n  03\r\n' | iconv -f UTF-8 -t UTF-16LE; } > "$seeds/user_reg/export.reg"

# Travel: the sample's universe file and its two system files, split by the harness's separator,
# as text and with the universe and the first system file in the binary form; the universe alone.
universe=samples/Meridian/DATA/UNIVERSE
travelSeed() { cat "$1"; printf '\n%%%%\n'; cat "$2"; printf '\n%%%%\n'; cat "$universe/SYSTEMS/MX02/mx02.ini"; }
travelSeed "$universe/Universe.ini" "$universe/SYSTEMS/MX01/mx01.ini" > "$seeds/travel/sample"
"$out/tools/ini2bini" "$universe/Universe.ini" "$seeds/universe.bini"
"$out/tools/ini2bini" "$universe/SYSTEMS/MX01/mx01.ini" "$seeds/mx01.bini"
travelSeed "$seeds/universe.bini" "$seeds/mx01.bini" > "$seeds/travel/binary"
cp "$universe/Universe.ini" "$seeds/travel/universe-only"

# The grammars' keywords as a dictionary.
grep -ohE "'[^']+'" src/grammars/*.re | sort -u | sed -E 's/^.(.*).$/"\1"/' > "$out/grammar.dict"
# The sections and keys the travel reader takes, and the harness's separator.
{ grep -ohE '"[a-z_ ]+"sv' src/routes/travel_reader.cpp | sed 's/sv$//' | sort -u; echo '"\x0A%%\x0A"'; } > "$out/travel.dict"

# Each harness's report goes to a file of its own, printed in order once all have run.
run() {
  local name=$1 corpus=$2 dict=${3:-}
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/findings/$name/")
  [ -n "$dict" ] && args+=(-dict="$dict")
  {
    echo "== $name ($seconds s)"
    if ! "$out/fuzz/$name" "${args[@]}" "$out/corpus/$name" "$corpus" 2>"$out/$name.log"; then
      echo "FAILED"
      tail -n 40 "$out/$name.log"
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$out/$name.log" || true
  } >"$out/$name.report"
}

status=0
for name in "${harnesses[@]}"; do
  seeds_of=${name%_fuzzer}
  case $name in
  grammar_fuzzer | travel_fuzzer) run "$name" "$seeds/$seeds_of" "$out/${seeds_of}.dict" & ;;
  *) run "$name" "$seeds/$seeds_of" & ;;
  esac
  [ "$(jobs -rp | wc -l)" -ge 2 ] && wait -n
done
wait
for name in "${harnesses[@]}"; do
  cat "$out/$name.report"
  grep -q '^FAILED$' "$out/$name.report" && status=1
done
exit $status
