#!/usr/bin/env bash
# build.sh PRESET [TARGET]: installs what is missing, then builds the target, or everything, into build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1

tools/install_packages.sh
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build --preset "$preset" --target "${2:-all}"
