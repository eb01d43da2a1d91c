#!/usr/bin/env bash
# Builds the optimised tree and runs the main job: the host-shell stand-in
# loads a module library, drives its controller through the whole protocol
# and prints every work state, window message and answer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset release >/dev/null
module=erp_testmodule
cmake --build --preset release -j "$(nproc)" --target erp-host "$module"
lib="build/release/tests/host/$module.so"
if [ "$#" -eq 0 ]; then
  set -- --function 10 --buttons 255 --condition "TC001='A'"
fi
echo "== host stand-in driving $lib $*"
exec build/release/host/erp-host "$lib" "$@"
