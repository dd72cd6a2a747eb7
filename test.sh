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
jobs="${UGYV_JOBS:-$(nproc)}"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 -LE sane-device || status=$?
# The scanner library's test device reads each page on a thread of its own
# and cancels that thread at the page's end; now and then the cancel catches
# the thread inside the C library's allocator, which stays locked, and the
# scan never ends. That is the library's, not ours: a case that runs out of
# its time is run again, up to three times in all.
ctest --test-dir build --output-on-failure -j "$jobs" -L sane-device --repeat after-timeout:3 || status=$?
echo "Build: $((built - started)) s, tests: $((SECONDS - built)) s"
exit "$status"
