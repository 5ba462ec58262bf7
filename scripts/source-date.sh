#!/usr/bin/env bash
# The time the products carry, in seconds since 1970, the same for every build of one commit:
# the commit's own time; outside a git checkout (a source archive), the time of CMakeLists.txt,
# which the forge's archives set to the commit's.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=$(git log -1 --format=%ct 2>/dev/null)
if [ -z "$seconds" ]; then
  seconds=$(stat -c %Y CMakeLists.txt) || exit 1
fi
echo "$seconds"
