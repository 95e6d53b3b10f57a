#!/usr/bin/env bash
# Plays tools/screens.script headless in each language and leaves a screenshot of every screen in
# build/screens/<lang>/ (or the folder given), for looking at the layout as a player sees it. --desktop also
# copies the English dressing room, girl list and air map to data/desktop/screenshots/, the pictures the
# AppStream description shows.
#   tools/screens.sh [--desktop] [OUT_DIR]       after a build (tools/play.sh or tools/test.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
desktop=0
if [[ "${1:-}" == --desktop ]]; then desktop=1; shift; fi
out="${1:-$root/build/screens}"
for lang in en ru; do
  mkdir -p "$out/$lang"
  (cd "$out/$lang" && "$root/build/atelier-duo" --headless --fresh --seed 1 --lang "$lang" --script "$root/tools/screens.script")
done
if (( desktop )); then
  shots="$root/data/desktop/screenshots"
  mkdir -p "$shots"
  cp "$out/en/05-dressing.png" "$shots/dressing.png"
  cp "$out/en/02-girls.png" "$shots/girls.png"
  cp "$out/en/10-airmap-city.png" "$shots/airmap.png"
  echo "desktop screenshots in $shots"
fi
echo "screenshots in $out"
