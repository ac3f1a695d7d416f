#!/usr/bin/env bash
# Installs what is missing, builds the release build into build/release and starts TovrekQS.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh

export CCACHE_BASEDIR="$root"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQS_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target TovrekQS

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: running TovrekQS offscreen (nothing will be visible)."
    export QT_QPA_PLATFORM=offscreen
fi
exec build/release/app/TovrekQS "$@"
