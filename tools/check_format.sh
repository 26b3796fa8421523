#!/usr/bin/env bash
# Fails if a C++ file is not as .clang-format would have it. With --fix, rewrites those files instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(--dry-run --Werror)
[ "${1:-}" != --fix ] || mode=(-i)
find . \( -path ./build -o -name '.?*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 32 -P "$(nproc)" clang-format "${mode[@]}"
