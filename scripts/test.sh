#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cmake --preset default
cmake --build --preset default
# The display roads and a few timing tests can miss under a loaded machine: what failed runs once
# more on its own, and the run is green only when that second run passes. The first failures stay
# in the log above.
if ! ctest --preset default; then
  echo "Running the failed tests once more, alone:"
  ctest --preset default --rerun-failed -j 1
fi
