#!/usr/bin/env bash
# Builds the benchmarks and prints each figure beside its target. Fails if one is missed.
#
# The window fills a virtual screen of 1280 x 720, then of 1920 x 1080; at each size the drawing is measured on all of
# this machine's cores, then on four of them, as a smaller machine would have.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build.sh release benchmarks >&2

# Mesa's software renderer whatever the machine has, with no compiled shader kept from an earlier run.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe MESA_SHADER_CACHE_DISABLE=true
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

log=build/release/bench.log
: > "$log"
status=0

# measure SIZE CORES PROGRAM...: runs them in a window that fills a screen of that size, on that many cores.
measure() {
    local size=$1 cores=$2
    shift 2
    echo
    echo "== ${size/x/ x } on $cores of $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
    LP_NUM_THREADS=$cores xvfb-run --auto-servernum --server-args="-screen 0 ${size}x24" \
        taskset -c "0-$((cores - 1))" bash -c '
            status=0
            for benchmark in "$@"; do
                build/release/$benchmark 2>> build/release/bench.log || status=1
            done
            exit $status' bash "$@" || status=1
}

echo "Mesa's software renderer, in a window that fills a virtual screen"
for size in 1280x720 1920x1080; do
    for cores in "$(nproc)" 4; do
        measure "$size" "$cores" start_bench "frame_bench shared" "frame_bench single" "frame_bench menu"
    done
done
echo
echo "== The simulation, with no window"
build/release/simulation_bench 2>> "$log" || status=1

[ $status = 0 ] || echo "A target was missed, or a run failed: its log is $log"
exit $status
