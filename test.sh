#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages, through apt-get), then
# builds and runs every test in three trees: the plain GCC build at -O3 (the
# benchmarks built too, not run); one clang tree of the program, the tests
# and the fuzz targets under
# AddressSanitizer and UndefinedBehaviorSanitizer, whose suite runs whole and
# whose fuzz targets each run a few seconds over their seeds, side by side
# and beside that suite; and the tests that start threads under
# ThreadSanitizer. Every tree compiles each folder's library in batches
# (DUDOD_UNITY), and so do the -O3 and AddressSanitizer trees their test
# programs; the ThreadSanitizer tree compiles its threaded test files one
# unit a file; the two clang trees also precompile the headers each target's
# files share. With DUDOD_PRUNE_TREES=1 (CI sets it) a tree is deleted once
# its stages have passed, so the disk holds one tree at a time rather than
# all three.
set -euo pipefail
cd "$(dirname "$0")"
# Compiler-cache hits across checkouts in other folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
./scripts/install-deps.sh
jobs="${JOBS:-$(./scripts/build-jobs.sh)}"

stage() {
  local start=$SECONDS
  echo "== test.sh: $1"
  "${@:2}"
  echo "== test.sh: $1 took $((SECONDS - start)) s"
}

tree() {
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1"
}

# A sanitizer tree takes the disk some seconds to delete: it is moved aside
# and deleted while the next tree builds.
prune() {
  if [ "${DUDOD_PRUNE_TREES:-0}" = 1 ]; then
    local aside="build/.deleting-$1"
    rm -rf "$aside"
    mv "build/$1" "$aside"
    rm -rf "$aside" &
    echo "== test.sh: build/$1 deleted"
  fi
}

# The fuzz targets run beside the sanitizer suite: each runs for its fixed
# seconds whatever else runs, so they take the cores the suite's last,
# longest entries leave idle rather than a stage of their own. Their output
# is printed whole after the suite's.
asan_and_fuzz() {
  cmake --preset asan
  cmake --build --preset asan -j "$jobs"
  local out="build/asan/fuzz.out" fuzz rc=0
  ./scripts/run-fuzz.sh "$jobs" > "$out" 2>&1 &
  fuzz=$!
  ctest --preset asan || rc=1
  if ! wait "$fuzz"; then
    echo "== test.sh: a fuzz target failed"
    rc=1
  fi
  cat "$out"
  return "$rc"
}

# The widest stage first: it builds every target and runs every test.
stage "asan and fuzz" asan_and_fuzz
prune asan
stage default tree default
prune default
stage tsan tree tsan
prune tsan
wait
