#!/usr/bin/env bash
# Benchmarks, not part of the test suite; they print figures and judge nothing:
#   the paint cost of the custom controls and of a full repaint of the main window, the help
#   window's layout of documents of every shape its limits bound, at growing sizes, and the
#   opening of each shape that its tests open (offscreen, Google Benchmark), then the start-up
#   benchmark under Xvfb.
# Usage: tools/bench.sh [build folder]   (default: build)
# RUNS and IDLE pass on to tools/bench_startup.sh.
set -euo pipefail

build=${1:-build}
bin="$build/bin"
here=$(cd "$(dirname "$0")" && pwd)

for program in controls_bench window_bench help_bench; do
    if [ ! -x "$bin/$program" ]; then
        echo "bench: $bin/$program is missing (configure with -DMORIX_BUILD_BENCHMARKS=ON)" >&2
        exit 1
    fi
done

echo "Machine: $(nproc) cores, $(uname -m), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo '?')"
echo
echo "== Paint of the logo and the round button (offscreen; goals 1 ms and 0.2 ms)"
QT_QPA_PLATFORM=offscreen "$bin/controls_bench" --benchmark_min_time=0.5
echo
echo "== Full repaint of the main window (offscreen; goal 2 ms)"
QT_QPA_PLATFORM=offscreen "$bin/window_bench" --benchmark_min_time=0.5
echo
echo "== The same at QT_SCALE_FACTOR=2 (four times the pixels)"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$bin/window_bench" --benchmark_min_time=0.5
echo
echo "== The help window: its layout at growing sizes of each shape, then each shape opened"
echo "   (offscreen; the help's limits keep the window within 1 s, platform/helpviewer.h)"
QT_QPA_PLATFORM=offscreen "$bin/help_bench" --benchmark_min_time=0.05
echo
echo "== Start-up, memory and idle CPU against a bare Qt window (Xvfb)"
"$here/bench_startup.sh" "$build"
