#!/usr/bin/env python3
"""Gathers the runs of `./bench.sh --compare` and prints the counters side by side.

    bench_compare.py merge OUT.json RUN.json...   one file of all the runs' benchmarks
    bench_compare.py counters BASE.json NEW.json  each counter at BASE and now, and its change

Times are compared by Google Benchmark's own tool; the counters (peak memory, milliseconds a
pass, ratios) are what that tool leaves out.
"""
import json
import sys

# What a benchmark reports of itself that is not one of its own figures.
NOT_COUNTERS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
                "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
                "time_unit", "aggregate_name", "aggregate_unit", "label", "error_occurred",
                "error_message"}


def merge(out, runs):
    merged = None
    for path in runs:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if merged is None:
            merged = data
        else:
            merged["benchmarks"] += data.get("benchmarks", [])
    with open(out, "w", encoding="utf-8") as f:
        json.dump(merged or {"context": {}, "benchmarks": []}, f, indent=1)


def counters(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    table = {}
    for bench in data.get("benchmarks", []):
        figures = table.setdefault(bench["name"], {})
        for key, value in bench.items():
            if key not in NOT_COUNTERS and isinstance(value, (int, float)):
                figures.setdefault(key, []).append(value)
    return table


def show(value):
    return f"{value:.4g}" if value is not None else "-"


def side_by_side(base_path, new_path):
    base, new = counters(base_path), counters(new_path)
    print(f"{'Counter':<90}{'Base':>12}{'Now':>12}{'Change':>10}")
    for name in sorted(set(base) | set(new)):
        figures = sorted(set(base.get(name, {})) | set(new.get(name, {})))
        for key in figures:
            b_values, n_values = base.get(name, {}).get(key), new.get(name, {}).get(key)
            b = sum(b_values) / len(b_values) if b_values else None
            n = sum(n_values) / len(n_values) if n_values else None
            change = f"{(n - b) / abs(b) * 100:+.1f}%" if b and n is not None else ""
            print(f"{(name + ' ' + key)[:89]:<90}{show(b):>12}{show(n):>12}{change:>10}")


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "merge":
        merge(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) == 4 and sys.argv[1] == "counters":
        side_by_side(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
