#!/usr/bin/env bash
# make bench: every Google Benchmark program of the build, by the names CMake wrote down
# (<build>/bench/benchmarks.txt), each benchmark run for at least BENCH_MIN_TIME seconds (0.2).
# A program that fails is named, and the others still run.
#   run.sh [BUILD_FOLDER]   default: build
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
min_time=${BENCH_MIN_TIME:-0.2}
list=$build/bench/benchmarks.txt
if [ ! -f "$list" ]; then
  echo "bench: $list is missing (make build)" >&2
  exit 1
fi
failed=()
while IFS= read -r program; do
  [ -n "$program" ] || continue
  "$program" --benchmark_min_time="$min_time" || failed+=("${program##*/}")
done <"$list"
if [ ${#failed[@]} -ne 0 ]; then
  echo "bench: failed: ${failed[*]}" >&2
fi
