#!/usr/bin/env bash
# The Back key reaches the settings program in front, its own process:
#   run-back-key.sh EMULATOR ROOT
# On a Smartphone, where the settings form's soft-key bar asks for the key,
# passes when Back takes the program's form back behind the notes, which
# come in front with their own bar, the program still running, and when
# bringing it forward again shows its soft keys. On a Pocket PC, whose bar
# does not ask for it, passes when Back stops the script with status 2,
# naming the key. The screens are kept as ROOT-before.png and
# ROOT-after.png to look at.
set -euo pipefail
. "$(dirname "$0")/program-run.sh"
emulator=$1 root=$2
rm -rf "$root" "$root-pocket" "$root-before.png" "$root-after.png"
mkdir -p "$(dirname "$root")"
cat >"$root.script" <<SCRIPT
options
wait-window ZorurarClass_panelconf
describe
screenshot $root-before.png
back
windows
describe
screenshot $root-after.png
programs
activate ZorurarClass_panelconf
describe
SCRIPT
run_script "$emulator" "$root" --device-class smartphone
# The active one of the notes and the settings form.
active() {
    printf '%s\n' "$1" | grep -o '"class":"\(TessarineNotes\|ZorurarClass_panelconf\)"[^}]*"active":true' |
        sed 's/"class":"\([^"]*\)".*/\1/'
}
soft_keys='"menu_bar":[{"text":"OK","rect":[0,294,102,26],"enabled":true},{"text":"","rect":[138,294,102,26],"enabled":true}]'
notes_bar='"menu_bar":[{"text":"Options","rect":[180,294,60,26],"enabled":true}]'
[ "$(bar 1)" = "$soft_keys" ] || fail "the settings program did not show its soft keys"
[ "$(active "$(line windows 1)")" = TessarineNotes ] ||
    fail "Back did not take the settings program back behind the notes"
[ "$(bar 2)" = "$notes_bar" ] || fail "the notes brought back did not show their own bar"
case "$(line programs 1)" in
    '{"programs":[{"name":"panelconf.exe","running":true,"exit_code":null}]}') ;;
    *) fail "Back ended the settings program instead of going back" ;;
esac
[ "$(bar 3)" = "$soft_keys" ] || fail "the settings program brought forward lost its soft keys"

# A Pocket PC's settings form leaves the Back key to the device.
status=0
printf 'options\nwait-window ZorurarClass_panelconf\nback\n' >"$root-pocket.script"
timeout 120 "$emulator" --device "$root-pocket" --script "$root-pocket.script" \
    >"$root-pocket.out" 2>"$root-pocket.err" || status=$?
[ "$status" = 2 ] || fail "Back that nobody took ended the script with $status, not 2"
grep -q 'did not take the Back key' "$root-pocket.err" || fail "the script did not name the Back key"
