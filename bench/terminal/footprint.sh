#!/usr/bin/env bash
# The game's start-up on a pseudo-terminal, side by side with bsdgames' hangman as a yardstick:
# the memory once the first screen is up (resident, and proportional: a page shared with other
# processes counted as its share), the bytes of that screen and the time from the fork to it
# (medians of several runs); muted, with no audio device (an SDL driver that does not exist),
# and back at the menu after a menu choice's tones once the device is let go (SDL's dummy
# driver, which plays nothing).
#   footprint.sh [GAME [PROBE]]   defaults: build-play/zibozabo, build/bench/terminal/zz_first_screen
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build-play/zibozabo}
probe=${2:-build/bench/terminal/zz_first_screen}
runs=${RUNS:-15}
pause_ms=200  # the output's pause that ends the first screen
export TERM=xterm-256color LANG=C.UTF-8

for tool in "$game" "$probe"; do
  [ -x "$tool" ] || { echo "footprint: $tool is not built (make build build-play)" >&2; exit 1; }
done

row() { printf '%-28s %9s %9s %13s %9s\n' "$@"; }
measure() {  # name, label, then the probe's options and the command; prints a row, keeps the figures
  local name=$1 label=$2
  shift 2
  local ms rss pss bytes
  read -r ms rss pss bytes <<<"$("$probe" "$@")"
  row "$label" "$rss" "$pss" "$bytes" "$ms"
  eval "${name}_rss=$rss ${name}_pss=$pss ${name}_bytes=$bytes"
}

echo "Start-up footprint of $game, median of $runs runs (80x25 pseudo-terminal, $TERM, $LANG)"
row "program" "VmRSS kB" "Pss kB" "screen bytes" "ms"
measure muted "muted (--mute)" "$runs" "$pause_ms" "$game" --mute
# Set for the probe, which hands it on: an `env` in between would add its own exec to the time.
SDL_AUDIODRIVER=zz-no-such-driver measure nodevice "nodevice (no audio device)" \
  "$runs" "$pause_ms" "$game"
# 9 (the rules, after some 4.6 s of tones), then Enter: the menu again.
SDL_AUDIODRIVER=dummy measure aftertone "menu after a tone, let go" \
  --after-sound 9 $'\r' "$(((runs + 2) / 3))" "$pause_ms" "$game"
hangman=$(command -v hangman || ls /usr/games/hangman 2>/dev/null || true)
if [ -z "$hangman" ]; then
  echo "hangman is not installed (Debian package bsdgames): no yardstick, no ratios"
  exit 0
fi
measure hangman "hangman (bsdgames)" "$runs" "$pause_ms" "$hangman"
echo "against hangman (targets: VmRSS at most 1.5x, Pss at most 2x; the screen at most 900 bytes)"
for case in muted nodevice aftertone; do
  rss=${case}_rss pss=${case}_pss bytes=${case}_bytes
  awk -v c="$case" -v r="${!rss}" -v p="${!pss}" -v b="${!bytes}" -v hr="$hangman_rss" \
    -v hp="$hangman_pss" 'BEGIN { printf "%-28s %8.2fx %8.2fx %13d\n", c, r / hr, p / hp, b }'
done
