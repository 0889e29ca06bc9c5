#!/usr/bin/env bash
# Installs what is missing, builds the bundle and starts the application, under a virtual
# display when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
# The Sweepora bundle (the single-window skin); --standard starts the standard-skin product instead.
app=build/Sweepora.app/Contents/MacOS/Sweepora
if [ "${1:-}" = "--standard" ]; then
  shift
  app=build/LumivexPro.app/Contents/MacOS/LumivexPro
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1440x900x24" "$app" "$@"
fi
exec "$app" "$@"
