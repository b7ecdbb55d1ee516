#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
bash scripts/check-format.sh
bash scripts/check-layers.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-test -DMARLUNE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-test -j"$jobs"
export SDL_AUDIODRIVER=dummy
ctest --test-dir build-test --no-tests=error --output-on-failure -j"$jobs"
