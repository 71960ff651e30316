#!/usr/bin/env bash
# Lays the keyboard's resource tree into a device root:
#   ROOT/Program Files/OLMO/Tessarine/resources/
#     good_skin.xml, keyboard.png, keyboard_x2.png
#     layouts/*.lay, layouts/layouts.ini
#     lng/*.lng, lng/lng.ini
#
#   scripts/lay-device.sh [--reset] ROOT
#
# The text files are kept in assets/ as UTF-8 so that they read and diff as
# text; on the device every settings file is UTF-16LE with the mark FF FE,
# so they are converted on the way. The active-layout list and the language
# choice belong to the user once laid: they are written only when missing,
# or always with --reset.
set -euo pipefail

reset=0
if [ "${1:-}" = "--reset" ]; then
    reset=1
    shift
fi
if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 [--reset] ROOT" >&2
    exit 2
fi
assets="$(cd "$(dirname "$0")/../assets" && pwd)"
resources="$1/Program Files/OLMO/Tessarine/resources"
mkdir -p "$resources/layouts" "$resources/lng"

# UTF-8 text to UTF-16LE with its byte-order mark, line ends kept as LF.
to_device_text() {
    local tmp="$2.tmp.$$"
    { printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$1"; } >"$tmp"
    mv -f "$tmp" "$2"
}

for f in good_skin.xml keyboard.png keyboard_x2.png; do
    cp -f "$assets/$f" "$resources/$f"
done
for f in "$assets"/layouts/*.lay; do
    to_device_text "$f" "$resources/layouts/$(basename "$f")"
done
for f in "$assets"/lng/*.lng; do
    to_device_text "$f" "$resources/lng/$(basename "$f")"
done
for f in layouts/layouts.ini lng/lng.ini; do
    if [ "$reset" = 1 ] || [ ! -e "$resources/$f" ]; then
        to_device_text "$assets/$f" "$resources/$f"
    fi
done
