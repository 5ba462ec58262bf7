#!/usr/bin/env bash
# The page's products for families and schools, in OUTDIR: zibozabo.html, the game in one file
# that plays from a USB stick or a mail's attachment, and zibozabo-page-VERSION.zip, the page's
# folder for a web server. Builds the web preset first; prints the products' paths.
#   package-web.sh OUTDIR
set -euo pipefail
out=$(realpath -m "${1:?usage: package-web.sh OUTDIR}")
cd "$(dirname "$0")/.."
bash scripts/build.sh web "${JOBS:-$(nproc 2>/dev/null || echo 2)}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
name=zibozabo-page-$version
mkdir -p "$out"
cp build-web/single/zibozabo.html "$out/zibozabo.html"
# The zip holds one folder, named with the version, as the page's folder is; its entries sorted
# and dated from the commit (SOURCE_DATE_EPOCH, else the commit's own time), so that two builds of
# one commit give the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(bash scripts/source-date.sh)
fi
SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH node scripts/zip-folder.mjs "$out/$name.zip" build-web/page "$name"
echo "The page in one file: $out/zibozabo.html"
echo "The page's folder for a web server: $out/$name.zip (and build-web/page/)"
