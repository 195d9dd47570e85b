#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=build-test
# The benchmarks are built too (not run), so that a change the program's code makes cannot leave them behind.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSCANWRIGHT_SANITIZE=ON -DSCANWRIGHT_TESTS=ON -DSCANWRIGHT_WERROR=ON -DSCANWRIGHT_BENCH=ON
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
