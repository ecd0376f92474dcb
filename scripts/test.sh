#!/usr/bin/env bash
# Builds and runs every test: the unit, screen and terminal tests in a release
# build with warnings as errors, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)
fuzz_seconds=${VTX_FUZZ_SECONDS:-25}

echo "== release build and tests"
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== fuzz targets, ${fuzz_seconds}s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
mkdir -p fuzz/findings
for target in build-fuzz/bin/*_fuzz; do
  name=$(basename "$target")
  corpus=fuzz/corpus/$name
  mkdir -p "$corpus"
  work=$(mktemp -d)
  echo "-- $name"
  # New inputs go to a scratch directory, so the committed corpus stays small.
  if ! "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=256 -timeout=10 \
      -artifact_prefix=fuzz/findings/"$name"- -print_final_stats=0 "$work" "$corpus" \
      >"$work.log" 2>&1; then
    tail -n 40 "$work.log"
    echo "fuzz target $name failed; its input is in fuzz/findings/"
    exit 1
  fi
  rm -rf "$work" "$work.log"
done
echo "== all tests passed"
