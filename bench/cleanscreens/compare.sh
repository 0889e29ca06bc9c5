#!/usr/bin/env bash
# Alternates the two measurements of page_scan_bench in separate processes, so that a busy machine
# weighs on both alike, and prints the medians, their ratio and the longest main-thread stalls.
# Usage: bench/cleanscreens/compare.sh [rounds] (build first; SWEEPORA_BENCH_* as for page_scan_bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-5}
bench=build/bench/cleanscreens/page_scan_bench
out=$(mktemp)
for _ in $(seq "$rounds"); do
  for which in ScannerAlone ThroughScanPage; do
    "$bench" --benchmark_filter="BM_$which" --benchmark_format=csv 2>/dev/null | grep "^\"BM_$which" >> "$out"
  done
done
python3 - "$out" <<'PY'
import csv, statistics, sys
times, stalls = {}, {}
for row in csv.reader(open(sys.argv[1])):
    name = row[0].split("/")[0].strip('"')
    times.setdefault(name, []).append(float(row[2]))  # real time, in ms
    stalls.setdefault(name, []).append(float(row[-1]))
alone, page = statistics.median(times["BM_ScannerAlone"]), statistics.median(times["BM_ThroughScanPage"])
print(f"scanner alone  median {alone:.0f} ms   longest stall {max(stalls['BM_ScannerAlone']):.1f} ms")
print(f"through page   median {page:.0f} ms   longest stall {max(stalls['BM_ThroughScanPage']):.1f} ms")
print(f"ratio page/alone {page / alone:.2f}")
PY
rm -f "$out"
