#!/usr/bin/env bash
# Kills the game at every write, flush and rename in its data folder, the pictures folder and the photos' work
# folder during two play-throughs (tools/faults/journey.script: couples, portraits, a photo and the P key's capture;
# tools/faults/show.script: a jury show and the personal area), then checks what the kill left: the store opens in
# the game (nothing moved aside), passes SQLite's integrity check, lists no couple without its record, and keeps
# every value the run had printed as committed; after the next start no temporary of a picture is left and every
# picture is a whole PNG.
#   tools/fault_kill.sh [--build DIR] [--every N] [--jobs J] [--mode before|torn|both] [--journey FILE]...
# --every N kills at every Nth point only (a quick pass); the default is every point, both before it and halfway
# through it. Exits non-zero when any kill left a problem; the folders of those runs are kept.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh" --faults
build="$root/build"
every=1
jobs=2
modes=(before torn)
journeys=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --every) every="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --mode) [ "$2" = both ] && modes=(before torn) || modes=("$2"); shift 2 ;;
    --journey) journeys+=("$2"); shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ ${#journeys[@]} -gt 0 ] || journeys=("$root/tools/faults/journey.script" "$root/tools/faults/show.script")
game="$build/atelier-duo"
killer="$build/libwrite_killer.so"
[ -x "$game" ] && [ -f "$killer" ] || { echo "build the game and write_killer in $build first" >&2; exit 2; }
check="$root/tools/faults/check_store.py"
pictures_check="$root/tools/faults/check_pictures.py"
work="$(mktemp -d "${TMPDIR:-/tmp}/fault-kill-XXXXXX")"
printf 'quit\n' >"$work/open.script"
# Drawn pictures are kept for all runs (they are not what is killed); each run has its own photos' work folder.
mkdir -p "$work/rasters"

# The folders of one run under $1: the cache's rasters shared, its photos' work folder its own.
prepare() {
  mkdir -p "$1/data" "$1/cache/atelier-duo"
  ln -sfn "$work/rasters" "$1/cache/atelier-duo/rasters"
}
watched() { printf '%s:%s:%s' "$1/data" "$1/pictures" "$1/cache/atelier-duo/photos"; }

# One run: the play-through $1 killed at point N (mode M), then the checks. Prints "ok" or the problems.
one() {
  local journey="$1" mode="$2" n="$3"
  local dir="$work/$(basename "$journey" .script)-$mode-$n"
  prepare "$dir"
  set +e
  # In the background and waited for, so the shell does not announce every kill.
  XDG_CACHE_HOME="$dir/cache" FAULT_DIR="$(watched "$dir")" FAULT_KILL_AT="$n" FAULT_MODE="$mode" LD_PRELOAD="$killer" \
    "$game" --headless --data-dir "$dir/data" --pictures-dir "$dir/pictures" --seed 7 --script "$journey" \
    >"$dir/out.txt" 2>"$dir/err.txt" &
  wait $! 2>/dev/null
  local status=$?
  local problems
  problems="$(python3 "$check" "$dir/data" "$dir/out.txt" 2>&1)"
  XDG_CACHE_HOME="$dir/cache" "$game" --headless --data-dir "$dir/data" --pictures-dir "$dir/pictures" --script "$work/open.script" \
    >"$dir/open.txt" 2>&1
  local opened=$?
  problems+=$'\n'"$(python3 "$pictures_check" "$dir/pictures" "$dir/cache/atelier-duo/photos" "$dir/data" 2>&1)"
  set -e
  [ "$status" -eq 137 ] || problems+=$'\n'"the run was not killed (exit $status)"
  [ "$opened" -eq 0 ] || problems+=$'\n'"the game did not open the folder again (exit $opened)"
  if ls "$dir/data" | grep -q '\.corrupt-'; then problems+=$'\n'"the next start moved the store aside"; fi
  if grep -q 'left as it is\|temporary store' "$dir/open.txt"; then problems+=$'\n'"the next start could not use the store"; fi
  problems="$(printf '%s' "$problems" | sed '/^$/d')"
  if [ -z "$problems" ]; then
    echo "$(basename "$journey") $mode $n ok"
    rm -rf "$dir"
  else
    printf '%s %s %s FAIL\n%s\n' "$(basename "$journey")" "$mode" "$n" "$(printf '%s' "$problems" | sed 's/^/    /')"
  fi
}
export -f one prepare watched
export work game killer check pictures_check

: >"$work/results.txt"
for journey in "${journeys[@]}"; do
  count="$work/count-$(basename "$journey" .script)"
  prepare "$count"
  XDG_CACHE_HOME="$count/cache" FAULT_DIR="$(watched "$count")" FAULT_KILL_AT=0 FAULT_COUNT_FILE="$count/n" LD_PRELOAD="$killer" \
    "$game" --headless --data-dir "$count/data" --pictures-dir "$count/pictures" --seed 7 --script "$journey" >/dev/null 2>&1
  total="$(cat "$count/n")"
  echo "$(basename "$journey") writes, flushes and renames $total times in its folders; killing at every ${every}., modes: ${modes[*]}"
  for mode in "${modes[@]}"; do seq "$every" "$every" "$total" | sed "s|^|$journey $mode |"; done |
    xargs -P "$jobs" -n 3 bash -c 'one "$0" "$1" "$2"' >>"$work/results.txt"
done
runs="$(grep -c ' ok$\| FAIL$' "$work/results.txt" || true)"
failed="$(grep -c ' FAIL$' "$work/results.txt" || true)"
integrity="$(grep -c 'integrity:' "$work/results.txt" || true)"
orphans="$(grep -c 'is listed without' "$work/results.txt" || true)"
lost="$(grep -c 'value lost\|couples lost' "$work/results.txt" || true)"
leftovers="$(grep -c 'temporary left' "$work/results.txt" || true)"
damaged="$(grep -c 'damaged picture' "$work/results.txt" || true)"
echo "runs: $runs, failed: $failed (integrity failures: $integrity, couples without a record: $orphans, values lost: $lost," \
  "temporaries left: $leftovers, damaged pictures: $damaged)"
if [ "$failed" -gt 0 ]; then
  grep -A5 ' FAIL$' "$work/results.txt" | head -60
  echo "kept in $work"
  exit 1
fi
rm -rf "$work"
