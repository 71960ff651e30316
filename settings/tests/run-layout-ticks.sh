#!/usr/bin/env bash
# What the user ticks in the settings program reaches the keyboard at its
# next layout key, on an emulated device driven as a person would use it:
#   run-layout-ticks.sh EMULATOR ROOT PROGRAM
# Passes when french, ticked and closed with OK, is the keyboard's next
# layout; when, with every layout unticked, the next layout key brings
# english back and it types; when the next start ticks english alone; and
# when the first start wrote English as the language.
set -euo pipefail
. "$(dirname "$0")/device-run.sh"
# The rows in the list's order: english, french, german, greek, italian,
# russian, spanish; english, german and russian ship ticked. The keyboard
# covers the lower rows, so it is put away while they are tapped.
grid=Settings.panel_white_list.gridProjects
run_on_device "$@" <<SCRIPT
options
wait-window ZorurarClass_panelconf
tap-control $grid 1
wait 300
tap-menu OK
wait 500
key en
keys
options
wait-window ZorurarClass_panelconf
sip hide
tap-control $grid 0
wait 300
tap-control $grid 1
wait 300
tap-control $grid 2
wait 300
tap-control $grid 5
wait 300
describe
tap-menu OK
wait 500
sip show
key fr
keys
type wasd
options
wait-window ZorurarClass_panelconf
describe
tap-menu OK
wait 500
programs
SCRIPT
# The label of the key of a kind, and of the key at row 0, column 1.
label_of_kind() { printf '%s\n' "$1" | grep -o "\"kind\":\"$2\",\"label\":\"[^\"]*\"" | sed 's/.*"label":"\(.*\)"/\1/'; }
second_key() { printf '%s\n' "$1" | grep -o '"row":0,"column":1,"kind":"[a-z]*","label":"[^"]*"' | sed 's/.*"label":"\(.*\)"/\1/'; }
ticked_rows() { printf '%s\n' "$1" | grep -o '"cells":\["\[x\]","[^"]*"\]' | sed 's/.*","\(.*\)"\]/\1/' | tr '\n' ' '; }

keys=$(nth_output '{"keys":' 1)
[ "$(label_of_kind "$keys" layout)" = fr ] || fail "the layout key after ticking french is not on french"
[ "$(second_key "$keys")" = z ] || fail "the keys after ticking french are not french"

[ -z "$(ticked_rows "$(nth_output '{"forms":' 1)")" ] || fail "a layout is still ticked"
keys=$(nth_output '{"keys":' 2)
[ "$(label_of_kind "$keys" layout)" = en ] || fail "with nothing ticked the keyboard did not fall back to english"
[ "$(second_key "$keys")" = q ] || fail "the keys with nothing ticked are not english"
[ "$(nth_output '{"text":' 1)" = '{"text":"wasd"}' ] || fail "the keyboard did not type english"

[ "$(ticked_rows "$(nth_output '{"forms":' 2)")" = "english " ] || fail "the next start did not tick english alone"
[ "$(text_of layouts/layouts.ini)" = "english= " ] || fail "the next start did not write english as active"
[ "$(text_of lng/lng.ini)" = "language english" ] || fail "the first start did not write english"
programs=$(nth_output '{"programs":' 1)
case "$programs" in
    *'"running":true'*) fail "a settings program did not end with OK" ;;
esac
case "$programs" in
    *'"exit_code":'[1-9]*) fail "a settings program did not end with exit code 0" ;;
esac
