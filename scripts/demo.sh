#!/usr/bin/env bash
# Sets up and builds the client and the data tool, writes the demo world into build/demo-world and runs
# the client on it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kesto kesto-data

world=build/demo-world
build/release/tools/kesto-data demo "$world"
echo "Demo world written to $world."

build/release/shell/kesto --version
build/release/shell/kesto --game-dir "$world"
