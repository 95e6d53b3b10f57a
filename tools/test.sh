#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the unit tests, the headless scenarios, the check that the
# committed content is what its generators write and the quick checks (format, clang-tidy on the sources changed
# since main, label contrast, flake8 over tools/), in build/ with warnings as errors; a quick pass that kills the
# game at every tenth write to its data folder and checks what each kill left; then the unit tests and scenarios
# again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/.
#
#   tools/test.sh                    both passes (what CI runs)
#   tools/test.sh --no-sanitizers    the first pass only
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitizers=1
for a in "$@"; do
  case "$a" in
    --no-sanitizers) sanitizers=0 ;;
    *) echo "usage: tools/test.sh [--no-sanitizers]" >&2; exit 2 ;;
  esac
done
"$root/tools/deps.sh" --test
cd "$root"
jobs="$(nproc)"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# One pass: configure preset $1, build it, run its tests (extra arguments go to ctest).
pass() {
  local preset="$1"; shift
  echo "== $preset: build and test"
  cmake --preset "$preset" "${launcher[@]}" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs" "$@"
}

pass ci
echo "== kills during a play-through"
"$root/tools/fault_kill.sh" --build "$root/build" --every 10 --jobs "$jobs"
if (( sanitizers )); then
  pass asan --label-exclude 'content|checks|install'
fi
