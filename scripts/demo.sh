#!/usr/bin/env bash
# Sets up, builds and runs the client on the demo world against the demo server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kesto

build/release/shell/kesto --version
echo "The demo world and the demo server are not ready yet; the client was built at build/release/shell/kesto."
