#!/usr/bin/env bash
# Our folder-size measurement and walker beside du, and our MD5 beside md5sum, on the same data in one run with
# a warm cache. Each command runs RUNS times, alternating with its rival; the medians are compared.
#
#   bench/scan/compare.sh [BUILD_DIR]
#
# Settings (environment): RUNS (7), TREE (/tmp/sweepora-bench-scan/tree), FILES (200000),
# FOLDERS (20000), SEED (1), WALK_ROOT (/usr), MD5_FILE (/tmp/sweepora-bench-scan/md5-1GiB.bin),
# MD5_MIB (1024), SKIP_MD5=1 to measure sizes and walks only, BASE (another build folder, e.g. of
# main: its walker is timed beside ours in the same runs).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
tool=$build/bench/scan/scan_bench_tool
base_tool=${BASE:+$BASE/bench/scan/scan_bench_tool}
runs=${RUNS:-7}
tree=${TREE:-/tmp/sweepora-bench-scan/tree}
md5_file=${MD5_FILE:-/tmp/sweepora-bench-scan/md5-1GiB.bin}
md5_mib=${MD5_MIB:-1024}
walk_root=${WALK_ROOT:-/usr}

[[ -x $tool ]] || { echo "no $tool: build the scan_bench_tool target first" >&2; exit 1; }
[[ -z $base_tool || -x $base_tool ]] || { echo "no $base_tool: build BASE's scan_bench_tool first" >&2; exit 1; }
mkdir -p "$(dirname "$tree")" "$(dirname "$md5_file")"

# Runs a command with its standard output in the file $1 and appends "wall cpu" seconds (cpu = user
# + system, less sensitive to other load on the machine) to the file $2.
timed() {
    local out=$1 times=$2; shift 2
    local TIMEFORMAT='%R %U %S'
    { time "$@" >"$out"; } 2>"$scratch/time"
    awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$scratch/time" >>"$times"
}

# Median of column $1 of the file $2.
median() { awk -v c="$1" '{ print $c }' "$2" | sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.3f", NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# Lowest and highest of column $1 of the file $2.
spread() { awk -v c="$1" 'NR == 1 || $c < lo { lo = $c } NR == 1 || $c > hi { hi = $c } END { printf "%.3f-%.3f", lo, hi }' "$2"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== Tree $tree"
"$tool" tree "$tree" "${FILES:-200000}" "${FOLDERS:-20000}" "${SEED:-1}" | tee "$scratch/summary"
expected=$(sed -n 's/^logical_bytes=//p' "$scratch/summary")

echo
echo "== Folder size: scan_bench_tool size vs du -sb -l ($runs runs each, warm cache)"
"$tool" size "$tree" >/dev/null
du -sb -l "$tree" >/dev/null
: >"$scratch/ours.t"; : >"$scratch/du.t"; : >"$scratch/walk.t"
for ((i = 0; i < runs; i++)); do
    timed "$scratch/ours.out" "$scratch/ours.t" "$tool" size "$tree"
    timed "$scratch/du.out" "$scratch/du.t" du -sb -l "$tree"
    timed "$scratch/walk.out" "$scratch/walk.t" "$tool" walk "$tree"
done
ours=$(cat "$scratch/ours.out")
du_total=$(cut -f1 "$scratch/du.out")
read -r walk_total walk_items <"$scratch/walk.out"
du_once=$(du -sb "$tree" | cut -f1)
folder_entries=$(find "$tree" -type d -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')

ours_t=$(median 1 "$scratch/ours.t"); ours_c=$(median 2 "$scratch/ours.t")
du_t=$(median 1 "$scratch/du.t"); du_c=$(median 2 "$scratch/du.t")
walk_t=$(median 1 "$scratch/walk.t"); walk_c=$(median 2 "$scratch/walk.t")
echo "ours  (getFolderSize)     total $ours bytes, median ${ours_t}s wall, ${ours_c}s cpu"
echo "du -sb -l                 total $du_total bytes, median ${du_t}s wall, ${du_c}s cpu"
echo "walker (FolderServices)   total $walk_total bytes in $walk_items nodes, median ${walk_t}s wall, ${walk_c}s cpu"
echo "folder entries' own sizes $folder_entries bytes (du counts them; ours sums file lengths only)"
echo "du -sb (links once)       total $du_once bytes ($(( du_total - du_once )) bytes of repeated hard links)"
if (( du_total - folder_entries == ours && ours == expected && walk_total == ours )); then
    echo "totals: identical (du -sb -l minus folder entries = ours = walker = generator's logical_bytes)"
else
    echo "totals: DIFFER (du - folders = $(( du_total - folder_entries )), generator = $expected)"
    status=1
fi
echo "time ratio ours/du = $(ratio "$ours_t" "$du_t") wall, $(ratio "$ours_c" "$du_c") cpu  (below 1: ours is faster)"

# The junk scans' walker (folders read ahead on all cores, nodes in walk order) beside du -sb, on the
# tree and on a system folder. Its order digest must equal the one-thread enumerator's: the same
# items in the same order.
for root in "$tree" "$walk_root"; do
    echo
    echo "== Walk: scan_bench_tool walk vs du -sb on $root ($runs runs each, warm cache; load $(load))"
    read -r walk_bytes walk_nodes walk_order < <("$tool" walk "$root" order)
    read -r _ _ alone_order < <("$tool" enumerate "$root" order)
    du -sb "$root" >/dev/null 2>&1 || true
    : >"$scratch/w.t"; : >"$scratch/d.t"; : >"$scratch/b.t"
    for ((i = 0; i < runs; i++)); do
        timed "$scratch/w.out" "$scratch/w.t" "$tool" walk "$root"
        [[ -n $base_tool ]] && timed "$scratch/b.out" "$scratch/b.t" "$base_tool" walk "$root"
        timed "$scratch/d.out" "$scratch/d.t" du -sb "$root"
    done
    w_t=$(median 1 "$scratch/w.t"); w_c=$(median 2 "$scratch/w.t")
    d_t=$(median 1 "$scratch/d.t"); d_c=$(median 2 "$scratch/d.t")
    echo "walker  $walk_nodes nodes, $walk_bytes bytes, median ${w_t}s wall ($(spread 1 "$scratch/w.t")), ${w_c}s cpu ($(spread 2 "$scratch/w.t"))"
    echo "du -sb  median ${d_t}s wall ($(spread 1 "$scratch/d.t")), ${d_c}s cpu ($(spread 2 "$scratch/d.t"))"
    if [[ -n $base_tool ]]; then
        read -r base_bytes base_nodes <"$scratch/b.out"
        b_t=$(median 1 "$scratch/b.t"); b_c=$(median 2 "$scratch/b.t")
        echo "BASE    $base_nodes nodes, $base_bytes bytes, median ${b_t}s wall ($(spread 1 "$scratch/b.t")), ${b_c}s cpu ($(spread 2 "$scratch/b.t"))"
        [[ $base_bytes == "$walk_bytes" && $base_nodes == "$walk_nodes" ]] || { echo "totals: DIFFER from BASE"; status=1; }
    fi
    if [[ $walk_order == "$alone_order" ]]; then
        echo "order: identical to the one-thread enumerator ($walk_order)"
    else
        echo "order: DIFFERS from the one-thread enumerator ($walk_order, $alone_order)"
        status=1
    fi
    echo "speed: $(ratio "$d_t" "$w_t") times du's (wall)${base_tool:+, BASE $(ratio "$d_t" "$b_t") times}; load after $(load)"
done

if [[ ${SKIP_MD5:-} != 1 ]]; then
    echo
    echo "== MD5: scan_bench_tool md5 vs md5sum on ${md5_mib} MiB ($runs runs each, warm cache)"
    bytes=$(( md5_mib * 1024 * 1024 ))
    if [[ ! -f $md5_file || $(stat -c %s "$md5_file") != "$bytes" ]]; then
        head -c "$bytes" /dev/urandom >"$md5_file"
    fi
    cat "$md5_file" >/dev/null
    : >"$scratch/md5.t"; : >"$scratch/md5sum.t"
    for ((i = 0; i < runs; i++)); do
        timed "$scratch/md5.out" "$scratch/md5.t" "$tool" md5 "$md5_file"
        timed "$scratch/md5sum.out" "$scratch/md5sum.t" md5sum "$md5_file"
    done
    ours_md5=$(cat "$scratch/md5.out")
    their_md5=$(cut -d' ' -f1 "$scratch/md5sum.out")
    md5_t=$(median 1 "$scratch/md5.t"); md5_c=$(median 2 "$scratch/md5.t")
    md5sum_t=$(median 1 "$scratch/md5sum.t"); md5sum_c=$(median 2 "$scratch/md5sum.t")
    echo "ours    $ours_md5  median ${md5_t}s  $(awk -v m="$md5_mib" -v t="$md5_t" 'BEGIN { printf "%.0f", m / t }') MiB/s"
    echo "md5sum  $their_md5  median ${md5sum_t}s  $(awk -v m="$md5_mib" -v t="$md5sum_t" 'BEGIN { printf "%.0f", m / t }') MiB/s"
    if [[ $ours_md5 != "$their_md5" ]]; then
        echo "digests: DIFFER"
        status=1
    fi
    echo "time ratio ours/md5sum = $(ratio "$md5_t" "$md5sum_t") wall, $(ratio "$md5_c" "$md5sum_c") cpu  (below 1: ours is faster)"
fi
exit "${status:-0}"
