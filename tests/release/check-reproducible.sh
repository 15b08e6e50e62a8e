#!/usr/bin/env bash
# Builds kelvaro.exe and the release package twice, from two copies of the source in folders of
# different names and depths, under different locales and time zones, and checks that the
# program, the ZIP and its SHA-256 file come out the same bytes, and that the ZIP holds what a
# Windows user needs (check-package.py).
# Usage: check-reproducible.sh SOURCE_FOLDER WORK_FOLDER
set -euo pipefail
source=$(cd "$1" && pwd)
work=$2

rm -rf "$work"
first="$work/a/kelvaro"
second="$work/second-build/deeper/kelvaro-source"

build() {  # copy, then environment assignments for the build
  local copy=$1
  shift
  mkdir -p "$copy"
  tar -C "$source" --exclude=./build --exclude=./work --exclude=./.git -cf - . | tar -C "$copy" -xf -
  env "$@" cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-i686.cmake" >"$copy.log" 2>&1
  env "$@" cmake --build "$copy/build" --target kelvaro >>"$copy.log" 2>&1
  (cd "$copy/build" && env "$@" cpack --config CPackConfig.cmake >>"$copy.log" 2>&1)
}

build "$first" LC_ALL=C.UTF-8 TZ=UTC0 || { cat "$first.log"; exit 1; }
build "$second" LC_ALL=C TZ=Asia/Tokyo || { cat "$second.log"; exit 1; }

package=$(cd "$first/build" && ls kelvaro-*-win32.zip)
status=0
for file in app/kelvaro.exe "$package" "$package.sha256"; do
  if cmp "$first/build/$file" "$second/build/$file"; then
    echo "same bytes: $file"
  else
    echo "DIFFERENT: $file"
    status=1
  fi
done
(cd "$first/build" && sha256sum -c "$package.sha256") || status=1
version=${package#kelvaro-}
version=${version%-win32.zip}
python3 "$(dirname "$0")/check-package.py" "$first/build/$package" "$first/build/app/kelvaro.exe" "$version" ||
  status=1
exit $status
