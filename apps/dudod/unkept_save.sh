#!/bin/sh
# Plays a run on a data folder that takes no save, and says what a player
# would find: how often the run told that progress may not be kept, its exit
# code, and whether the save kept before the run is still there, byte for
# byte.
#   unkept_save.sh <dudod> <work folder> <folder> <before> <run arguments...>
# <folder>: "in-the-way" (a file stands where the game's data folder goes),
# "full" (a 200 KB file system, filled up before the run) or "read-only"
# (the same file system, made read-only before the run).
# <before>: "kept" signs in once on the writable folder first, so there is
# a save to lose; "none" starts from nothing.
# The file system is mounted in a mount namespace of the script's own, so
# nothing stays mounted on the machine; where the machine allows none, the
# test is skipped (exit 77).
set -u
dudod=$1 work=$2 folder=$3 before=$4
shift 4

case "$folder" in
  in-the-way) ;;
  full|read-only)
    if [ -z "${UNKEPT_SAVE_MOUNTED:-}" ]; then
      unshare --mount --propagation private true 2>/dev/null || { echo "no mount namespace here"; exit 77; }
      exec unshare --mount --propagation private env UNKEPT_SAVE_MOUNTED=1 sh "$0" "$dudod" "$work" "$folder" "$before" "$@"
    fi ;;
  *) echo "unkept_save.sh: no folder kind \"$folder\""; exit 2 ;;
esac

rm -rf "$work" && mkdir -p "$work/config" "$work/data" || exit 2
if [ -n "${UNKEPT_SAVE_MOUNTED:-}" ]; then
  mount -t tmpfs -o size=200k tmpfs "$work/data" || { echo "no tmpfs mount here"; exit 77; }
fi

run() {
  env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$dudod" "$@"
}

if [ "$before" = kept ]; then
  run --headless --exit-after-login > "$work/first.txt" 2>&1 || { cat "$work/first.txt"; exit 2; }
  cp "$work/data/dudod/5000000001.json" "$work/kept.json" || exit 2
fi
case "$folder" in
  in-the-way) rm -rf "$work/data/dudod" && : > "$work/data/dudod" ;;
  full) dd if=/dev/zero of="$work/data/filler" bs=4k 2>/dev/null; [ -s "$work/data/filler" ] ;;
  read-only) mount -o remount,ro "$work/data" ;;
esac || exit 2

out=$(run "$@" 2>&1)
code=$?
printf '%s\n' "$out"
told=$(printf '%s\n' "$out" | grep -c 'dialog: Your progress could not be saved')
kept="nothing was kept before"
if [ "$before" = kept ]; then
  if cmp -s "$work/kept.json" "$work/data/dudod/5000000001.json"; then kept="the kept save is whole"
  else kept="the kept save changed"; fi
fi
echo "told $told times, exit code $code, $kept"
