#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time.
#
#   scripts/fuzz.sh [SECONDS] [-runs=N] [TARGET...]
#
# SECONDS per target (default 60 when neither a time nor -runs is given); -runs=N stops a target
# after N executions; TARGET names pick targets (save_reader, progress_reader, terrain_clip, touch_pipeline, content_loader, level_link), all by
# default. Seeds come from fuzz/corpus/<target>; what the run learns goes to build-fuzz/corpus/
# <target>, a crashing input to build-fuzz/artifacts/. Any crash, leak, hang or sanitizer report
# stops the script with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

seconds=""
runs=""
targets=()
for arg in "$@"; do
  case "$arg" in
    -runs=*) runs="${arg#-runs=}" ;;
    ''|*[!0-9]*) targets+=("$arg") ;;
    *) seconds="$arg" ;;
  esac
done
[ -z "$seconds" ] && [ -z "$runs" ] && seconds=60
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do [ -e "$src" ] && targets+=("$(basename "$src" .cpp)"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets in fuzz/"
  exit 0
fi

build=${BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCARVE_FUZZ=ON -DCARVE_TESTS=OFF -DCARVE_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

limits=()
[ -n "$seconds" ] && limits+=("-max_total_time=$seconds")
[ -n "$runs" ] && limits+=("-runs=$runs")
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  options=("${limits[@]}" -timeout=10 -print_final_stats=1 "-artifact_prefix=$build/artifacts/$target-")
  [ -f "fuzz/$target.dict" ] && options+=("-dict=fuzz/$target.dict")
  echo "== fuzz_$target ${options[*]}"
  "$build/fuzz/fuzz_$target" "${options[@]}" "$work" "fuzz/corpus/$target"
done
