#!/usr/bin/env bash
# Plays tools/screens.script headless in each language and leaves a screenshot of every screen in
# build/screens/<lang>/ (or the folder given), for looking at the layout as a player sees it.
#   tools/screens.sh [OUT_DIR]       after a build (tools/play.sh or tools/test.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/screens}"
for lang in en ru; do
  mkdir -p "$out/$lang"
  (cd "$out/$lang" && "$root/build/atelier-duo" --headless --fresh --seed 1 --lang "$lang" --script "$root/tools/screens.script")
done
echo "screenshots in $out"
