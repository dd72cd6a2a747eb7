#!/usr/bin/env bash
# Configures (once) and builds the tree into build/. Extra arguments go to cmake.
# UGYV_JOBS sets how many compiles run at once (default: one per core).
# BUILD_TARGETS (names separated by blanks) builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # A fresh clone in another folder reuses the cache.
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  # Lets ccache cache the compiles that use the precompiled headers.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Configuring every time is cheap and picks up folders added since the last run.
cmake -S . -B build -G Ninja "${launcher[@]}" "$@" >/dev/null
targets=()
for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build build -j "${UGYV_JOBS:-$(nproc)}" "${targets[@]}"
