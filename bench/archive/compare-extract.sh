#!/usr/bin/env bash
# Times extracting one stored RAR 5.0 archive (400 files of 250 kB, made by the bundle's writer)
# with the archive service's driver, and with the tools a user would pick instead: unar and 7z.
# Run after a build: bash bench/archive/compare-extract.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-5}"
driver=build/bench/archive/sweepora-archive
writer=build/Sweepora.app/Contents/Resources/CreateRAR
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
for i in $(seq 1 400); do head -c 250000 /dev/urandom > "$work/src/f$i.bin"; done
"$writer" a -u -ep1 -m0 "$work/big.rar" "$work/src" > /dev/null

measure() {
  local name="$1"; shift
  local best=""
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/out"
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    local took
    took=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" = 1 ]; then best=$took; fi
  done
  printf '%-16s best of %s: %.3f s\n' "$name" "$runs" "$best"
}

measure sweepora-archive "$driver" extract "$work/big.rar" "$work/out"
command -v unar > /dev/null && measure unar unar -q -o "$work/out" -D -s -- "$work/big.rar"
command -v 7z > /dev/null && measure 7z 7z x -bd -y "-o$work/out" -- "$work/big.rar"
