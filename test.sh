#!/usr/bin/env bash
# Builds Plovix with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# headless, installing what is missing first. Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh test
# The benchmarks are built too, never run here: a change that breaks them shows at once.
if [ ! -f build/asan/build.ninja ]; then
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLOVIX_SANITIZE=ON -DPLOVIX_BENCH=ON
fi
cmake --build build/asan

export QT_QPA_PLATFORM=offscreen
# The leak check of GCC 12's sanitizers crashes while it scans the dynamic thread-local
# storage of libraries opened at run time (Qt's picture format plugins); with its interception
# of that storage off, the check runs to its end.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j2
