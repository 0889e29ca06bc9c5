#!/usr/bin/env bash
# Peak memory of the scanners' walker over a seeded tree of a million files: every item that is not a
# folder becomes a result node, as a deep junk scan takes them.
#
#   bench/scan/memory.sh [BUILD_DIR]
#
# Settings (environment): TREE (/tmp/sweepora-bench-scan/tree-1m), FILES (1000000), FOLDERS (100000),
# SEED (1), RUNS (3), BASE (another build folder, e.g. of main: its walker runs in turn with ours).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
tool=$build/bench/scan/scan_bench_tool
base_tool=${BASE:+$BASE/bench/scan/scan_bench_tool}
tree=${TREE:-/tmp/sweepora-bench-scan/tree-1m}
runs=${RUNS:-3}

[[ -x $tool ]] || { echo "no $tool: build the scan_bench_tool target first" >&2; exit 1; }
[[ -z $base_tool || -x $base_tool ]] || { echo "no $base_tool: build BASE's scan_bench_tool first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "no /usr/bin/time (Debian package: time)" >&2; exit 1; }
mkdir -p "$(dirname "$tree")"

echo "== Tree $tree"
"$tool" tree "$tree" "${FILES:-1000000}" "${FOLDERS:-100000}" "${SEED:-1}"

echo
echo "== Walker (FolderServices) peak memory, $runs runs${base_tool:+ each, in turn with BASE} (load $(cut -d' ' -f1-3 /proc/loadavg))"
source "$(dirname "$0")/../support/peak.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One run of the walker $2, its peak noted in $scratch/$1.peaks.
run() {
    timed_run "$2" walk "$tree"
    read -r bytes nodes <"$scratch/out"
    echo "$peak" >>"$scratch/$1.peaks"
    awk -v l="$1" -v p="$peak" -v n="$nodes" -v b="$bytes" -v w="$wall" \
        'BEGIN { printf "%s run: %s nodes, %s bytes, peak %.1f MiB (%.0f bytes a node), %s wall\n", l, n, b, p / 1024, p * 1024 / n, w }'
}
for ((i = 0; i < runs; i++)); do
    run ours "$tool"
    [[ -n $base_tool ]] && run BASE "$base_tool"
done
for label in ours ${base_tool:+BASE}; do
    sort -n "$scratch/$label.peaks" | awk -v l="$label" '{ v[NR] = $1 } END {
        printf "%s: median peak %.1f MiB, lowest %.1f, highest %.1f\n", l, v[int((NR + 1) / 2)] / 1024, v[1] / 1024, v[NR] / 1024 }'
done
echo "load after $(cut -d' ' -f1-3 /proc/loadavg)"
