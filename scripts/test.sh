#!/usr/bin/env bash
# The whole test suite: installs what it needs, checks the formatting, builds
# the release tree and runs every ctest label; builds the fuzz targets (clang,
# ASan + UBSan), replays each one's corpus in fuzz/corpus/<target> and gives
# each a short deterministic run; then builds the sanitizer tree and runs the unit and
# ui tests again under ASan + UBSan; last, builds the Debian package, installs it and
# plays it as a user who is not root, and plays the client under each window manager.
# Exits non-zero on any failure. Compilers run through ccache: a second run, or a
# clone beside another, compiles only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== formatting: every C and C++ file as .clang-format says"
git ls-files -z '*.c' '*.cpp' '*.h' '*.inl' | xargs -0 clang-format --dry-run -Werror ||
  { echo "formatting differs: run clang-format -i on the files above"; exit 1; }

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Paths below the repository are hashed relative to it, so another clone hits the same cache.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD"

echo "== release: build and every test label"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs" -L 'unit|ui|e2e|bench-smoke|web'

echo "== fuzz targets: build, replay fuzz/corpus/<target>, a short deterministic run each (long runs: scripts/fuzz.sh)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
# Every input kept in fuzz/corpus/<target> once, passed as files so that
# nothing is ever written into the tree; a crash or sanitizer report fails.
replay_corpus() {
  local target=$1 name corpus inputs
  name=$(basename "$target")
  corpus=fuzz/corpus/$name
  [ -d "$corpus" ] || return 0
  mapfile -t inputs < <(find "$corpus" -type f | sort)
  ((${#inputs[@]})) || return 0
  "$target" "${inputs[@]}" >/dev/null 2>"build/fuzz/$name.replay.log" ||
    { echo "fuzz corpus replay failed: $target (see build/fuzz/$name.replay.log)"; exit 1; }
  echo "fuzz corpus replayed: $name (${#inputs[@]} inputs)"
}
while IFS= read -r target; do
  replay_corpus "$target"
  "$target" -runs=3000 -seed=1 -max_len=4096 >/dev/null 2>"build/fuzz/$(basename "$target").smoke.log" ||
    { echo "fuzz smoke failed: $target (see build/fuzz/$(basename "$target").smoke.log)"; exit 1; }
  echo "fuzz smoke passed: $(basename "$target")"
done < <(find build/fuzz -type f -executable -name '*fuzz' -not -path '*/CMakeFiles/*' | sort)

echo "== sanitizer tree (ASan + UBSan): unit and ui tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --preset asan -j "$jobs" -L 'unit|ui'

echo "== the installed game: package, install, play to the lobby as nobody; window managers"
bash scripts/test-install.sh
bash scripts/test-window-managers.sh
