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
# so they are converted on the way. Laying adds what is missing and replaces
# nothing the user may have changed: the layouts, the active-layout list, the
# language files and the language choice are written only when missing (all
# of them anew with --reset); the skin and its pictures, which ship with the
# keyboard, are replaced only by newer ones.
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

# The user's text file at a path below resources/, from its UTF-8 source.
lay_user_file() {
    if [ "$reset" = 1 ] || [ ! -e "$resources/$2" ]; then
        to_device_text "$1" "$resources/$2"
    fi
}

for f in good_skin.xml keyboard.png keyboard_x2.png; do
    if [ "$reset" = 1 ] || [ ! -e "$resources/$f" ] || [ "$assets/$f" -nt "$resources/$f" ]; then
        cp -f "$assets/$f" "$resources/$f.tmp.$$"
        mv -f "$resources/$f.tmp.$$" "$resources/$f"
    fi
done
for f in "$assets"/layouts/*.lay "$assets"/layouts/layouts.ini; do
    lay_user_file "$f" "layouts/$(basename "$f")"
done
for f in "$assets"/lng/*.lng "$assets"/lng/lng.ini; do
    lay_user_file "$f" "lng/$(basename "$f")"
done
