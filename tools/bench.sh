#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them. Extra arguments go to the benchmark binary
# (for example --benchmark_filter=Prefs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh" --bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DATELIER_BUILD_TESTS=OFF -DATELIER_BUILD_BENCH=ON >/dev/null
cmake --build "$root/build-bench" --target atelier-bench -j"$(nproc)"
exec "$root/build-bench/atelier-bench" "$@"
