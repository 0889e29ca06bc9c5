#!/usr/bin/env bash
# Installs the tools the benchmarks compare with and measure with (Debian packages). Not needed to build or test.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends jdupes rmlint fdupes findimagedupes time
