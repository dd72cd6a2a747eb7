#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
# UGYV_JOBS sets how many compiles and tests run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
started=$SECONDS
scripts/build.sh
built=$SECONDS
export QT_QPA_PLATFORM=offscreen
# The tests' user configuration is the build's own, never the developer's.
export XDG_CONFIG_HOME="$PWD/build/test-config"
status=0
ctest --test-dir build --output-on-failure -j "${UGYV_JOBS:-$(nproc)}" --timeout 300 || status=$?
echo "Build: $((built - started)) s, tests: $((SECONDS - built)) s"
exit "$status"
