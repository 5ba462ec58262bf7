#!/usr/bin/env bash
# Configures and builds one preset without CMake's and make's chatter: on a terminal a single
# progress line, then the compiler's warnings if it had any; everything, when a step fails.
#   build.sh PRESET [JOBS]
set -uo pipefail
cd "$(dirname "$0")/.."
preset=$1
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Keeps "<label> 45%" up to date on one line, from the build's progress lines.
progress() {
  local line percent=""
  printf '%s' "$1"
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] && ${BASH_REMATCH[1]} != "$percent" ]]; then
      percent=${BASH_REMATCH[1]}
      printf '\r%s %s%%' "$1" "$percent"
    fi
  done
  printf '\r\033[K'
}

step() {
  local label=$1 status
  shift
  if [ -t 1 ]; then
    "$@" 2>&1 | tee "$log" | progress "$label"
    status=${PIPESTATUS[0]}
  else
    "$@" >"$log" 2>&1
    status=$?
  fi
  if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "$label: failed" >&2
    exit "$status"
  fi
}

step "configuring ($preset)" cmake --preset "$preset"
step "building ($preset)" cmake --build --preset "$preset" -j "$jobs"
# What is left once make's and CMake's own lines are gone is what the compiler said.
grep -v -E '^\[ *[0-9]+%\] |^g?make(\[[0-9]+\])?: |^Consolidate compiler generated dependencies|^Scanning dependencies' \
  "$log" || true
