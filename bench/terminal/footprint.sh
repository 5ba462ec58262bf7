#!/usr/bin/env bash
# The game's start-up on a pseudo-terminal, side by side with bsdgames' hangman as a yardstick:
# the resident memory once the first screen is up and the time from the fork to that screen
# (medians of several runs), muted and with no audio device (an SDL driver that does not exist).
#   footprint.sh [GAME [PROBE]]   defaults: build/zibozabo, build/bench/terminal/zz_first_screen
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build/zibozabo}
probe=${2:-build/bench/terminal/zz_first_screen}
runs=${RUNS:-15}
pause_ms=200  # the output's pause that ends the first screen
export TERM=xterm-256color LANG=C.UTF-8

for tool in "$game" "$probe"; do
  [ -x "$tool" ] || { echo "footprint: $tool is not built (make build)" >&2; exit 1; }
done

measure() {  # label, then the command; prints a row and keeps the figures
  local label=$1
  shift
  local figures
  figures=$("$probe" "$runs" "$pause_ms" "$@")
  read -r ms kb <<<"$figures"
  printf '%-26s %10s %14s\n' "$label" "$kb" "$ms"
  eval "${label%% *}_kb=$kb ${label%% *}_ms=$ms"
}

echo "Start-up footprint, median of $runs runs (80x25 pseudo-terminal, $TERM, $LANG)"
printf '%-26s %10s %14s\n' "program" "VmRSS kB" "first screen ms"
measure "muted (--mute)" "$game" --mute
# Set for the probe, which hands it on: an `env` in between would add its own exec to the time.
SDL_AUDIODRIVER=zz-no-such-driver measure "nodevice (no audio device)" "$game"
hangman=$(command -v hangman || ls /usr/games/hangman 2>/dev/null || true)
if [ -z "$hangman" ]; then
  echo "hangman is not installed (Debian package bsdgames): no yardstick, no ratios"
  exit 0
fi
measure "hangman (bsdgames)" "$hangman"
for case in muted nodevice; do
  kb=${case}_kb ms=${case}_ms
  awk -v c="$case" -v kb="${!kb}" -v ms="${!ms}" -v hkb="$hangman_kb" -v hms="$hangman_ms" \
    'BEGIN { printf "%-26s %9.2fx %13.2fx   (target: at most 2x)\n", c " / hangman", kb / hkb, ms / hms }'
done
