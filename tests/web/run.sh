#!/usr/bin/env bash
# The page's browser tests: builds the page (the web preset), gets playwright-core from the lock
# file, then plays the page in the machine's Chromium.
#   run.sh <zz_pictures> <zz_web_sound_replay>
# Ends with 77 (a skip, for ctest) only where emscripten or Chromium is not installed.
set -euo pipefail
pictures=$1
soundReplay=$2
cd "$(dirname "$0")/../.."

missing=()
command -v emcc >/dev/null 2>&1 || missing+=("emscripten (emcc)")
if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1 &&
   ! command -v chromium-browser >/dev/null 2>&1; then
  missing+=("chromium")
fi
command -v node >/dev/null 2>&1 || missing+=("node")
command -v npm >/dev/null 2>&1 || missing+=("npm")
if [ ${#missing[@]} -ne 0 ]; then
  echo "skipped: the page's browser tests need ${missing[*]}: scripts/install-deps.sh developer installs them"
  exit 77
fi

bash scripts/build.sh web "${JOBS:-4}"
if [ ! -d tests/web/node_modules/playwright-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
node --test-reporter=spec tests/web/play.mjs build-web/page "$pictures" "$soundReplay"
node --test-reporter=spec tests/web/background.mjs build-web/page
# A teacher's own word lists: the page's button and its address.
node --test-reporter=spec tests/web/words.mjs build-web/page
