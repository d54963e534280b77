#!/usr/bin/env bash
# Benchmarks, not part of the test suite: paint cost of the custom controls.
# Usage: tools/bench.sh [build folder]   (default: build)
set -euo pipefail

build=${1:-build}
bin="$build/bin"

if [ ! -x "$bin/controls_bench" ]; then
    echo "bench: $bin/controls_bench is missing (configure with -DMORIX_BUILD_BENCHMARKS=ON)" >&2
    exit 1
fi
echo "== Paint of the logo and the round button (offscreen; goals 1 ms and 0.2 ms)"
QT_QPA_PLATFORM=offscreen "$bin/controls_bench" --benchmark_min_time=0.5
