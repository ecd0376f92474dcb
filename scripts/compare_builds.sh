#!/usr/bin/env bash
# Holds the working tree against an earlier commit: builds the program
# libraries of both, runs the same scripted sessions through each
# (tests/equivalence/screen_scenarios.cpp, taken from the working tree for
# both) and compares every screen and every file they left. For changes that
# move code and are meant to change nothing a user sees.
#   scripts/compare_builds.sh [COMMIT, default HEAD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
work=$(mktemp -d "${TMPDIR:-/tmp}/vtx-compare.XXXXXX")
trap 'git -C "$top" worktree remove --force "$work/old" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

transcript() {  # source tree, build directory, output file
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTX_TESTS=OFF -DVTX_BENCH=OFF >/dev/null
  cmake --build "$2" -j"$(nproc)" --target vtx_launcher vtx_tools vtx_clock >/dev/null
  g++ -std=c++20 -O1 -I"$1/src" "$top/tests/equivalence/screen_scenarios.cpp" \
    "$2/libvtx_launcher.a" "$2/libvtx_tools.a" "$2/libvtx_clock.a" "$2/libvtx_formats.a" \
    "$2/libvtx_shared.a" "$2/libvtx_platform.a" -o "$2/screen_scenarios"
  "$2/screen_scenarios" "$top/data" >"$3"
}

git -C "$top" worktree add --detach "$work/old" "$commit" >/dev/null 2>&1
echo "== $commit"
transcript "$work/old" "$work/build-old" "$work/old.txt"
echo "== the working tree"
transcript "$top" "$work/build-new" "$work/new.txt"
if cmp -s "$work/old.txt" "$work/new.txt"; then
  echo "the same screens and files ($(grep -c '^-- screen' "$work/new.txt") screens)"
else
  diff "$work/old.txt" "$work/new.txt" | head -n 60
  echo "the screens or files differ" >&2
  exit 1
fi
