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
# The music: a gentle arpeggio piece in C of 32 bars (64 s) that goes round before it repeats, so a player does
# not hear the loop: eight phrases of four chords, each phrase its own chords, arpeggio figure and tune, with a
# soft bass under them. Each bar is one chord for 2 s: six arpeggio notes of 1/3 s.
freq() {  # note name (C4, A3, F#4...) -> Hz
  python3 -c "import sys; n='CCDDEFFGGAAB'; o={'C':0,'D':2,'E':4,'F':5,'G':7,'A':9,'B':11}
s=sys.argv[1]; k=o[s[0]]+(1 if '#' in s else 0); oc=int(s[-1]); print('%.2f' % (440*2**((k+12*(oc+1)-69)/12)))" "$1"
}
# chord roots with their three notes, and the figures: the order in which a bar plays the chord's notes.
declare -A CH=([C]="C4 E4 G4" [Am]="A3 C4 E4" [F]="F3 A3 C4" [G]="G3 B3 D4" [Em]="E3 G3 B3" [Dm]="D3 F3 A3" [E7]="E3 G#3 D4")
declare -A BASS=([C]=C3 [Am]=A2 [F]=F2 [G]=G2 [Em]=E2 [Dm]=D2 [E7]=E2)
FIG=("0 1 2 0 1 2" "0 1 2 1 0 1" "0 2 1 2 0 2" "2 1 0 1 2 1")
PHRASES=("C Am F G" "C Am F G" "Am F C G" "F G Em Am" "Dm G C Am" "F G C C" "Am Em F C" "Dm E7 Am G")
TUNES=("" "E5 - D5 -" "C5 - E5 -" "A4 B4 G4 C5" "" "A4 - G4 -" "E5 G4 A4 E4" "F4 G#4 C5 D5")
bar=0; arp=(); low=(); top=()
for p in "${!PHRASES[@]}"; do
  read -r -a chords <<< "${PHRASES[$p]}"
  read -r -a tune <<< "${TUNES[$p]}"
  read -r -a fig <<< "${FIG[$((p % 4))]}"
  for c in 0 1 2 3; do
    read -r -a notes <<< "${CH[${chords[$c]}]}"
    for j in "${fig[@]}"; do
      f=$(freq "${notes[$j]}")
      sox -n -r 22050 -c 1 "$tmp/a$bar-$j-${#arp[@]}.wav" synth 0.3333 triangle "$f" fade t 0.01 0.3333 0.2 gain -17
      arp+=("$tmp/a$bar-$j-${#arp[@]}.wav")
    done
    sox -n -r 22050 -c 1 "$tmp/b$bar.wav" synth 2 sine "$(freq "${BASS[${chords[$c]}]}")" fade t 0.05 2 1.2 gain -19
    low+=("$tmp/b$bar.wav")
    t="${tune[$c]:--}"
    if [[ $t == - ]]; then sox -n -r 22050 -c 1 "$tmp/m$bar.wav" trim 0 2
    else sox -n -r 22050 -c 1 "$tmp/m$bar.wav" synth 2 sine "$(freq "$t")" fade t 0.08 2 1.4 gain -21; fi
    top+=("$tmp/m$bar.wav")
    bar=$((bar + 1))
  done
done
sox "${arp[@]}" "$tmp/arp.wav"
sox "${low[@]}" "$tmp/low.wav"
sox "${top[@]}" "$tmp/top.wav"
# Mono, 22 kHz, a low Vorbis quality: about 2 kB a second.
sox -m "$tmp/arp.wav" "$tmp/low.wav" "$tmp/top.wav" -C 0 "$out/sfx/music_loop.ogg" reverb 30 norm -4
ls -la "$out/voice" "$out/sfx" | awk '{s+=$5} END {print "total bytes:", s}'
