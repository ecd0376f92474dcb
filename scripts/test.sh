#!/usr/bin/env bash
# Builds and runs every test: the unit, screen and terminal tests in a release
# build with warnings as errors, the same tests (the terminal ones included)
# under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target
# for a bounded time. The Debian packages they need are installed first when
# missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)
fuzz_seconds=${VTX_FUZZ_SECONDS:-25}

scripts/install-deps.sh

echo "== release build and tests"
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== fuzz targets, ${fuzz_seconds}s each"
fuzz/run_fuzzers.sh "$fuzz_seconds"
echo "== all tests passed"
