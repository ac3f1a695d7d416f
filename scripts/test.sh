#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build into build/test and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh

export CCACHE_BASEDIR="$root"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
jobs=$(nproc)

cmake -S . -B build/test -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DTQS_SANITIZE=ON -DTQS_BUILD_TESTS=ON
cmake --build build/test -j "$jobs"
cd build/test
# A test that fails is run once more; a second failure fails the run (a flaky test shows in the log as a failure followed by a pass).
ctest --output-on-failure --timeout 300 -j "$jobs" --repeat until-pass:2
