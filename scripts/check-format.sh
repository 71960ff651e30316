#!/usr/bin/env bash
# Fails when a C++ file of the repository is not as clang-format (with the
# project's .clang-format) writes it, listing every such file; the fix is
# `clang-format -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=$(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -r -n 16 -P "$(nproc)" sh -c \
        'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
    sort)
if [ -n "$unformatted" ]; then
    echo "not formatted with clang-format (run clang-format -i on them):" >&2
    printf '%s\n' "$unformatted" | sed 's/^/  /' >&2
    exit 1
fi
