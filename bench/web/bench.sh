#!/usr/bin/env bash
# make bench: the page's figures (its download size, its time to the menu, its idle processor
# time), skipped where emscripten or Chromium is not installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v emcc >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1 ||
   { [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1 &&
     ! command -v chromium-browser >/dev/null 2>&1; }; then
  echo "web page: skipped (needs emscripten, node and chromium: scripts/install-deps.sh developer)"
  exit 0
fi
bash scripts/build.sh web "${JOBS:-4}"
if [ ! -d tests/web/node_modules/playwright-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
node bench/web/page.mjs build-web/page
