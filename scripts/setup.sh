#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
# "setup.sh --fuzz" also installs clang and its libFuzzer runtime for scripts/fuzz.sh.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config ccache lld
    qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5charts5-dev libqt5svg5-dev
    qttools5-dev-tools qttools5-dev
    libyaml-cpp-dev libarchive-dev zlib1g-dev libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then
    PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg -s "$p" >/dev/null 2>&1; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
