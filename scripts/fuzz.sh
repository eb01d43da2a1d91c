#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for a while, then prints per
# target how many inputs it ran and what it found.
#
#   bash scripts/fuzz.sh [seconds per target] [target names...]
#
# Default: 180 seconds, every target of fuzz/corpus. ERP_FUZZ_JOBS targets run
# side by side (default 4). Each target works on a copy of its seeds and
# regressions in build/fuzz/run/<name>/corpus, which grows from run to run
# and keeps the repository's corpus small; the inputs that found a fault are
# in build/fuzz/run/<name>/findings, the logs in build/fuzz/run/<name>/log.
# A finding stops the fuzzer; it starts again on the grown corpus until the
# time is up.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-180}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(ls fuzz/corpus)
fi
jobs=${ERP_FUZZ_JOBS:-4}

bash scripts/bootstrap.sh clang libclang-rt-14-dev

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

# Runs one target until its time is up, starting it again after each finding.
run_target() {
  local name=$1
  local program=build/fuzz/fuzz/fuzz_$name
  local dir=build/fuzz/run/$name
  rm -rf "$dir/findings" "$dir/log"
  mkdir -p "$dir/corpus" "$dir/findings" "$dir/log"
  cp -n fuzz/corpus/"$name"/* "$dir/corpus/"
  # The words of the target's format, when it has them, shorten the search.
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  local end=$((SECONDS + seconds)) round=0 quick=0 start
  while ((SECONDS < end)); do
    round=$((round + 1))
    start=$SECONDS
    # Leaks count as findings; a slow input is one after 10 seconds.
    if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$program" -max_total_time=$((end - SECONDS)) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "${dict[@]}" -artifact_prefix="$dir/findings/" "$dir/corpus" >"$dir/log/$round.txt" 2>&1; then
      break
    fi
    # A target that fails on its own corpus would only fail again.
    if ((SECONDS - start < 2)); then quick=$((quick + 1)); else quick=0; fi
    if ((quick >= 5)); then
      echo "fuzz: $name fails on its corpus, see $dir/log" >&2
      break
    fi
  done
}

summary() {
  local name=$1 dir=build/fuzz/run/$1
  local runs findings
  runs=$(cat "$dir"/log/*.txt 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ s += $1 } END { print s + 0 }')
  findings=$(find "$dir/findings" -type f | wc -l)
  printf '%-18s %12s inputs  %4d findings\n' "$name" "${runs:-0}" "$findings"
  # One line a kind of fault, with how often it was hit.
  cat "$dir"/log/*.txt 2>/dev/null |
    grep -E '^SUMMARY: |^fuzz: |terminate called after|==ERROR: libFuzzer: ' |
    sed -E 's/0x[0-9a-f]+/0x.../g; s/in [0-9]+ seconds?/in N seconds/' | sort | uniq -c | sed 's/^/    /' || true
}

running=0
for name in "${targets[@]}"; do
  [ -x "build/fuzz/fuzz/fuzz_$name" ] || { echo "fuzz: no target $name" >&2; exit 2; }
  run_target "$name" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

echo
echo "target             executions         findings (build/fuzz/run/<target>/findings)"
for name in "${targets[@]}"; do summary "$name"; done
