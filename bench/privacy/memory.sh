#!/usr/bin/env bash
# Peak memory of the privacy scan over a Chromium History of a million visits (250,000 pages), and
# the bytes a visit record costs.
#
#   bench/privacy/memory.sh [BUILD_DIR]
#
# Settings (environment): PROFILE (/tmp/sweepora-bench-privacy/Default), VISITS (1000000), RUNS (3),
# ADDRESS_BYTES (0: addresses of about 50 bytes; longer ones are padded to it).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
tool=$build/bench/privacy/privacy_bench_tool
profile=${PROFILE:-/tmp/sweepora-bench-privacy/Default}
visits=${VISITS:-1000000}
runs=${RUNS:-3}
address=${ADDRESS_BYTES:-0}

[[ -x $tool ]] || { echo "no $tool: build the privacy_bench_tool target first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "no /usr/bin/time (Debian package: time)" >&2; exit 1; }

if [[ ! -f $profile/History ]] || [[ $(cat "$profile/visits" 2>/dev/null) != "$visits $address" ]]; then
    "$tool" history "$profile" "$visits" "$address"
    echo "$visits $address" >"$profile/visits"
fi
echo "== $profile/History: $(du -m "$profile/History" | cut -f1) MB, $visits visits"

source "$(dirname "$0")/../support/peak.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((i = 0; i < runs; i++)); do
    timed_run "$tool" read "$profile"
    read -r records texts problems <"$scratch/out"
    [[ -z $problems ]] || { echo "the scan could not read the History: $problems" >&2; exit 1; }
    awk -v p="$peak" -v n="$records" -v t="$texts" -v w="$wall" \
        'BEGIN { printf "run: %s records (%.0f bytes of title and address each), peak %.1f MiB (%.0f bytes a record), %s wall\n", n, t / n, p / 1024, p * 1024 / n, w }'
done
median_peak
