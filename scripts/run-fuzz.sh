#!/usr/bin/env bash
# Runs each libFuzzer target a few seconds over a copy of its seed corpus
# (copied, so the checked-in seeds stay as they are). The targets live in the
# `asan` tree, which shares its objects with the sanitizer suite; only they
# and what they link are built here if that tree is not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
seconds="${FUZZ_SECONDS:-5}"
# A target's own flags. A script ends within its time budget, so an input
# that runs past ten seconds where the budget cannot see it (native work) is
# a failure, not a slow input.
target_flags() {
  case "$1" in
    script_fuzz) echo "-timeout=10" ;;
  esac
}

cmake --preset asan
cmake --build --preset asan -j "$jobs" --target fuzz_all
# The targets run side by side, as many at once as the build's jobs: each
# runs for its seconds whatever the machine does, so one after another they
# would take their seconds times the number of targets. Each one's output is
# kept and printed whole when it ends; any failure fails the stage, after
# every target has run.
logs="build/asan/fuzz-logs"
rm -rf "$logs" && mkdir -p "$logs"
run_one() {
  local target="$1" work="build/asan/fuzz-corpus/$1"
  rm -rf "$work" && mkdir -p "$work" && cp "fuzz/corpus/$target/"* "$work"/
  # shellcheck disable=SC2046  # the flags are words
  if "./build/asan/fuzz/$target" $(target_flags "$target") -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 "$work" \
      > "$logs/$target.log" 2>&1; then
    echo "fuzz: $target passed"
  else
    echo "fuzz: $target FAILED"
    cat "$logs/$target.log"
    return 1
  fi
}
failed=0
running=0
for corpus in fuzz/corpus/*/; do
  run_one "$(basename "$corpus")" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
