#!/usr/bin/env bash
# Re-records every checked-in record of data/replays from the game its row
# plays (CheckedInRecordsTest in game/view/replay/replay_verifier_test.cpp,
# program game_view_replay_tests), which writes each file with the summary
# it verifies to: that summary (verdict, score bits, board hash) is what the
# test then pins. The second run checks the files as written, with every
# other test of the program that reads them. Run from the worktree's root;
# the build folder is the first argument (build/dev by default).
set -euo pipefail
build=${1:-build/dev}
ninja -C "$build" -j 3 game_view_replay_tests
tests="$build/game/view/replay/game_view_replay_tests"
DUDOD_WRITE_REPLAYS=1 "$tests" --gtest_filter='Files/CheckedInRecordsTest.*'
"$tests"
