#!/usr/bin/env bash
# The road's removal of scanned files (road_bench: through the broker and the root helper) beside
# rm -f of as many files, in turn, on a fresh ext4 image of their own (as root), apart from whatever
# else writes to the machine's disk. Each round tells both walls; the medians and the median of the
# round-by-round ratios (with the least and the most) follow.
#
#   bench/road/compare.sh [BUILD_DIR]
#
# Settings (environment): ENTRIES (10000), RUNS (5), IMAGE_GIB (2), BASE (another build folder, e.g.
# of an earlier commit: its road_bench runs in the same rounds, and the road's ratio to it follows).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
bench=$build/bench/road/road_bench
entries=${ENTRIES:-10000}
runs=${RUNS:-5}
base=${BASE:+$BASE/bench/road/road_bench}
[[ -x $bench ]] || { echo "no $bench: build the road_bench target first" >&2; exit 1; }
[[ -z $base || -x $base ]] || { echo "no $base" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || { echo "run as root" >&2; exit 1; }
# Not under a name holding "sweepora": the helper then refuses to be installed from it.
dir=$(mktemp -d /tmp/road-image-XXXXXX)
image=$dir.img
truncate -s "${IMAGE_GIB:-2}G" "$image"
/usr/sbin/mkfs.ext4 -q -F -m 0 "$image"
mount -o loop "$image" "$dir"
chmod 755 "$dir"
# The helper may still be leaving the bundle it ran from: the image goes once it has.
trap 'umount "$dir" 2>/dev/null || umount -l "$dir"; rm -f "$image"; rmdir "$dir"' EXIT

: >"$dir/road.t"; : >"$dir/rm.t"; : >"$dir/base.t"
for ((run = 0; run < runs; run++)); do
    TMPDIR=$dir "$bench" "$entries" | awk '/^total:/ { print $2 / 1000 }' >>"$dir/road.t"
    [[ -z $base ]] || TMPDIR=$dir "$base" "$entries" | awk '/^total:/ { print $2 / 1000 }' >>"$dir/base.t"
    mkdir "$dir/files"
    (cd "$dir/files" && for ((i = 0; i < entries; i++)); do printf x >"f$i"; done)
    sync
    start=$(date +%s%N)
    find "$dir/files" -type f -exec rm -f {} +
    end=$(date +%s%N)
    rmdir "$dir/files"
    echo "$(( (end - start) / 1000000 ))" | awk '{ print $1 / 1000 }' >>"$dir/rm.t"
    echo "round $run: road $(tail -1 "$dir/road.t") s, rm -f $(tail -1 "$dir/rm.t") s${BASE:+, base $(tail -1 "$dir/base.t") s}"
done
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.3f", NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
ratios() { paste -d' ' "$1" "$2" | awk '{ print $1 / $2 }' | sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.2f (%.2f-%.2f)", NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2, v[1], v[NR] }'; }
echo "== $entries files, $runs runs (load $(cut -d' ' -f1-3 /proc/loadavg))"
echo "road  median $(median "$dir/road.t") s; rm -f median $(median "$dir/rm.t") s; road/rm $(ratios "$dir/road.t" "$dir/rm.t")"
[[ -z $BASE ]] || echo "base  median $(median "$dir/base.t") s; road/base $(ratios "$dir/road.t" "$dir/base.t")"
