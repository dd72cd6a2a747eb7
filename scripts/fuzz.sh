#!/usr/bin/env bash
# Fuzzes one harness of tests/fuzz/ for a developer: scripts/fuzz.sh NAME SECONDS
# [libFuzzer options...], such as -fork=1 -ignore_crashes=1 to go on past a
# known fault.
# NAME is the harness's name in its folder's ugyv_fuzz(NAME ...) line. The tree
# is built with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/; the saved corpus seeds the run, new inputs go to
# build-fuzz/corpus/NAME and a failing input to build-fuzz/artifacts/NAME/.
# Copy an input worth keeping into the harness's corpus/ folder by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
name=${1:?usage: scripts/fuzz.sh NAME SECONDS}
seconds=${2:?usage: scripts/fuzz.sh NAME SECONDS}
jobs=${JOBS:-3}

# clang and its sanitizer and fuzzer runtimes (Debian's packages).
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/install-deps.sh

folder=$(grep -l -E "ugyv_fuzz\\($name( |\\))" tests/fuzz/*/CMakeLists.txt | head -n 1 | xargs -r dirname)
[ -n "$folder" ] || { echo "No harness named $name under tests/fuzz/" >&2; exit 2; }

launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The shared precompiled headers are made without the sanitizers, which clang
# refuses to mix.
cmake -S . -B build-fuzz -G Ninja "${launcher[@]}" -DUGYV_FUZZ=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$jobs" --target "$name"

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
work=build-fuzz/corpus/$name
artifacts=build-fuzz/artifacts/$name
mkdir -p "$work" "$artifacts"
"build-fuzz/$folder/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" "${@:3}" "$work" "$folder/corpus"
