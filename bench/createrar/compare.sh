#!/usr/bin/env bash
# Packs one folder (FILES small files of 4 KiB and four files of LARGE_MIB) without compression with
# the bundled CreateRAR, beside `7z a -mx0` and `tar cf`, plain and with a password (7z's AES-256),
# and prints the median seconds, MB/s and the ratio to CreateRAR for each. Every run is followed by
# `sync`, as CreateRAR's archive is durable when it ends; every tool starts from a warm page cache.
#
#   bench/createrar/compare.sh
#
# Environment: SWEEPORA_BUILD (default build), BENCH_WORK (default /tmp/sweepora-createrar-bench),
# FILES (5000), LARGE_MIB (64), RUNS (5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SWEEPORA_BUILD:-$here/../../build}
work=${BENCH_WORK:-/tmp/sweepora-createrar-bench}
files=${FILES:-5000}
large=${LARGE_MIB:-64}
runs=${RUNS:-5}
tool=$build/Sweepora.app/Contents/Resources/CreateRAR
[ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
command -v 7z > /dev/null || { echo "missing 7z (Debian's p7zip-full)" >&2; exit 1; }
password="bench password"

fixture=$work/fixture/Data
if [ ! -f "$work/fixture.done-$files-$large" ]; then
  rm -rf "$work/fixture"
  mkdir -p "$fixture/small" "$fixture/large"
  head -c $((files * 4096)) /dev/urandom | split -b 4096 -a 6 - "$fixture/small/f"
  for i in 1 2 3 4; do head -c $((large * 1024 * 1024)) /dev/urandom > "$fixture/large/l$i"; done
  touch "$work/fixture.done-$files-$large"
fi
bytes=$(du -sb "$fixture" | cut -f1)

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
seconds() {
  local s e
  s=$(date +%s.%N)
  "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  sync
  e=$(date +%s.%N)
  echo "$e - $s" | bc -l
}

createrar_plain() { "$tool" a -u -ep1 -m0 "$1" "$fixture"; }
createrar_password() { printf '%s\n' "$password" | "$tool" a -u -ep1 -m0 -p "$1" "$fixture"; }
sevenzip_plain() { 7z a -mx0 "$1" "$fixture"; }
sevenzip_password() { 7z a -mx0 "-p$password" "$1" "$fixture"; }
tar_plain() { tar cf "$1" -C "$(dirname "$fixture")" Data; }

names=(createrar_plain sevenzip_plain tar_plain createrar_password sevenzip_password)
for name in "${names[@]}"; do : > "$work/$name.times"; done
cat "$fixture"/large/* > /dev/null
# Turn about, so that the machine's load falls on all alike.
for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do
    rm -f "$work/out.archive" "$work/out.archive.7z"
    case $name in sevenzip*) out=$work/out.archive.7z ;; *) out=$work/out.archive ;; esac
    seconds "$name" "$out" >> "$work/$name.times"
  done
done
rm -f "$work/out.archive" "$work/out.archive.7z"

printf 'fixture: %d files, %.1f MB; %d runs each, median\n' "$((files + 4))" "$(echo "$bytes / 1000000" | bc -l)" "$runs"
base_plain=$(median < "$work/createrar_plain.times")
base_password=$(median < "$work/createrar_password.times")
for name in "${names[@]}"; do
  m=$(median < "$work/$name.times")
  case $name in *password) base=$base_password ;; *) base=$base_plain ;; esac
  printf '%-20s %8.3f s %8.1f MB/s  ratio to CreateRAR %.2f\n' "$name" "$m" \
    "$(echo "$bytes / $m / 1000000" | bc -l)" "$(echo "$m / $base" | bc -l)"
done
