#!/usr/bin/env bash
# The page's browser tests, each a ctest entry of its own (CMakeLists.txt):
#   run.sh build                      the pages built (the web preset) and the driver's npm
#                                     packages installed from their lock file: the fixture
#   run.sh test FILE FOLDER PICTURES SOUND
#                                     one test file on the engine ZZ_BROWSER names, given the
#                                     page's folder, zz_pictures and zz_web_sound_replay
#   run.sh products                   the products' script: the single file and the folder's zip
# Ends with 77 (a skip, for ctest) only where emscripten, Chromium or Node.js is not installed.
set -euo pipefail
cd "$(dirname "$0")/../../.."

source web/tools/page-tools.sh
page_tools_missing
if [ ${#missing[@]} -ne 0 ]; then
  echo "skipped: the page's browser tests need ${missing[*]}: scripts/install-deps.sh developer installs them"
  exit 77
fi

case "$1" in
  build)
    page_build
    ;;
  test)
    # WebKitGTK's page process was seen to crash now and then under load ("session deleted
    # because of page crash or hang"), whatever the test: a WebKit file that fails is run once
    # more, and says so, so that an engine's own crash does not stand for the page's fault.
    if node --test-reporter=spec "$2" "$3" "$4" "$5"; then
      exit 0
    elif [ "${ZZ_BROWSER:-}" = webkit ]; then
      echo "# WebKit failed once: the file runs again"
      node --test-reporter=spec "$2" "$3" "$4" "$5"
    else
      exit 1
    fi
    ;;
  products)
    products=$(mktemp -d)
    trap 'rm -rf "$products"' EXIT
    bash scripts/package-web.sh "$products" >/dev/null
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
    grep -q "<meta name=\"version\" content=\"$version\">" "$products/zibozabo.html"
    listing=$(cd "$products" && cmake -E tar tf "zibozabo-page-$version.zip")
    for name in index.html index.js index.wasm share.js editor.js zibozabo.html sw.js manifest.webmanifest; do
      grep -qx "zibozabo-page-$version/$name" <<<"$listing" || { echo "the zip lacks $name"; exit 1; }
    done
    echo "the products' script: zibozabo.html and zibozabo-page-$version.zip"
    ;;
  *)
    echo "usage: $0 build | test FILE FOLDER PICTURES SOUND | products" >&2
    exit 2
    ;;
esac
