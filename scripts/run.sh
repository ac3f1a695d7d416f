#!/usr/bin/env bash
# Installs what is missing, builds the release build into build/release and starts TovrekQS.
# Every option is handed to TovrekQS; scripts/run.sh --help lists them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# Where TovrekQS keeps its data (the per-user application data folder).
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/Plumo/TovrekQS"

bash scripts/setup.sh

export CCACHE_BASEDIR="$root"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQS_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target TovrekQS

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
    for arg in "$@"; do
        case "$arg" in -h | --help | --help-all | -v | --version) exec build/release/app/TovrekQS "$@" ;; esac
    done
    echo "No display found: running TovrekQS offscreen (no window will be visible)."
    echo "  Log files: $data_dir/logs"
    echo "  Profiles:  $data_dir/profiles"
    echo "  To stop it: press Ctrl+C here, or run 'kill $$' from another shell."
fi
exec build/release/app/TovrekQS "$@"
