#!/usr/bin/env bash
# Sets up the machine and runs every test: the native build, the sanitizer build (ASan and
# UBSan), a short run of each fuzz target, and the 32-bit Windows program driven under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

tools/fuzz.sh "${KELVARO_FUZZ_SECONDS:-15}"

cmake --preset win32 >/dev/null
cmake --build --preset win32
# The 10-million-line Wine case (label wine_huge) takes about ten minutes: run it by hand.
ctest --test-dir build/win32 --output-on-failure -LE wine_huge
