#!/usr/bin/env bash
# Lays the keyboard's resource tree into a device root:
#   ROOT/Program Files/OLMO/Tessarine/resources/
#     good_skin.xml, keyboard.png, keyboard_x2.png
#     layouts/*.lay, layouts/layouts.ini
#     lng/*.lng
#     skins/vantor.skin, skins/dialogs/dialogs.skin and their pictures
#
#   scripts/lay-device.sh [--reset] ROOT
#
# The text files are kept in assets/ as UTF-8 so that they read and diff as
# text; on the device every settings file is UTF-16LE with the mark FF FE,
# so they are converted on the way. Laying adds what is missing and replaces
# nothing the user may have changed: the layouts, the active-layout list, the
# language files are written only when missing (all of them anew with
# --reset, which also forgets the language choice); the skins and their pictures, which ship with the programs, are
# replaced only by newer ones. The language choice, "lng/lng.ini", is not
# shipped: the settings program writes it at its first start. The compiled
# skins are in the trees a build stages and an install places; a source
# tree has only their sources, and laying from it leaves them out.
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
mkdir -p "$resources/layouts" "$resources/lng" "$resources/skins/dialogs"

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

# A file that ships with the programs, at a path below resources/.
lay_shipped_file() {
    if [ "$reset" = 1 ] || [ ! -e "$resources/$1" ] || [ "$assets/$1" -nt "$resources/$1" ]; then
        cp -f "$assets/$1" "$resources/$1.tmp.$$"
        mv -f "$resources/$1.tmp.$$" "$resources/$1"
    fi
}

for f in good_skin.xml keyboard.png keyboard_x2.png; do
    lay_shipped_file "$f"
done
for f in "$assets"/skins/*.skin "$assets"/skins/*.png "$assets"/skins/dialogs/*.skin \
    "$assets"/skins/dialogs/*.png; do
    [ -e "$f" ] || continue
    lay_shipped_file "${f#"$assets"/}"
done
for f in "$assets"/layouts/*.lay "$assets"/layouts/layouts.ini; do
    lay_user_file "$f" "layouts/$(basename "$f")"
done
for f in "$assets"/lng/*.lng; do
    lay_user_file "$f" "lng/$(basename "$f")"
done
# A reset tree is as shipped: no language chosen yet.
if [ "$reset" = 1 ]; then
    rm -f "$resources/lng/lng.ini"
fi
