#!/usr/bin/env bash
# Installs the built desktop entries for the current user: the application opens RAR and 7z
# archives, and file managers offer its "Compress to RAR" action. Run after a build; the build
# folder is the first argument (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
built="${1:-build}/share"
[ -f "$built/applications/lumivexpro.desktop" ] || { echo "Build first: cmake --build --preset default" >&2; exit 1; }
data="${XDG_DATA_HOME:-$HOME/.local/share}"
install -d "$data/applications" "$data/kio/servicemenus"
install -m 0644 "$built/applications/lumivexpro.desktop" "$data/applications/"
# Service menus run only when executable.
install -m 0755 "$built/kio/servicemenus/lumivexpro-compress.desktop" "$data/kio/servicemenus/"
if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$data/applications" || true; fi
echo "Installed into $data"
