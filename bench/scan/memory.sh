#!/usr/bin/env bash
# Peak memory of the scanners' walker over a seeded tree of a million files: every item that is not a
# folder becomes a result node, as a deep junk scan takes them.
#
#   bench/scan/memory.sh [BUILD_DIR]
#
# Settings (environment): TREE (/tmp/sweepora-bench-scan/tree-1m), FILES (1000000), FOLDERS (100000),
# SEED (1), RUNS (3).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
tool=$build/bench/scan/scan_bench_tool
tree=${TREE:-/tmp/sweepora-bench-scan/tree-1m}
runs=${RUNS:-3}

[[ -x $tool ]] || { echo "no $tool: build the scan_bench_tool target first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "no /usr/bin/time (Debian package: time)" >&2; exit 1; }
mkdir -p "$(dirname "$tree")"

echo "== Tree $tree"
"$tool" tree "$tree" "${FILES:-1000000}" "${FOLDERS:-100000}" "${SEED:-1}"

echo
echo "== Walker (FolderServices) peak memory, $runs runs"
source "$(dirname "$0")/../support/peak.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((i = 0; i < runs; i++)); do
    timed_run "$tool" walk "$tree"
    read -r bytes nodes <"$scratch/out"
    awk -v p="$peak" -v n="$nodes" -v b="$bytes" -v w="$wall" \
        'BEGIN { printf "run: %s nodes, %s bytes, peak %.1f MiB (%.0f bytes a node), %s wall\n", n, b, p / 1024, p * 1024 / n, w }'
done
median_peak
