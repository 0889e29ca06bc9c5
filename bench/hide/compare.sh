#!/usr/bin/env bash
# Hides and shows a file of SIZE_MIB (default 1024) through the vault, beside `openssl enc -chacha20
# -pbkdf2` followed by `sync` encrypting and decrypting the same file on the same disk (the vault's
# steps are durable when they end, so the pair is timed with its sync), and prints MB/s, ratios and
# the vault's peak memory for that size and for a 64 MiB file (it must not grow with the size).
#
#   bench/hide/compare.sh [SIZE_MIB]
#
# Environment: SWEEPORA_BUILD (default build), BENCH_WORK (default /tmp/sweepora-hide-bench), RUNS (3).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SWEEPORA_BUILD:-$here/../../build}
work=${BENCH_WORK:-/tmp/sweepora-hide-bench}
size=${1:-1024}
runs=${RUNS:-5}
tool=$build/bench/hide/sweepora-vault
[ -x "$tool" ] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
mkdir -p "$work"
export SWEEPORA_BENCH_PASSCODE="bench passcode"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
seconds() { local s e; s=$(date +%s.%N); "$@" > /dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc -l; }

# One vault run on a fresh copy of the fixture; prints "hide_s show_s peak_kb".
vault_run() {
  local mib=$1 root
  root=$(mktemp -d "$work/run.XXXXXX")
  mkdir -p "$root/data"
  cp "$work/fixture-$mib" "$root/data/file.bin"
  cat "$root/data/file.bin" > /dev/null
  sync
  "$tool" "$root" "$root/data/file.bin" > "$root/out"
  awk '/^hide_seconds/{h=$2} /^show_seconds/{s=$2} /^peak_kb/{p=$2} /^key_seconds/{k=$2} END {print h, s, p, k}' "$root/out"
  rm -rf "$root"
}

for mib in 64 "$size"; do
  [ -f "$work/fixture-$mib" ] || head -c "$((mib * 1024 * 1024))" /dev/urandom > "$work/fixture-$mib"
done

bytes=$((size * 1024 * 1024))
: > "$work/vault-$size"; : > "$work/openssl-enc"; : > "$work/openssl-dec"
# Turn about, so that the machine's load falls on both alike.
for _ in $(seq "$runs"); do
  vault_run "$size" >> "$work/vault-$size"
  cat "$work/fixture-$size" > /dev/null
  sync
  seconds sh -c 'openssl enc -chacha20 -pbkdf2 -pass env:SWEEPORA_BENCH_PASSCODE -in "$1" -out "$2" && sync' - \
    "$work/fixture-$size" "$work/enc" >> "$work/openssl-enc"
  seconds sh -c 'openssl enc -d -chacha20 -pbkdf2 -pass env:SWEEPORA_BENCH_PASSCODE -in "$1" -out "$2" && sync' - \
    "$work/enc" "$work/dec" >> "$work/openssl-dec"
  rm -f "$work/enc" "$work/dec"
done
vault_run 64 > "$work/vault-64"

mb() { echo "scale=1; $bytes / 1000000 / $1" | bc -l; }
hide=$(awk '{print $1}' "$work/vault-$size" | median)
show=$(awk '{print $2}' "$work/vault-$size" | median)
key=$(awk '{print $4}' "$work/vault-$size" | median)
peak=$(awk '{print $3}' "$work/vault-$size" | median)
peak64=$(awk '{print $3}' "$work/vault-64")
enc=$(median < "$work/openssl-enc")
dec=$(median < "$work/openssl-dec")
echo "file: $size MiB, medians of $runs runs"
echo "vault hide:          $(mb "$hide") MB/s   ($hide s; seal and check as written, sync, list save, remove)"
echo "openssl enc + sync:  $(mb "$enc") MB/s   ($enc s)   hide/openssl time ratio $(echo "scale=2; $hide / $enc" | bc -l)"
echo "vault show:          $(mb "$show") MB/s   ($show s; decrypt, sync, list save, rename, remove)"
echo "openssl dec + sync:  $(mb "$dec") MB/s   ($dec s)   show/openssl time ratio $(echo "scale=2; $show / $dec" | bc -l)"
echo "vault peak memory:   ${peak} KiB at $size MiB, ${peak64} KiB at 64 MiB"
echo "passcode key (Argon2id, list creation): ${key} s"
