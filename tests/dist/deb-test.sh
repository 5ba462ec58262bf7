#!/usr/bin/env bash
# The Debian package as a family gets it: built by scripts/package-deb.sh, its files, fields
# and modes, lintian's and desktop-file-validate's verdicts; then, as root, installed with
# apt-get into a root of its own (a bare Debian of this machine's release, made by debootstrap,
# in a mount namespace), played from a terminal (tmux) and removed, leaving no file behind. An
# apt run on this machine meanwhile touches nothing of it. With ZZ_DIST_INSTALL=1 and no such
# root to be had, the install runs on this machine itself.
#   deb-test.sh SOURCE_DIR       exit 77 (skipped) where the install cannot be tried
#   deb-test.sh --installed PACKAGE ROOT VERSION    (the install's checks, in ROOT)
set -uo pipefail

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Polls until the command succeeds; false after a minute, which no working run comes near.
eventually() {
  local tries
  for tries in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

installedChecks() {
  local package=$1 root=$2 version=$3
  in_root() {
    if [ "$root" = / ]; then "$@"; else chroot "$root" "$@"; fi
  }
  export DEBIAN_FRONTEND=noninteractive
  if in_root dpkg-query -W -f='${Status}' zibozabo 2>/dev/null | grep -q ' installed$'; then
    echo "FAIL: zibozabo is already installed in $root" >&2
    return 1
  fi
  cp "$package" "$root/tmp/zibozabo.deb" || return 1
  if ! in_root apt-get install -y -q /tmp/zibozabo.deb >"$root/tmp/apt.log" 2>&1; then
    cat "$root/tmp/apt.log"
    echo "FAIL: apt-get install" >&2
    return 1
  fi
  local files
  files=$(in_root dpkg -L zibozabo)
  local game=/usr/games/zibozabo
  grep -qx "$game" <<<"$files" || fail "dpkg -L does not list $game"

  local said
  said=$(in_root "$game" --version 2>&1)
  grep -q "$version" <<<"$said" || fail "--version says '$said', not $version"

  # The menu in a terminal, then its choice 0, the way out. The 40 columns are drawn twice as
  # wide on an 80-column terminal, hence the spaces taken out. A shell keeps the game's exit
  # status, which tmux does not always collect.
  local tmux=(in_root env LANG=C.UTF-8 tmux -u -L zz-deb-test -f /dev/null)
  "${tmux[@]}" new-session -d -s zz -x 80 -y 25 \
    "$game; echo \$? >/tmp/zz-status.new; mv /tmp/zz-status.new /tmp/zz-status; sleep 600"
  menuShown() { "${tmux[@]}" capture-pane -p -t zz | tr -d ' ' | grep -q 'VOTRECHOIX(0à9)'; }
  ended() { [ -e "$root/tmp/zz-status" ]; }
  if eventually menuShown; then
    "${tmux[@]}" send-keys -t zz 0
    if eventually ended; then
      local status
      status=$(cat "$root/tmp/zz-status")
      if [ "$status" != 0 ]; then
        "${tmux[@]}" capture-pane -p -t zz >&2
        fail "the game left with status $status"
      fi
    else
      fail "the game did not leave on 0"
    fi
  else
    "${tmux[@]}" capture-pane -p -t zz >&2
    fail "no menu in the terminal"
  fi
  "${tmux[@]}" kill-server 2>/dev/null

  if ! in_root apt-get remove -y -q zibozabo >"$root/tmp/apt.log" 2>&1; then
    cat "$root/tmp/apt.log"
    fail "apt-get remove"
  fi
  # What is left is either gone or a folder another package owns (/usr/share/man/man6...).
  local path
  while IFS= read -r path; do
    [ -e "$root$path" ] || continue
    if [ -d "$root$path" ] && in_root dpkg -S "$path" >/dev/null 2>&1; then
      continue
    fi
    fail "left behind by apt-get remove: $path"
  done <<<"$files"
  if in_root dpkg-query -W -f='${Status}' zibozabo 2>/dev/null | grep -qv 'not-installed'; then
    fail "dpkg still knows zibozabo: $(in_root dpkg-query -W -f='${Status}' zibozabo)"
  fi
  rm -f "$root/tmp/zibozabo.deb" "$root/tmp/apt.log" "$root/tmp/zz-status"
  [ "$failures" -eq 0 ]
}

# The Debian mirror this machine's apt takes its packages from, for `codename`.
debianMirror() {
  local codename=$1
  {
    sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null
    sed -n "s/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+$codename[[:space:]].*/\2/p" \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
  } | tr ' ' '\n' | grep -m 1 -E '/debian/?$'
}

# In a mount namespace of its own: a bare Debian of this machine's release made in ROOT by
# debootstrap (its packages kept in CACHE for the next run), with tmux to play in, the kernel's
# folders and a /tmp of its own; then the install's checks there. Exit 3, saying why in
# ROOT.why, where no such root can be made, before anything is installed.
freshRootChecks() {
  local package=$1 root=$2 cache=$3 version=$4
  local codename mirror
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mirror=$(debianMirror "$codename")
  if ! command -v debootstrap >/dev/null; then
    echo "debootstrap is not installed" >"$root.why"
    return 3
  elif [ -z "$codename" ] || [ -z "$mirror" ]; then
    echo "no Debian release or mirror known to apt here" >"$root.why"
    return 3
  fi
  mkdir -p "$root" "$cache" || return 3
  if ! debootstrap --variant=minbase --include=tmux --cache-dir="$cache" "$codename" "$root" \
    "$mirror" >"$root.log" 2>&1; then
    { echo "debootstrap could not make a root:"; tail -n 5 "$root.log"; } >"$root.why"
    return 3
  fi
  if ! { mount --rbind /proc "$root/proc" && mount --rbind /dev "$root/dev" &&
    mount --rbind /sys "$root/sys" && mount -t tmpfs tmp "$root/tmp"; }; then
    echo "the kernel's folders cannot be mounted in the root" >"$root.why"
    return 3
  fi
  installedChecks "$package" "$root" "$version"
}

if [ "${1:-}" = --installed ]; then
  installedChecks "$2" "$3" "$4"
  exit
elif [ "${1:-}" = --fresh-root ]; then
  freshRootChecks "$2" "$3" "$4" "$5"
  exit
fi

src=$(cd "$1" && pwd)
for tool in cpack dpkg-deb readelf gzip; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
# Never across a mount: the root's kernel folders are mounted in its namespace alone.
trap 'rm -rf --one-file-system "$work"' EXIT
version=$(sed -n 's/^project(zibozabo VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")

package=$(bash "$src/scripts/package-deb.sh" "$work/out" "${ZZ_DIST_JOBS:-4}" | tail -n 1)
[ -f "$package" ] || { echo "FAIL: no package made ($package)" >&2; exit 1; }
[ "$(basename "$package")" = "zibozabo_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $(basename "$package")"

# Its fields: the libraries' packages come from dpkg-shlibdeps, which gives them versions.
field() { dpkg-deb -f "$package" "$1"; }
depends=$(field Depends)
for library in libc6 libtinfo6; do
  grep -Eq "(^|, )$library \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(field Recommends)" = libsdl2-2.0-0 ] || fail "Recommends: $(field Recommends)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"

# Its files, owned by root, the program 0755 and the rest 0644, folders 0755.
contents=$(dpkg-deb -c "$package")
expected=(usr/games/zibozabo usr/share/man/man6/zibozabo.6.gz
          usr/share/applications/zibozabo.desktop usr/share/doc/zibozabo/README
          usr/share/doc/zibozabo/copyright usr/share/doc/zibozabo/changelog.gz)
for size in 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zibozabo.png")
done
for list in "$src"/examples/*.txt; do
  expected+=("usr/share/doc/zibozabo/examples/$(basename "$list")")
done
for path in "${expected[@]}"; do
  grep -q " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done
while read -r mode owner _ _ _ path; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case $path in
    */) want=drwxr-xr-x ;;
    ./usr/games/zibozabo) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode"
done <<<"$contents"

dpkg-deb -x "$package" "$work/tree"
readelf -S "$work/tree/usr/games/zibozabo" | grep -q '\.symtab' && fail "the program is not stripped"
# Compressed with -9n: no file name nor time in the gzip header (flags and time are zero).
for compressed in usr/share/man/man6/zibozabo.6.gz usr/share/doc/zibozabo/changelog.gz; do
  header=$(od -An -tx1 -j3 -N5 "$work/tree/$compressed" | tr -d ' ')
  [ "$header" = 0000000000 ] || fail "$compressed keeps a name or a time ($header)"
done
zcat "$work/tree/usr/share/man/man6/zibozabo.6.gz" | head -n 1 | grep -q '^\.TH ZIBOZABO 6' ||
  fail "the manual page does not open with its title"
head -n 1 "$work/tree/usr/share/doc/zibozabo/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable form"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$package" 2>&1 | grep -v 'running with root privileges' ||
    true
  lintian --fail-on error "$package" >/dev/null 2>&1 || fail "lintian finds errors"
else
  echo "lintian is not installed: its check is left out"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/tree/usr/share/applications/zibozabo.desktop" ||
    fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed: its check is left out"
fi

# Installed as a family would, where this machine allows it.
skipped=""
if [ "$(id -u)" -ne 0 ]; then
  skipped="installing needs root"
elif ! command -v apt-get >/dev/null || ! command -v tmux >/dev/null; then
  skipped="installing needs apt-get and tmux"
else
  if unshare --mount --propagation private true 2>/dev/null; then
    unshare --mount --propagation private bash "$0" --fresh-root "$package" "$work/root" \
      "$src/build-deb/debootstrap-cache" "$version"
    route=$?
  else
    echo "no mount namespace here" >"$work/root.why"
    route=3
  fi
  case $route in
    0) ;;
    3)
      # No root of its own to be had (in a container, say): this machine itself, when asked.
      if [ "${ZZ_DIST_INSTALL:-0}" = 1 ]; then
        bash "$0" --installed "$package" / "$version" || fail "installed on this machine"
      else
        skipped="no root of its own ($(head -n 1 "$work/root.why")), and ZZ_DIST_INSTALL=1 is not set"
        cat "$work/root.why"
      fi
      ;;
    *) fail "installed in a root of its own" ;;
  esac
fi

[ "$failures" -eq 0 ] || exit 1
if [ -n "$skipped" ]; then
  echo "SKIP: $skipped; the package's own checks passed"
  exit 77
fi
echo "the package installs, plays and leaves no file behind"
