#!/usr/bin/env bash
# A play-through in a real window, tapped as a player would, then the game's own frame figures scene by scene
# ("frames in SCENE: ..." and every "slow frame" line of its game.log).
#   tools/launch/window_frames.sh GAME_BINARY [SHOTS_DIR]
# Without DISPLAY it starts its own X server (Xvfb). With SHOTS_DIR it saves a screenshot after each step, to
# check that the taps land where they are meant to. `tools/deps.sh --bench` installs what it uses.
set -euo pipefail
game="$(realpath "$1")"; shots="${2:-}"
work="$(mktemp -d)"; server=""
cleanup() { [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:47
    Xvfb "$DISPLAY" -screen 0 1000x1000x24 >/dev/null 2>&1 & server=$!
    sleep 1
fi
[ -n "$shots" ] && mkdir -p "$shots"

"$game" --fresh --data-dir "$work/data" --windowed 540x960 --seed 7 >/dev/null 2>&1 & pid=$!
log="$work/data/game.log"
for _ in $(seq 200); do grep -q "first scene presented" "$log" 2>/dev/null && break; sleep 0.05; done
win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
step=0
# tap X Y [SECONDS]: a tap at a pixel of the game's 540x960 window, then a pause for what it starts.
tap() {
    xdotool mousemove --window "$win" "$1" "$2" click 1
    sleep "${3:-0.8}"
    step=$((step + 1))
    [ -n "$shots" ] && import -window "$win" "$shots/$(printf %02d "$step")-$1-$2.png" || true
}
sleep 6          # the preloader, then the couple list with the tutorial
tap 270 60       # skip the tutorial
tap 170 480      # a girl's card
tap 400 690      # Back on the card: the list again
tap 170 480
tap 165 670      # choose her
tap 360 815      # Go
tap 120 360      # Paris
tap 270 695 2.5  # let's go: the dressing room
for x in 478 378 278 178; do   # a few groups, an item or two of each
    tap "$x" 790
    tap 100 890 0.5
    tap 220 890 0.5
done
tap 490 45 2     # Back: home
tap 270 650 2    # Play: the couples
tap 60 60 2      # the trophies
tap 40 105 2     # and back
tap 335 480 1.5  # a new couple
tap 380 520      # another girl's card
tap 165 670      # choose her
tap 360 815
tap 270 540      # Rome
tap 270 695 2.5
tap 478 790
tap 100 890 0.5
tap 490 45 2     # home
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true; pid=""
grep -E "frames in|slow frame" "$log" | sed 's/^[^]]*] *//'
[ -n "${KEEP_LOG:-}" ] && cp "$log" "$KEEP_LOG"
