#!/usr/bin/env bash
# Fuzzes the scene loader (with its template look-ahead), the automation-script parser and the stored values the
# jury show and the personal area read, under AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]  (default 60 s; targets SceneLoaderFuzz ScriptParserFuzz StoredValuesFuzz)
# Builds with clang in build-fuzz/, seeds each corpus from data/ and tests/scenarios/, and exits non-zero when a
# target crashes; the input that did it is kept in build-fuzz/crashes/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(SceneLoaderFuzz ScriptParserFuzz StoredValuesFuzz)
out="$root/build-fuzz"
jobs="${FUZZ_BUILD_JOBS:-4}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DATELIER_BUILD_FUZZ=ON \
  -DATELIER_BUILD_TESTS=OFF -DATELIER_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$jobs" --target "${targets[@]}"

seed() {  # seed DIR FILES...: a fresh corpus folder holding copies of FILES
  local dir="$1"
  shift
  mkdir -p "$dir"
  local n=0
  for f in "$@"; do cp "$f" "$dir/seed-$((n++))"; done
}

status=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  crashes="$out/crashes/$t"
  mkdir -p "$crashes"
  if [ ! -d "$corpus" ]; then
    case "$t" in
      SceneLoaderFuzz) seed "$corpus" $(find "$root/data/scenes" "$root/data/templates" -name '*.json' | sort | head -200) ;;
      ScriptParserFuzz) seed "$corpus" "$root"/tests/scenarios/*.script ;;
      StoredValuesFuzz)
        # Per key a type byte (0 absent, 1 int, 2 float, 3 text) and its value: nothing stored, a few crowns and
        # presents with a pending one, and every count at the int limit.
        mkdir -p "$corpus"
        printf '\0\0\0\0\0\0\0' >"$corpus/seed-0"
        printf '\1\3\0\0\0\1\2\0\0\0\1\1\0\0\0\1\22\0\0\0\1\1\0\0\0' >"$corpus/seed-1"
        printf '\1\377\377\377\177\1\377\377\377\177\1\1\0\0\0\1\24\0\0\0' >"$corpus/seed-2"
        ;;
    esac
  fi
  echo "== $t: ${seconds}s, corpus $corpus"
  # The game's error lines for refused inputs would drown the report: they go to a file beside the corpus.
  if ! ( cd "$crashes" && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
         "$out/$t" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=4096 \
         -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" 2>"$out/$t.log" ); then
    status=1
    echo "!! $t crashed; see $out/$t.log and $crashes/"
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$out/$t.log" || tail -5 "$out/$t.log"
done
exit $status
