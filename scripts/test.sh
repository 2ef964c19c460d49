#!/usr/bin/env bash
# The whole test suite: installs what it needs, builds the release tree and runs
# every ctest label, then builds the sanitizer tree (ASan + UBSan) and runs the
# unit tests again under it. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs" -L 'unit|ui|e2e|bench-smoke'

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --preset asan -j "$jobs" -L unit
