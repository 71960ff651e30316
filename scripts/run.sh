#!/usr/bin/env bash
# The main job. Until the device emulator lands this builds everything and
# prints the inspection tool's view of the default device: the layout the
# keyboard starts with and the settings program's list of layouts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
device=${TESSARINE_DEVICE:-$PWD/out/device}
mkdir -p "$device"
if [ -x build/tools/tessarine-tool ]; then
    build/tools/tessarine-tool --device "$device" first-layout
    build/tools/tessarine-tool --device "$device" layouts
else
    echo "built; the inspection tool is not there yet"
fi
