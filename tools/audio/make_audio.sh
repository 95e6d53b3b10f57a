#!/usr/bin/env bash
# Makes the game's voice lines and sound effects with espeak-ng and sox (Debian packages of those names).
# Output: small mono OGG files in data/audio/. Deterministic for a given espeak-ng/sox version.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/data/audio"
mkdir -p "$out/voice" "$out/sfx"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# voice NAME VOICE PITCH SPEED "TEXT"
voice() {
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$tmp/v.wav" "$5"
  sox "$tmp/v.wav" -r 22050 -c 1 "$out/voice/$1.ogg" norm -3 fade t 0.01 0 0.05
}

# The girls: a bright voice. The boy: a lower one.
for who in girl boy; do
  if [[ $who == girl ]]; then v="en-us+f3"; p=70; else v="en-us+m3"; p=40; fi
  voice "${who}_ugu_1" "$v" "$p" 150 "Mm hm!"
  voice "${who}_ugu_2" "$v" "$p" 150 "Ooh, nice!"
  voice "${who}_angry_1" "$v" "$p" 160 "Hey!"
  voice "${who}_angry_2" "$v" "$p" 160 "Oh no, not that!"
  voice "${who}_boring_1" "$v" "$p" 130 "I'm getting bored..."
  voice "${who}_boring_2" "$v" "$p" 130 "Let's try something new!"
  voice "${who}_fun_1" "$v" "$p" 160 "Wow, amazing!"
  voice "${who}_fun_2" "$v" "$p" 160 "I love it!"
done

# Sound effects, synthesised.
sox -n -r 22050 -c 1 "$out/sfx/chime.ogg" synth 0.6 sine 1320 sine 1760 fade t 0 0.6 0.5 gain -8
sox -n -r 22050 -c 1 "$out/sfx/sparkle.ogg" synth 0.5 sine 2000-3200 fade t 0 0.5 0.4 gain -10
sox -n -r 22050 -c 1 "$out/sfx/whoosh.ogg" synth 0.5 pinknoise fade q 0.1 0.5 0.3 highpass 800 gain -12
sox -n -r 22050 -c 1 "$out/sfx/click.ogg" synth 0.05 sine 900 fade t 0 0.05 0.04 gain -6
# A camera shutter: the blade's snap, a short pause, the mirror's softer return.
sox -n -r 22050 -c 1 "$tmp/snap.wav" synth 0.035 whitenoise fade t 0 0.035 0.03 highpass 1500 gain -6
sox -n -r 22050 -c 1 "$tmp/gap.wav" trim 0 0.05
sox -n -r 22050 -c 1 "$tmp/back.wav" synth 0.05 whitenoise fade t 0 0.05 0.045 bandpass 2500 1200 gain -12
sox "$tmp/snap.wav" "$tmp/gap.wav" "$tmp/back.wav" "$out/sfx/shutter.ogg"
# A gentle music loop: a I-vi-IV-V arpeggio in C, 8 seconds.
parts=()
i=0
for chord in "261.6 329.6 392.0" "220.0 261.6 329.6" "174.6 220.0 261.6" "196.0 246.9 293.7"; do
  for n in $chord $chord; do
    sox -n -r 22050 -c 1 "$tmp/n$i.wav" synth 0.333 triangle "$n" fade t 0.01 0.333 0.2 gain -16
    parts+=("$tmp/n$i.wav"); i=$((i+1))
  done
done
sox "${parts[@]}" "$tmp/loop.wav"
sox "$tmp/loop.wav" "$out/sfx/music_loop.ogg" reverb 30
ls -la "$out/voice" "$out/sfx" | awk '{s+=$5} END {print "total bytes:", s}'
