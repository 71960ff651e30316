#!/usr/bin/env bash
# The options request starts the settings program at its device path:
#   run-options.sh EMULATOR ROOT
# Passes when the program noted its start in the device's Temp folder
# (the stand-in does so; the real settings program logs there once its log
# is switched on, which this test does not rely on).
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root"
mkdir -p "$root"
printf 'options\nwait 100\n' >"$root.script"
"$emulator" --device "$root" --script "$root.script" >/dev/null
for _ in $(seq 50); do
    [ -e "$root/Temp/panelconf.txt" ] && exit 0
    sleep 0.1
done
echo "the settings program did not start" >&2
exit 1
