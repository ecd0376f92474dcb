#!/usr/bin/env bash
# Installs the Debian packages named on the command line with apt-get, as root
# or through sudo, without questions. The run command, the test command and the
# benchmarks call it for what they find missing.
set -euo pipefail
[ "$#" -gt 0 ] || exit 0
echo "installing: $*"
run=""
[ "$(id -u)" -eq 0 ] || run="sudo"
export DEBIAN_FRONTEND=noninteractive
$run apt-get update
$run apt-get install -y "$@"
