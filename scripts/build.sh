#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): everything, or with --programs Vorel
# and Tarvio alone (no test, benchmark or tool; scripts/run-vorel.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
tests=ON
[ "${1:-}" = --programs ] && tests=OFF
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVT_BUILD_TESTS=$tests >/dev/null
cmake --build "$build" -j"$(nproc)"
