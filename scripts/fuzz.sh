#!/usr/bin/env bash
# Builds one fuzz target with clang, libFuzzer and the sanitizers into build/fuzz and runs it on a copy
# of its corpus.
#   scripts/fuzz.sh <target> [seconds] [more libFuzzer options]
# <target> is a tests/fuzz/fuzz_<target>.cpp (frames, options, tracefile, ...); seconds defaults to 600.
# New inputs land in build/fuzz/corpus/<target>; a crash is written as build/fuzz/crash-<hash>.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
target=${1:?usage: scripts/fuzz.sh <target> [seconds] [libFuzzer options]}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))

bash scripts/setup.sh --fuzz

export CCACHE_BASEDIR="$root"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DTQS_SANITIZE=ON -DTQS_BUILD_TESTS=ON -DTQS_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "fuzz_$target"

corpus="build/fuzz/corpus/$target"
mkdir -p "$corpus"
cp -n "tests/data/fuzz/$target/"* "$corpus/" 2>/dev/null || true
cd build/fuzz
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    "./tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    "$@" "corpus/$target"
