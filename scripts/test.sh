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
# Each test's scratch files (its database and journal) go to memory where the
# machine has it: a commit's sync to a virtual disk costs more than the test's
# own work, and varies with the disk's load.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/erp-tests.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  export TMPDIR="$scratch"
fi
# Eight frames of where a block was allocated and freed name the culprit of a
# report; recording the default thirty for every allocation costs the tests
# a twentieth of their time.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:malloc_context_size=8
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset ci -j "$jobs"
