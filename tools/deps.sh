#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test. As root it runs apt-get; otherwise it
# prints the one apt-get line to run.
#   tools/deps.sh [--test | --bench | --faults | --web] [--list]
# --faults adds what tools/fault_kill.sh needs (its store check is a Python script); --web is what tools/web.sh
# needs instead (emscripten, chromium, node and npm from any source); --list prints the packages of the mode, one
# a line, and installs nothing.
set -euo pipefail
mode="${1:-}"
list=0
for a in "$@"; do [[ "$a" == --list ]] && list=1; done

PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libsqlite3-dev
)
if [[ "$mode" == "--test" || "$mode" == "--bench" ]]; then
  PACKAGES+=(googletest libgtest-dev libbenchmark-dev desktop-file-utils appstream python3 clang-format clang-tidy flake8)
fi
if [[ "$mode" == "--bench" ]]; then
  # The window measurements (bench/idle_cpu.sh, tools/launch/window_frames.sh) run under their own X server.
  PACKAGES+=(xvfb xdotool imagemagick)
fi
if [[ "$mode" == "--faults" ]]; then
  PACKAGES+=(python3)
fi
if [[ "$mode" == "--web" ]]; then
  PACKAGES=(emscripten chromium brotli tcl dpkg-dev cmake make python3 nlohmann-json3-dev)
fi
if (( list )); then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ "$mode" == "--web" ]]; then
  # node from any source will do (the browser tests need npm too); Debian's when there is none.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi

if (( ${#missing[@]} == 0 )); then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
