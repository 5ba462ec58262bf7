#!/usr/bin/env bash
# Installs the Debian packages that one build needs, when some are missing:
#   install-deps.sh player      building and playing the game
#   install-deps.sh web         building the page (make web)
#   install-deps.sh dist        building the products a family installs (make dist)
#   install-deps.sh developer   all of that, and the tests, the benchmarks and the fuzz targets
# On a system without apt-get it names them and stops.
set -euo pipefail

player=(
  g++ make cmake pkg-config
  libncurses-dev libsdl2-dev console-setup-linux libpng-dev
)
# emscripten's optimiser and the build's own tools (the font, the page's protocol) run on node;
# the font comes from console-setup-linux; npm (below) brings the share box's QR code from
# web/lib's lock file.
web=(
  make cmake emscripten nodejs console-setup-linux
)
# The Debian package (dpkg-shlibdeps computes its dependencies), the page and its one file.
dist=(
  "${player[@]}" "${web[@]}" dpkg-dev file
)
developer=(
  "${dist[@]}"
  # The products' tests; debootstrap makes the package's test a root of its own.
  lintian desktop-file-utils debootstrap
  libgtest-dev libgmock-dev libbenchmark-dev
  libvterm-dev tmux
  xvfb libx11-dev libxtst-dev
  clang
  # The page's browser tests, on the engines families and schools have: npm brings their
  # drivers (playwright-core, puppeteer-core) from web/tools' lock file; WebKit's MiniBrowser
  # comes with its driver and plays on Xvfb.
  chromium firefox-esr webkit2gtk-driver
)

case "${1:-}" in
  player) packages=("${player[@]}") ;;
  web) packages=("${web[@]}") ;;
  dist) packages=("${dist[@]}") ;;
  developer) packages=("${developer[@]}") ;;
  *)
    echo "usage: $0 player|web|dist|developer" >&2
    exit 2
    ;;
esac

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# npm comes with Debian's package, or with a Node.js installed otherwise (NodeSource's
# nodejs carries its own and conflicts with Debian's npm). Every build with the page needs it.
if [ "$1" != player ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

# The fuzz targets link the sanitizer and fuzzer runtime of the very clang that builds them,
# and Debian packages that runtime per clang version. With clang there, its version names the
# package; without, it is found once the package lists are fresh, for the clang that comes.
runtime_unknown=false
if [ "$1" = developer ]; then
  major=""
  if command -v clang++ >/dev/null 2>&1; then
    major=$(clang++ --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  fi
  if [ -n "$major" ]; then
    runtime="libclang-rt-${major}-dev"
    installed "$runtime" || missing+=("$runtime")
  else
    runtime_unknown=true
  fi
fi

[ ${#missing[@]} -eq 0 ] && ! $runtime_unknown && exit 0

named=("${missing[@]}")
$runtime_unknown && named+=("libclang-rt-dev (the runtime of that clang's version)")

if ! command -v apt-get >/dev/null 2>&1; then
  echo "zibozabo needs these packages (Debian names): ${named[*]}" >&2
  echo "Install them with your system's package manager, then run make again." >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${named[*]}; run as root or install sudo." >&2
    exit 1
  fi
  sudo=(sudo)
fi

# apt's and dpkg's own lines go to a log, shown only when something fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "Could not install: ${named[*]}" >&2
    exit 1
  fi
}

echo "Updating the package lists"
quietly "${sudo[@]}" apt-get update -qq

if $runtime_unknown; then
  # Debian 12 on has libclang-rt-dev, which follows the default clang; else the version comes
  # from what the clang package depends on.
  if apt-cache show libclang-rt-dev >/dev/null 2>&1; then
    runtime=libclang-rt-dev
  else
    major=$(apt-cache depends clang | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
    runtime=libclang-rt-dev
    [ -n "$major" ] && runtime="libclang-rt-${major}-dev"
  fi
  missing+=("$runtime")
fi

named=("${missing[@]}")
echo "Installing: ${missing[*]}"
# The install takes a while: apt-get's own lines show it going (its progress bar on a
# terminal), and the log keeps them too, for the failure's message.
progress=()
[ -t 1 ] && progress=(-o Dpkg::Progress-Fancy=1)
if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${progress[@]}" "${missing[@]}" 2>&1 |
  tee -a "$log"; then
  echo "Could not install: ${named[*]}" >&2
  exit 1
fi
