#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then fuzzes every parser of outside input for a short time (build-fuzz, clang), checks
# that a planted fault is found, and runs the tests of threaded code under
# ThreadSanitizer (build-tsan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
bash scripts/check-format.sh
bash scripts/check-layers.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-test -DMARLUNE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-test -j"$jobs"
export SDL_AUDIODRIVER=dummy
# The store fault sweep fails every write of a game in turn; a small machine takes every
# third.
if [ "$jobs" -ge 8 ]; then export MARLUNE_SWEEP_STRIDE=1; else export MARLUNE_SWEEP_STRIDE=3; fi
ctest --test-dir build-test --no-tests=error --output-on-failure -j"$jobs"

step() { echo "== $1: $(($(date +%s) - $2)) s"; }

# Fuzzing: each target for a fixed time, side by side (fewer seconds on a small machine).
t=$(date +%s)
if [ "$jobs" -ge 8 ]; then fuzz_seconds=20; else fuzz_seconds=10; fi
bash scripts/fuzz.sh --seconds "$fuzz_seconds"
bash scripts/fuzz.sh --planted --seconds 60
step "fuzzing (build and runs)" "$t"

# ThreadSanitizer: only the program of the threaded code's tests is built.
t=$(date +%s)
cmake -S . -B build-tsan -DMARLUNE_TSAN=ON -DMARLUNE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-tsan -j"$jobs" --target tsan_tests
# The ad worker's thread-end test counts the process's threads, and ThreadSanitizer
# starts one of its own: that test runs in the default build only.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --no-tests=error --output-on-failure -j"$jobs" -R '^tsan\.' \
  -E 'tsan\.AdWorkerTest\.ANetworkDroppedDuringALoadLetsItsThreadEnd'
step "ThreadSanitizer (build and run)" "$t"
