#!/usr/bin/env bash
# Kills the game at every write to its data folder during a play-through, then checks what the kill left: the store
# opens in the game (nothing moved aside), passes SQLite's integrity check, lists no couple without its record, and
# keeps every value the run had printed as committed.
#   tools/fault_kill.sh [--build DIR] [--every N] [--jobs J] [--mode before|torn|both]
# --every N kills at every Nth write only (a quick pass); the default is every write, both before a write and
# halfway through it. Exits non-zero when any kill left a problem; the folders of those runs are kept.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
every=1
jobs=2
modes=(before torn)
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --every) every="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --mode) [ "$2" = both ] && modes=(before torn) || modes=("$2"); shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
game="$build/atelier-duo"
killer="$build/libwrite_killer.so"
[ -x "$game" ] && [ -f "$killer" ] || { echo "build the game and write_killer in $build first" >&2; exit 2; }
journey="$root/tools/faults/journey.script"
check="$root/tools/faults/check_store.py"
work="$(mktemp -d "${TMPDIR:-/tmp}/fault-kill-XXXXXX")"
printf 'quit\n' >"$work/open.script"

# One run: the play-through killed at write N (mode M), then the checks. Prints "ok" or the problems.
one() {
  local mode="$1" n="$2" dir="$work/$1-$2"
  mkdir -p "$dir/data"
  set +e
  # In the background and waited for, so the shell does not announce every kill.
  FAULT_DIR="$dir/data" FAULT_KILL_AT="$n" FAULT_MODE="$mode" LD_PRELOAD="$killer" \
    "$game" --headless --data-dir "$dir/data" --pictures-dir "$dir/pictures" --seed 7 --script "$journey" \
    >"$dir/out.txt" 2>"$dir/err.txt" &
  wait $! 2>/dev/null
  local status=$?
  local problems
  problems="$(python3 "$check" "$dir/data" "$dir/out.txt" 2>&1)"
  "$game" --headless --data-dir "$dir/data" --pictures-dir "$dir/pictures" --script "$work/open.script" >"$dir/open.txt" 2>&1
  local opened=$?
  set -e
  [ "$status" -eq 137 ] || problems+=$'\n'"the run was not killed (exit $status)"
  [ "$opened" -eq 0 ] || problems+=$'\n'"the game did not open the folder again (exit $opened)"
  if ls "$dir/data" | grep -q '\.corrupt-'; then problems+=$'\n'"the next start moved the store aside"; fi
  if grep -q 'left as it is\|temporary store' "$dir/open.txt"; then problems+=$'\n'"the next start could not use the store"; fi
  problems="$(printf '%s' "$problems" | sed '/^$/d')"
  if [ -z "$problems" ]; then
    echo "$mode $n ok"
    rm -rf "$dir"
  else
    printf '%s %s FAIL\n%s\n' "$mode" "$n" "$(printf '%s' "$problems" | sed 's/^/    /')"
  fi
}
export -f one
export work game killer journey check

mkdir -p "$work/count/data"
FAULT_DIR="$work/count/data" FAULT_KILL_AT=0 FAULT_COUNT_FILE="$work/count/n" LD_PRELOAD="$killer" \
  "$game" --headless --data-dir "$work/count/data" --pictures-dir "$work/count/pictures" --seed 7 --script "$journey" \
  >/dev/null 2>&1
total="$(cat "$work/count/n")"
echo "the play-through writes $total times to its data folder; killing at every ${every}. write, modes: ${modes[*]}"
for mode in "${modes[@]}"; do seq "$every" "$every" "$total" | sed "s/^/$mode /"; done |
  xargs -P "$jobs" -n 2 bash -c 'one "$0" "$1"' >"$work/results.txt"
runs="$(grep -c ' ok$\| FAIL$' "$work/results.txt" || true)"
failed="$(grep -c ' FAIL$' "$work/results.txt" || true)"
integrity="$(grep -c 'integrity:' "$work/results.txt" || true)"
orphans="$(grep -c 'is listed without' "$work/results.txt" || true)"
lost="$(grep -c 'value lost\|couples lost' "$work/results.txt" || true)"
echo "runs: $runs, failed: $failed (integrity failures: $integrity, couples without a record: $orphans, values lost: $lost)"
if [ "$failed" -gt 0 ]; then
  grep -A5 ' FAIL$' "$work/results.txt" | head -60
  echo "kept in $work"
  exit 1
fi
rm -rf "$work"
