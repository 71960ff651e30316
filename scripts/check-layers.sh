#!/usr/bin/env bash
# The layers point down: no folder of the system includes a header of a
# folder above it, and nothing outside platform/ reaches into the platform's
# private sources (in an include or a build file). Lists every offence.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

# forbid FOLDER TOP-FOLDERS...: FOLDER's sources and tests include nothing
# from the folders named.
forbid() {
    local folder=$1
    shift
    local pattern
    pattern="#include \"($(IFS='|'; echo "$*"))/"
    if grep -rn -E "$pattern" --include='*.cpp' --include='*.h' "$folder"; then
        echo "  ^ $folder/ includes from a layer above it" >&2
        status=1
    fi
}
forbid common resources skin input_method settings emulator tools
forbid resources skin input_method settings emulator tools
forbid skin input_method settings emulator tools
forbid input_method settings emulator tools
forbid settings emulator tools

if grep -rn 'platform/src' --include='*.cpp' --include='*.h' --include=CMakeLists.txt \
    --include='*.cmake' --exclude-dir=.git --exclude-dir='build*' --exclude-dir=out . |
    grep -v '^\./platform/'; then
    echo "  ^ outside platform/, use the platform's public headers" >&2
    status=1
fi
exit $status
