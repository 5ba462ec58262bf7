# What the page's browser tests and its benchmark both need, sourced from the repository's root.

# The tools missing for building and playing the page, named in `missing`.
page_tools_missing() {
  missing=()
  command -v emcc >/dev/null 2>&1 || missing+=("emscripten (emcc)")
  if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1 &&
     ! command -v chromium-browser >/dev/null 2>&1; then
    missing+=("chromium")
  fi
  command -v node >/dev/null 2>&1 || missing+=("node")
  command -v npm >/dev/null 2>&1 || missing+=("npm")
}

# The pages built (the web preset: the families' and the tests') and the browsers' drivers
# (playwright-core, puppeteer-core) installed from the lock file. Neither downloads a browser:
# they drive the machine's own.
page_build() {
  bash scripts/build.sh web "${JOBS:-4}"
  if [ ! -d web/tools/node_modules/playwright-core ] || [ ! -d web/tools/node_modules/puppeteer-core ] ||
     [ web/tools/package-lock.json -nt web/tools/node_modules/.package-lock.json ]; then
    (cd web/tools && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}
