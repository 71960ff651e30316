#!/usr/bin/env bash
# The built-in demo on a fresh device root writes its six screenshots and
# types what it says:
#   run-demo.sh EMULATOR ROOT
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root" "$root.shots"
mkdir -p "$root"
out=$("$emulator" --device "$root" --demo "$root.shots")
for shot in 1-keyboard 2-typed 3-lens 4-extra 4-extra-page2 5-done; do
    [ -s "$root.shots/$shot.png" ] || { echo "no $shot.png" >&2; exit 1; }
done
[ "$(printf '%s\n' "$out" | tail -n 1)" = '{"text":"Hello, World!\nThe lens types 42 keys."}' ]
