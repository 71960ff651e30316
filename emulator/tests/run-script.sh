#!/usr/bin/env bash
# Runs one headless script on a fresh device root:
#   run-script.sh EMULATOR SCRIPT ROOT
# Passes when the emulator exits 0 (every expectation held), its last line
# is the notes text as JSON, and the run left no marker of its process in
# the device's system folder.
set -euo pipefail
emulator=$1 script=$2 root=$3
rm -rf "$root"
mkdir -p "$root"
out=$("$emulator" --device "$root" --script "$script")
last=$(printf '%s\n' "$out" | tail -n 1)
case "$last" in
    '{"text":'*'}') ;;
    *) echo "last line is not the notes text: $last" >&2; exit 1 ;;
esac
left=$(find "$root/.system" -type f 2>/dev/null || true)
[ -z "$left" ] || { echo "the run left in the system folder: $left" >&2; exit 1; }
