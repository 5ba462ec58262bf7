#!/usr/bin/env bash
# make bench: the page's figures (its download size, its time to the menu, its idle processor
# time), skipped where emscripten or Chromium is not installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source web/tools/page-tools.sh
page_tools_missing
if [ ${#missing[@]} -ne 0 ]; then
  echo "web page: skipped (needs ${missing[*]}: scripts/install-deps.sh developer)"
  exit 0
fi
page_build
node bench/web/page.mjs build-web/page
