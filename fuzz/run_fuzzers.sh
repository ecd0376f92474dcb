#!/bin/sh
# Builds the fuzz targets (preset "fuzz", clang with AddressSanitizer) and runs
# each for a bounded time from its seed corpus in fuzz/corpus/<target>/.
# Fails on any crash, leak, timeout or memory use over 256 MB; the input that
# caused it is left in the work directory printed at the end.
#   fuzz/run_fuzzers.sh [seconds per target, default 30]
set -eu
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
targets=$(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
cmake --build build-fuzz -j"$(nproc)" --target $targets >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/vtx-fuzz.XXXXXX")
status=0
# AddressSanitizer's default quarantine of 256 MB alone would pass the limit.
ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
export ASAN_OPTIONS
for target in $targets; do
  mkdir -p "$work/$target" "fuzz/corpus/$target"
  # New inputs go to the work directory; the seed corpus is only read.
  if build-fuzz/bin/$target "$work/$target" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -rss_limit_mb=256 -timeout=10 -max_len=65536 \
      -artifact_prefix="$work/$target-" >"$work/$target.log" 2>&1; then
    echo "$target: $(grep -o 'Done [0-9]* runs' "$work/$target.log" | tail -1), nothing found"
  else
    echo "$target: FAILED, see $work/$target.log" >&2
    tail -n 20 "$work/$target.log" >&2
    status=1
  fi
done
if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "kept $work" >&2; fi
exit "$status"
