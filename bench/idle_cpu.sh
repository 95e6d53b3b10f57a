#!/usr/bin/env bash
# Idle CPU on a static screen, in a window: the game on the dressing room's girl list (a returning player,
# nothing moving) beside a bare SDL loop that presents one texture every frame (tools/launch/bare_loop.cpp),
# run in turn so a busy machine slows both alike. Each run samples the process's CPU time over WINDOW seconds
# once the screen has settled, and prints "% of a core" for each and their ratio, as min / median / max.
#   bench/idle_cpu.sh GAME_BINARY [RUNS] [WINDOW_SECONDS]      (needs DISPLAY)
set -euo pipefail
game="$1"; runs="${2:-5}"; window="${3:-8}"
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
g++ -O2 -o "$work/bare" "$here/tools/launch/bare_loop.cpp" $(sdl2-config --cflags --libs)
printf 'set-pref Tutor_Complete int 1\nquit\n' > "$work/setup.script"
tick=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of a core that PID spends over the window, after `settle` seconds.
sample() {
    local pid="$1" settle="$2" a b
    sleep "$settle"; a=$(cpu_ticks "$pid")
    sleep "$window"; b=$(cpu_ticks "$pid")
    echo "scale=1; 100 * ($b - $a) / $tick / $window" | bc
}
stats() { sort -n | awk '{v[NR]=$1} END {printf "%s / %s / %s", v[1], v[int((NR+1)/2)], v[NR]}'; }

game_pct=() bare_pct=() ratio=()
for i in $(seq "$runs"); do
    data="$work/data-$i"
    "$game" --headless --data-dir "$data" --script "$work/setup.script" >/dev/null 2>&1
    "$game" --data-dir "$data" >/dev/null 2>&1 & gpid=$!
    g=$(sample "$gpid" 8); kill "$gpid"; wait "$gpid" 2>/dev/null || true
    "$work/bare" $((window + 4)) & bpid=$!
    b=$(sample "$bpid" 2); kill "$bpid" 2>/dev/null; wait "$bpid" 2>/dev/null || true
    game_pct+=("$g"); bare_pct+=("$b"); ratio+=("$(echo "scale=2; $g / $b" | bc)")
    echo "run $i: game $g %, bare loop $b %"
done
echo "game (% of a core, min/median/max):      $(printf '%s\n' "${game_pct[@]}" | stats)"
echo "bare loop (% of a core, min/median/max): $(printf '%s\n' "${bare_pct[@]}" | stats)"
echo "game / bare loop (min/median/max):       $(printf '%s\n' "${ratio[@]}" | stats)"
