#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (warnings
# are errors, as in CI) and runs every test. The sanitizer build uses clang,
# which compiles it in half the time g++ takes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh clang libclang-rt-14-dev
jobs=$(nproc)
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset ci -j "$jobs"
