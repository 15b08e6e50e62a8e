#!/usr/bin/env bash
# Installs what the Windows build and its Wine tests need on Debian: the 32-bit MinGW-w64
# cross compiler, Wine with its 32-bit part, a virtual X display with xdotool, the Japanese
# locale definitions, a Japanese font, Wine's own fonts, ImageMagick for screenshots and Python
# for the test driver.
# Quick when everything is there already.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-mingw-w64-i686 wine wine32:i386 xvfb xdotool xauth locales python3
          fonts-ipafont-gothic fonts-wine imagemagick)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "setup-wine: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  scripts/as-root.sh dpkg --add-architecture i386
fi
scripts/as-root.sh apt-get update -qq
scripts/as-root.sh env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
