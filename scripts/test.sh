#!/usr/bin/env bash
# Sets up, builds and runs every test twice: a normal build (g++) and an AddressSanitizer +
# UndefinedBehaviorSanitizer build (clang); any failure or sanitizer finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
for preset in debug asan; do
    echo "== $preset: configure and build"
    cmake --preset "$preset" -DKESTO_WERROR=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: tests"
    ctest --preset "$preset" -j "$jobs"
done
