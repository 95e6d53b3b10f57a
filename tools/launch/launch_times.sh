#!/usr/bin/env bash
# Launch to first presented frame, in a window: the game's own figures ("first frame presented", "first scene
# presented") beside a bare SDL window, launches interleaved so a busy machine slows all alike.
#   tools/launch/launch_times.sh GAME_BINARY [RUNS] [first|later]...
# "first" starts with an empty raster cache, "later" with the cache an earlier start left. Every run shares one
# cache folder otherwise, so that the GL driver's own shader cache is as warm for the game as for the bare
# window. Needs DISPLAY.
set -euo pipefail
game="$1"; runs="${2:-7}"; shift 2 || true
modes=("$@"); [ ${#modes[@]} -eq 0 ] && modes=(first later)
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
g++ -O2 -o "$work/bare" "$here/bare_window.cpp" $(sdl2-config --cflags --libs)

# One launch: prints "<first frame ms> <first scene ms>" once the game has logged both, then ends it.
launch() {
    local cache="$1" data="$work/data-$RANDOM"
    XDG_CACHE_HOME="$cache" "$game" --data-dir "$data" >/dev/null 2>&1 &
    local pid=$! log="$data/game.log"
    local after=0
    for _ in $(seq 400); do
        grep -q "first scene presented" "$log" 2>/dev/null && break
        # A build that logs only its first frame is given a second more, then ended.
        grep -q "first frame presented" "$log" 2>/dev/null && after=$((after + 1)) && [ "$after" -gt 40 ] && break
        sleep 0.025
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    local frame scene
    frame=$(sed -n 's/.*first frame presented \([0-9]*\) ms.*/\1/p' "$log" | head -1)
    scene=$(sed -n 's/.*first scene presented \([0-9]*\) ms.*/\1/p' "$log" | head -1)
    echo "${frame:-?} ${scene:--}"
    rm -rf "$data"
}

stats() { sort -n | awk '{a[NR]=$1} END {if (NR) printf "min %d median %d max %d (n=%d)", a[1], a[int((NR+1)/2)], a[NR], NR}'; }

declare -A frames scenes
bare=""
cache="$work/cache"
XDG_CACHE_HOME="$cache" "$work/bare" >/dev/null
launch "$cache" >/dev/null  # warms the driver's caches and leaves rasters for "later"
for i in $(seq "$runs"); do
    bare+="$(XDG_CACHE_HOME="$cache" "$work/bare")"$'\n'
    for mode in "${modes[@]}"; do
        [ "$mode" = first ] && rm -rf "$cache/atelier-duo"
        [ "$mode" = later ] && [ ! -d "$cache/atelier-duo" ] && launch "$cache" >/dev/null
        read -r f s < <(launch "$cache")
        frames[$mode]+="$f"$'\n'; scenes[$mode]+="$s"$'\n'
    done
done
echo "bare SDL window:            $(printf '%s' "$bare" | stats)"
for mode in "${modes[@]}"; do
    echo "game, $mode start, frame:   $(printf '%s' "${frames[$mode]}" | grep -v '?' | stats)"
    echo "game, $mode start, scene:   $(printf '%s' "${scenes[$mode]}" | grep -v -- '-' | stats)"
done
