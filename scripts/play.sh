#!/usr/bin/env bash
# Builds the game and starts it: a window where there is a display, the terminal otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARLUNE_TESTS=OFF -DMARLUNE_BENCH=OFF >/dev/null
cmake --build build -j"$jobs" --target marlune marlune_package
exec ./build/marlune "$@"
