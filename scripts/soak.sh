#!/usr/bin/env bash
# The long soak of the headless game: many levels back to back with the automatic finger, random
# strokes, restarts in play and pauses; prints pool sizes and memory at the start, after the first
# levels and at the end, and fails on a leak, a stuck level or memory that keeps growing.
#
#   scripts/soak.sh [FRAMES] [SEED]      (default 150000 frames, seed 7)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target app_tests
CARVE_SOAK_FRAMES=${1:-150000} CARVE_SOAK_SEED=${2:-7} "$build/tests/app_tests" --gtest_filter='Soak.*'
