# Runs a command under /usr/bin/time -v, its output in $scratch/out, and sets `peak` (KiB of
# resident memory at most) and `wall` (its wall-clock time); each peak is noted in $scratch/peaks.
# Sourced by the memory scripts; they make $scratch.
timed_run() {
    /usr/bin/time -v "$@" >"$scratch/out" 2>"$scratch/time"
    peak=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$scratch/time")
    wall=$(sed -n 's/^\s*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$scratch/time")
    echo "$peak" >>"$scratch/peaks"
}

# The median of the peaks noted so far.
median_peak() {
    sort -n "$scratch/peaks" | awk '{ v[NR] = $1 } END { printf "median peak %.1f MiB\n", v[int((NR + 1) / 2)] / 1024 }'
}
