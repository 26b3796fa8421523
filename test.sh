#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Arguments go to CTest: ./test.sh -R '^play\.'
# With --sanitize first, it does so under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [ "${1:-}" = --sanitize ]; then
    preset=sanitize
    shift
fi

tools/build.sh "$preset"
exec ctest --preset "$preset" --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
