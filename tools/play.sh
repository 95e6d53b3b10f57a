#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: in a window when there is a display, otherwise a
# headless run of the demo script (pass your own arguments to override).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target atelier-duo -j"$(nproc)"
if (( $# > 0 )); then
  exec "$root/build/atelier-duo" "$@"
elif [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/atelier-duo"
else
  echo "No display: running the demo script headless (screenshots go to $root/build/demo)."
  mkdir -p "$root/build/demo"
  cd "$root/build/demo"
  exec "$root/build/atelier-duo" --headless --fresh --script "$root/tools/demo.script"
fi
