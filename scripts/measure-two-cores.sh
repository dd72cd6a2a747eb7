#!/usr/bin/env bash
# Measures what CI pays on a machine of two cores: a clean clone of the given
# commit (default HEAD), an empty compiler cache, every process held to two
# cores, `./test.sh` end to end. Prints the build and the tests apart, the
# sum of the tests' own times and the twenty slowest tests.
# Usage: scripts/measure-two-cores.sh [COMMIT] [CORES]   (CORES default 0,1)
# The clone is left in a temporary folder (printed) for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
cores=${2:-0,1}
work=$(mktemp -d /tmp/measure-two-cores.XXXXXX)
git clone --quiet --no-local . "$work/tree"
git -C "$work/tree" checkout --quiet "$(git rev-parse "$commit")"
mkdir "$work/ccache"
cd "$work/tree"
# Dependencies are installed before the clock starts: CI's machine has them.
scripts/install-deps.sh >/dev/null
started=$SECONDS
status=0
CCACHE_DIR="$work/ccache" UGYV_JOBS=2 taskset -c "$cores" ./test.sh >"$work/test.log" 2>&1 || status=$?
echo "commit $(git rev-parse --short HEAD), cores $cores, exit status $status, $((SECONDS - started)) s in all"
grep -E '^Build: [0-9]+ s, tests: [0-9]+ s$' "$work/test.log" || echo "test.sh ended before the tests"
grep -E 'tests passed|tests failed' "$work/test.log" || true
costs=build/Testing/Temporary/CTestCostData.txt
if [[ -f $costs ]]; then
  # Lines "name runs cost" up to the "---" that starts the failed list.
  awk '/^---/ { exit } NF == 3 { sum += $3 } END { printf "sum of the tests'"'"' own times: %.0f s\n", sum }' "$costs"
  echo "the twenty slowest tests (s):"
  awk '/^---/ { exit } NF == 3 { printf "%8.1f  %s\n", $3, $1 }' "$costs" | sort -rn | head -20
fi
echo "log and tree: $work"
exit "$status"
