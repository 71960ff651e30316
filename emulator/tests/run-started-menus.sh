#!/usr/bin/env bash
# The soft keys and the popup menu of a program started on the device:
#   run-started-menus.sh EMULATOR PROGRAM SCRIPT FOLDER
# PROGRAM (the probe) is placed as the settings program and started by the
# script's options request. Passes when `describe` lists its two soft keys,
# then its popup's entries, `tap-menu` chose the popup's entry in the
# program (its command noted in probe.log), the popup went, and a
# `tap-menu` on an entry that is gone stopped the run with status 2.
set -euo pipefail
emulator=$1 program=$2 script=$3 folder=$4
rm -rf "$folder"
mkdir -p "$folder"
status=0
(cd "$folder" && timeout 120 "$emulator" --device device --panelconf "$program" \
    --script "$script" >out.txt 2>err.txt) || status=$?
# The started program ends when its device folder goes, at the end.
trap 'rm -rf "$folder/device"' EXIT
fail() {
    echo "$1" >&2
    cat "$folder/out.txt" "$folder/err.txt" >&2
    exit 1
}
described() { grep '^{"forms":' "$folder/out.txt" | sed -n "$1p"; }
keys='"menu_bar":[{"text":"Done","rect":[0,294,102,26],"enabled":true},{"text":"Menu","rect":[138,294,102,26],"enabled":true}]'
case "$(described 1)" in
    *"$keys}") ;;
    *) fail "the program's soft keys were not described" ;;
esac
case "$(described 2)" in
    *"$keys,\"popup\":[{\"text\":\"First\","*'{"text":"","rect":'*'"separator":true}'*'{"text":"Checked","rect":'*'"checked":true'*'{"text":"Grey","rect":'*'"enabled":false'*) ;;
    *) fail "the program's popup was not described" ;;
esac
case "$(described 3)" in
    *"$keys}") ;;
    *) fail "the popup outlived its choice" ;;
esac
grep -qx 'command 204' "$folder/device/probe.log" || fail "the choice did not reach the program"
[ "$status" = 2 ] || fail "tap-menu on an entry that is gone ended with $status, not 2"
grep -q 'no menu entry Checked' "$folder/err.txt" || fail "tap-menu did not name the missing entry"
