#!/usr/bin/env bash
# fuzz.sh SECONDS: builds the libFuzzer targets with clang, AddressSanitizer and UBSan
# into build/fuzz and runs every target for SECONDS seconds, all at the same time, each
# on a corpus of its own in a temporary folder (seeded with a few valid files). Fails
# when any target finds a crash, a leak, a failed check or a timeout; the input that did
# it is kept in build/fuzz/artifacts/ and the log is printed.
set -euo pipefail
seconds=${1:?usage: fuzz.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/fuzz"
targets=(fuzz_id3tag fuzz_framedetails fuzz_richtag fuzz_m3u fuzz_pls fuzz_readini fuzz_decodechain)

echo "fuzz: building into $dir"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_FUZZ=ON -DTINDREL_SANITIZE=ON -DTINDREL_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/tindrel-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
artifacts="$dir/artifacts"
mkdir -p "$artifacts"

# Seeds: one or two valid inputs per target, so the runs start inside the formats.
seed() {   # seed TARGET NAME PRINTF-FORMAT [ARGS...]
  local target=$1 name=$2; shift 2
  mkdir -p "$work/corpus/$target"
  # shellcheck disable=SC2059
  printf "$@" >"$work/corpus/$target/$name"
}
tag() { printf 'TAG%-30s%-30s%-30s%-4s%-30s\x11' "$@"; }
mkdir -p "$work/corpus/fuzz_id3tag" "$work/corpus/fuzz_framedetails"
{ head -c 300 /dev/zero; tag Rain Band1 Album 1999 Comment; } >"$work/corpus/fuzz_id3tag/tagged"
tag Rain Band1 Album 1999 Comment >"$work/corpus/fuzz_id3tag/tag-only"
{ printf '\xff\xfb\x90\x64'; head -c 400 /dev/zero; } >"$work/corpus/fuzz_framedetails/mpeg"
{ printf 'RIFF'; head -c 252 /dev/zero; } >"$work/corpus/fuzz_framedetails/wav"
seed fuzz_m3u own '#EXTM2U\r\n#EXTINF:Band1 - Song1\r\n/music/Song1.mp3\r\n#EXTINF:Track2\r\nTrack2.wav\r\n'
seed fuzz_m3u ext '\xef\xbb\xbf#EXTM3U\n#EXTINF:215,Artist - Song\nfile:///music/a%%20b.mp3\n#EXTINF:1\nhttp://host/x.mp3\n'
seed fuzz_pls pls '[playlist]\r\nFile1=/music/one.mp3\r\nTitle1=One\r\nFile2=two.mp3\r\nNumberOfEntries=2\r\n'
seed fuzz_decodechain mpeg '\xff\xfb\x90\x64'
seed fuzz_decodechain wave 'RIFF\x24\x00\x00\x00WAVELIST\x05\x00\x00\x00abcde\x00fmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00'
seed fuzz_decodechain id3 'ID3\x03\x00\x00\x00\x00\x00\x14'
# The richer tags: small real files (a first byte of 6 puts nothing in front of them).
mkdir -p "$work/corpus/fuzz_richtag"
sox -n -r 8000 -c 1 -b 16 "$work/seed.wav" synth 0.05 sine 440 2>/dev/null
lame --quiet -b 8 --id3v2-only --tt Seed --ta Band "$work/seed.wav" "$work/seed.mp3"
flac -s -T TITLE=Seed -T ARTIST=Band "$work/seed.wav" -o "$work/seed.flac"
opusenc --quiet --title Seed --artist Band "$work/seed.wav" "$work/seed.opus"
ffmpeg -loglevel error -i "$work/seed.wav" -c:a aac -b:a 8k -metadata title=Seed "$work/seed.m4a"
for f in mp3 flac opus m4a; do { printf '\x06'; head -c 8000 "$work/seed.$f"; } >"$work/corpus/fuzz_richtag/$f"; done
rm -f "$work"/seed.*
seed fuzz_readini ini 'colors=Back\n[colors]\nBack=&HFF00FF\n ; note\n[playlist]\nFile1 = "/a b.mp3" \n'

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TMPDIR="$work"   # the targets' input files go there too

echo "fuzz: running ${#targets[@]} targets for ${seconds} s each"
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$work/corpus/$t"
  "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$work/corpus/$t" >"$work/$t.log" 2>&1 &
  pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || true)
    echo "fuzz: $t: ok (${runs:-?} runs in ${seconds} s)"
  else
    failed=1
    echo "fuzz: $t: FAILED; log follows (inputs kept in $artifacts)"
    tail -n 60 "$work/$t.log"
  fi
done
exit "$failed"
