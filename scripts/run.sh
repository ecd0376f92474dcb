#!/usr/bin/env bash
# Builds the suite if needed and starts the launcher in the working directory
# run/ (created on first use with the notes file and the sample lists, so that
# the first start is a first run with its demonstration).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build build -j"$(nproc)" --target VTXMAIN VTXUTILS CLOCK >/dev/null
if [ ! -d run ]; then
  mkdir run
  cp data/* run/
fi
cd run
exec ../build/bin/VTXMAIN
