#!/usr/bin/env bash
# Headless launch to the first scene's first frame: the game's own figure ("first frame run ... ms after launch",
# counted from before main) and the whole process to its exit, for one or more game binaries, launches
# interleaved so a busy machine slows all alike. Each launch has a fresh data folder and plays a one-line script.
#   tools/launch/headless_times.sh RUNS GAME_BINARY [REFERENCE_BINARY]...
set -euo pipefail
runs="$1"; shift
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
printf 'frames 1\n' > "$work/one.script"
stats() { sort -n | awk '{a[NR]=$1} END {if (NR) printf "min %d median %d max %d (n=%d)", a[1], a[int((NR+1)/2)], a[NR], NR}'; }
declare -A first whole
# One launch each first: the raster cache is then as warm for every binary as it is for a player's later starts.
for game in "$@"; do XDG_CACHE_HOME="$work/cache" "$game" --headless --script "$work/one.script" --data-dir "$work/warm-$RANDOM" >/dev/null 2>&1; done
for _ in $(seq "$runs"); do
    for game in "$@"; do
        data="$work/data-$RANDOM"
        start=$(date +%s%N)
        XDG_CACHE_HOME="$work/cache" "$game" --headless --script "$work/one.script" --data-dir "$data" >/dev/null 2>&1
        end=$(date +%s%N)
        whole[$game]+="$(( (end - start) / 1000000 ))"$'\n'
        f=$(sed -n 's/.*first frame run \([0-9]*\) ms after launch.*/\1/p' "$data/game.log" | head -1)
        [ -n "$f" ] && first[$game]+="$f"$'\n'
        rm -rf "$data"
    done
done
for game in "$@"; do
    echo "$game"
    echo "  first frame: $(printf '%s' "${first[$game]:-}" | stats)"
    echo "  to exit:     $(printf '%s' "${whole[$game]}" | stats)"
done
