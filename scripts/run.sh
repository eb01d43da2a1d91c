#!/usr/bin/env bash
# Builds the optimised tree and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/host/erp-demo "$@"
