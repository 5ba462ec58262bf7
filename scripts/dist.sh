#!/usr/bin/env bash
# make dist and make site: the products a family installs, SHA256SUMS over them, the release's
# notes, and the game's site that offers them (OUTDIR/site/), which it names at the end.
#   dist.sh OUTDIR [JOBS]
#   dist.sh --products OUTDIR [JOBS]     the products and SHA256SUMS alone
# Every product is dated from the commit (SOURCE_DATE_EPOCH), so that two builds of one commit
# give the same bytes.
set -euo pipefail
productsOnly=false
if [ "${1:-}" = --products ]; then
  productsOnly=true
  shift
fi
shown=${1:-dist}  # as the caller named it, for the messages
out=$(realpath -m "$shown")
cd "$(dirname "$0")/.."
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
export JOBS=$jobs
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(bash scripts/source-date.sh)
fi
export SOURCE_DATE_EPOCH

# Last time's products go (those its SHA256SUMS names, the site, the notes): a product renamed
# by a new version must not linger beside the new one.
mkdir -p "$out"
if [ -f "$out/SHA256SUMS" ]; then
  (cd "$out" && cut -c67- SHA256SUMS | while IFS= read -r name; do rm -f -- "$name"; done)
fi
rm -rf "$out/site" "$out/SHA256SUMS" "$out/release-notes.md"
deb=$(bash scripts/package-deb.sh "$out" "$jobs" | tail -n 1)
bash scripts/package-web.sh "$out" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-deb/CMakeCache.txt)
# The single file is zibozabo.html in the page's folder; as a product it carries the version, as
# the others do, so that a family can tell which one it has.
html=zibozabo-$version.html
mv "$out/zibozabo.html" "$out/$html"
(cd "$out" && sha256sum -- "$html" "$(basename "$deb")" "zibozabo-page-$version.zip" >SHA256SUMS)

if ! $productsOnly; then
  # The site's pictures, played on the headless host by the game's own tool, built beside the
  # package's program; and the example list's link, as the game itself makes it.
  cmake --build build-deb --target zz_pictures -j "$jobs" >/dev/null
  pictures=$(mktemp -d)
  trap 'rm -rf "$pictures"' EXIT
  build-deb/tools/zz_pictures "$pictures" >/dev/null
  example=examples/jours-et-mois.txt
  link=$(build-deb/zibozabo --check-words "$example" | tail -n 1)
  node site/make-site.mjs --version "$version" --products "$out" --page build-web/page \
    --pictures "$pictures" --example "$example" --example-link "$link" \
    --depends "$(dpkg-deb -f "$deb" Depends)" --changelog CHANGELOG.md \
    --copyright packaging/deb/copyright --out "$out/site" --notes "$out/release-notes.md"
fi

echo "The products, in $shown/:"
(cd "$out" && for f in $(cut -c67- SHA256SUMS); do
  printf '  %-40s %9s bytes  %s\n' "$f" "$(stat -c %s "$f")" "$(grep -F "  $f" SHA256SUMS | cut -c1-16)…"
done)
if ! $productsOnly; then
  echo "Their checksums: $shown/SHA256SUMS; the release's notes: $shown/release-notes.md"
  echo "The game's site: $shown/site/ (open $shown/site/index.html, or put the folder on a web server)"
fi
