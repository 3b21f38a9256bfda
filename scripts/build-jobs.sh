#!/usr/bin/env bash
# Prints how many compilers may run at once: one per core, but no more than
# the memory holds. A sanitizer build of the heaviest files takes close to
# 2 GiB a compiler, and running out of memory kills the build half way.
set -euo pipefail
cores=$(nproc)
kib=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$(( kib / (2560 * 1024) ))
jobs=$(( cores < by_memory ? cores : by_memory ))
echo $(( jobs < 1 ? 1 : jobs ))
