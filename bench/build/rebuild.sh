#!/usr/bin/env bash
# What a developer waits for between an edit and a build they can test: scripts/build.sh on a
# tree already built, with nothing changed, with one game source touched, with one game header
# touched (medians of several runs, wall time and the CPU time of everything the build ran).
#   rebuild.sh [PRESET]   default: default (build/)
set -uo pipefail
cd "$(dirname "$0")/../.."
preset=${1:-default}
runs=${RUNS:-3}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
source_file=src/game/WordTurn.cpp
header_file=src/game/Game.h

# One build, after `prepare`; prints "<wall s> <cpu s>" (bash's own timing of the build).
timed_build() {
  local prepare=$1 figures TIMEFORMAT='%R %U %S'
  $prepare
  figures=$({ time bash scripts/build.sh "$preset" "$jobs" >/dev/null 2>&1; } 2>&1) || return 1
  awk '{ printf "%.2f %.1f\n", $1, $2 + $3 }' <<<"$figures"
}

nothing() { :; }
touch_source() { touch "$source_file"; }
touch_header() { touch "$header_file"; }

# The median of the runs' walls, with the CPU of that run.
measure() {  # label, prepare
  local label=$1 prepare=$2 rows=() i
  for ((i = 0; i < runs; i++)); do
    rows+=("$(timed_build "$prepare")") || { echo "rebuild: the build failed" >&2; exit 1; }
  done
  printf '%s\n' "${rows[@]}" | sort -n | awk -v label="$label" -v n="$runs" \
    'NR == int((n + 1) / 2) { printf "%-42s %8s %8s\n", label, $1, $2 }'
}

# The tree as built, so that the first run measures no catching up.
bash scripts/build.sh "$preset" "$jobs" >/dev/null || { echo "rebuild: the build failed" >&2; exit 1; }
echo "Rebuilds with scripts/build.sh $preset, $jobs jobs, median of $runs runs"
printf '%-42s %8s %8s\n' "change" "wall s" "CPU s"
measure "nothing (a no-op build)" nothing
measure "one game source ($source_file)" touch_source
measure "one game header ($header_file)" touch_header
