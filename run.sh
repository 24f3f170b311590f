#!/usr/bin/env bash
# Builds the release build of Plovix and starts it, installing what is missing first.
#   ./run.sh [project file]
#   PLOVIX_BUILD_ONLY=1 ./run.sh     only builds; the program is then build/release/plovix
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh build
if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVIX_TESTS=OFF
fi
cmake --build build/release --target plovix plovix_icons

[ -n "${PLOVIX_BUILD_ONLY:-}" ] && exit 0
exec build/release/plovix "$@"
