#!/usr/bin/env bash
# make dist: the products a family installs, in one folder, which it names at the end.
#   dist.sh OUTDIR [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-dist}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$out"
export JOBS=$jobs
bash scripts/package-deb.sh "$out" >/dev/null
bash scripts/package-web.sh "$out" >/dev/null
echo "The products, in $out/:"
(cd "$out" && for f in *; do printf '  %-40s %9s bytes\n' "$f" "$(stat -c %s "$f")"; done)
