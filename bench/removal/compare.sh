#!/usr/bin/env bash
# The helper's removal of a folder copy (its content key checked, then only what that check saw
# removed) beside rm -rf, on equal copies made just before, warm cache. Each size runs RUNS
# times, alternating with its rival; medians and the median of the pair-by-pair ratios are told,
# and the tool's peak memory.
#
#   bench/removal/compare.sh [BUILD_DIR]
#
# Settings (environment): ENTRIES ("10000 100000 400000"), RUNS (5), DIR (/tmp/sweepora-bench-removal),
# REQUESTER (a uid the removal is for; none by default), BASE (another build folder, e.g. of main:
# its tool is timed in the same runs; its bench/removal must be built from this file's tool).
# As root, the copies lie on a fresh ext4 image of their own mounted at DIR (IMAGE_GIB, 8), apart
# from whatever else writes to the machine's disk; each is made just before it is timed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
tool=$build/bench/removal/removal_bench_tool
base_tool=${BASE:+$BASE/bench/removal/removal_bench_tool}
runs=${RUNS:-5}
dir=${DIR:-/tmp/sweepora-bench-removal}
[[ -x $tool ]] || { echo "no $tool: build the removal_bench_tool target first" >&2; exit 1; }
[[ -z $base_tool || -x $base_tool ]] || { echo "no $base_tool" >&2; exit 1; }
rm -rf "$dir"
mkdir -p "$dir"
if [[ $(id -u) -eq 0 ]]; then
    image=$(mktemp /tmp/sweepora-bench-removal-XXXXXX.img)
    truncate -s "${IMAGE_GIB:-8}G" "$image"
    /usr/sbin/mkfs.ext4 -q -F -m 0 -N 1000000 "$image"
    mount -o loop "$image" "$dir"
    trap 'umount "$dir"; rm -f "$image"; rmdir "$dir"' EXIT
else
    trap 'rm -rf "$dir"' EXIT
fi

# A tree of $2 entries at $1: folders of 999 files of 64 bytes each.
make_tree() {
    local root=$1 entries=$2 i
    mkdir -p "$root/d0"
    for ((i = 1; i < 1000 && i < entries; i++)); do printf '%064d' "$i" >"$root/d0/f$i"; done
    for ((i = 1; i < entries / 1000; i++)); do cp -a "$root/d0" "$root/d$i"; done
}

copy() { cp -a "$dir/original" "$dir/$1" && sync; }

# Runs a command, appending "wall cpu peak_kib" to the file $1.
timed() {
    local times=$1; shift
    /usr/bin/time -f '%e %U %S %M' -o "$dir/time" "$@" >/dev/null
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$dir/time" >>"$times"
}
median() { awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.3f", NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
# The median (with the least and the most) of the ratios of line-by-line walls (cpu with $3 = 2) of
# the files $1 and $2.
ratio() { paste -d' ' "$1" "$2" | awk -v c="${3:-1}" '{ print $c / $(c + 3) }' | sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.2f (%.2f-%.2f)", NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2, v[1], v[NR] }'; }
# The least and the most wall of the file $1.
spread() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%.3f-%.3f", v[1], v[NR] }'; }

for entries in ${ENTRIES:-10000 100000 400000}; do
    make_tree "$dir/original" "$entries"
    key=$("$tool" key "$dir/original")
    : >"$dir/ours.t"; : >"$dir/rm.t"; : >"$dir/base.t"
    for ((run = 0; run < runs; run++)); do
        copy rm && timed "$dir/rm.t" rm -rf "$dir/rm"
        copy ours && timed "$dir/ours.t" "$tool" remove "$dir/ours" "$key" ${REQUESTER:-}
        [[ -z $base_tool ]] || { copy base && timed "$dir/base.t" "$base_tool" remove "$dir/base" "$key" ${REQUESTER:-}; }
        for who in ours ${base_tool:+base}; do [[ ! -e $dir/$who ]] || { echo "$who: not removed" >&2; exit 1; }; done
    done
    echo "== $entries entries, $runs runs (load $(cut -d' ' -f1-3 /proc/loadavg))"
    echo "rm -rf  median $(median 1 "$dir/rm.t") s wall ($(spread "$dir/rm.t")), $(median 2 "$dir/rm.t") s cpu"
    echo "ours    median $(median 1 "$dir/ours.t") s wall ($(spread "$dir/ours.t")), $(median 2 "$dir/ours.t") s cpu, peak $(median 3 "$dir/ours.t") KiB; ours/rm $(ratio "$dir/ours.t" "$dir/rm.t") wall, $(ratio "$dir/ours.t" "$dir/rm.t" 2) cpu"
    [[ -z $base_tool ]] || echo "base    median $(median 1 "$dir/base.t") s wall ($(spread "$dir/base.t")), $(median 2 "$dir/base.t") s cpu, peak $(median 3 "$dir/base.t") KiB; ours/base $(ratio "$dir/ours.t" "$dir/base.t") wall, $(ratio "$dir/ours.t" "$dir/base.t" 2) cpu"
    rm -rf "$dir/original"
done
