#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each a few seconds over a copy of its
# seed corpus (copied, so the checked-in seeds stay as they are).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
seconds="${FUZZ_SECONDS:-5}"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  work="build/fuzz/corpus/$target"
  rm -rf "$work" && mkdir -p "$work" && cp "$corpus"* "$work"/
  echo "fuzz: $target"
  "./build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 "$work"
done
