#!/usr/bin/env bash
# Builds the three programs if needed and starts the launcher in the working
# directory run/ (created on first use with the notes file and the sample
# lists, so that the first start is a first run with its demonstration).
# When the programs end, prints how to start them again from a shell.
#
# Needs only a C++20 compiler, CMake and make, with the Boost and nlohmann-json
# headers of CLOCK's web server: the "run" preset builds no tests and no
# benchmarks, so their packages are never looked for. These are installed when
# missing (apt-get, as root or through sudo).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=build-run
# Written only after a configure that succeeded: a configure that failed or
# was interrupted leaves none, and the next run configures afresh.
configured="$build/.configured"
log="$build/run.log"

missing=""
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v g++ >/dev/null 2>&1 || command -v c++ >/dev/null 2>&1 || missing="$missing g++"
command -v make >/dev/null 2>&1 || missing="$missing make"
if command -v dpkg >/dev/null 2>&1; then
  for package in libboost-dev nlohmann-json3-dev; do
    dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
  done
fi
if [ -n "$missing" ]; then
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "run.sh: please install$missing (a C++20 compiler, CMake 3.25 or later, make, Boost and nlohmann-json)" >&2
    exit 1
  fi
  # shellcheck disable=SC2086
  scripts/apt-install.sh $missing
fi

mkdir -p "$build"
if [ ! -f "$configured" ] || [ ! -f "$build/CMakeCache.txt" ] ||
  { [ ! -f "$build/Makefile" ] && [ ! -f "$build/build.ninja" ]; }; then
  rm -f "$configured"
  if ! cmake --preset run --fresh >"$log" 2>&1; then
    cat "$log" >&2
    echo "run.sh: configuring failed (the output above is in $log); the next run configures again" >&2
    exit 1
  fi
  touch "$configured"
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ -x "$build/bin/VTXMAIN" ] || echo "run.sh: building the programs in $build/ (a minute or two, the first time)"
if ! cmake --build --preset run >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: building failed (the output above is in $log)" >&2
  exit 1
fi

if [ ! -d run ]; then
  mkdir run
  cp data/* run/
fi
cd run
# Not exec: when the programs end (the launcher hands over to the clock and
# the tools in the same process), the way back in from a shell is printed.
status=0
"../$build/bin/VTXMAIN" || status=$?
bin="$top/$build/bin"
cat <<EOF

To start Vantorix again from a shell, in its mission directory:
  cd "$top/run" && "$bin/VTXMAIN"
or put the programs on your PATH (add this line to ~/.bashrc to keep it):
  export PATH="$bin:\$PATH"
and then start VTXMAIN in the mission directory ("$top/run").
EOF
exit "$status"
