#!/usr/bin/env bash
# Installs what is missing, builds the player and starts it (arguments go to the player).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_TESTS=OFF
app="$root/build/release/app/tindrel"
if [ ! -x "$app" ]; then
  echo "run: the player was not built" >&2
  exit 1
fi
exec "$app" "$@"
