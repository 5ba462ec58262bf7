#!/usr/bin/env bash
# The products and the game's site as a release makes them, each built from a clean copy of this
# source tree (the files git tracks or would track), never in the tree's own build folders,
# which other tests build at the same time.
#   site-test.sh build SOURCE_DIR WORK_DIR       the products, SHA256SUMS, the notes and the site,
#                                                in WORK_DIR/a/dist, and the site's test tools
#   site-test.sh reproducible SOURCE_DIR WORK_DIR    the products again, from a second copy at
#                                                another path, compared byte for byte
#   site-test.sh readme SOURCE_DIR WORK_DIR      the README's sizes against the products
#   site-test.sh chromium SOURCE_DIR WORK_DIR    the site in Chromium (site.mjs)
# Exit 77 (skipped) where the products cannot be built here.
set -uo pipefail
mode=$1
src=$(cd "$2" && pwd)
work=$(realpath -m "$3")
jobs=${ZZ_DIST_JOBS:-4}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

missingTools() {
  local tool missing=()
  for tool in cpack dpkg-deb emcc node npm sha256sum git; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  echo "${missing[*]}"
}

# A copy of the source as a clone would hold it, with what is not yet committed.
copySource() {
  local into=$1
  rm -rf "$into" && mkdir -p "$into" || return 1
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' name; do [ -e "$name" ] && printf '%s\0' "$name"; done |
     tar --null -T - -cf -) | tar -xf - -C "$into"
}

# Both copies carry the date of this tree's commit, as the scripts would find it in a clone.
SOURCE_DATE_EPOCH=$(bash "$src/scripts/source-date.sh") || fail "no date for the products"
export SOURCE_DATE_EPOCH

needProducts() {
  [ -f "$work/a/dist/SHA256SUMS" ] ||
    { echo "SKIP: the products were not built (Dist.SiteBuilt says why)"; exit 77; }
}

case $mode in
  build)
    missing=$(missingTools)
    [ -z "$missing" ] || { echo "SKIP: the products need $missing"; exit 77; }
    git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
      { echo "SKIP: the copies of the source are made from a git checkout"; exit 77; }
    copySource "$work/a/src" || fail "copying the source"
    (cd "$work/a/src/site" && npm ci --no-audit --no-fund --loglevel=error) || fail "npm ci in site/"
    (cd "$work/a/src/web/tools" && npm ci --no-audit --no-fund --loglevel=error) ||
      fail "npm ci in web/tools/"
    bash "$work/a/src/scripts/dist.sh" "$work/a/dist" "$jobs" || fail "scripts/dist.sh"
    ;;

  reproducible)
    needProducts
    # Another path, of another length: nothing of the build's folder may reach the products.
    copySource "$work/second-copy/source" || fail "copying the source"
    bash "$work/second-copy/source/scripts/dist.sh" --products "$work/second-copy/dist" "$jobs" \
      >/dev/null || fail "scripts/dist.sh --products"
    cmp "$work/a/dist/SHA256SUMS" "$work/second-copy/dist/SHA256SUMS" >/dev/null || {
      diff "$work/a/dist/SHA256SUMS" "$work/second-copy/dist/SHA256SUMS"
      while IFS= read -r name; do
        cmp "$work/a/dist/$name" "$work/second-copy/dist/$name"
      done < <(cut -c67- "$work/a/dist/SHA256SUMS")
      fail "two builds of the same source gave different products"
    }
    names=$(cut -c67- "$work/a/dist/SHA256SUMS" | paste -sd ' ')
    [ "$(wc -l <"$work/a/dist/SHA256SUMS")" -eq 3 ] || fail "SHA256SUMS names $names"
    (cd "$work/a/dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
    rm -rf "$work/second-copy"
    # The zip holds the page's folder itself, each file dated from the commit (to the two
    # seconds a zip's time can say).
    zip=$(grep -o -E 'zibozabo-page-[^ ]+\.zip$' "$work/a/dist/SHA256SUMS")
    rm -rf "$work/unzipped" && mkdir -p "$work/unzipped" &&
      (cd "$work/unzipped" && TZ=UTC cmake -E tar xf "$work/a/dist/$zip") || fail "unzipping $zip"
    diff -r "$work/a/src/build-web/page" "$work/unzipped/${zip%.zip}" || fail "$zip is not the page's folder"
    want=$((SOURCE_DATE_EPOCH - SOURCE_DATE_EPOCH % 2))
    while IFS= read -r -d '' file; do
      [ "$(stat -c %Y "$file")" = "$want" ] || fail "${file#"$work/unzipped/"} is dated $(stat -c %Y "$file"), not $want"
    done < <(find "$work/unzipped" -mindepth 1 -type f -print0)
    rm -rf "$work/unzipped"
    echo "two builds, byte for byte the same: $names; $zip holds the page's folder"
    ;;

  readme)
    needProducts
    # Each product the families' section names, with its size in MB as written: true to the
    # figures it gives (0.4 MB: 0.35 to 0.45; 0.40 MB: 0.395 to 0.405).
    section=$(sed -n '/^## Pour les familles/,/^## /p' "$src/README.md" | tr '\n' ' ' | tr -s ' ')
    checked=0
    while IFS= read -r name; do
      bytes=$(stat -c %s "$work/a/dist/$name")
      written=$(grep -o -E "\`${name//./\\.}\` \([0-9]+\.[0-9]+ MB" <<<"$section" |
                sed -E 's/.*\(([0-9.]+) MB/\1/' | sort -u)
      [ -n "$written" ] || fail "the README's families' section gives no size for $name"
      for figure in $written; do
        decimals=${figure#*.}
        true_figure=$(awk -v b="$bytes" -v d="${#decimals}" 'BEGIN { printf "%.*f", d, b / 1e6 }')
        [ "$figure" = "$true_figure" ] ||
          fail "the README says $name is $figure MB; it is $true_figure MB ($bytes bytes)"
        checked=$((checked + 1))
      done
    done < <(cut -c67- "$work/a/dist/SHA256SUMS")
    # A mail carries the single file in base64: 57 bytes a line of 76 characters and CR LF.
    html=$(stat -c %s "$work/a/dist/$(grep -o -E '[^ ]+\.html$' "$work/a/dist/SHA256SUMS")")
    attached=$(grep -o -E 'about [0-9]+\.[0-9]+ MB as a mail attachment' <<<"$section" | cut -d' ' -f2)
    if [ -n "$attached" ]; then
      decimals=${attached#*.}
      true_figure=$(awk -v b="$html" -v d="${#decimals}" \
                    'BEGIN { printf "%.*f", d, int((b + 56) / 57) * 78 / 1e6 }')
      [ "$attached" = "$true_figure" ] ||
        fail "the README says the mail carries $attached MB; it is $true_figure MB"
      checked=$((checked + 1))
    fi
    # The systems the package installs on, as the site says them from its Depends.
    systems=$(sed -n 's/.*<span id="systems">\([^<]*\)<\/span>.*/\1/p' "$work/a/dist/site/index.html")
    [ -n "$systems" ] || fail "the site names no systems for the package"
    grep -q -F "$systems" <<<"$section" ||
      fail "the README's families' section does not say \"$systems\", as the site does"
    echo "the README's $checked sizes and its systems ($systems) are the products'"
    ;;

  chromium)
    needProducts
    if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null &&
       ! command -v chromium-browser >/dev/null; then
      echo "SKIP: the site's test needs chromium"
      exit 77
    fi
    node --test-reporter=spec "$src/tests/dist/site.mjs" "$work/a/dist/site" \
      "$work/a/src/web/tools" "$work/a/src/site/node_modules/axe-core/axe.min.js"
    ;;

  *)
    echo "usage: $0 build|reproducible|readme|chromium SOURCE_DIR WORK_DIR" >&2
    exit 2
    ;;
esac
