#!/usr/bin/env bash
# Times the similar-picture finder on a folder of SVG drawings, each drawn by the bounded renderer:
# the time it takes beside the processor time it and its renderers spend, so that drawings run one
# at a time show as a wall time far above the processor time.
#
#   bench/finders/drawings.sh [DRAWINGS]
#
# DRAWINGS (default 500) pictures of 80 shapes each, every tenth a copy of another, named .png as the
# finder takes pictures by name (the renderer tells them by their first bytes). Environment:
# SWEEPORA_BUILD (build folder holding bench/finders, default build), BENCH_WORK (where the drawings
# go, default /tmp/sweepora-drawings-bench).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SWEEPORA_BUILD:-$here/../../build}
work=${BENCH_WORK:-/tmp/sweepora-drawings-bench}
count=${1:-500}
find_tool=$build/bench/finders/sweepora-find
[ -x "$find_tool" ] || { echo "missing $find_tool: build the bench targets first" >&2; exit 1; }

folder=$work/drawings-$count
if [ ! -d "$folder" ]; then
  mkdir -p "$folder"
  for ((i = 0; i < count; i++)); do
    seed=$((i % 10 == 9 ? i - 1 : i))
    {
      echo '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">'
      for ((s = 0; s < 80; s++)); do
        v=$(( (seed * 7919 + s * 104729) % 1000 ))
        echo "<rect x=\"$((v % 360))\" y=\"$(( (v / 3) % 260))\" width=\"$((10 + v % 40))\" height=\"$((10 + (v / 7) % 40))\" fill=\"rgb($((v % 256)),$(((v * 3) % 256)),$(((v * 7) % 256)))\"/>"
      done
      echo '</svg>'
    } > "$folder/drawing $i.png"
  done
fi

# Elapsed seconds and the processor seconds of the finder and its renderers, from bash's own clock.
TIMEFORMAT='%R %U %S'
{ time "$find_tool" similar "$folder" > "$work/similar.json" 2> "$work/similar.err"; } 2> "$work/time"
read -r real user system < "$work/time"
groups=$(grep -o '\[' "$work/similar.json" | wc -l)
echo "== similar pictures: $count drawings"
printf 'elapsed %.2f s, processor %.2f s (finder and renderers), output brackets %s\n' \
  "$real" "$(echo "$user + $system" | bc -l)" "$groups"
