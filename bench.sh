#!/usr/bin/env bash
# Builds the release build and runs the benchmarks in bench/.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh build
if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVIX_TESTS=OFF
fi
cmake --build build/release --target plovix_bench plovix plovix_icons
QT_QPA_PLATFORM=offscreen build/release/bench/plovix_bench "$@"
