#!/usr/bin/env bash
# Resets a vault of COUNT hidden files of SIZE_KIB each (defaults 10000 and 4), beside copying the
# same clear files to another folder of the same disk followed by `sync` (a reset's files are
# durable when it ends), and prints the medians and their ratio.
#
#   bench/hide/compare_reset.sh [COUNT] [SIZE_KIB]
#
# Environment: SWEEPORA_BUILD (default build), BENCH_WORK (default /tmp/sweepora-reset-bench), RUNS (5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SWEEPORA_BUILD:-$here/../../build}
work=${BENCH_WORK:-/tmp/sweepora-reset-bench}
count=${1:-10000}
kib=${2:-4}
runs=${RUNS:-5}
tool=$build/bench/hide/sweepora-vault-reset
[ -x "$tool" ] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
mkdir -p "$work"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# The clear files, made once.
fixture=$work/fixture-$count-$kib
if [ ! -d "$fixture" ]; then
  mkdir -p "$fixture"
  for i in $(seq -w 1 "$count"); do head -c "$((kib * 1024))" /dev/urandom > "$fixture/f$i.bin"; done
fi

: > "$work/reset"; : > "$work/copy"
# Turn about, so that the machine's load falls on both alike.
for _ in $(seq "$runs"); do
  root=$(mktemp -d "$work/run.XXXXXX")
  cp -r "$fixture" "$root/clear"
  sync
  "$tool" "$root/vault" "$root/clear" | awk '/^reset_seconds/{print $2}' >> "$work/reset"
  rm -rf "$root"

  root=$(mktemp -d "$work/run.XXXXXX")
  cat "$fixture"/* > /dev/null
  sync
  s=$(date +%s.%N)
  cp -r "$fixture" "$root/copy" && sync
  e=$(date +%s.%N)
  echo "$e - $s" | bc -l >> "$work/copy"
  rm -rf "$root"
done

reset=$(median < "$work/reset")
copy=$(median < "$work/copy")
printf 'files %s of %s KiB, %s runs\n' "$count" "$kib" "$runs"
printf 'reset    median %8.3f s\n' "$reset"
printf 'copy+sync median %8.3f s\n' "$copy"
printf 'ratio reset/copy %8.1f\n' "$(echo "$reset / $copy" | bc -l)"
