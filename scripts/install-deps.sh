#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing (as root, or through sudo).
set -euo pipefail
packages="cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev liberfa-dev clang libclang-rt-14-dev clang-format tmux python3"
# The clock's web server, its browser tests (Chromium, with Node for their
# driver) and its cache test (nginx).
packages="$packages libboost-dev nlohmann-json3-dev chromium nodejs npm nginx curl"
missing=""
for package in $packages; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
run=""
[ "$(id -u)" -eq 0 ] || run="sudo"
export DEBIAN_FRONTEND=noninteractive
$run apt-get update
# shellcheck disable=SC2086
$run apt-get install -y $missing
