#!/usr/bin/env bash
# Sets up the machine, builds the command and runs it on the bundled example drawing in a
# work folder, as the host would: the selection is written to JWC_TEMP.TXT beside the
# program, the program answers in the same file. Prints the answer and draws a picture.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --native-only
cmake --preset native >/dev/null
cmake --build --preset native --target kelvaro kelvaro_picture >/dev/null

work=work/example
rm -rf "$work"
mkdir -p "$work"
cp build/native/app/kelvaro "$work/"
cp examples/drawing.txt "$work/JWC_TEMP.TXT"
cp examples/drawing.txt "$work/selection.txt"

(cd "$work" && ./kelvaro)

echo "Answer in $work/JWC_TEMP.TXT (Shift-JIS, CR LF):"
iconv -f CP932 -t UTF-8 "$work/JWC_TEMP.TXT" | tr -d '\r'
echo
echo "Settings remembered in $work/kelvaro.dat:"
tr -d '\r' <"$work/kelvaro.dat"
build/native/tools/kelvaro_picture "$work/selection.txt" "$work/JWC_TEMP.TXT" "$work/picture.svg"
echo
echo "Picture of the selection with the filled triangles: $work/picture.svg"
