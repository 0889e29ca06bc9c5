#!/usr/bin/env bash
# Runs the duplicate and similar-picture finders beside the tools a user would pick instead, on the
# same seeded fixtures with equivalent settings, and prints time ratios and group agreement.
#
#   bench/finders/compare.sh [FILES] [PICTURE_SCENES] [HARD_PICTURES]
#
# FILES 0 leaves the duplicate finder out.
#
# The similar-picture finder also runs on three sets of hard near-copies (HARD_PICTURES originals
# each, default 24, with the scenes' copies): ramps, flat fills and low-contrast scenes that differ
# in their colours.
#
# It runs too on large pictures (LARGE scenes, default 12, of 4000 x 3000, each a palette PNG and a
# progressive JPEG), whose decodes dominate the scan.
#
# Environment: SWEEPORA_BUILD (build folder holding bench/finders, default build), BENCH_WORK (where
# fixtures go, default /tmp/sweepora-finders-bench), SEED (default 1), DEPTH (deepest folder level of
# the duplicate fixture, default 4). Peers: bench/install-peers.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SWEEPORA_BUILD:-$here/../../build}
work=${BENCH_WORK:-/tmp/sweepora-finders-bench}
files=${1:-100000}
scenes=${2:-60}
hard=${3:-24}
seed=${SEED:-1}
depth=${DEPTH:-4}
large=${LARGE:-12}
find_tool=$build/bench/finders/sweepora-find
fixture_tool=$build/bench/finders/sweepora-fixture
for tool in "$find_tool" "$fixture_tool"; do
  [ -x "$tool" ] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
done

dup_root=$work/fixtures/dup-$files-$seed-$depth/tree
pic_root=$work/fixtures/pictures-$scenes-$seed/tree
out=$work/out
mkdir -p "$out"
if [ "$files" -gt 0 ] && [ ! -d "$dup_root" ]; then "$fixture_tool" duplicates "$dup_root" "$dup_root.truth.json" "$files" "$seed" "$depth"; fi
if [ ! -d "$pic_root" ]; then "$fixture_tool" pictures "$pic_root" "$pic_root.truth.json" "$scenes" "$seed"; fi

# Same start for everyone: the fixture in the page cache.
find "$pic_root" -type f -print0 | xargs -0 cat > /dev/null

# Runs a command with stdout to a file; prints the elapsed seconds.
timed() {
  local output=$1; shift
  local start end
  start=$(date +%s.%N)
  "$@" > "$output" 2> "$output.err" || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

if [ "$files" -gt 0 ]; then
  find "$dup_root" -type f -print0 | xargs -0 cat > /dev/null
  echo "== duplicates: $files entries (seed $seed, folders $depth levels deep), files of 1 KiB and more, hidden items, empty files and links left out"
  peers=()
  ours=$(timed "$out/sweepora.json" "$find_tool" duplicates "$dup_root" --limit-kib 1)
  if command -v jdupes > /dev/null; then
    t=$(timed "$out/jdupes.txt" jdupes -r -A -q "$dup_root"); peers+=("jdupes=$out/jdupes.txt:$t")
  fi
  if command -v rmlint > /dev/null; then
    t=$(timed "$out/rmlint.log" rmlint -T df --no-hardlinked -o "fdupes:$out/rmlint.txt" "$dup_root")
    peers+=("rmlint=$out/rmlint.txt:$t")
  fi
  if command -v fdupes > /dev/null; then
    t=$(timed "$out/fdupes.txt" fdupes -r -n -A -q "$dup_root"); peers+=("fdupes=$out/fdupes.txt:$t")
  fi
  python3 "$here/compare.py" duplicates "$dup_root" "$dup_root.truth.json" "$out/sweepora.json:$ours" "${peers[@]}"
fi

# Scores the similar-picture finder and its peers on the picture fixture at $2, named $1.
compare_pictures() {
  local name=$1 root=$2 t
  local peers=()
  local ours
  ours=$(timed "$out/sweepora-$name.json" "$find_tool" similar "$root")
  if command -v findimagedupes > /dev/null; then
    t=$(timed "$out/findimagedupes-$name.txt" findimagedupes -q -R -t 90% "$root")
    peers+=("findimagedupes=$out/findimagedupes-$name.txt:$t")
  fi
  python3 "$here/compare.py" pictures "$root" "$root.truth.json" "$out/sweepora-$name.json:$ours" "${peers[@]}"
}

echo
echo "== similar pictures: $scenes scenes x 7 versions and a decoy each (seed $seed), the default threshold (8 of 64) and look check"
compare_pictures pictures "$pic_root"

for set in ramps flats hues; do
  hard_root=$work/fixtures/$set-$hard-$seed/tree
  if [ ! -d "$hard_root" ]; then "$fixture_tool" "$set" "$hard_root" "$hard_root.truth.json" "$hard" "$seed"; fi
  find "$hard_root" -type f -print0 | xargs -0 cat > /dev/null
  echo
  echo "== hard near-copies, $set: $hard pictures x 7 versions (seed $seed), the default threshold and look check"
  compare_pictures "$set" "$hard_root"
done

large_root=$work/fixtures/large-$large-$seed/tree
if [ ! -d "$large_root" ]; then "$fixture_tool" large "$large_root" "$large_root.truth.json" "$large" "$seed"; fi
find "$large_root" -type f -print0 | xargs -0 cat > /dev/null
echo
echo "== large pictures: $large scenes of 4000 x 3000, each a palette PNG and a progressive JPEG (seed $seed)"
compare_pictures large "$large_root"
