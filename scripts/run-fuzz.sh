#!/usr/bin/env bash
# Runs each libFuzzer target a few seconds over a copy of its seed corpus
# (copied, so the checked-in seeds stay as they are). The targets live in the
# `asan` tree, which shares its objects with the sanitizer suite; only they
# and what they link are built here if that tree is not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
seconds="${FUZZ_SECONDS:-5}"

cmake --preset asan
cmake --build --preset asan -j "$jobs" --target fuzz_all
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  work="build/asan/fuzz-corpus/$target"
  rm -rf "$work" && mkdir -p "$work" && cp "$corpus"* "$work"/
  echo "fuzz: $target"
  "./build/asan/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 "$work"
done
