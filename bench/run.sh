#!/usr/bin/env bash
# Builds the benchmarks and prints each figure beside its target. Fails if one is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build.sh release benchmarks >&2

# Mesa's software renderer whatever the machine has, with no compiled shader kept from an earlier run.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe MESA_SHADER_CACHE_DISABLE=true
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

echo "1280 x 720 on Mesa's software renderer; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
xvfb-run --auto-servernum --server-args='-screen 0 1280x720x24' bash -c '
    exec 2> build/release/bench.log
    status=0
    for benchmark in start_bench "frame_bench shared" "frame_bench single" simulation_bench; do
        build/release/$benchmark || status=1
    done
    [ $status = 0 ] || echo "A target was missed, or a run failed: its log is build/release/bench.log"
    exit $status'
