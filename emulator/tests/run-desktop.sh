#!/usr/bin/env bash
# On a screen wider than the keyboard (480 pixels at 96 DPI), the strips
# beside the keyboard show the shell's desktop colour, not an undrawn black:
#   run-desktop.sh EMULATOR ROOT
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root" && mkdir -p "$root"
printf 'screenshot %s\n' "$root.png" >"$root.txt"
"$emulator" --device "$root" --screen 480x640 --dpi 96 --script "$root.txt" >/dev/null
desktop='srgb(58,96,150)'
# Left and right of the keyboard, half way down its rows.
for point in 10,560 470,560; do
    got=$(convert "$root.png" -format "%[pixel:p{$point}]" info:)
    [ "$got" = "$desktop" ] || { echo "at $point: $got, wanted the desktop $desktop" >&2; exit 1; }
done
echo "the desktop shows beside the keyboard"
