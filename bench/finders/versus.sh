#!/usr/bin/env bash
# Times the similar-picture scan of this build beside another build of the project, each run in a
# fresh process, in turn (A B A B ...), so that a drift of the machine's speed falls on both; prints
# each set's median elapsed seconds and the median of the ratios pair by pair, bound to each number
# of processors asked.
#
#   bench/finders/versus.sh OTHER_BUILD [ROUNDS]
#
# Sets: the ordinary pictures (PICTURE_SCENES, default 63: 796 pictures), the hard near-copies
# (HARD_PICTURES, default 24 each) and the large pictures (LARGE scenes, default 24: 48 pictures),
# written by compare.sh's fixture tool. Environment: SWEEPORA_BUILD (this build, default build),
# BENCH_WORK (default /tmp/sweepora-finders-bench), SEED (default 1), PROCESSORS (the counts to bind
# to with taskset, default "all": no binding; for instance "4 8 12 15"), SETS (default "pictures
# ramps flats hues large").
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SWEEPORA_BUILD:-$here/../../build}
other=${1:?the other build folder}
rounds=${2:-7}
work=${BENCH_WORK:-/tmp/sweepora-finders-bench}
seed=${SEED:-1}
scenes=${PICTURE_SCENES:-63}
hard=${HARD_PICTURES:-24}
large=${LARGE:-24}
fixture_tool=$build/bench/finders/sweepora-fixture
ours=$build/bench/finders/sweepora-find
theirs=$other/bench/finders/sweepora-find
for tool in "$fixture_tool" "$ours" "$theirs"; do
  [ -x "$tool" ] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
done

root_of() {
  case $1 in
    pictures) echo "$work/fixtures/pictures-$scenes-$seed/tree" ;;
    large) echo "$work/fixtures/large-$large-$seed/tree" ;;
    *) echo "$work/fixtures/$1-$hard-$seed/tree" ;;
  esac
}
count_of() {
  case $1 in pictures) echo "$scenes" ;; large) echo "$large" ;; *) echo "$hard" ;; esac
}

# Elapsed seconds of one scan, from bash's own clock.
elapsed() {
  local TIMEFORMAT=%R
  { time "$@" similar "$root" > /dev/null 2>&1; } 2>&1
}

echo "this build: $build; the other: $other; $rounds rounds; load $(cut -d' ' -f1-3 /proc/loadavg)"
for set in ${SETS:-pictures ramps flats hues large}; do
  root=$(root_of "$set")
  if [ ! -d "$root" ]; then "$fixture_tool" "$set" "$root" "$root.truth.json" "$(count_of "$set")" "$seed"; fi
  find "$root" -type f -print0 | xargs -0 cat > /dev/null
  pictures=$(find "$root" -type f | wc -l)
  for processors in ${PROCESSORS:-all}; do
    bind=()
    [ "$processors" = all ] || bind=(taskset -c "0-$((processors - 1))")
    elapsed "${bind[@]}" "$ours" > /dev/null  # a warm-up each, not counted
    elapsed "${bind[@]}" "$theirs" > /dev/null
    a=() b=()
    for ((round = 0; round < rounds; round++)); do
      a+=("$(elapsed "${bind[@]}" "$ours")")
      b+=("$(elapsed "${bind[@]}" "$theirs")")
    done
    python3 - "$set" "$pictures" "$processors" "${a[*]}" "${b[*]}" <<'PY'
import statistics, sys
name, pictures, processors, a, b = sys.argv[1:]
a, b = [float(x) for x in a.split()], [float(x) for x in b.split()]
ratios = [x / y for x, y in zip(a, b)]
print(f"{name} ({pictures} pictures), processors {processors}: this {statistics.median(a):.3f} s, "
      f"other {statistics.median(b):.3f} s, ratio median {statistics.median(ratios):.3f} "
      f"(min {min(ratios):.3f}, max {max(ratios):.3f})")
PY
  done
done
