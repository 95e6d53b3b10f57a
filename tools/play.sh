#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: in a window when there is a display, otherwise a
# headless run of the demo script (pass your own arguments to override).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
# Playing needs neither the tests nor the benchmarks (nor their libraries); tools/test.sh turns them back on.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DATELIER_BUILD_TESTS=OFF -DATELIER_BUILD_BENCH=OFF >/dev/null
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
