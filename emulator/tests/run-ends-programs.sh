#!/usr/bin/env bash
# A headless run whose script leaves the settings program open ends it
# with itself:
#   run-ends-programs.sh EMULATOR ROOT
# Passes when the run returns although the program shared its output (a
# program left running would hold it open) and no process of the device's
# programs is left.
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root"
mkdir -p "$(dirname "$root")"
printf 'options\nwait-window ZorurarClass_panelconf\n' >"$root.script"
out=$(timeout 60 "$emulator" --device "$root" --script "$root.script" 2>&1) ||
    { echo "the run did not end by itself: $out" >&2; exit 1; }
[ -d "$root/Program Files" ] || { echo "the device was not laid: $out" >&2; exit 1; }
for process in /proc/[0-9]*; do
    case "$(readlink "$process/exe" 2>/dev/null)" in
        "$root"/*) echo "left running: $(readlink "$process/exe")" >&2; exit 1 ;;
    esac
done
