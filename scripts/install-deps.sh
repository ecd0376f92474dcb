#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing (as root, or through sudo).
set -euo pipefail
packages="cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev liberfa-dev clang libclang-rt-14-dev clang-format tmux python3"
# The clock's web server, its browser tests (Chromium, with Node for their
# driver) and its cache test (nginx).
packages="$packages libboost-dev nlohmann-json3-dev chromium nginx curl"
# Node and npm for the browser tests' driver: the machine's own when it has
# them (Debian's npm conflicts with a nodejs that brings its own npm).
command -v node >/dev/null 2>&1 || packages="$packages nodejs"
command -v npm >/dev/null 2>&1 || packages="$packages npm"
missing=""
for package in $packages; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
# shellcheck disable=SC2086
"$(dirname "$0")/apt-install.sh" $missing
# The browser tests' driver, playwright-core as tests/browser/package-lock.json pins it.
browser_tests="$(cd "$(dirname "$0")/../tests/browser" && pwd)"
if [ ! -d "$browser_tests/node_modules/playwright-core" ]; then
  npm ci --prefix "$browser_tests" --no-audit --no-fund
fi
