#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) and runs each for a while.
#   tools/fuzz.sh [SECONDS] [TARGET...]
# SECONDS is the time per target (default 10); TARGETs default to all of them. Each target
# starts from its seeds in fuzz/corpus/<target>/ and keeps what it learns in a working corpus
# in the build folder, so the committed seeds stay as they are. A crash, a sanitizer report,
# a failed check, a timeout or running out of memory is a finding: the input is saved under
# <build>/fuzz-artifacts/ and the script exits non-zero.
# The build folder is build/fuzz, or KELVARO_FUZZ_BUILD.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-10}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_reader fuzz_text_convert fuzz_number_text fuzz_run fuzz_regions)
fi
build="${KELVARO_FUZZ_BUILD:-build/fuzz}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: installing clang"
  scripts/as-root.sh apt-get update -qq
  scripts/as-root.sh env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang >/dev/null
fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

# Longest input per target: whole files for the reader, short texts for the conversions, and
# small drawings for the whole run, whose search grows with the cube of the line count.
max_len_of() {
  case "$1" in
    fuzz_text_convert) echo 256 ;;
    fuzz_number_text) echo 64 ;;
    fuzz_run) echo 2048 ;;
    *) echo 16384 ;;
  esac
}

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
# The reader and whole-run targets write their input to files under TMPDIR; libFuzzer ends
# without running exit handlers, so those files live in the build folder and are cleared here.
export TMPDIR="$(realpath -m "$build")/fuzz-tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  log="$build/fuzz-$target.log"
  echo "fuzz: $target for ${seconds}s"
  if "$build/fuzz/$target" "$corpus" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len="$(max_len_of "$target")" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$target-" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log" | sed "s/^/fuzz: $target: /" || true
  else
    echo "fuzz: $target FOUND A FAULT; log: $log" >&2
    grep -E 'ERROR|SUMMARY|runtime error|broken|differs|Fail|Test unit written' "$log" | head -20 >&2 || true
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no findings"
