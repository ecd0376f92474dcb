#!/usr/bin/env bash
# Checks that every source and test file is formatted as .clang-format says,
# then builds and runs every test: the unit, screen and terminal tests in a release
# build with warnings as errors, the same tests (the terminal ones included)
# under AddressSanitizer and UndefinedBehaviorSanitizer, the launcher tests
# under ThreadSanitizer, and each fuzz target
# for a bounded time. The Debian packages they need are installed first when
# missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)
fuzz_seconds=${VTX_FUZZ_SECONDS:-25}

scripts/install-deps.sh

echo "== format of the sources and tests (.clang-format)"
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' |
  xargs -0 clang-format --dry-run -Werror

echo "== release build and tests"
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== launcher tests under ThreadSanitizer (the converter's two threads)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$jobs"
TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/launcher_tests --gtest_brief=1

echo "== fuzz targets, ${fuzz_seconds}s each"
fuzz/run_fuzzers.sh "$fuzz_seconds"
echo "== all tests passed"
