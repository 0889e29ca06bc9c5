#!/usr/bin/env bash
# Times extracting with the archive service's driver against `7z x` (and unar) on the same archives:
# a RAR 5.0 archive of 5,004 small files in 50 folders and the same files as a 7z archive (LZMA), a
# RAR 5.0 archive of 160 files of 250 kB, and deep trees as 7z archives: 4,000 files in chains of 40
# nested folders (one file in each), and in chains of 80. The RAR archives are made by the bundle's writer. Each
# figure is the median of the runs; the ratio is the driver's median over 7z's. The driver's output
# must be the same tree as 7z's, byte for byte.
# Run after a build: bash bench/archive/compare-extract.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-7}"
driver=build/bench/archive/sweepora-archive
writer=build/Sweepora.app/Contents/Resources/CreateRAR
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'EOF'
import os, random, sys
random.seed(4)
root = sys.argv[1]
for d in range(50):
    os.makedirs(f"{root}/many/d{d}")
    for f in range(100):
        with open(f"{root}/many/d{d}/f{f}.txt", "wb") as out:
            out.write(os.urandom(random.randint(200, 8000)))
for f in range(4):
    with open(f"{root}/many/top{f}.bin", "wb") as out:
        out.write(os.urandom(1000))
for depth in (40, 80):
    for chain in range(4000 // depth):
        folder = f"{root}/deep{depth}/c{chain}"
        for level in range(depth):
            folder += f"/l{level}"
            os.makedirs(folder)
            with open(f"{folder}/f.txt", "wb") as out:
                out.write(os.urandom(random.randint(200, 2000)))
os.makedirs(f"{root}/big")
for i in range(1, 161):
    with open(f"{root}/big/f{i}.bin", "wb") as out:
        out.write(os.urandom(250000))
EOF
"$writer" a -u -ep1 -m0 "$work/many.rar" "$work/many" > /dev/null
"$writer" a -u -ep1 -m0 "$work/big.rar" "$work/big" > /dev/null
(cd "$work" && 7z a -bd many.7z many > /dev/null)
(cd "$work" && 7z a -bd deep40.7z deep40 > /dev/null && 7z a -bd deep80.7z deep80 > /dev/null)
rm -rf "$work/many" "$work/big" "$work/deep40" "$work/deep80"

# The median wall time of `runs` runs of the command, in seconds; the output folder goes before each.
median() {
  local times=()
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/out"
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

for archive in many.rar many.7z big.rar deep40.7z deep80.7z; do
  ours=$(median "$driver" extract "$work/$archive" "$work/out")
  theirs=$(median 7z x -bd -y "-o$work/out" -- "$work/$archive")
  printf '%-9s sweepora-archive %.3f s  7z x %.3f s  ratio %.2f' "$archive" "$ours" "$theirs" \
    "$(echo "$ours / $theirs" | bc -l)"
  if command -v unar > /dev/null; then
    printf '  unar %.3f s' "$(median unar -q -o "$work/out" -D -s -- "$work/$archive")"
  fi
  rm -rf "$work/out" "$work/out7"
  "$driver" extract "$work/$archive" "$work/out" > /dev/null
  7z x -bd -y "-o$work/out7" -- "$work/$archive" > /dev/null
  if diff -r "$work/out" "$work/out7" > /dev/null; then echo "  same output"; else echo "  OUTPUTS DIFFER"; fi
  rm -rf "$work/out" "$work/out7"
done
