#!/usr/bin/env bash
# Builds everything with UndefinedBehaviorSanitizer and the standard library's
# assertions (warnings are errors, as in CI) and runs every test. The build
# uses clang, which compiles it in half the time g++ takes. AddressSanitizer
# doubles the tests' time, beyond what a run on two cores may take: the fuzz
# targets (scripts/fuzz.sh) run under it, and the asan preset builds and runs
# these tests under it as well.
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
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset ci -j "$jobs"
