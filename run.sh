#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages, through apt-get), builds
# the client and runs it; arguments go to `dudod` (`./run.sh --help`).
set -euo pipefail
cd "$(dirname "$0")"
# Compiler-cache hits across checkouts in other folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
./scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "${JOBS:-$(./scripts/build-jobs.sh)}" --target dudod
exec ./build/default/apps/dudod/dudod "$@"
