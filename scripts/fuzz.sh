#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang 14, AddressSanitizer and UndefinedBehaviorSanitizer)
# apart from the normal build and runs each for a number of executions, seeded from the
# test fixtures. Installs clang and its runtime when they are missing. Crashing inputs are
# left in build/fuzz/findings.
#   scripts/fuzz.sh [RUNS]      RUNS executions per harness (default 10,000,000)
#   FUZZ_SECONDS=N scripts/fuzz.sh   at most N seconds per harness instead
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build
missing=()
for p in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/fuzz/build.ninja ]; then
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPLOVIX_TESTS=OFF -DPLOVIX_BENCH=OFF -DPLOVIX_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
fi
cmake --build build/fuzz --target fuzz_legacy fuzz_project

runs=${1:-10000000}
limit=()
[ -n "${FUZZ_SECONDS:-}" ] && limit=(-max_total_time="$FUZZ_SECONDS")
mkdir -p build/fuzz/findings build/fuzz/corpus_legacy build/fuzz/corpus_project
cp tests/data/legacy/*.plvs build/fuzz/corpus_legacy/
cp tests/data/projects/*.plvx build/fuzz/corpus_project/
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for harness in legacy project; do
    echo "== fuzz_$harness: $runs runs"
    build/fuzz/fuzz/fuzz_$harness build/fuzz/corpus_$harness -runs="$runs" "${limit[@]}" -rss_limit_mb=2048 \
        -max_len=4096 -artifact_prefix=build/fuzz/findings/$harness- -print_final_stats=1 2>&1 |
        grep -E "stat::number_of_executed_units|Done|ERROR|SUMMARY|crash-|timeout-|oom-" || true
done
echo "findings: $(ls build/fuzz/findings | wc -l) (in build/fuzz/findings)"
