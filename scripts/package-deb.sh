#!/usr/bin/env bash
# Builds the game as Debian packages it (the deb preset: the player's build, hardened, with the
# system's libpng, in /usr/games) and makes its package in OUTDIR; prints the package's path.
#   package-deb.sh OUTDIR [JOBS]
set -uo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [JOBS]" >&2
  exit 2
fi
mkdir -p "$1" || exit 1
out=$(cd "$1" && pwd)
jobs=${2:-$(nproc 2>/dev/null || echo 2)}

bash scripts/build.sh deb "$jobs" || exit 1

# The package's files and members dated from the commit (cpack reads SOURCE_DATE_EPOCH), so that
# two builds of one commit give the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(bash scripts/source-date.sh) || exit 1
fi
export SOURCE_DATE_EPOCH

log=$(mktemp)
trap 'rm -f "$log"; rm -rf "$out/_CPack_Packages"' EXIT
# cpack names the package it made on its last line: "CPack: - package: PATH generated."
if ! cpack --config build-deb/CPackConfig.cmake -G DEB -B "$out" >"$log" 2>&1; then
  cat "$log"
  echo "packaging: failed" >&2
  exit 1
fi
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log"
