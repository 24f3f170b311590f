#!/usr/bin/env bash
# Builds the release build and runs the benchmarks in bench/.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh build
if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVIX_TESTS=OFF
fi
cmake --build build/release --target plovix_bench plovix plovix_icons
bench=build/release/bench/plovix_bench
export QT_QPA_PLATFORM=offscreen
if [ $# -gt 0 ]; then
    exec "$bench" "$@"
fi
# Each benchmark in a process of its own, as a child's computer opens a file in a fresh
# program: a peak of memory is the process's growth, and what an earlier benchmark left in
# the heap would move it. The table's head is printed once.
first=1
"$bench" --benchmark_list_tests | while read -r name; do
    if [ "$first" = 1 ]; then
        "$bench" --benchmark_filter="^${name}\$"
        first=0
    else
        "$bench" --benchmark_filter="^${name}\$" \
            2> >(grep -Ev '^([0-9]{4}-|Running |Run on |CPU Caches|  L[0-9]|Load Average|\*\*\*WARNING)' >&2) |
            awk 'rule == 2 { print } /^-+$/ { rule++ }'
    fi
done
