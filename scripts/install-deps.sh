#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the client need, only
# those that are missing. Made for Debian 12 (bookworm). Works as root on a
# bare machine (no compiler, no make, no package lists yet) or through sudo.
set -euo pipefail

packages=(
  # compilers and build tools: a bare machine has none of them
  build-essential
  cmake
  ninja-build
  pkg-config
  ccache
  clang
  clang-14
  libclang-rt-14-dev
  libfuzzer-14-dev
  # the sanitizer tree links with lld (some five times faster than GNU ld)
  lld
  lld-14
  # libraries the code links
  libsimdjson-dev
  libbson-dev
  liblz4-dev
  libssl-dev
  libasio-dev
  libpugixml-dev
  duktape-dev
  libmuparser-dev
  libcurl4-openssl-dev
  libcli11-dev
  libsdl2-dev
  libsdl2-ttf-dev
  libsdl2-image-dev
  libsdl2-mixer-dev
  # a font with Latin, Chinese, Japanese and Korean glyphs for on-screen text
  fonts-wqy-microhei
  # tests and benchmarks (Python runs the data generators' --check tests)
  python3
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  # the phrase tables the check of the traditional Chinese texts converts with
  opencc
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: missing packages and neither root nor sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
