#!/usr/bin/env bash
# Prints, for a build tree (build/ unless named): its size on disk, the number of
# build steps and of test programs, and the ten slowest compile steps of the
# builds recorded in its .ninja_log.
set -euo pipefail
tree=${1:-"$(dirname "$0")/../build"}
if [ ! -f "$tree/build.ninja" ]; then
  echo "No Ninja build tree in $tree" >&2
  exit 1
fi
echo "Size on disk:  $(du -sh "$tree" | cut -f1)"
echo "Build steps:   $(cd "$tree" && ninja -t commands | wc -l)"
# Every test program writes one CTest include file when its tests are discovered.
echo "Test programs: $(find "$tree" -name '*_include.cmake' | wc -l)"
echo "Tests:         $(ctest --test-dir "$tree" -N | awk '/^Total Tests:/ { print $3 }')"
echo "Slowest compile steps:"
if [ -f "$tree/.ninja_log" ]; then
  # .ninja_log: start and end in ms, mtime, output, hash; a later line of an output replaces the earlier.
  awk -F'\t' '!/^#/ && $4 ~ /\.(o|gch)$/ { took[$4] = $2 - $1 }
              END { for (out in took) printf "%8.1f s  %s\n", took[out] / 1000, out }' \
    "$tree/.ninja_log" | sort -rn | head -10
else
  echo "  (nothing built yet)"
fi
