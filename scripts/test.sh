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

# The test build links the application's libraries as shared libraries: each test program then
# links only its own objects instead of a copy of the whole application. The product libraries
# compile as unity batches: a clean build then spends about a third of the time on them. The test
# programs' own sources compile with -O0 (about 40 % less compile work).
cmake -S . -B build/test -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DTQS_SANITIZE=ON -DTQS_BUILD_TESTS=ON -DTQS_SHARED_LIBS=ON -DTQS_UNITY_BUILD=ON \
    -DTQS_TESTS_O0=ON
cmake --build build/test -j "$jobs"
cd build/test
# A test that fails is run once more; a second failure fails the run. A failure followed by a pass
# is a flaky test: it is listed at the end, where nobody can miss it.
set +e
ctest --output-on-failure --timeout 300 -j "$jobs" --repeat until-pass:2 2>&1 | tee ctest.log
status=${PIPESTATUS[0]}
set -e
bash "$root/scripts/flaky_tests.sh" ctest.log
exit "$status"
