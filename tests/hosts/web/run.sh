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
# Blinking off, and the worker's one download a file.
node --test-reporter=spec tests/hosts/web/blink.mjs build-web/test-page "$pictures"
node --test-reporter=spec tests/hosts/web/offline.mjs build-web/page
# What a screen reader gets of the page.
node --test-reporter=spec tests/hosts/web/reader.mjs build-web/test-page
# The bar's buttons by keyboard alone.
node --test-reporter=spec tests/hosts/web/bar.mjs build-web/test-page
# The keyboard and the picture at a tablet's, a phone's and a laptop's sizes.
node --test-reporter=spec tests/hosts/web/layout.mjs build-web/test-page
# The families' page itself: its hook, and a teacher's own word lists.
node --test-reporter=spec tests/hosts/web/words.mjs build-web/page
node --test-reporter=spec tests/hosts/web/share.mjs build-web/page
# Both opened from their files, not served: the single file, and the folder's page's advice.
node --test-reporter=spec tests/hosts/web/file.mjs build-web/page
# The products' script: the single file and the folder's zip, named with the version.
products=$(mktemp -d)
trap 'rm -rf "$products"' EXIT
bash scripts/package-web.sh "$products" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
grep -q "<meta name=\"version\" content=\"$version\">" "$products/zibozabo.html"
listing=$(cd "$products" && cmake -E tar tf "zibozabo-page-$version.zip")
for name in index.html index.js index.wasm share.js zibozabo.html sw.js manifest.webmanifest; do
  grep -qx "zibozabo-page-$version/$name" <<<"$listing" || { echo "the zip lacks $name"; exit 1; }
done
echo "the products' script: zibozabo.html and zibozabo-page-$version.zip"
