#!/usr/bin/env bash
# What a careful user would run instead: for every application in the applications folders, list
# the leftover folders with find, one search per application and folder, names matched as the
# uninstaller matches them (whole name or name followed by a separator, any case), and grep the
# desktop entries for the program. Prints "application<TAB>leftover" lines.
#   find_leftovers.sh ROOT
set -euo pipefail
root=$1
home=$(echo "$root"/home/*)
folders=("$home/.config" "$home/.local/share" "$home/.cache" "$home/.local/state" "$home/.config/autostart"
         "$home/.var/app" "$root/etc/xdg/autostart")
find "$root/opt" "$home/Applications" -maxdepth 1 \( -name '*.app' -o -iname '*.AppImage' \) | while read -r app; do
  file=${app##*/}
  name=${file%.app}
  name=${name%.[Aa][Pp][Pp][Ii][Mm][Aa][Gg][Ee]}
  name=${name%%-[0-9]*}
  for folder in "${folders[@]}"; do
    find "$folder" -mindepth 1 -maxdepth 1 \( -iname "$name" -o -iname "${name}.*" -o -iname "${name}-*" -o -iname "${name}_*" -o -iname "${name} *" \) \
      -not -name '.*' -printf "$file\t%p\n" 2>/dev/null
  done
  grep -lF -- "$app" "$home/.local/share/applications"/*.desktop 2>/dev/null | sed "s|^|$file\t|" || true
done
