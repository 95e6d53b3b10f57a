#!/usr/bin/env bash
# Formats C++ sources (.cpp, .h, .inl) with .clang-format, or checks them with .clang-tidy.
#
#   tools/format.sh                 format the C++ files changed since main (committed, staged or not)
#   tools/format.sh --all           format every tracked C++ file (the one reformat commit; not on a busy branch)
#   tools/format.sh --check [--all] list the files that would change; exit 1 when there are any (ctest format: --all)
#   tools/format.sh --tidy [--all] [FILE..]
#                                   clang-tidy on FILEs (default: the .cpp files changed since main; --all: every
#                                   tracked .cpp), using build/ (--build DIR for another); exit 1 on any finding.
#                                   ctest tidy runs the changed files: the whole tree is about 27 minutes of CPU time.
#   --jobs N                        files checked at once by --tidy (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

mode=format all=0 files=() build=build jobs="$(nproc)"
while (( $# )); do
  case "$1" in
    --all) all=1 ;;
    --check) mode=check ;;
    --tidy) mode=tidy ;;
    --build) build="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    -*) echo "format.sh: unknown option $1" >&2; exit 2 ;;
    *) files+=("$1") ;;
  esac
  shift
done

cxx='\.(cpp|h|inl)$'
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
    # shellcheck disable=SC2016  # $1 is the inner shell's
    off="$(printf '%s\n' "${files[@]}" |
           xargs -P "$jobs" -I{} sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} | sort)"
    [[ -z "$off" ]] && exit 0
    echo "$off"
    echo "format.sh: run tools/format.sh on the files above" >&2
    exit 1
    ;;
  tidy)
    [[ -f "$build/compile_commands.json" ]] || { echo "format.sh: configure $build/ first (cmake --preset ci)" >&2; exit 2; }
    # Only sources the build compiles (the fuzz targets are not in the ci build, the benchmarks only where it
    # was configured with them).
    mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep -E '\.cpp$' | grep -v '^tests/fuzz/' |
                           while read -r f; do grep -qF "\"$root/$f\"" "$build/compile_commands.json" && echo "$f"; done || true)
    (( ${#sources[@]} )) || { echo "format.sh: no .cpp files to check"; exit 0; }
    set +e
    printf '%s\n' "${sources[@]}" |
      xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>&1 | grep -v ' warnings\? generated\.$'
    status=("${PIPESTATUS[@]}")
    set -e
    if (( status[1] != 0 )); then echo "format.sh: clang-tidy found the problems above in ${#sources[@]} files" >&2; exit 1; fi
    echo "format.sh: clang-tidy is clean on ${#sources[@]} files"
    ;;
esac
