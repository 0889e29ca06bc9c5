#!/usr/bin/env bash
# Brings a fresh Debian 12 machine to a buildable, testable state. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang
  qt6-base-dev qt6-svg-dev libqt6svg6
  libplist-dev libsqlite3-dev libssl-dev libsodium-dev libarchive-dev nlohmann-json3-dev libudev-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-cjk xvfb xauth clang-format
  openbox libx11-dev libxtst-dev libxi-dev dbus-daemon
  openssl bc
  xdotool
  systemd mount e2fsprogs btrfs-progs
  chromium firefox-esr sqlite3
  x11-apps imagemagick
  ntfs-3g rsync
  unar p7zip-full desktop-file-utils
  nmap speedtest-cli iproute2 libcurl4-openssl-dev
  qt6-pdf-dev libqt6pdf6 qt6-translations-l10n zlib1g-dev
  qt6-image-formats-plugins adwaita-icon-theme shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
