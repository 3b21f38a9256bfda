#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages, through apt-get), then
# builds and runs every test: the plain GCC build at -O3, the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, the tests that start
# threads under ThreadSanitizer, a clang build of everything (benchmarks
# included) with its suite, and each decoder's fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
# Compiler-cache hits across checkouts in other folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
./scripts/install-deps.sh
jobs="${JOBS:-$(./scripts/build-jobs.sh)}"

for preset in default asan tsan clang; do
  echo "== test.sh: $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset"
done

echo "== test.sh: fuzz"
./scripts/run-fuzz.sh "$jobs"
