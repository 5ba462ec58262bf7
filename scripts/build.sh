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

# Configured only where it never was, or where the presets changed since: otherwise the build
# itself runs CMake again when a list file, or the list of a folder's sources or headers, has
# changed. Each preset builds in build-<preset>/, the default one in build/.
folder=build-$preset
[ "$preset" = default ] && folder=build
stamp=$folder/CMakeFiles/configured-by-build-sh
presets_changed() {
  local file
  for file in CMakePresets.json CMakeUserPresets.json; do
    [ -f "$file" ] && [ "$file" -nt "$stamp" ] && return 0
  done
  return 1
}
if [ ! -f "$folder/CMakeCache.txt" ] || [ ! -f "$stamp" ] || presets_changed; then
  step "configuring ($preset)" cmake --preset "$preset"
  if [ ! -f "$folder/CMakeCache.txt" ]; then
    echo "build.sh: the preset $preset does not build in $folder/" >&2
    exit 1
  fi
  touch "$stamp"
fi
step "building ($preset)" cmake --build --preset "$preset" -j "$jobs"
# What is left once make's and CMake's own lines are gone (those of CMake run again by the build
# too) is what the compiler said.
grep -v -E '^\[ *[0-9]+%\] |^g?make(\[[0-9]+\])?: |^Consolidate compiler generated dependencies|^Scanning dependencies|^-- |^Re-run cmake ' \
  "$log" || true
