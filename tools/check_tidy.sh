#!/usr/bin/env bash
# check_tidy.sh [FILE...]: runs clang-tidy over those sources, or over all, and fails on any finding in the project.
# It needs a configured build/release, and takes too long for .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-tidy >/dev/null || { echo "Install clang-tidy first." >&2; exit 2; }
[ $# -gt 0 ] || set -- $(git ls-files {src,tools,tests,bench}/'*.cpp')
# Clang stumbles over one default argument in RTTR's own header and goes on, so its exit status is of no use.
findings=$(printf '%s\n' "$@" | xargs -P "$(nproc)" -n 1 clang-tidy --quiet -p build/release 2>&1 |
    grep -E '(error|warning): ' | grep -v '^/usr/' | sort -u || true)
[ -z "$findings" ] || { echo "$findings"; exit 1; }
