#!/usr/bin/env bash
# Times again, one at a time and without the compiler cache, the compile
# steps that took longest in a built tree (by its .ninja_log), and prints the
# CPU seconds and peak memory of each, heaviest first. CPU time is what a
# loaded machine changes least; the peak memory is what scripts/build-jobs.sh
# budgets per compiler.
# A third argument keeps only the steps whose output matches it (an awk
# regular expression), to time one folder's steps before and after a change:
#   scripts/time-compiles.sh build/asan [how many, 20 unless told] [output regex]
set -euo pipefail
tree="${1:?usage: time-compiles.sh <build dir> [count] [output regex]}"
count="${2:-20}"
only="${3:-}"
log="$tree/.ninja_log"
db="$tree/compile_commands.json"
[ -f "$log" ] && [ -f "$db" ] || { echo "time-compiles: build $tree first" >&2; exit 1; }

# The last record of each output wins: a later rebuild replaces an earlier.
awk -F'\t' -v only="$only" 'NR > 1 && $4 ~ /\.(o|pch)$/ && $4 ~ only { t[$4] = $2 - $1 } END { for (o in t) print t[o] "\t" o }' "$log" |
  sort -rn | head -n "$count" | cut -f2 |
  python3 -c '
import json, os, shlex, subprocess, sys, tempfile
tree, db = sys.argv[1], json.load(open(sys.argv[2]))
by_output = {}
for entry in db:
    args = shlex.split(entry["command"])
    if "-o" in args:
        by_output[args[args.index("-o") + 1]] = entry
rows = []
for line in sys.stdin:
    out = line.strip()
    entry = by_output.get(out)
    if entry is None:
        continue
    args = shlex.split(entry["command"])
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    with tempfile.TemporaryDirectory() as tmp:
        args[args.index("-o") + 1] = os.path.join(tmp, "o.o")
        args = [a for a in args if a not in ("-MD",)]
        if "-MF" in args:
            i = args.index("-MF"); del args[i:i + 2]
        if "-MT" in args:
            i = args.index("-MT"); del args[i:i + 2]
        stats = os.path.join(tmp, "time")
        subprocess.run(["/usr/bin/time", "-o", stats, "-f", "%U %S %M"] + args,
                       cwd=entry["directory"], check=True)
        user, system, kib = open(stats).read().split()
    rows.append((float(user) + float(system), int(kib), os.path.relpath(entry["file"])))
for cpu, kib, name in sorted(rows, reverse=True):
    print(f"{cpu:7.1f} s  {kib / 1024:6.0f} MiB  {name}")
' "$tree" "$db"
