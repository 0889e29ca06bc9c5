#!/usr/bin/env bash
# Times the uninstaller's scan (every search folder listed once) on the bench world of 300
# applications and 14 folders of 2,000 entries, beside the per-application search and a find
# script a user would write, and checks that all three find the same leftovers.
#   bench/uninstaller/compare.sh
# Environment: SWEEPORA_BUILD (default build), BENCH_WORK (default /tmp/sweepora-uninstaller-bench).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SWEEPORA_BUILD:-$here/../../build}
work=${BENCH_WORK:-/tmp/sweepora-uninstaller-bench}
tool=$build/bench/uninstaller/sweepora-uninstall
[ -x "$tool" ] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
"$build/bench/uninstaller/sweepora-uninstall-fixture" "$work/world" 300 2000

measure() {  # prints "seconds peak_kb" of one run of the command
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" > "$work/out" 2>/dev/null
  cat "$work/time"
}
pairs() { python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
for a in d["applications"]:
    for l in a["leftovers"]: print(a["application"] + "\t" + l["path"])' "$1" | sort; }

echo "scan (each folder listed once): $(measure "$tool" "$work/world") (seconds, peak KB)"
pairs "$work/out" > "$work/scan.txt"
echo "per application: $(measure "$tool" "$work/world" --per-application) (seconds, peak KB)"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print("  differing applications:", d["per_application_differing"], " search seconds:", round(d["per_application_seconds"], 2))' "$work/out"
echo "find script: $(measure "$here/find_leftovers.sh" "$work/world") (seconds, peak KB)"
sort "$work/out" > "$work/find.txt"
if diff -q "$work/scan.txt" "$work/find.txt" > /dev/null; then echo "same leftovers: $(wc -l < "$work/scan.txt")"; else echo "leftovers differ:"; diff "$work/scan.txt" "$work/find.txt" | head; fi
