#!/usr/bin/env bash
# The main job: builds everything and starts the device emulator on the
# device root out/device (or $TESSARINE_DEVICE). With a display it opens the
# device's window; without one (or with --headless) it runs the built-in
# demo and writes its screenshots into out/demo. Further arguments go to the
# emulator, e.g. --large, --script FILE, --zoom 3.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
device=${TESSARINE_DEVICE:-$PWD/out/device}
mkdir -p "$device"
exec build/tessarine-emulator --device "$device" "$@"
