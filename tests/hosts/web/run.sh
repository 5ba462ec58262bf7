#!/usr/bin/env bash
# The page's browser tests: builds the pages (the web preset), gets playwright-core from the lock
# file, then plays them in the machine's Chromium.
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
# The test page (build-web/test-page/): the families' page with the test hook besides.
node --test-reporter=spec tests/hosts/web/play.mjs build-web/test-page "$pictures" "$soundReplay"
node --test-reporter=spec tests/hosts/web/background.mjs build-web/test-page
# The families' page itself: its hook, and a teacher's own word lists.
node --test-reporter=spec tests/hosts/web/words.mjs build-web/page
