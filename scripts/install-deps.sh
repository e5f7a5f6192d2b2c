#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the client need.
# Idempotent: packages already present are left alone. Without root it only lists what is missing.
set -euo pipefail

packages=(
    # toolchain
    build-essential g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
    # libraries
    libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev libssl-dev libpng-dev
    libsimpleini-dev zlib1g-dev
    # fonts: Big5 coverage for the glyph cache
    fonts-arphic-uming fontconfig
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
    # the include check of the layer table
    python3
    # sound fixtures written by an independent tool
    sox
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages (run this script as root to install them):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
