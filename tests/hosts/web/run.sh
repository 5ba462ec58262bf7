#!/usr/bin/env bash
# The page's browser tests: builds the page (the web preset), gets playwright-core from the lock
# file, then plays the page in the machine's Chromium.
#   run.sh <zz_pictures> <zz_web_sound_replay>
# Ends with 77 (a skip, for ctest) only where emscripten or Chromium is not installed.
set -euo pipefail
pictures=$1
soundReplay=$2
cd "$(dirname "$0")/../../.."

source web/tools/page-tools.sh
page_tools_missing
if [ ${#missing[@]} -ne 0 ]; then
  echo "skipped: the page's browser tests need ${missing[*]}: scripts/install-deps.sh developer installs them"
  exit 77
fi

page_build
node --test-reporter=spec tests/hosts/web/play.mjs build-web/page "$pictures" "$soundReplay"
node --test-reporter=spec tests/hosts/web/background.mjs build-web/page
# A teacher's own word lists: the page's button and its address.
node --test-reporter=spec tests/hosts/web/words.mjs build-web/page
