#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as .clang-format says;
# `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh clang-format
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror
