#!/usr/bin/env bash
# Builds the release build and runs the benchmarks in bench/.
#   ./bench.sh [BENCHMARK OPTIONS]        every benchmark, each in a process of its own, or
#                                         the benchmark program with the options given
#   ./bench.sh --compare BASE [NAME...]   the benchmarks at the commit BASE and at the working
#                                         tree, alternately, and each figure's change: the
#                                         ones whose names match a NAME (a regex), or all
#   BENCH_ROUNDS=N                        rounds of a comparison (3 by default)
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh bench
build() {  # SOURCE BUILD
    if [ ! -f "$2/build.ninja" ]; then
        cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVIX_TESTS=OFF
    fi
    cmake --build "$2" --target plovix_bench plovix plovix_icons
}
build . build/release
bench=build/release/bench/plovix_bench
export QT_QPA_PLATFORM=offscreen

if [ "${1:-}" = --compare ]; then
    [ $# -ge 2 ] || { echo "usage: ./bench.sh --compare BASE [NAME...]" >&2; exit 2; }
    base_commit=$(git rev-parse --verify "$2^{commit}")
    shift 2
    # The commit's own tree, built apart: its benchmarks as they were then.
    base_dir=build/compare/$base_commit
    if [ ! -d "$base_dir/src" ]; then
        mkdir -p "$base_dir/src"
        git archive "$base_commit" | tar -x -C "$base_dir/src"
    fi
    build "$base_dir/src" "$base_dir/build"
    base_bench=$base_dir/build/bench/plovix_bench
    names=()
    while read -r name; do
        if [ $# -eq 0 ]; then
            names+=("$name")
        else
            for pattern in "$@"; do
                if [[ $name =~ $pattern ]]; then names+=("$name"); break; fi
            done
        fi
    done < <("$bench" --benchmark_list_tests)
    runs=build/compare/runs
    rm -rf "$runs"
    mkdir -p "$runs"
    # Alternately, each run in a fresh process: the machine's drift falls on both sides alike.
    for round in $(seq "${BENCH_ROUNDS:-3}"); do
        for i in "${!names[@]}"; do
            for side in base now; do
                program=$bench
                [ $side = base ] && program=$base_bench
                out="$runs/$side-$round-$i.json"
                "$program" --benchmark_filter="^${names[$i]}\$" --benchmark_out="$out" \
                    --benchmark_out_format=json >/dev/null 2>&1 || true
                [ -s "$out" ] || rm -f "$out"
            done
        done
        echo "round $round of ${BENCH_ROUNDS:-3} done" >&2
    done
    shopt -s nullglob
    python3=/usr/bin/python3
    $python3 scripts/bench_compare.py merge build/compare/base.json "$runs"/base-*.json
    $python3 scripts/bench_compare.py merge build/compare/now.json "$runs"/now-*.json
    echo "== Times ($base_commit against the working tree)"
    $python3 /usr/share/benchmark/compare.py benchmarks build/compare/base.json build/compare/now.json
    echo "== Counters"
    $python3 scripts/bench_compare.py counters build/compare/base.json build/compare/now.json
    exit 0
fi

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
