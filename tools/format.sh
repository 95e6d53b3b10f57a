#!/usr/bin/env bash
# Formats C++ sources with .clang-format, or checks them with .clang-tidy.
#
#   tools/format.sh                 format the C++ files changed since main (committed, staged or not)
#   tools/format.sh --all           format every tracked C++ file (the one reformat commit; not on a busy branch)
#   tools/format.sh --check [--all] list the files that would change; exit 1 when there are any
#   tools/format.sh --tidy [FILE..] clang-tidy on FILEs (default: the changed .cpp files), using build/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

mode=format all=0 files=()
for a in "$@"; do
  case "$a" in
    --all) all=1 ;;
    --check) mode=check ;;
    --tidy) mode=tidy ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    -*) echo "format.sh: unknown option $a" >&2; exit 2 ;;
    *) files+=("$a") ;;
  esac
done

cxx='\.(cpp|h)$'
if (( ${#files[@]} == 0 )); then
  if (( all )); then
    mapfile -t files < <(git ls-files | grep -E "$cxx" || true)
  else
    base="$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)"
    mapfile -t files < <({ git diff --name-only --diff-filter=d "$base"; git ls-files --others --exclude-standard; } |
                         sort -u | grep -E "$cxx" || true)
  fi
fi
(( ${#files[@]} )) || { echo "format.sh: no C++ files to look at"; exit 0; }

case "$mode" in
  format)
    clang-format -i "${files[@]}"
    ;;
  check)
    bad=0
    for f in "${files[@]}"; do
      if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then echo "$f"; bad=1; fi
    done
    exit "$bad"
    ;;
  tidy)
    [[ -f build/compile_commands.json ]] || { echo "format.sh: configure build/ first (cmake -S . -B build)" >&2; exit 2; }
    mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep -E '\.cpp$' || true)
    (( ${#sources[@]} )) || { echo "format.sh: no .cpp files to check"; exit 0; }
    clang-tidy -p build --quiet "${sources[@]}"
    ;;
esac
