#!/usr/bin/env bash
# Installs what building and testing Kelvaro needs on Debian: the native toolchain and
# GoogleTest; unless --native-only, also clang with libFuzzer for the fuzz targets and
# (through setup-wine.sh) the Windows cross compiler, Wine and the virtual display.
# Quick when everything is there already.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build libgtest-dev)
if [[ "${1:-}" != "--native-only" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  scripts/as-root.sh apt-get update -qq
  scripts/as-root.sh env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if [[ "${1:-}" != "--native-only" ]]; then
  scripts/setup-wine.sh
fi
