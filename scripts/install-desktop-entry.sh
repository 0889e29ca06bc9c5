#!/usr/bin/env bash
# Installs the desktop entries of each built bundle for the current user: the application opens RAR
# and 7z archives, and file managers offer its "Compress to RAR" action. The argument is a bundle
# (Name.app) or a folder of bundles (build by default); the entries name each bundle where it lies
# now, so install them again after moving or copying it.
set -euo pipefail
cd "$(dirname "$0")/.."
given="${1:-build}"
if [[ "$given" == *.app ]]; then bundles=("$given"); else bundles=("$given"/*.app); fi
data="${XDG_DATA_HOME:-$HOME/.local/share}"
installed=0
for bundle in "${bundles[@]}"; do
  entries="$bundle/Contents/SharedSupport/Desktop"
  [ -d "$entries" ] || continue
  place="$(realpath "$bundle")"
  # Exec keys quote the path: characters the desktop entry format would have to escape are refused.
  case "$place" in
    *[\"\`\$\\%]*) echo "Cannot name $place in a desktop entry: move the bundle to a plain path" >&2; exit 1 ;;
  esac
  install -d "$data/applications" "$data/kio/servicemenus"
  for entry in "$entries"/*.desktop; do
    name="$(basename "$entry")"
    text="$(cat "$entry")"
    text="${text//@BUNDLE@/$place}"
    if [[ "$name" == *-compress.desktop ]]; then
      # Service menus run only when executable.
      target="$data/kio/servicemenus/$name" mode=0755
    else
      target="$data/applications/$name" mode=0644
    fi
    printf '%s\n' "$text" > "$target.tmp"
    chmod "$mode" "$target.tmp"
    mv -f "$target.tmp" "$target"
  done
  installed=$((installed + 1))
done
[ "$installed" -gt 0 ] || { echo "No built bundle in $given: build first (cmake --build --preset default)" >&2; exit 1; }
if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$data/applications" || true; fi
echo "Installed into $data"
