#!/usr/bin/env bash
# Installs what is missing, builds the bundle and starts the application, under a virtual
# display when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
# The standard-skin product; the Sweepora bundle's alternate skin is not built yet.
app=build/LumivexPro.app/Contents/MacOS/LumivexPro
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1440x900x24" "$app" "$@"
fi
exec "$app" "$@"
